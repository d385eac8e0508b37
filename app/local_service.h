#pragma once
// The local BLAST two-sequence service as the desktop program needs it: started when the
// BLAST start address is on this machine and nothing answers there, stopped at exit.

#include <QObject>
#include <QString>
#include <QUrl>

class QProcess;

class CLocalService : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        NotNeeded,   // the address is not on the loopback
        Answering,   // something already answers there
        Started,     // corvina-bl2seq now serves there
        Failed,      // it could not be found or started; ErrorText says why
    };

    explicit CLocalService(QObject* pParent = nullptr);
    ~CLocalService() override; // stops what Start started

    // Checks the address and starts corvina-bl2seq on its port when needed, waiting until it
    // serves (at most nTimeoutMs). The program is looked for beside this program, then on
    // the PATH.
    Outcome Start(const QUrl& startAddress, int nTimeoutMs = 15000);
    // Stops the service that Start started, if any.
    void Stop();

    bool IsRunning() const;
    // A German sentence saying why the service could not be started.
    QString ErrorText() const { return m_errorText; }

    // Whether the address's host is where the service can listen: 127.0.0.1 or localhost.
    static bool IsLoopbackAddress(const QUrl& url);
    // Whether something accepts connections on host:port within nTimeoutMs.
    static bool Answers(const QString& host, quint16 nPort, int nTimeoutMs);
    // The service program: beside this program, else on the PATH; "" when there is none.
    static QString FindServiceProgram();

private:
    QProcess* m_pProcess = nullptr;
    QString m_errorText;
};
