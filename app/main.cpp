// corvina: the desktop program. `corvina [FILE]`: FILE opens a saved report.

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QLocale>
#include <QTranslator>
#include <clocale>
#include <cstdio>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/corvina_app.h"
#include "app/main_frame.h"
#include "app/qt_message_box.h"
#include "app/termination_signals.h"
#include "platform/message_box.h"

namespace {

// Whether a local stream socket accepts a connection; bAbstract: in Linux's abstract
// name space, where X servers listen too.
bool CanConnect(const QByteArray& path, bool bAbstract)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t nOffset = bAbstract ? 1 : 0;
    if (static_cast<std::size_t>(path.size()) + nOffset >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path + nOffset, path.constData(), static_cast<std::size_t>(path.size()));
    const socklen_t nLength = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + nOffset + path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool bConnected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), nLength) == 0;
    close(fd);
    return bConnected;
}

// Whether a graphical display can be reached: a Qt platform chosen in the environment, a
// Wayland display, or an X display whose local socket answers.
bool DisplayAvailable()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return false;
    // ":N" and ":N.S" are this machine's display N; any other form is left to Qt to reach.
    if (!display.startsWith(':'))
        return true;
    const QByteArray number = display.mid(1).split('.').first();
    return CanConnect("/tmp/.X11-unix/X" + number, false) || CanConnect("/tmp/.X11-unix/X" + number, true);
}

} // namespace

int main(int argc, char** argv)
{
    if (!DisplayAvailable()) {
        std::fputs("Corvina: Keine grafische Anzeige erreichbar (DISPLAY oder WAYLAND_DISPLAY); das Fenster kann nicht "
                   "geöffnet werden.\n",
                   stderr);
        return 1;
    }
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        // Chromium refuses its sandbox to root; without this the browser pane stays empty.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        std::fputs("Corvina: läuft als root; die Sandbox der Web-Engine ist abgeschaltet.\n", stderr);
    }

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    // The web engine reports its set-up at length and Chromium its own state; the user's
    // terminal needs none of it (QT_LOGGING_RULES still switches them on).
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false\nqt.webenginecontext.debug=false"));
    // Qt set the user's locale; numbers, letters and month names behave as in the "C" locale.
    std::setlocale(LC_NUMERIC, "C");
    std::setlocale(LC_CTYPE, "C");
    std::setlocale(LC_TIME, "C");

    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    // German dates and numbers in the controls (the date picker's calendar among them).
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    QIcon icon;
    icon.addFile(QStringLiteral(":/desktop/corvina-48.png"));
    icon.addFile(QStringLiteral(":/desktop/corvina-256.png"));
    QApplication::setWindowIcon(icon);

    SetMessageBoxHandler(QtMessageBox);
    CCorvinaApp app;
    // A signal during the start-up (a message box may be open then) ends the program right
    // after it; later ones close the window as its own close does.
    bool bEndRequested = false;
    const auto onSignal = [&app, &bEndRequested] {
        // An open dialog (settings, protocol, a file box) is cancelled first, so that the
        // window's close can end the program.
        while (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->done(QDialog::Rejected);
            else
                modal->close();
            if (QApplication::activeModalWidget() == modal)
                break;
        }
        CMainFrame* frame = app.GetMainWnd();
        if (frame && frame->isVisible())
            frame->CloseWithoutQuestions();
        else
            bEndRequested = true;
    };
    InstallTerminationSignals(onSignal);
    QStringList args = QApplication::arguments();
    args.removeFirst();
    if (!app.InitInstance(args))
        return 1;
    // The web engine's start may have taken the signals over; they are ours again.
    InstallTerminationSignals(onSignal);
    if (bEndRequested) {
        app.GetMainWnd()->CloseWithoutQuestions();
        app.ExitInstance();
        return 0;
    }
    const int nResult = QApplication::exec();
    app.ExitInstance();
    return nResult;
}
