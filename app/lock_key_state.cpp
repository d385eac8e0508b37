#include "app/lock_key_state.h"

#include <QGuiApplication>

// Xlib's macros (None, Bool, Status, ...) clash with Qt's names: this file includes it last
// and uses nothing of Qt after it.
#include <X11/XKBlib.h>

bool ReadLockKeyState(LockKeyState& state)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return false;
    unsigned int nIndicators = 0;
    if (XkbGetIndicatorState(display, XkbUseCoreKbd, &nIndicators) != Success)
        return false;
    // The core keyboard's first three indicators are Caps, Num and Scroll Lock.
    state.bCapsLock = (nIndicators & 0x1) != 0;
    state.bNumLock = (nIndicators & 0x2) != 0;
    state.bScrollLock = (nIndicators & 0x4) != 0;
    return true;
}
