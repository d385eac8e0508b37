/*
 * Runs the program's start-up and its file commands around one document object and one main
 * window. InitInstance names the application, reads the options and the recent-file list and
 * starts the local service. It then creates the printer and the main frame, and only then opens a
 * document, because opening refreshes the frame's panes. Every successful new or opened document
 * ends in InitialUpdateFrame, which refreshes the panes and the title from the document. The
 * recent-file list is read at start and written back in ExitInstance, which the destructor also
 * calls.
 */
#include "app/corvina_app.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScreen>
#include <cstring>

#include "analysis/options_data.h"
#include "analysis/settings.h"
#include "app/about_dlg.h"
#include "app/commands.h"
#include "app/dump_dlg.h"
#include "analysis/protocol_holder.h"
#include "app/corvina_view.h"
#include "app/form_win_dlg.h"
#include "app/global.h"
#include "app/main_frame.h"
#include "app/settings_repair.h"
#include "app/qt_text.h"
#include "app/shell_messages.h"
#include "app/datbox_uses.h"
#include "files/datbox.h"
#include "platform/message_box.h"

CCorvinaApp::CCorvinaApp() : m_doc(g_Corvina.analysis), m_recentFiles(kRecentFileCount), m_service(this)
{
    // The callback reads m_pMainWnd only when it runs, so a viewer opened after start-up is
    // parented to the main frame.
    m_doc.m_pShowProtocol = [this] {
        CDumpDlg viewer(g_dlgProtokoll, m_pMainWnd.get());
        viewer.DoModal();
    };
}

CCorvinaApp::~CCorvinaApp()
{
    // Destruction also releases the service and writes the recent files.
    ExitInstance();
}

bool CCorvinaApp::InitOptions()
{
    return ::InitOptions(g_Corvina.settings);
}

bool CCorvinaApp::InitDefaultRegistry()
{
    return ::InitDefaultRegistry();
}

bool CCorvinaApp::TryOpenOptions()
{
    // Damaged files are set aside and told; what is left is read as described.
    SetAsideDamagedSettings(g_OptionenData);
    return ::TryOpenOptions(g_Corvina.settings);
}

bool CCorvinaApp::InitInstance(const QStringList& args)
{
    // The names are set before any settings or recent files are read; stores that take their place
    // from QCoreApplication's names depend on them.
    QCoreApplication::setOrganizationName(QLatin1String(kRegistryKey));
    QCoreApplication::setApplicationName(QLatin1String(kAppTitle));
    // The results of InitOptions and TryOpenOptions go unchecked: start-up continues with whatever
    // settings were read.
    InitOptions();
    TryOpenOptions();
    m_recentFiles.ReadList();
    StartLocalService();

    // The printer is created before the main frame, so GetPrinter is non-null from the frame's
    // creation on.
    m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_pMainWnd = std::make_unique<CMainFrame>(this);
    // If the frame or its panes cannot be created, start-up ends with false before any document is
    // touched.
    if (!m_pMainWnd->OnCreate() || !m_pMainWnd->OnCreateClient())
        return false;

    // Clones given (traces, FASTQ, FASTA, folders) go to "Klone auswerten"; the first other
    // file opens as the document.
    QStringList clones;
    QString document;
    // Example: arguments "a.ab1 doc.htm b.htm", with a.ab1 a clone input, give clones [a.ab1] and
    // document doc.htm; b.htm is ignored.
    for (const QString& arg : args) {
        if (IsCloneInput(arg))
            clones.append(arg);
        else if (document.isEmpty())
            document = arg;
    }
    if (!document.isEmpty()) {
        // A named document that cannot be opened ends start-up after OpenDocumentFile's message.
        if (!OpenDocumentFile(document))
            return false;
    } else {
        OnFileNew();
    }

    // Without a window manager "maximised" changes nothing: the window then takes the
    // screen's free area itself; the normal size is two thirds of it.
    const QRect screen = m_pMainWnd->screen()->availableGeometry();
    if (g_OptionenData.bMaximize) {
        m_pMainWnd->setGeometry(screen);
        m_pMainWnd->showMaximized();
    } else {
        // Example: a free area of 1920 by 1040 gives a window of 1280 by 693 (integer division).
        m_pMainWnd->resize(screen.width() * 2 / 3, screen.height() * 2 / 3);
        m_pMainWnd->showNormal();
    }
    // Clones are handed over only after the window is shown.
    if (!clones.isEmpty())
        m_pMainWnd->OnKloneAuswerten(clones);
    return true;
}

void CCorvinaApp::ExitInstance()
{
    m_service.Release();
    m_recentFiles.WriteList();
}

void CCorvinaApp::StartLocalService()
{
    const QUrl start(SettingsFieldText(g_OptionenData.szBlastStart));
    // Only the Failed outcome is reported; the other outcomes pass silently.
    if (m_service.Start(start) == CLocalService::Outcome::Failed)
        ShowShellMessage(m_service.ErrorText() + QStringLiteral("\n\nDas BLAST-Formular unter %1 ist deshalb nicht "
                                                                "erreichbar; Corvina startet trotzdem.")
                                                     .arg(start.toString()),
                         MB_OK | MB_ICONEXCLAMATION);
}

void CCorvinaApp::InitialUpdateFrame()
{
    // The form pane is refreshed first, then the view, and the title last.
    if (!m_pMainWnd)
        return;
    if (CFormWinDlg* form = m_pMainWnd->GetFormPane())
        form->OnInitialUpdate();
    if (CCorvinaView* view = m_pMainWnd->GetView())
        view->OnInitialUpdate();
    m_pMainWnd->UpdateFrameTitle();
}

void CCorvinaApp::OnFileNew()
{
    // A refused new document leaves the current one and its panes unchanged.
    if (!m_doc.OnNewDocument())
        return;
    m_doc.SetTitle(kUntitled);
    InitialUpdateFrame();
}

void CCorvinaApp::OnFileOpen()
{
    CDatBox box(m_pMainWnd.get(), true);
    PrepareDatBox(box, {"\xD6" "ffnen", "Dateityp Cor Vi (*.htm)\0*.htm\0Alle Dateien (*.*)\0*.*\0", 1, nullptr, nullptr});
    // A cancelled box, or one without a file name, opens nothing.
    if (box.DoModal() && box.GetFileName())
        OpenDocumentFile(QFile::decodeName(box.GetFileName()));
}

bool CCorvinaApp::OpenDocumentFile(const QString& path, bool bRemember)
{
    // The absolute path is turned into file-name bytes once, so the document and the recent list
    // get the same name.
    const QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    if (!m_doc.OnOpenDocument(name.constData())) {
        ShowShellMessage(QStringLiteral("Die Datei „%1“ konnte nicht geöffnet werden.").arg(path),
                         MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // With bRemember false the file opens without touching the list.
    if (bRemember) {
        m_recentFiles.Add(QFile::decodeName(name));
        if (m_pMainWnd)
            m_pMainWnd->UpdateRecentFileMenu();
    }
    InitialUpdateFrame();
    return true;
}

void CCorvinaApp::OnDocumentPathChanged()
{
    m_recentFiles.Add(QFile::decodeName(QByteArray(m_doc.GetPathName())));
    if (!m_pMainWnd)
        return;
    m_pMainWnd->UpdateRecentFileMenu();
    m_pMainWnd->UpdateFrameTitle();
}

void CCorvinaApp::OnOpenRecentFile(int nIndex)
{
    const QStringList& files = m_recentFiles.Files();
    // An index outside the list is ignored.
    if (nIndex < 0 || nIndex >= files.size())
        return;
    const QString path = files.at(nIndex);
    if (!OpenDocumentFile(path)) {
        // OpenDocumentFile adds to the list only on success, so after a failure nIndex still names
        // the same entry and removes it.
        m_recentFiles.Remove(nIndex);
        if (m_pMainWnd)
            m_pMainWnd->UpdateRecentFileMenu();
    }
}

void CCorvinaApp::OnFilePrintSetup()
{
    // The printer is null before InitInstance has run.
    if (!m_pPrinter)
        return;
    QPageSetupDialog dialog(m_pPrinter.get(), m_pMainWnd.get());
    dialog.setWindowTitle(QStringLiteral("Druckereinrichtung"));
    dialog.exec();
}

void CCorvinaApp::OnAppAbout()
{
    CAboutDlg about(m_pMainWnd.get());
    about.exec();
}
