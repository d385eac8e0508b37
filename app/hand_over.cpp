/*
 * Starts another program without waiting for it and reports failures in a message box. A missing
 * executable or a failed start is reported at once; a crash or a nonzero exit status is reported
 * later from the finished signal. Each started process is parented to the application object and
 * deletes itself when it ends.
 */
#include "app/hand_over.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include "app/shell_messages.h"
#include "platform/message_box.h"

namespace {

void TellFailure(const QString& strFailure, const QString& strReason)
{
    ShowShellMessage(strFailure + QStringLiteral("\n\n") + strReason, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

bool HandOver(const QString& strProgram, const QStringList& args, const QString& strWorkDir, const QString& strFailure)
{
    // findExecutable searches the PATH; an empty result means the program was not found.
    const QString path = QStandardPaths::findExecutable(strProgram);
    if (path.isEmpty()) {
        TellFailure(strFailure, QStringLiteral("Das Programm „%1“ ist nicht installiert.").arg(strProgram));
        return false;
    }
    // The process lives on its own; it tells its end through the event loop and then goes.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(path);
    process->setArguments(args);
    if (!strWorkDir.isEmpty())
        process->setWorkingDirectory(strWorkDir);
    // All three standard channels go to the null device, so the child never waits for input or
    // blocks on a full output pipe.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // The lambda captures its own copies of the strings, because HandOver has long returned by the
    // time the process ends.
    QObject::connect(process, &QProcess::finished, process,
                     [process, strFailure, strProgram](int nExitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status != QProcess::NormalExit)
                             TellFailure(strFailure, QStringLiteral("„%1“ ist abgestürzt.").arg(strProgram));
                         else if (nExitCode != 0)
                             TellFailure(strFailure,
                                         QStringLiteral("„%1“ meldet den Fehler %2.").arg(strProgram).arg(nExitCode));
                     });
    process->start();
    // Blocks for up to 10 seconds.
    if (!process->waitForStarted(10000)) {
        TellFailure(strFailure, QStringLiteral("„%1“ lässt sich nicht starten: %2.").arg(strProgram, process->errorString()));
        // A process that never started emits no finished signal, so it must be deleted here.
        process->deleteLater();
        return false;
    }
    return true;
}
