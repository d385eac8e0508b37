/*
 * Carries SIGTERM and SIGINT into the Qt event loop through a socket pair. The handler writes the
 * signal number as one byte to one end; a QSocketNotifier on the other end reads it in the event
 * loop and calls onSignal on the user-interface thread.
 */
#include "app/termination_signals.h"

#include <QSocketNotifier>
#include <QCoreApplication>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The signal handler may only write a byte: the notifier reads it in the event loop.
int g_signalSockets[2] = {-1, -1};

extern "C" void WriteSignalByte(int nSignal)
{
    // errno is restored so the interrupted code sees it unchanged; the result of write is ignored.
    const int nSavedErrno = errno;
    const char ch = static_cast<char>(nSignal);
    [[maybe_unused]] const ssize_t n = write(g_signalSockets[0], &ch, 1);
    errno = nSavedErrno;
}

} // namespace

bool InstallTerminationSignals(std::function<void()> onSignal)
{
    static QSocketNotifier* notifier = nullptr;
    // The socket pair and notifier are made on the first call only; later calls reuse them.
    if (!notifier) {
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalSockets) != 0)
            return false;
        // The writing end is non-blocking, so the handler never waits when the socket buffer is
        // full.
        fcntl(g_signalSockets[0], F_SETFL, O_NONBLOCK);
        notifier = new QSocketNotifier(g_signalSockets[1], QSocketNotifier::Read, QCoreApplication::instance());
    }
    // Drops the earlier connection so that only the latest onSignal runs.
    QObject::disconnect(notifier, &QSocketNotifier::activated, nullptr, nullptr);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [onSignal = std::move(onSignal)] {
        char ch = 0;
        if (read(g_signalSockets[1], &ch, 1) == 1)
            onSignal();
    });
    struct sigaction action {};
    action.sa_handler = WriteSignalByte;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls the signal interrupts resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    // SIGINT is not set when setting SIGTERM fails.
    return sigaction(SIGTERM, &action, nullptr) == 0 && sigaction(SIGINT, &action, nullptr) == 0;
}
