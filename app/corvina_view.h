#pragma once
// CCorvinaView: the browser pane, the lower pane of the main window. It shows the BLAST
// two-sequence form and, after an analysis, the result report. A completed load at exactly
// the BLAST output address puts the page's text on the clipboard and sends the main
// frame the message WM_BLAST_OUTPUT, which runs the analysis before the call returns.

#include <QWebEngineView>
#include <functional>

class CCorvinaDoc;
class QPrinter;
class QWebEngineProfile;

class CCorvinaView : public QWebEngineView {
    Q_OBJECT
public:
    // pDocGetter: the document the pane shows (the application's only one); may give null.
    // pPrinter: the printer that printing uses, kept by the application.
    CCorvinaView(std::function<CCorvinaDoc*()> pDocGetter, QPrinter* pPrinter, QWidget* pParent = nullptr);
    ~CCorvinaView() override;

    CCorvinaDoc* GetDocument() const;

    // Navigates to the document's display address; runs for every new or opened document.
    void OnInitialUpdate();
    // Navigates to an address: a web address, or a local file path.
    void Navigate(const QString& address);

    // The browser commands for the main frame.
    void Copy();
    void Cut();
    void Paste();
    void Undo();
    void SelectAll();
    void ClearSelection();

    void OnGoBack();
    void OnGoForward();
    void OnGoStartPage();
    void OnViewRefresh();
    void OnViewStop();
    void OnFilePrint();
    void OnFilePrintPreview();

    // The BLAST form was submitted and its answer has not arrived yet.
    bool IsBlastRunning() const { return m_bBlastRunning; }

    // The address of the last completed load, as the trigger compared it.
    QString LastLoadedAddress() const { return m_lastLoadedAddress; }

signals:
    // Every completed load, after the trigger has run (tests wait for it).
    void NavigationCompleted(const QString& address);
    // What the pane is busy with, for the status bar; empty when done.
    void StatusText(const QString& text);

private:
    // The trigger: a completed load at exactly szBlastOutput.
    void OnNavigationComplete(bool bOk);
    // Prints the page shown into pPrinter and returns when it is done.
    void PrintInto(QPrinter* pPrinter);

    std::function<CCorvinaDoc*()> m_pDocGetter;
    QPrinter* m_pPrinter;
    QWebEngineProfile* m_pProfile;
    QString m_lastLoadedAddress;
    bool m_bBlastRunning = false; // the BLAST form was submitted and its answer has not come yet
};
