#include "app/corvina_view.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <cstring>

#include "analysis/corvina_doc.h"
#include "analysis/options_data.h"
#include "app/commands.h"
#include "app/global.h"
#include "app/qt_text.h"
#include "app/shell_messages.h"

namespace {

// Pages from the local disk (the reports) run no scripts and reach neither files nor other
// sites; the BLAST pages from the web keep what they need.
class CCorvinaPage : public QWebEnginePage {
public:
    CCorvinaPage(QWebEngineProfile* pProfile, QObject* pParent) : QWebEnginePage(pProfile, pParent)
    {
        settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool bMainFrame) override
    {
        if (bMainFrame)
            settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, !url.isLocalFile());
        return QWebEnginePage::acceptNavigationRequest(url, type, bMainFrame);
    }
};


} // namespace

CCorvinaView::CCorvinaView(std::function<CCorvinaDoc*()> pDocGetter, QPrinter* pPrinter, QWidget* pParent)
    : QWebEngineView(pParent)
    , m_pDocGetter(std::move(pDocGetter))
    , m_pPrinter(pPrinter)
    // A profile of its own that keeps nothing on disk: the pane needs no cookies or cache
    // from one run to the next.
    , m_pProfile(new QWebEngineProfile(this))
{
    setObjectName(QStringLiteral("CCorvinaView"));
    setPage(new CCorvinaPage(m_pProfile, this));
    connect(this, &QWebEngineView::loadFinished, this, &CCorvinaView::OnNavigationComplete);
    // A load that leaves the BLAST form is its submission: BLAST works until the next page
    // arrives, and the pane shows that it does.
    connect(this, &QWebEngineView::loadStarted, this, [this] {
        const QString start = SettingsFieldText(g_OptionenData.szBlastStart);
        if (start.isEmpty() || m_lastLoadedAddress != start || m_bBlastRunning)
            return;
        m_bBlastRunning = true;
        setCursor(Qt::BusyCursor);
        emit StatusText(QStringLiteral("BLAST vergleicht die Sequenzen ..."));
    });
}

CCorvinaView::~CCorvinaView()
{
    // The page must go before its profile.
    delete page();
}

CCorvinaDoc* CCorvinaView::GetDocument() const
{
    return m_pDocGetter ? m_pDocGetter() : nullptr;
}

void CCorvinaView::OnInitialUpdate()
{
    CCorvinaDoc* pDoc = GetDocument();
    if (!pDoc) {
        ShowArgumentMessage("(pDoc = GetDocument()) != NULL");
        return;
    }
    // A document's path is file-name bytes; an address is a text of the settings.
    const CCharz url = pDoc->GetUrl();
    if (url.m_str && url.m_str[0] == '/')
        Navigate(QFile::decodeName(QByteArray(url.m_str, url.m_len)));
    else
        Navigate(QStringFromCharz(url));
}

void CCorvinaView::Navigate(const QString& address)
{
    // A path in the file system is shown as the file; anything else is a web address.
    const QUrl url = address.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(address) : QUrl(address);
    load(url);
}

void CCorvinaView::OnNavigationComplete(bool bOk)
{
    m_lastLoadedAddress = url().toString();
    if (m_bBlastRunning) {
        m_bBlastRunning = false;
        unsetCursor();
        emit StatusText(QString());
    }
    const QString output = SettingsFieldText(g_OptionenData.szBlastOutput);
    if (bOk && !output.isEmpty() && m_lastLoadedAddress == output) {
        // Select all, copy, clear the selection: the page's whole text on the clipboard,
        // then the message to the frame, handled before the call returns.
        QPointer<CCorvinaView> self(this);
        page()->toPlainText([self, output](const QString& text) {
            // Only the text of the page that fired, while it is still shown.
            if (!self || text.isEmpty() || self->url().toString() != output)
                return;
            QGuiApplication::clipboard()->setText(text);
            if (QWidget* frame = self->window(); frame && frame != self) {
                QEvent message(static_cast<QEvent::Type>(QEvent::User + WM_BLAST_OUTPUT));
                QCoreApplication::sendEvent(frame, &message);
            }
            if (self)
                emit self->NavigationCompleted(self->m_lastLoadedAddress);
        });
        return;
    }
    emit NavigationCompleted(m_lastLoadedAddress);
}

void CCorvinaView::Copy() { triggerPageAction(QWebEnginePage::Copy); }
void CCorvinaView::Cut() { triggerPageAction(QWebEnginePage::Cut); }
void CCorvinaView::Paste() { triggerPageAction(QWebEnginePage::Paste); }
void CCorvinaView::Undo() { triggerPageAction(QWebEnginePage::Undo); }
void CCorvinaView::SelectAll()
{
    // The browser's own command selects only in a page that has the focus; from elsewhere
    // (the sequence field, the menu) the whole document is selected directly. Scripts of
    // this world run also where the page's own may not.
    const QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == this || isAncestorOf(focus)))
        triggerPageAction(QWebEnginePage::SelectAll);
    else
        page()->runJavaScript(QStringLiteral("window.getSelection().selectAllChildren(document.body);"),
                              QWebEngineScript::ApplicationWorld);
}
void CCorvinaView::ClearSelection() { triggerPageAction(QWebEnginePage::Unselect); }

void CCorvinaView::OnGoBack() { back(); }
void CCorvinaView::OnGoForward() { forward(); }
void CCorvinaView::OnGoStartPage() { Navigate(SettingsFieldText(g_OptionenData.szBlastStart)); }
void CCorvinaView::OnViewRefresh() { reload(); }
void CCorvinaView::OnViewStop() { stop(); }

void CCorvinaView::PrintInto(QPrinter* pPrinter)
{
    // Preparing the pages takes seconds; the user sees that something is under way.
    emit StatusText(QStringLiteral("Die Seiten werden für den Druck vorbereitet ..."));
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QEventLoop loop;
    if (pPrinter->outputFormat() == QPrinter::PdfFormat && !pPrinter->outputFileName().isEmpty()) {
        // Into a PDF file the web engine writes the page itself, its text kept as text (the
        // printer's way would draw a picture of it).
        const auto finished = connect(page(), &QWebEnginePage::pdfPrintingFinished, &loop, &QEventLoop::quit);
        page()->printToPdf(pPrinter->outputFileName(), pPrinter->pageLayout());
        loop.exec();
        disconnect(finished);
    } else {
        const auto finished = connect(this, &QWebEngineView::printFinished, &loop, &QEventLoop::quit);
        print(pPrinter);
        loop.exec();
        disconnect(finished);
    }
    QApplication::restoreOverrideCursor();
    emit StatusText(QString());
}

void CCorvinaView::OnFilePrint()
{
    if (!m_pPrinter)
        return;
    QPrintDialog dialog(m_pPrinter, this);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    if (dialog.exec() == QDialog::Accepted)
        PrintInto(m_pPrinter);
}

void CCorvinaView::OnFilePrintPreview()
{
    if (!m_pPrinter)
        return;
    QPrintPreviewDialog preview(m_pPrinter, this);
    preview.setWindowTitle(QStringLiteral("Druckvorschau"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &CCorvinaView::PrintInto);
    preview.exec();
}
