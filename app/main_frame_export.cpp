// The main frame's two commands that hand the result to programs outside: the word
// processor and the mail program.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>
#include <cstdio>
#include <cstring>

#include "analysis/options_data.h"
#include "analysis/protocol_holder.h"
#include "analysis/settings.h"
#include "app/corvina_view.h"
#include "app/global.h"
#include "app/hand_over.h"
#include "app/mail_msg.h"
#include "app/main_frame.h"
#include "app/qt_text.h"
#include "app/shell_messages.h"
#include "app/support_address.h"
#include "analysis/corvina_doc.h"
#include "platform/message_box.h"
#include "text/charz.h"

namespace {

// The page handed to the word processor, beside the other files of the working folder.
const char kWordPageName[] = "Corvi.htm";
const char kProtocolCopyName[] = "TempProtokoll.txt";
const char kReportCopyName[] = "TempAusgabe.htm";
const char kWordProcessor[] = "soffice";

// A file of the working folder; its short form when the value-list switch at nSwitch
// reads 1 (there are no short names here: the long path stays).
CCharz WorkFilePath(const char* pszName, int nSwitch)
{
    const std::string_view workDir = SettingsText(g_OptionenData.szWorkDir);
    CCharz path(workDir.data(), static_cast<int>(workDir.size()));
    path += pszName;
    if (g_DatListe.GetRecordValue(nSwitch) == 1)
        path.ToShortPath();
    return path;
}

} // namespace

void CMainFrame::OnWord()
{
    CCorvinaView* view = GetView();
    if (!view)
        return;
    const CCharz path = WorkFilePath(kWordPageName, kDatShortVbs);
    const QString workDir = SettingsFieldPath(g_OptionenData.szWorkDir);
    const QByteArray pathBytes(path.m_str, path.m_len);

    // The page shown, as the browser copies a whole page: its markup and its text.
    QPointer<CCorvinaView> pView(view);
    view->page()->toHtml([pView, workDir, pathBytes](const QString& html) {
        if (!pView)
            return;
        pView->page()->toPlainText([pView, html, workDir, pathBytes](const QString& text) {
            auto* data = new QMimeData;
            data->setHtml(html);
            data->setText(text);
            QGuiApplication::clipboard()->setMimeData(data);

            // The word processor opens the page as the template of a new document. A local
            // report goes as its file holds it (its declared character set included); a page
            // from the web as UTF-8, marked as such ahead of whatever its markup declares.
            QByteArray bytes;
            QFile shown(pView ? pView->url().toLocalFile() : QString());
            if (pView && pView->url().isLocalFile() && shown.open(QIODevice::ReadOnly))
                bytes = shown.readAll();
            else
                bytes = QByteArray("\xEF\xBB\xBF") + html.toUtf8();
            QSaveFile page(QFile::decodeName(pathBytes));
            if (!page.open(QIODevice::WriteOnly) || page.write(bytes) != bytes.size() || !page.commit()) {
                ShowShellMessage(QStringLiteral("Die Seite konnte nicht für das Textprogramm in den Arbeitsordner "
                                                "geschrieben werden (%1). Sie liegt in der Zwischenablage: Sie können "
                                                "sie in ein Textprogramm einfügen.")
                                     .arg(QFile::decodeName(pathBytes)),
                                 MB_OK | MB_ICONEXCLAMATION);
                return;
            }
            // As a file address, the path can never pass for one of the program's options.
            const QString url = QUrl::fromLocalFile(QFile::decodeName(pathBytes)).toString(QUrl::FullyEncoded);
            HandOver(QLatin1String(kWordProcessor), {QStringLiteral("--writer"), QStringLiteral("-n"), url}, workDir,
                     QStringLiteral("Die Seite konnte nicht in LibreOffice Writer geöffnet werden. Sie liegt in der "
                                    "Zwischenablage: Sie können sie in ein Textprogramm einfügen, oder LibreOffice "
                                    "Writer installieren (apt-get install libreoffice-writer)."));
        });
    });
}

void CMainFrame::OnProblembericht()
{
    CMailMsg mail(1, 2);
    CCorvinaView* view = GetView();
    CCorvinaDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    // A copy that cannot be written goes missing from the mail, never an older one.
    const auto writeCopy = [](const CCharz& text, const CCharz& path) {
        if (text.SaveFile(path, true, false) != 1 && path.m_str)
            std::remove(path.m_str);
    };
    const CCharz protocolPath = WorkFilePath(kProtocolCopyName, kDatShortMailLog);
    writeCopy(g_dlgProtokoll.m_czProtokoll, protocolPath);
    const CCharz reportPath = WorkFilePath(kReportCopyName, kDatShortMailPage);
    writeCopy(doc->m_czHtml, reportPath);

    const CCharz address = CharzFromQString(SupportAddress());
    mail.AddRecipient(address.m_str);
    mail.AddAttachment(protocolPath.m_str);
    mail.AddAttachment(reportPath.m_str);
    if (!mail.Send("Support : Corvina", "Bitte hier eine kurze Problembeschreibung eingeben :\r\n")) {
        const QString program = QString::fromStdString(mail.GetMailProgram());
        ShowShellMessage(
            QStringLiteral("Die Mail an den Support konnte nicht angelegt werden: %1. Protokoll und Bericht liegen im "
                           "Arbeitsordner (%2 und %3); bitte schicken Sie sie selbst an %4.")
                .arg(program.isEmpty() ? QStringLiteral("das Programm „xdg-email“ (Paket xdg-utils) ist nicht installiert")
                                       : QStringLiteral("„%1“ meldet einen Fehler").arg(program),
                     QFile::decodeName(protocolPath.m_str), QFile::decodeName(reportPath.m_str), SupportAddress()),
            MB_OK | MB_ICONEXCLAMATION);
    }
}
