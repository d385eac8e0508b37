#pragma once
// SIGTERM and SIGINT as a close of the main window: a logout or Ctrl+C in the terminal then
// writes the settings and removes the placeholder files like the window's own close does.

#include <functional>

// Installs the handlers; onSignal runs on the user-interface thread, once per signal that
// arrives. After the QApplication exists; a second call sets the handlers again (some
// libraries change them while they start) and replaces onSignal. False when they could
// not be set.
bool InstallTerminationSignals(std::function<void()> onSignal);
