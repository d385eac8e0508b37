/*
 * Runs the main window, a vertical splitter with the form in row 0 and the browser view in row 1,
 * sized again on the first show. Every command goes through OnCommand by its id, whether from an
 * action or from the application-wide event filter that maps accelerators before the focused
 * control sees them. OnBlastOutput, started by a custom event, runs the analysis and sets
 * m_bResultUnsaved; ConfirmDiscardResult checks that flag before a new, opened or recent document
 * and before closing. closeEvent saves the options and cleans up once, and dropped files are split
 * between the clone batch dialog and the document.
 */
#include "app/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDebug>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <cstring>

#include "analysis/analysis_messages.h"
#include "analysis/options_data.h"
#include "analysis/result_report.h"
#include "analysis/settings.h"
#include "app/clone_batch_dlg.h"
#include "app/clone_batch_settings.h"
#include "app/commands.h"
#include "app/corvina_view.h"
#include "app/form_win_dlg.h"
#include "app/frame_host.h"
#include "app/global.h"
#include "app/help_page.h"
#include "app/lower_case_edit.h"
#include "app/optionen_dlg.h"
#include "app/qt_text.h"
#include "app/shell_messages.h"
#include "app/datbox_uses.h"
#include "files/datbox.h"
#include "files/handle_registry.h"
#include "platform/ctime.h"
#include "platform/encoding.h"
#include "platform/message_box.h"
#include "reads/clone_file.h"

namespace {

// The box after an analysis whose clone fails its quality check: the reasons, in the order the
// check gives them, beside the boxes the analysis itself raised.
// True for the working folder's own result file, which keeps a result but is no file the
// user chose.
bool IsWorkingResultFile(const QByteArray& path)
{
    // Both sides are made absolute before the string comparison, so a relative and an absolute
    // form of the same path match.
    return QFileInfo(QFile::decodeName(path)).absoluteFilePath() ==
           QFileInfo(SettingsFieldPath(g_OptionenData.szResultFile)).absoluteFilePath();
}

// Gives an empty text when the check passed and has no notes. Example: failed with reason r and
// note n gives the heading line, a blank line, "- r", a blank line and "Hinweis: n". The result is
// UTF-8, converted before it is shown.
std::string QualityNoticeText(const QualityCheck& check)
{
    std::string text;
    if (!check.bPassed) {
        // The literal is split after the escape because a hex escape runs on over every following
        // hex digit, and 'f' is one.
        text = "Hinweis: Dieser Klon besteht die Qualit\xC3\xA4tspr\xC3\xBC" "fung nicht.\n";
        for (const std::string& reason : check.reasons)
            text += "\n- " + reason;
    }
    for (const std::string& note : check.notes)
        text += (text.empty() ? "Hinweis: " : "\n\nHinweis: ") + note;
    return text;
}

// Each filter is a label and a pattern, each ended by a NUL; the explicit last \0 and the
// literal's own terminator end the list with two NULs.
const char kFilterHtm[] = "Dateityp Cor Vi (*.htm)\0*.htm\0";
const char kFilterHtmAll[] = "Dateityp Cor Vi (*.htm)\0*.htm\0Alle Dateien (*.*)\0*.*\0";
// The title of the freshly opened result file.
const char kResultTitle[] = "Unbenannt.htm";

} // namespace

CMainFrame::CMainFrame(CFrameHost* pApp) : m_pApp(pApp)
{
    setObjectName(QStringLiteral("CMainFrame"));
    setAcceptDrops(true);
    CreateActions();
    // Installed on the application rather than the window, so eventFilter sees key events for any
    // child before the child does; the destructor removes it again.
    qApp->installEventFilter(this);
    // The session ends (a logout): the windows close without waiting for an answer.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { m_bCloseWithoutQuestions = true; });
}

CMainFrame::~CMainFrame()
{
    qApp->removeEventFilter(this);
}

bool CMainFrame::OnCreateClient()
{
    m_wndSplitter = new QSplitter(Qt::Vertical, this);
    m_wndSplitter->setObjectName(QStringLiteral("Splitter"));
    m_wndSplitter->setChildrenCollapsible(false);
    auto* form = new CFormWinDlg(m_wndSplitter);
    // The view is given a function that asks the host for the document on each call, not the
    // document itself.
    auto* view = new CCorvinaView([app = m_pApp] { return &app->GetDocument(); }, m_pApp->GetPrinter(), m_wndSplitter);
    // What the pane is busy with (printing, BLAST) stays in the status bar until it is done.
    connect(view, &CCorvinaView::StatusText, this, [this](const QString& text) {
        // The signal can arrive before the status bar exists; the text is then dropped.
        if (!m_wndStatusBar)
            return;
        // A non-empty text stays without a timeout, unlike ShowStatus's ten seconds, until an
        // empty one clears it.
        if (text.isEmpty())
            m_wndStatusBar->clearMessage();
        else
            m_wndStatusBar->showMessage(text);
    });
    if (!form || !view) {
        delete m_wndSplitter;
        m_wndSplitter = nullptr;
        return false;
    }
    // Form in row 0, view in row 1: GetPane, GetFormPane, GetView and ActivateNextPane depend on
    // this order.
    m_wndSplitter->addWidget(form);
    m_wndSplitter->addWidget(view);
    // The browser pane takes what the form does not need.
    m_wndSplitter->setStretchFactor(0, 0);
    m_wndSplitter->setStretchFactor(1, 1);
    // The stored heights are set here and again in showEvent, because the splitter's own height is
    // only known once the window is shown.
    m_wndSplitter->setSizes({static_cast<int>(g_DatListe.GetRecordValue(kDatFormViewY)),
                             static_cast<int>(g_DatListe.GetRecordValue(kDatHtmlViewY))});
    setCentralWidget(m_wndSplitter);
    return true;
}

void CMainFrame::showEvent(QShowEvent* pEvent)
{
    QMainWindow::showEvent(pEvent);
    if (m_bSizedPanes || !m_wndSplitter)
        return;
    // Done once, on the first show only; later shows keep whatever sizes the user dragged.
    m_bSizedPanes = true;
    const int nFormHeight = static_cast<int>(g_DatListe.GetRecordValue(kDatFormViewY));
    const int nViewHeight = static_cast<int>(g_DatListe.GetRecordValue(kDatHtmlViewY));
    const int nRest = m_wndSplitter->height() - m_wndSplitter->handleWidth() - nFormHeight;
    // The view gets at least the rest of the height. Example: splitter 800, handle 5, form 300
    // gives rest 495; a stored view height of 400 becomes 495, one of 600 stays 600.
    m_wndSplitter->setSizes({nFormHeight, qMax(nViewHeight, nRest)});
}

QWidget* CMainFrame::GetPane(int nRow) const
{
    // Null before OnCreateClient has built the splitter or for a row outside it.
    return m_wndSplitter && nRow >= 0 && nRow < m_wndSplitter->count() ? m_wndSplitter->widget(nRow) : nullptr;
}

CFormWinDlg* CMainFrame::GetFormPane() const
{
    return qobject_cast<CFormWinDlg*>(GetPane(0));
}

CCorvinaView* CMainFrame::GetView() const
{
    return qobject_cast<CCorvinaView*>(GetPane(1));
}

QAction* CMainFrame::GetCommandAction(int nId) const
{
    const auto found = m_actions.find(nId);
    // Null for an id that has no action in m_actions.
    return found == m_actions.end() ? nullptr : found->second;
}

bool CMainFrame::IsCommandEnabled(int nId) const
{
    // A recent-file id is enabled only when its slot holds a file. Example: with three files,
    // ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE1 + 2 are enabled and + 3 is not.
    if (nId >= ID_FILE_MRU_FILE1 && nId < ID_FILE_MRU_FILE1 + kRecentFileCount)
        return nId - ID_FILE_MRU_FILE1 < m_pApp->GetRecentFileList().Files().size();
    const QAction* action = GetCommandAction(nId);
    // An id without an action counts as enabled.
    return action ? action->isEnabled() : true;
}

// True means the id was handled, even when a question was cancelled. False is returned for a
// disabled id, an unknown one, or a page command while there is no view.
bool CMainFrame::OnCommand(int nId)
{
    if (!IsCommandEnabled(nId))
        return false;
    CCorvinaView* view = GetView();
    switch (nId) {
    case ID_FILE_NEW:
        // A cancelled question about the unsaved result leaves everything as it was.
        if (ConfirmDiscardResult())
            m_pApp->OnFileNew();
        return true;
    case ID_FILE_OPEN:
        if (ConfirmDiscardResult())
            m_pApp->OnFileOpen();
        return true;
    case ID_FILE_PRINT_SETUP: m_pApp->OnFilePrintSetup(); return true;
    case ID_APP_ABOUT: m_pApp->OnAppAbout(); return true;
    case ID_SPEICHERN: OnSpeichern(); return true;
    case ID_FILE_SAVE: OnFileSave(); return true;
    case ID_FILE_SAVE_AS: OnFileSaveAs(); return true;
    case ID_EDIT_COPY:
    case ID_EDIT_CUT:
    case ID_EDIT_PASTE:
    case ID_EDIT_UNDO: OnEditCommand(nId); return true;
    case ID_ALLES_MARKIEREN: OnAllesMarkieren(); return true;
    case ID_WORD: OnWord(); return true;
    case ID_OPTIONEN: OnOptionen(); return true;
    case ID_PROTOKOLL: m_pApp->GetDocument().OnOpenProtocol(); return true;
    case ID_PROBLEMBERICHT: OnProblembericht(); return true;
    case ID_KLONE_AUSWERTEN: OnKloneAuswerten(); return true;
    case ID_APP_EXIT: close(); return true;
    case ID_VIEW_TOOLBAR:
        if (m_wndToolBar)
            m_wndToolBar->setVisible(!m_wndToolBar->isVisible());
        return true;
    case ID_VIEW_STATUS_BAR:
        if (m_wndStatusBar) {
            m_wndStatusBar->setVisible(!m_wndStatusBar->isVisible());
            // The action's check mark is set from the bar's real visibility after the toggle.
            m_actions[ID_VIEW_STATUS_BAR]->setChecked(m_wndStatusBar->isVisible());
        }
        return true;
    case ID_HELP_FINDER:
    case ID_HELP:
    case ID_CONTEXT_HELP:
    case ID_DEFAULT_HELP:
        if (!OpenHelpPage())
            ShowShellMessage(QStringLiteral("Die Hilfeseite konnte nicht geöffnet werden."), MB_OK | MB_ICONEXCLAMATION);
        return true;
    case ID_NEXT_PANE:
    case ID_PREV_PANE: ActivateNextPane(nId == ID_NEXT_PANE); return true;
    default: break;
    }
    // Recent-file ids form a range rather than fixed cases, so they are tested after the switch.
    if (nId >= ID_FILE_MRU_FILE1 && nId < ID_FILE_MRU_FILE1 + kRecentFileCount) {
        if (ConfirmDiscardResult())
            m_pApp->OnOpenRecentFile(nId - ID_FILE_MRU_FILE1);
        return true;
    }
    // The commands below all act on the browser view; without it they are reported as not handled.
    if (!view)
        return false;
    switch (nId) {
    case ID_GO_BACK: view->OnGoBack(); return true;
    case ID_GO_FORWARD: view->OnGoForward(); return true;
    case ID_GO_START_PAGE: view->OnGoStartPage(); return true;
    case ID_VIEW_REFRESH: view->OnViewRefresh(); return true;
    case ID_VIEW_STOP: view->OnViewStop(); return true;
    case ID_FILE_PRINT: view->OnFilePrint(); return true;
    case ID_FILE_PRINT_PREVIEW: view->OnFilePrintPreview(); return true;
    default: return false;
    }
}

// The text field that has the keyboard focus in window: a line (also the line of a date
// control) or a text box; null when the focus is elsewhere, on a button or in the page.
static QWidget* FocusedTextField(const QWidget* window)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != window)
        return nullptr;
    // A spin box, such as the date control, yields its inner line edit, so copy and paste act on
    // its text. A focus in another window, a dialog among them, gives null.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(focus))
        return spin->findChild<QLineEdit*>();
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus))
        return focus;
    return nullptr;
}

// An edit command on a text field, as its own keys would do it.
static void EditTextField(QWidget* field, int nId)
{
    // Dispatch goes by the field's type. Ids other than the five listed do nothing.
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        switch (nId) {
        case ID_EDIT_COPY: line->copy(); break;
        case ID_EDIT_CUT: line->cut(); break;
        case ID_EDIT_PASTE: line->paste(); break;
        case ID_EDIT_UNDO: line->undo(); break;
        case ID_ALLES_MARKIEREN: line->selectAll(); break;
        default: break;
        }
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(field)) {
        switch (nId) {
        case ID_EDIT_COPY: box->copy(); break;
        case ID_EDIT_CUT: box->cut(); break;
        case ID_EDIT_PASTE: box->paste(); break;
        case ID_EDIT_UNDO:
            // The plain text box undoes only when its document has an undo step.
            if (box->document()->isUndoAvailable())
                box->undo();
            break;
        case ID_ALLES_MARKIEREN: box->selectAll(); break;
        default: break;
        }
    } else if (auto* rich = qobject_cast<QTextEdit*>(field)) {
        switch (nId) {
        case ID_EDIT_COPY: rich->copy(); break;
        case ID_EDIT_CUT: rich->cut(); break;
        case ID_EDIT_PASTE: rich->paste(); break;
        case ID_EDIT_UNDO: rich->undo(); break;
        case ID_ALLES_MARKIEREN: rich->selectAll(); break;
        default: break;
        }
    }
}

void CMainFrame::OnEditCommand(int nId)
{
    // The focused text field, wherever it is; the page otherwise.
    if (QWidget* field = FocusedTextField(this)) {
        EditTextField(field, nId);
        return;
    }
    // The focus is not in a text field here, so the command goes to the page.
    CCorvinaView* view = GetView();
    if (!view)
        return;
    switch (nId) {
    case ID_EDIT_COPY: view->Copy(); break;
    case ID_EDIT_CUT: view->Cut(); break;
    case ID_EDIT_PASTE: view->Paste(); break;
    case ID_EDIT_UNDO: view->Undo(); break;
    default: break;
    }
}

void CMainFrame::OnOptionen()
{
    COptionenDlg dialog(this);
    dialog.DoModal();
}

void CMainFrame::OnAllesMarkieren()
{
    if (QWidget* field = FocusedTextField(this)) {
        EditTextField(field, ID_ALLES_MARKIEREN);
        return;
    }
    if (CCorvinaView* view = GetView())
        view->SelectAll();
}

// Reached through the custom event in event(). It reads the BLAST text, the cell type, the
// reference information and the date into the protocol, then runs the analysis and opens its
// report. Each early return leaves the steps before it done.
void CMainFrame::OnBlastOutput()
{
    CFormWinDlg* form = GetFormPane();
    if (!form)
        return;
    auto* edit = qobject_cast<CLowerCaseEdit*>(form->GetDlgItem(IDC_FW_EDSEQ));
    auto* date = qobject_cast<QDateEdit*>(form->GetDlgItem(IDC_FW_DATUM));
    if (!edit || !date)
        return;

    // The page text passes through the lower-case field, in place of its selection.
    edit->setFocus(Qt::OtherFocusReason);
    edit->paste();
    // WithCrLf turns the edit's LF line breaks into CR LF before the text becomes the protocol's
    // character string.
    const CCharz czBlastText = CharzFromQString(WithCrLf(edit->GetText()));
    // The whole field is emptied, not only the pasted part; setPlainText also clears its undo
    // history.
    edit->setPlainText(QString());
    g_Protokoll.SetBlastText(czBlastText);

    auto* zellart = qobject_cast<QLineEdit*>(form->GetDlgItem(IDC_FW_EDZELLART));
    if (!zellart)
        return;
    g_Protokoll.SetZellart(CharzFromQString(zellart->text()));
    auto* refInfo = qobject_cast<QLineEdit*>(form->GetDlgItem(IDC_FW_EDREFINFO));
    if (!refInfo)
        return;
    g_Protokoll.SetRefInfo(CharzFromQString(refInfo->text()));
    const QDate day = date->date();
    // The calendar day becomes a CTime at 12:00:00, which FormatTime renders with
    // kReportDateFormat.
    const CTime time(day.year(), day.month(), day.day(), 12, 0, 0);
    CCharz czDatum;
    czDatum.FormatTime(kReportDateFormat, time.GetTime());
    g_Protokoll.SetDatum(czDatum);

    CCorvinaView* view = GetView();
    CCorvinaDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    // The clone is judged by the thresholds set in "Klone auswerten".
    const AnalysisResult result = doc->RunAnalysis(LoadCloneBatchSettings().thresholds);
    // The boxes of the analysis, as it raised them, then the verdict's reasons beside them,
    // before the report is shown.
    ShowAnalysisMessages(result.messages);
    // The notice appears only for aligned figures, and only when the check failed or carries
    // notes.
    if (result.qualityFigures.bAligned && (!result.quality.bPassed || !result.quality.notes.empty()))
        AfxMessageBox(Utf8ToCp1252(QualityNoticeText(result.quality)).c_str(), MB_ICONINFORMATION);
    // The report is loaded from the working folder's result file. IsWorkingResultFile recognises
    // that file, so saving under that path keeps the flag set.
    m_pApp->OpenDocumentFile(SettingsFieldPath(g_OptionenData.szResultFile), false);
    // A second analysis replaces the result without asking, as the workflow goes.
    m_bResultUnsaved = true;

    if (auto* anleitung = qobject_cast<QLabel*>(form->GetDlgItem(IDC_FW_STANLEITUNG)))
        anleitung->setText(QString::fromUtf8(CFormWinDlg::kTextAnalysed));
}

// A document titled exactly kResultTitle is a fresh result and gets a save box; any other is saved
// in place. SaveFile reports success as 1.
void CMainFrame::OnSpeichern()
{
    CCorvinaView* view = GetView();
    CCorvinaDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    if (std::strcmp(doc->GetTitle(), kResultTitle) == 0) {
        CDatBox box(this, false);
        PrepareDatBox(box, {"Datei speichern unter...", kFilterHtm, 1, "Unbenannt", ".htm"});
        if (!box.DoModal() || !box.GetFileName())
            return;
        const CCharz path(box.GetFileName());
        if (doc->m_czHtml.SaveFile(path, true, false) != 1) {
            ShowStatus(QStringLiteral("Der Bericht konnte nicht gespeichert werden: %1").arg(QFile::decodeName(box.GetFileName())));
            return;
        }
        ShowStatus(QStringLiteral("Bericht gespeichert: %1").arg(QFile::decodeName(box.GetFileName())));
        m_bResultUnsaved = false;
        // The title gets only the name part of the chosen path; the path name keeps the whole
        // path.
        CCharz title(path);
        title.StripFolder();
        doc->SetTitle(title.m_str);
        doc->SetPathName(path.m_str);
        m_pApp->OnDocumentPathChanged();
        return;
    }
    // Under the name it already has: without a box; the status bar tells how it went.
    const QByteArray path(doc->GetPathName());
    // Without a path nothing is saved and no status is shown.
    if (path.isEmpty())
        return;
    const bool bSaved = doc->m_czHtml.SaveFile(path.constData(), true, false) == 1;
    // Saving the working result file itself keeps the flag, so ConfirmDiscardResult still asks
    // later.
    if (bSaved && !IsWorkingResultFile(path))
        m_bResultUnsaved = false;
    ShowStatus((bSaved ? QStringLiteral("Bericht gespeichert: %1") : QStringLiteral("Der Bericht konnte nicht gespeichert werden: %1"))
                   .arg(QFile::decodeName(path)));
}

void CMainFrame::ShowStatus(const QString& message)
{
    if (m_wndStatusBar)
        m_wndStatusBar->showMessage(message, 10000);
}

// Returns false when the box is cancelled or saving fails. The box opens when asked for or when
// the document has no path, with the title, or kUntitled, as the proposed name.
bool CMainFrame::DoSave(bool bAskName)
{
    CCorvinaDoc& doc = m_pApp->GetDocument();
    QByteArray path(doc.GetPathName());
    if (bAskName || path.isEmpty()) {
        CDatBox box(this, false);
        QByteArray name(doc.GetTitle());
        if (name.isEmpty())
            name = kUntitled;
        PrepareDatBox(box, {"Speichern unter", kFilterHtmAll, 1, name.constData(), ".htm"});
        if (!box.DoModal() || !box.GetFileName())
            return false;
        path = box.GetFileName();
    }
    if (!doc.OnSaveDocument(path.constData())) {
        ShowShellMessage(QStringLiteral("Das Dokument konnte nicht unter „%1“ gespeichert werden.")
                             .arg(QFile::decodeName(path)),
                         MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!IsWorkingResultFile(path))
        m_bResultUnsaved = false;
    m_pApp->OnDocumentPathChanged();
    return true;
}

// True means the caller may go on. Yes saves; No drops the flag; Cancel, or closing the box, stops
// the caller.
bool CMainFrame::ConfirmDiscardResult()
{
    if (!m_bResultUnsaved)
        return true;
    switch (AfxMessageBox("Ergebnis speichern?", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        OnSpeichern();
        // OnSpeichern returns nothing, so the flag tells: a cancelled box or a save to the working
        // result file leaves it set, and the caller stops.
        return !m_bResultUnsaved;
    case IDNO:
        m_bResultUnsaved = false;
        return true;
    default:
        return false;
    }
}

void CMainFrame::CloseWithoutQuestions()
{
    // With the flag set, closeEvent neither asks about the result nor reports failing settings.
    m_bCloseWithoutQuestions = true;
    close();
}

void CMainFrame::OnFileSave()
{
    DoSave(false);
}

void CMainFrame::OnFileSaveAs()
{
    DoSave(true);
}

void CMainFrame::ActivateNextPane(bool bForward)
{
    QWidget* form = GetPane(0);
    QWidget* view = GetPane(1);
    if (!form || !view)
        return;
    QWidget* focus = QApplication::focusWidget();
    // A focus anywhere inside the view counts, not only on the view widget itself.
    const bool bInView = focus && (focus == view || view->isAncestorOf(focus));
    // Two panes: forward and backward both move to the other one.
    Q_UNUSED(bForward);
    if (bInView) {
        if (QWidget* edit = GetFormPane()->GetDlgItem(IDC_FW_EDSEQ))
            edit->setFocus(Qt::OtherFocusReason);
    } else {
        view->setFocus(Qt::OtherFocusReason);
    }
}

bool CMainFrame::event(QEvent* pEvent)
{
    // The custom event type is QEvent::User plus WM_BLAST_OUTPUT; it starts the analysis of the
    // pasted BLAST text.
    if (pEvent->type() == static_cast<QEvent::Type>(QEvent::User + WM_BLAST_OUTPUT)) {
        OnBlastOutput();
        return true;
    }
    // UpdateIndicators runs on activation and, through eventFilter, on each key release in this
    // window.
    if (pEvent->type() == QEvent::WindowActivate)
        UpdateIndicators();
    return QMainWindow::event(pEvent);
}

bool CMainFrame::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // The accelerators come before the control that has the focus, as the frame translates
    // them before any window of it sees the key.
    if ((pEvent->type() == QEvent::KeyPress || pEvent->type() == QEvent::ShortcutOverride) && pWatched->isWidgetType() &&
        static_cast<QWidget*>(pWatched)->window() == this) {
        auto* key = static_cast<QKeyEvent*>(pEvent);
        // Only keys that AcceleratorCommand maps to an id are taken. The key is consumed even when
        // OnCommand refuses a disabled command; keys in other windows pass.
        if (const int nId = AcceleratorCommand(key->keyCombination())) {
            if (pEvent->type() == QEvent::ShortcutOverride) {
                // Keep the control from claiming the key; the key press comes back here.
                pEvent->accept();
                return true;
            }
            OnCommand(nId);
            return true;
        }
    }
    // A key release in this window, such as that of a lock key, refreshes the indicators.
    if (pEvent->type() == QEvent::KeyRelease && pWatched->isWidgetType() &&
        static_cast<QWidget*>(pWatched)->window() == this)
        UpdateIndicators();
    return QMainWindow::eventFilter(pWatched, pEvent);
}

void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    // Once m_bClosed is set, a later close event neither asks again nor repeats the clean-up.
    if (!m_bClosed && !m_bCloseWithoutQuestions && !ConfirmDiscardResult()) {
        pEvent->ignore();
        return;
    }
    if (!m_bClosed) {
        m_bClosed = true;
        // A termination signal or the session's end waits for nobody: then nothing is told.
        if (!WriteOptions(g_Corvina.settings) && !m_bCloseWithoutQuestions)
            ShowShellMessage(QStringLiteral("Die Einstellungen konnten nicht in „%1“ gespeichert werden; die "
                                            "Änderungen dieser Sitzung gehen verloren. Bitte prüfen Sie, ob der "
                                            "Ordner beschreibbar ist.")
                                 .arg(SettingsFieldPath(g_OptionenData.szOptFile)),
                             MB_OK | MB_ICONWARNING);
        // Settings are written first; the files with the prefix in the working folder are deleted
        // after them, then the CpG entries removed.
        g_HandleRegistry.DeleteDummyFiles(kDummyFilePrefix, g_OptionenData.szWorkDir);
        g_Corvina.analysis.RemoveCpGEntries();
    }
    pEvent->accept();
    QMainWindow::closeEvent(pEvent);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* pEvent)
{
    // Any URL is accepted for now; dropEvent sorts out what it can use.
    if (pEvent->mimeData()->hasUrls())
        pEvent->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* pEvent)
{
    // Clones (traces, FASTQ, FASTA, folders) go to "Klone auswerten"; any other file opens
    // as the document, the first one only.
    QStringList clones;
    QString document;
    // URLs that are not local files are skipped. Example: a folder and two files that IsCloneInput
    // rejects give the folder to the clone list, open the first file, and leave the second unused.
    for (const QUrl& url : pEvent->mimeData()->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (IsCloneInput(path))
            clones.append(path);
        else if (document.isEmpty())
            document = path;
    }
    if (clones.isEmpty() && document.isEmpty())
        return;
    pEvent->acceptProposedAction();
    // The document opens before the clones are handed to the batch dialog.
    if (!document.isEmpty())
        m_pApp->OpenDocumentFile(document);
    if (!clones.isEmpty())
        OnKloneAuswerten(clones);
}

bool IsCloneInput(const QString& path)
{
    // A folder always counts; a file is judged by LooksLikeCloneFile on its path in file-name
    // encoding.
    return QFileInfo(path).isDir() || LooksLikeCloneFile(QFile::encodeName(path).toStdString());
}

void CMainFrame::OnKloneAuswerten(const QStringList& cloneFiles)
{
    // The dialog is made once, as a child of the frame, and kept; its summary path is shown in the
    // browser view.
    if (!m_pCloneBatch) {
        m_pCloneBatch = new CCloneBatchDlg(SettingsFieldPath(g_OptionenData.szWorkDir), this);
        connect(m_pCloneBatch, &CCloneBatchDlg::ShowSummary, this, [this](const QString& summaryPath) {
            if (CCorvinaView* view = GetView())
                view->Navigate(summaryPath);
        });
    }
    // The sequence field fills the reference only while the dialog is idle and its reference is
    // blank, so a typed reference, or one a running batch uses, is kept.
    if (!m_pCloneBatch->IsRunning() && m_pCloneBatch->ReferenceText().trimmed().isEmpty()) {
        if (auto* edit = qobject_cast<CLowerCaseEdit*>(GetFormPane() ? GetFormPane()->GetDlgItem(IDC_FW_EDSEQ) : nullptr))
            m_pCloneBatch->SetReferenceText(edit->GetText());
    }
    // With an empty list, from the menu command, the dialog only comes to the front.
    m_pCloneBatch->AddCloneFiles(cloneFiles);
    m_pCloneBatch->show();
    m_pCloneBatch->raise();
    m_pCloneBatch->activateWindow();
}
