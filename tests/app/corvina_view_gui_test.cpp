// The browser pane on its own, in a stand-in frame that counts the messages it receives:
// the trigger fires on a completed load at exactly the BLAST output address and nowhere
// else, with the page's text on the clipboard; local pages run no scripts.

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "app/global.h"
#include "tests/support/app_fixture.h"

namespace {

// Counts WM_BLAST_OUTPUT and keeps what the clipboard held when it came.
class MessageCountingFrame : public QWidget {
public:
    // Counts every WM_BLAST_OUTPUT event the frame has taken since it was built; the tests expect
    // 0, 1 or 2 after their loads.
    int nMessages = 0;
    // The clipboard is read when the message arrives, so the view clearing its selection
    // afterwards does not hide what the clipboard held at that moment.
    QString clipboardText;

protected:
    bool event(QEvent* pEvent) override
    {
        // The message comes as a custom event whose type is QEvent::User plus WM_BLAST_OUTPUT;
        // only this type is counted, and every other event goes to QWidget as usual.
        if (pEvent->type() == static_cast<QEvent::Type>(QEvent::User + WM_BLAST_OUTPUT)) {
            ++nMessages;
            clipboardText = QApplication::clipboard()->text();
            // Returning true marks the event as handled, so the base class never sees it.
            return true;
        }
        return QWidget::event(pEvent);
    }
};

// ShowOutputPage puts the same sequence into both form fields, so the output page has a query and
// a subject that both start at position 1.
const char kQuery[] = "ggagttttaggttgtagaggtttcggaattttagttaggaaggtttttttagtttttaggg";

} // namespace

class ViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The option defaults are built in the fresh temporary folder first, so the two addresses
        // set next go into freshly initialised fields and not into fields left by an earlier test.
        InitOptionDefaultsFrom(g_Corvina.settings, m_folder.path().c_str(), m_folder.path().c_str());
        ASSERT_TRUE(SetSettingsText(g_OptionenData.szBlastStart, m_service.StartAddress()));
        SetOutput(m_service.OutputAddress());
        // The document needs a new document before the view exists, because the view reaches m_doc
        // only through the callback given on the next line.
        m_doc.OnNewDocument();
        // m_frame is the parent, so the frame owns the view and deletes it along with itself.
        m_pView = new CCorvinaView([this] { return &m_doc; }, nullptr, &m_frame);
        auto* layout = new QVBoxLayout(&m_frame);
        layout->addWidget(m_pView);
        m_frame.resize(800, 600);
        m_frame.show();
    }

    void SetOutput(const std::string& address)
    {
        // ASSERT inside a void helper returns only from SetOutput, so a failed write here does not
        // stop the calling test.
        ASSERT_TRUE(SetSettingsText(g_OptionenData.szBlastOutput, address));
    }

    // Waits for the next completed load.
    bool WaitForLoad(const std::function<void()>& start)
    {
        // The spy is attached before start() runs, so a load that finishes while start is still
        // running is counted too.
        QSignalSpy completed(m_pView, &CCorvinaView::NavigationCompleted);
        start();
        return WaitFor([&] { return completed.count() > 0; }, 60000);
    }

    // The form page, filled and submitted: the service's output page follows.
    bool ShowOutputPage()
    {
        if (!WaitForLoad([this] { m_pView->OnInitialUpdate(); }))
            return false;
        // Both fields get kQuery and the first form is submitted; the script's last value is the
        // string 'ok'.
        const QString script = QStringLiteral("document.getElementById('seq1').value = '%1';"
                                              "document.getElementById('seq2').value = '%1';"
                                              "document.forms[0].submit(); 'ok';")
                                   .arg(QLatin1String(kQuery));
        // The result is true only when both loads finish: the form page, then the page the submit
        // leads to.
        return WaitForLoad([&] { RunScript(m_pView->page(), script); });
    }

    TempFolder m_folder;
    LocalServiceThread m_service;
    CCorvinaDoc m_doc{g_Corvina.analysis};
    // m_frame is declared after m_doc and m_service, so it is destroyed first, and the view it
    // owns goes away before the document and the service it uses.
    MessageCountingFrame m_frame;
    CCorvinaView* m_pView = nullptr;
};

TEST_F(ViewTest, TheOutputPageSendsTheMessageWithItsTextOnTheClipboard)
{
    ASSERT_TRUE(ShowOutputPage());
    EXPECT_EQ(m_pView->LastLoadedAddress().toStdString(), m_service.OutputAddress());
    EXPECT_EQ(m_frame.nMessages, 1);
    EXPECT_TRUE(m_frame.clipboardText.contains(QLatin1String("Query: 1"))) << m_frame.clipboardText.toStdString();
    EXPECT_TRUE(m_frame.clipboardText.contains(QLatin1String("Sbjct: 1")));
    // The selection is cleared again.
    EXPECT_TRUE(m_pView->page()->selectedText().isEmpty());

    // A refresh of the output page runs it again.
    ASSERT_TRUE(WaitForLoad([this] { m_pView->OnViewRefresh(); }));
    // A refresh is one more completed load at the same address, so the counter goes from 1 to 2.
    EXPECT_EQ(m_frame.nMessages, 2);
}

TEST_F(ViewTest, OnlyTheExactAddressTriggers)
{
    struct Row {
        const char* pszWhat;
        std::string output;
    };
    const std::string exact = m_service.OutputAddress();
    std::string upper = exact;
    // Only the 7 letters "wblast2" are changed to upper case, so the address differs from the
    // exact one in letter case alone.
    upper.replace(upper.find("wblast2"), 7, "WBLAST2");
    const Row rows[] = {
        {"other letter case", upper},
        {"without the question mark", exact.substr(0, exact.size() - 1)},
        {"extra characters after the question mark", exact + "x"},
        {"the form page's address", m_service.StartAddress() + "?"},
    };
    // Each row sets a near-miss output address and then goes through the whole form-and-submit
    // cycle again on the same view; no row may send a message, so the counter has to stay at 0
    // across all rows.
    for (const Row& row : rows) {
        SetOutput(row.output);
        ASSERT_TRUE(ShowOutputPage()) << row.pszWhat;
        EXPECT_EQ(m_frame.nMessages, 0) << row.pszWhat;
    }
}

TEST_F(ViewTest, TheStartPageIsTheDocumentsAddressAndNoTrigger)
{
    ASSERT_TRUE(WaitForLoad([this] { m_pView->OnInitialUpdate(); }));
    EXPECT_EQ(m_pView->LastLoadedAddress().toStdString(), m_service.StartAddress());
    EXPECT_EQ(m_frame.nMessages, 0);
    // The German form text shows that the form page, and no other page, was loaded at the start
    // address.
    EXPECT_TRUE(PageText(m_pView->page()).contains(QLatin1String("zwei Sequenzen vergleichen")));
}

TEST_F(ViewTest, LocalPagesRunNoScripts)
{
    const std::string page = m_folder / "bericht.htm";
    // If scripts ran, the inline script would change the title to 'nachher'; a title still reading
    // 'vorher' shows that none ran.
    WriteBytes(page, "<html><head><title>vorher</title></head><body><p id=\"p\">Bericht</p>"
                     "<script>document.title = 'nachher';</script></body></html>");
    ASSERT_TRUE(WaitForLoad([&] { m_pView->Navigate(QString::fromStdString(page)); }));
    EXPECT_EQ(m_pView->url(), QUrl::fromLocalFile(QString::fromStdString(page)));
    EXPECT_EQ(m_pView->title(), QStringLiteral("vorher"));
    EXPECT_EQ(PageText(m_pView->page()).trimmed(), QStringLiteral("Bericht"));
}

TEST_F(ViewTest, WithoutADocumentTheInitialUpdateWarns)
{
    CCorvinaView view([] { return static_cast<CCorvinaDoc*>(nullptr); }, nullptr);
    MessageRecorder boxes;
    view.OnInitialUpdate();
    ASSERT_EQ(boxes.count(), 1u);
    // The box text is compared in full, including the line breaks.
    EXPECT_EQ(boxes.last(), "Argument :\n(pDoc = GetDocument()) != NULL\nfalsch");
    EXPECT_TRUE(view.url().isEmpty());
}
