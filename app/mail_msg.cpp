#include "app/mail_msg.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <cstring>

#include "app/qt_text.h"
#include "text/charz.h"

namespace {

const char kMailProgram[] = "xdg-email";
// How long Send waits for the mail program to hand the mail to the user's mail client.
constexpr int kSendTimeoutMs = 60000;

} // namespace

CMailMsg::CMailMsg(int nRecipients, int nAttachments)
    : m_nExpectedRecipients(nRecipients > 0 ? nRecipients : 0)
    , m_nExpectedAttachments(nAttachments > 0 ? nAttachments : 0)
    , m_recipients(static_cast<std::size_t>(m_nExpectedRecipients), nullptr)
    , m_files(static_cast<std::size_t>(m_nExpectedAttachments))
{
    const QString program = QStandardPaths::findExecutable(QLatin1String(kMailProgram));
    m_strMailProgram = QFile::encodeName(program).toStdString();
    m_bSendFound = !program.isEmpty();
}

CMailMsg::~CMailMsg() = default;

bool CMailMsg::AddRecipient(const char* pszName)
{
    if (!m_bSendFound || !pszName || m_nRecipientsAdded >= m_nExpectedRecipients)
        return false;
    m_recipients[static_cast<std::size_t>(m_nRecipientsAdded++)] = pszName;
    return true;
}

bool CMailMsg::AddAttachment(const char* pszPath)
{
    if (!m_bSendFound || !pszPath || m_nAttachmentsAdded >= static_cast<int>(m_files.size()))
        return false;
    // Only a file can go with a mail: a folder counts as missing.
    if (!QFileInfo(QFile::decodeName(pszPath)).isFile()) {
        --m_nExpectedAttachments;
        return false;
    }
    FileRecord& record = m_files[static_cast<std::size_t>(m_nAttachmentsAdded++)];
    record.pszPathName = pszPath;
    CCharz name(pszPath);
    name.StripFolder();
    const std::size_t nLength = name.m_str ? std::strlen(name.m_str) : 0;
    record.pszFileName = std::make_unique<char[]>(nLength + 1);
    if (nLength)
        std::memcpy(record.pszFileName.get(), name.m_str, nLength + 1);
    return true;
}

bool CMailMsg::Send(const char* pszSubject, const char* pszText)
{
    if (!m_bSendFound)
        return false;
    // The mail program takes its texts as UTF-8; the mail's lines end in CR LF already.
    QStringList args{QStringLiteral("--utf8")};
    // The mail program refuses an empty subject or text; without them the mail has none.
    if (pszSubject && *pszSubject)
        args << QStringLiteral("--subject") << QStringFromCp1252(pszSubject);
    if (pszText && *pszText)
        args << QStringLiteral("--body") << WithLf(QStringFromCp1252(pszText));
    const int nFiles = std::min(m_nExpectedAttachments, m_nAttachmentsAdded);
    for (int i = 0; i < nFiles; ++i)
        args << QStringLiteral("--attach") << QFile::decodeName(m_files[static_cast<std::size_t>(i)].pszPathName);
    for (int i = 0; i < m_nRecipientsAdded; ++i)
        args << QStringFromCp1252(m_recipients[static_cast<std::size_t>(i)]);

    // Some mail programs keep xdg-email waiting until they end: the window stays usable
    // meanwhile, and one that is still busy after the wait is left to finish on its own.
    auto* mail = new QProcess(QCoreApplication::instance());
    mail->setProgram(QFile::decodeName(QByteArray::fromStdString(m_strMailProgram)));
    mail->setArguments(args);
    mail->setStandardInputFile(QProcess::nullDevice());
    mail->start();
    if (!mail->waitForStarted(kSendTimeoutMs)) {
        delete mail;
        return false;
    }
    QEventLoop loop;
    QObject::connect(mail, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kSendTimeoutMs, &loop, &QEventLoop::quit);
    if (mail->state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (mail->state() != QProcess::NotRunning) {
        // Handed on, still busy: it goes away once it has ended.
        QObject::connect(mail, &QProcess::finished, mail, &QObject::deleteLater);
        return true;
    }
    const bool bSent = mail->exitStatus() == QProcess::NormalExit && mail->exitCode() == 0;
    delete mail;
    return bSent;
}
