#include "app/local_service.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>

namespace {

const char kServiceProgram[] = "corvina-bl2seq";

} // namespace

CLocalService::CLocalService(QObject* pParent) : QObject(pParent) {}

CLocalService::~CLocalService()
{
    Stop();
}

bool CLocalService::IsLoopbackAddress(const QUrl& url)
{
    // Where corvina-bl2seq can serve: it listens on 127.0.0.1 only.
    const QString host = url.host();
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || host == QLatin1String("127.0.0.1");
}

bool CLocalService::Answers(const QString& host, quint16 nPort, int nTimeoutMs)
{
    QTcpSocket socket;
    socket.connectToHost(host, nPort);
    const bool bConnected = socket.waitForConnected(nTimeoutMs);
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
    if (!startAddress.isValid() || startAddress.scheme() != QLatin1String("http") || !IsLoopbackAddress(startAddress))
        return Outcome::NotNeeded;
    const int nPort = startAddress.port(80);
    if (Answers(startAddress.host(), static_cast<quint16>(nPort), 500))
        return Outcome::Answering;

    const QString program = FindServiceProgram();
    if (program.isEmpty()) {
        m_errorText = QStringLiteral("Der lokale BLAST-Dienst „%1“ wurde weder neben dem Programm noch im "
                                     "Suchpfad (PATH) gefunden.")
                          .arg(QLatin1String(kServiceProgram));
        return Outcome::Failed;
    }

    Stop();
    m_pProcess = new QProcess(this);
    m_pProcess->setProgram(program);
    m_pProcess->setArguments({QStringLiteral("--port"), QString::number(nPort)});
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
    while (!m_pProcess->canReadLine() && m_pProcess->state() == QProcess::Running && !deadline.hasExpired())
        m_pProcess->waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
    if (!m_pProcess->canReadLine()) {
        const QString reason = QString::fromUtf8(m_pProcess->readAllStandardError()).trimmed();
        m_errorText = QStringLiteral("Der lokale BLAST-Dienst ließ sich auf Port %1 nicht starten%2.")
                          .arg(nPort)
                          .arg(reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason));
        Stop();
        return Outcome::Failed;
    }
    m_pProcess->readLine();
    return Outcome::Started;
}

void CLocalService::Stop()
{
    if (!m_pProcess)
        return;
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
    return m_pProcess && m_pProcess->state() == QProcess::Running;
}
