#pragma once
// The keyboard's lock keys, for the indicators of the status bar.

struct LockKeyState {
    bool bCapsLock = false;
    bool bNumLock = false;
    bool bScrollLock = false;
};

// The state of the three lock keys; false when the display cannot tell (not an X server).
bool ReadLockKeyState(LockKeyState& state);
