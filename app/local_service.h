#pragma once
// The local BLAST two-sequence service as the desktop program needs it: started when the
// BLAST start address is on this machine and nothing answers there, and kept alive while any
// running program uses it. Each user of a port is noted in a folder of the user's runtime
// directory (corvina-bl2seq-PORT/, one file per user, and dienst.pid for the service); the
// last one to go stops the service, whoever started it.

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
    ~CLocalService() override; // releases the service as Release does

    // Checks the address and starts corvina-bl2seq on its port when needed, waiting until it
    // serves (at most nTimeoutMs). The program is looked for beside this program, then on
    // the PATH. A loopback address notes this program as a user of the port's service.
    Outcome Start(const QUrl& startAddress, int nTimeoutMs = 15000);
    // This program no longer uses the service: when no other running program does, the
    // service is stopped (the one Start started, or the one another program left running);
    // otherwise one that Start started is left running for them.
    void Release();
    // Stops the service that Start started, if any, whoever else uses it.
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
    // The folder where the users of the service on nPort are noted.
    static QString UsersFolder(quint16 nPort);
    // The users noted there whose programs still run (notes of ended ones are removed).
    static int CountUsers(quint16 nPort);

private:
    void NoteUser(quint16 nPort);

    QProcess* m_pProcess = nullptr;
    QString m_errorText;
    QString m_userNote; // this program's note among the users; empty when none
    quint16 m_nPort = 0;
};
