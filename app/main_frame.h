#pragma once
// CMainFrame: the one main window. Its splitter holds the input form (row 0) and the browser
// pane (row 1); it carries the menu, the toolbar and the status bar, routes the edit
// commands to the pane meant, runs the analysis when the browser pane reports the BLAST
// output page, saves the result and writes the settings when it closes.

#include <QMainWindow>
#include <QStringList>
#include <map>

class CCloneBatchDlg;
class CFrameHost;
class CCorvinaView;
class CFormWinDlg;
class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class QToolBar;

// True for what the program takes as clones when given or dropped: a folder, a trace, FASTQ,
// or FASTA with a '>' record.
bool IsCloneInput(const QString& path);

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CFrameHost* pApp);
    ~CMainFrame() override;

    // The toolbar and the status bar; false (with the diagnostic trace) when either fails.
    bool OnCreate();
    // The splitter of two rows, sized from the value list; false when a pane is missing.
    bool OnCreateClient();

    // The pane in row nRow of the splitter; null when there is none.
    QWidget* GetPane(int nRow) const;
    CFormWinDlg* GetFormPane() const;
    CCorvinaView* GetView() const;
    QSplitter* GetSplitter() const { return m_wndSplitter; }
    QToolBar* GetToolBar() const { return m_wndToolBar; }

    // The action of a command number (menu and toolbar share it); null for none.
    QAction* GetCommandAction(int nId) const;
    // Runs a command as its menu item, toolbar button or key would; false when the command
    // is disabled or has no handler.
    bool OnCommand(int nId);
    bool IsCommandEnabled(int nId) const;

    // The handlers of the frame's own commands and message.
    void OnEditCommand(int nId);    // Copy, Cut, Paste, Undo
    void OnAllesMarkieren();        // 32783
    void OnBlastOutput();           // the analysis workflow (WM_BLAST_OUTPUT)
    void OnSpeichern();             // 32777
    void OnFileSave();              // 57603, the framework's save
    void OnFileSaveAs();            // 57604
    void OnOptionen();              // 32776: the options dialog, modal
    void OnWord();                  // 32780: the page shown into the word processor
    void OnProblembericht();        // 32784: protocol and report to the support mailbox
    // 32785: the window "Klone auswerten", with files added to its list (files or folders);
    // the reference starts as the form's sequence field holds it.
    void OnKloneAuswerten(const QStringList& cloneFiles = {});
    CCloneBatchDlg* GetCloneBatchDlg() const { return m_pCloneBatch; }
    // The document's title in the window title, the recent files in the File menu.
    void UpdateFrameTitle();
    void UpdateRecentFileMenu();
    // Before an action would discard a result never saved under a name the user chose: asks
    // "Ergebnis speichern?" (Ja saves as "Speichern" does). True when the action may go on.
    bool ConfirmDiscardResult();
    bool HasUnsavedResult() const { return m_bResultUnsaved; }
    // Closes as a termination signal or the session's end does: without any question.
    void CloseWithoutQuestions();
    // A message in the status bar for a while.
    void ShowStatus(const QString& message);
    // Caps lock, num lock and scroll lock in the status bar, as the keyboard has them.
    void UpdateIndicators();

protected:
    bool event(QEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    void CreateActions();
    void CreateMenus();
    // The framework's save: DoSave with a file box when bAskName or the document has no path.
    bool DoSave(bool bAskName);
    void ActivateNextPane(bool bForward);

    CFrameHost* m_pApp;
    QSplitter* m_wndSplitter = nullptr;
    QStatusBar* m_wndStatusBar = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    QLabel* m_pIndicators[3] = {nullptr, nullptr, nullptr};
    QMenu* m_pFileMenu = nullptr;
    std::map<int, QAction*> m_actions;
    bool m_bClosed = false;
    bool m_bSizedPanes = false;
    CCloneBatchDlg* m_pCloneBatch = nullptr;
    // An analysis made a result that has not been saved under a name of the user's since.
    bool m_bResultUnsaved = false;
    bool m_bCloseWithoutQuestions = false;
};
