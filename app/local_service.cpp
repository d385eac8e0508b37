/*
 * Manages the local corvina-bl2seq process for a loopback BLAST address and shares it among
 * running copies of the program through files in a per-port runtime folder. Start notes this
 * program as a user with an empty file named after its process number, starts the service only
 * when nothing answers, waits for its first output line and writes its process number to
 * dienst.pid. Release removes this program's note and counts the notes whose processes still run.
 * Only when none are left does it stop the service, through its own QProcess or by sending SIGTERM
 * to the number in dienst.pid.
 */
#include "app/local_service.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

const char kServiceProgram[] = "corvina-bl2seq";
const char kServicePidFile[] = "dienst.pid";
const char kUserSuffix[] = ".nutzer";

// Whether a process of this number runs (a zombie or another user's counts too).
bool ProcessRuns(qint64 nPid)
{
    // Signal 0 only tests for the process; errno is read only when kill fails, and EPERM there
    // means the process exists but belongs to another user.
    return nPid > 0 && (::kill(static_cast<pid_t>(nPid), 0) == 0 || errno == EPERM);
}

// The process number at the start of a note's name ("4711-2.nutzer"); 0 for none.
qint64 NotedPid(const QString& name)
{
    bool bOk = false;
    // A name without '-', such as "4711.nutzer", is cut at the '.'; any name that does not start
    // with digits gives 0.
    const qint64 nPid = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('.'), 0, 0).toLongLong(&bOk);
    return bOk ? nPid : 0;
}

// Whether nPid is a running corvina-bl2seq, so that a number that has come to another
// process meanwhile is never signalled.
bool IsServiceProcess(qint64 nPid)
{
    // The kernel's comm holds the process name plus a newline, hence the trim; "corvina-bl2seq"
    // fits within comm's length limit.
    QFile comm(QStringLiteral("/proc/%1/comm").arg(nPid));
    return comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == QByteArray(kServiceProgram);
}

} // namespace

CLocalService::CLocalService(QObject* pParent) : QObject(pParent) {}

CLocalService::~CLocalService()
{
    // Releases the service as Release does.
    Release();
}

QString CLocalService::UsersFolder(quint16 nPort)
{
    // For port 8080 this gives "<runtime dir>/corvina-bl2seq-8080".
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/corvina-bl2seq-%1").arg(nPort);
}

int CLocalService::CountUsers(quint16 nPort)
{
    QDir folder(UsersFolder(nPort));
    int nUsers = 0;
    // Only files ending in ".nutzer" count, so dienst.pid is never taken for a user.
    for (const QString& name : folder.entryList({QLatin1String("*") + QLatin1String(kUserSuffix)}, QDir::Files)) {
        if (ProcessRuns(NotedPid(name)))
            ++nUsers;
        else
            folder.remove(name); // left by a program that ended without its release
    }
    return nUsers;
}

void CLocalService::NoteUser(quint16 nPort)
{
    // Several services of one program (the tests have them) each get a note of their own.
    static std::atomic<int> nNext{0};
    const QString folder = UsersFolder(nPort);
    // Without the folder no note is made and m_userNote stays empty, so Release falls back to a
    // plain Stop.
    if (!QDir().mkpath(folder))
        return;
    // The folder is limited to its owner.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString note = folder + QStringLiteral("/%1-%2").arg(QCoreApplication::applicationPid()).arg(++nNext) +
                         QLatin1String(kUserSuffix);
    QFile file(note);
    // Opening for writing creates the empty note; its path and the port are kept only when that
    // succeeds.
    if (file.open(QIODevice::WriteOnly)) {
        m_userNote = note;
        m_nPort = nPort;
    }
}

void CLocalService::Release()
{
    // Without a note this program is not counted, so only its own process is stopped.
    if (m_userNote.isEmpty()) {
        Stop();
        return;
    }
    // The note is removed before counting, so this program is not counted among the remaining
    // users.
    QFile::remove(m_userNote);
    m_userNote.clear();
    const QString pidFile = UsersFolder(m_nPort) + QLatin1Char('/') + QLatin1String(kServicePidFile);
    if (CountUsers(m_nPort) > 0) {
        // Others still align: the service started here outlives this program. The process
        // object is let go on purpose; destroying it would end the service.
        if (m_pProcess) {
            m_pProcess->setParent(nullptr);
            m_pProcess = nullptr;
        }
        return;
    }
    if (m_pProcess) {
        Stop();
    } else {
        QFile file(pidFile);
        // A missing or unreadable file gives 0, for which /proc holds no entry, so no signal is
        // sent.
        const qint64 nPid = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
        if (IsServiceProcess(nPid))
            ::kill(static_cast<pid_t>(nPid), SIGTERM);
    }
    // Once no user remains, the file is removed in both branches.
    QFile::remove(pidFile);
}

bool CLocalService::IsLoopbackAddress(const QUrl& url)
{
    // Where corvina-bl2seq can serve: it listens on 127.0.0.1 only.
    const QString host = url.host();
    // Only these two spellings count; other loopback forms such as ::1 return false.
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || host == QLatin1String("127.0.0.1");
}

bool CLocalService::Answers(const QString& host, quint16 nPort, int nTimeoutMs)
{
    QTcpSocket socket;
    socket.connectToHost(host, nPort);
    const bool bConnected = socket.waitForConnected(nTimeoutMs);
    // abort drops the connection at once without a graceful close; only the fact that it connected
    // matters.
    socket.abort();
    return bConnected;
}

QString CLocalService::FindServiceProgram()
{
    const QFileInfo beside(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kServiceProgram));
    if (beside.isFile() && beside.isExecutable())
        return beside.absoluteFilePath();
    return QStandardPaths::findExecutable(QLatin1String(kServiceProgram));
}

CLocalService::Outcome CLocalService::Start(const QUrl& startAddress, int nTimeoutMs)
{
    m_errorText.clear();
    // Anything else, https for example, returns NotNeeded without noting a user.
    if (!startAddress.isValid() || startAddress.scheme() != QLatin1String("http") || !IsLoopbackAddress(startAddress))
        return Outcome::NotNeeded;
    const int nPort = startAddress.port(80);
    // The note is made once per object and before the probe, so a service another copy started
    // also counts this program as a user.
    if (m_userNote.isEmpty())
        NoteUser(static_cast<quint16>(nPort));
    // The probe waits a fixed 500 ms, independent of nTimeoutMs.
    if (Answers(startAddress.host(), static_cast<quint16>(nPort), 500))
        return Outcome::Answering;

    const QString program = FindServiceProgram();
    if (program.isEmpty()) {
        m_errorText = QStringLiteral("Der lokale BLAST-Dienst „%1“ wurde weder neben dem Programm noch im "
                                     "Suchpfad (PATH) gefunden.")
                          .arg(QLatin1String(kServiceProgram));
        return Outcome::Failed;
    }

    // Any process this object started earlier is ended before the new one takes its place.
    Stop();
    m_pProcess = new QProcess(this);
    m_pProcess->setProgram(program);
    m_pProcess->setArguments({QStringLiteral("--port"), QString::number(nPort)});
    // Separate channels keep stderr out of the awaited stdout line, so stderr can serve as the
    // failure reason.
    m_pProcess->setProcessChannelMode(QProcess::SeparateChannels);
    m_pProcess->start();
    if (!m_pProcess->waitForStarted(nTimeoutMs)) {
        m_errorText = QStringLiteral("Der lokale BLAST-Dienst „%1“ ließ sich nicht starten: %2")
                          .arg(program, m_pProcess->errorString());
        Stop();
        return Outcome::Failed;
    }
    // The service prints its form's address on one line once it listens.
    const QDeadlineTimer deadline(nTimeoutMs);
    // Waits in slices until a whole line arrives, the process exits or the deadline passes; qMax
    // keeps each wait at no less than 1 ms.
    while (!m_pProcess->canReadLine() && m_pProcess->state() == QProcess::Running && !deadline.hasExpired())
        m_pProcess->waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
    // No line means the process exited or timed out; its stderr text, when there is any, is shown
    // in parentheses.
    if (!m_pProcess->canReadLine()) {
        const QString reason = QString::fromUtf8(m_pProcess->readAllStandardError()).trimmed();
        m_errorText = QStringLiteral("Der lokale BLAST-Dienst ließ sich auf Port %1 nicht starten%2.")
                          .arg(nPort)
                          .arg(reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason));
        Stop();
        return Outcome::Failed;
    }
    // The line is discarded; only its arrival matters.
    m_pProcess->readLine();
    // Whoever is the last user stops it by this number.
    QFile pidFile(UsersFolder(static_cast<quint16>(nPort)) + QLatin1Char('/') + QLatin1String(kServicePidFile));
    // Truncate removes any longer number left by an earlier service.
    if (pidFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        pidFile.write(QByteArray::number(m_pProcess->processId()));
    return Outcome::Started;
}

void CLocalService::Stop()
{
    if (!m_pProcess)
        return;
    // Asks the process to end, waits 5 seconds, then kills it and waits 2 seconds more.
    if (m_pProcess->state() != QProcess::NotRunning) {
        m_pProcess->terminate();
        if (!m_pProcess->waitForFinished(5000)) {
            m_pProcess->kill();
            m_pProcess->waitForFinished(2000);
        }
    }
    delete m_pProcess;
    m_pProcess = nullptr;
}

bool CLocalService::IsRunning() const
{
    // Knows only the process this object started; a service started by another copy gives false.
    return m_pProcess && m_pProcess->state() == QProcess::Running;
}
