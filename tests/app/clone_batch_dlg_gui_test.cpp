// "Klone auswerten": clones given on the command line, the batch run on its worker thread with
// its progress, the summary in the browser pane with links to each clone's report and back,
// cancelling, saving every result, and the single-clone document left as it was.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QWebEngineScript>

#include "app/clone_batch_dlg.h"
#include "tests/support/abif_writer.h"
#include "tests/support/app_fixture.h"
#include "tests/support/dna_letters.h"

// Fixture for the batch dialog tests. Before each test it stores settings and writes three clone
// inputs into the test folder: klone.fa with two clones and one entry named kaputt, and the trace
// k3.ab1.
class CloneBatchTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StoreSettings();
        const std::string reference = Letters(ExampleText("reference.txt").toStdString());
        // Takes a 240-letter stretch of the converted reference, starting at offset 10. Both clone
        // files are cut from this one stretch, so they align with the reference entered in the
        // form.
        const std::string top = Converted(reference).substr(10, 240);
        // k2 is the reverse complement of top's letters 20 to 219, so the batch also meets a clone
        // that reads the other strand. kaputt holds a J, which is not a base letter.
        WriteBytes(m_folder / "klone.fa",
                   ">k1\n" + top + "\n>k2\n" + ReverseComplement(top.substr(20, 200)) + "\n>kaputt\nacgJt\n");
        std::string upper = top.substr(5, 220);
        // The letters here are all lowercase, so shifting each one from 'a' to 'A' upper-cases it.
        // This gives the trace 220 letters, starting at offset 5 of top.
        for (char& c : upper)
            c = static_cast<char>(c - 'a' + 'A');
        // Every base of the trace gets the same quality, 40, one value per letter.
        WriteBytes(m_folder / "k3.ab1", abif_writer::AbiTrace(upper, std::vector<unsigned char>(upper.size(), 40)));
    }

    // This can be null until the command line or the menu command opens the dialog. The tests
    // assert it is non-null before they use it.
    CCloneBatchDlg* Dialog() const { return Frame()->GetCloneBatchDlg(); }

    // Runs the dialog's batch and waits for its end; its result.
    bool RunAndWait()
    {
        // The spy is made before StartRun, so a finish signalled during the start is still
        // counted.
        QSignalSpy finished(Dialog(), &CCloneBatchDlg::RunFinished);
        // If StartRun returns false, no finish is awaited and the result is false.
        if (!Dialog()->StartRun())
            return false;
        // Waits up to 120000 ms. A time-out also counts as a failed run.
        if (!WaitFor([&] { return finished.count() > 0; }, 120000))
            return false;
        // The first argument of the first emission is the run's success flag.
        return finished.first().first().toBool();
    }

    // Local pages run no scripts of their own; the test's run in a world of their own.
    QString RunOwnScript(const QString& script)
    {
        QVariant value;
        bool bDone = false;
        // runJavaScript answers asynchronously through the callback. ApplicationWorld keeps the
        // test's script apart from anything the page itself defines.
        View()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& result) {
            value = result;
            bDone = true;
        });
        // If the wait times out, value stays empty and an empty string is returned.
        WaitFor([&] { return bDone; }, 10000);
        return value.toString();
    }

    QStringList PageLinks()
    {
        // The hrefs are joined with '|' and split again. SkipEmptyParts makes a page without links
        // give an empty list.
        return RunOwnScript(QStringLiteral("Array.from(document.links).map(a => a.getAttribute('href')).join('|')"))
            .split(QLatin1Char('|'), Qt::SkipEmptyParts);
    }
};

// Clone files given as arguments open the batch dialog with them listed in argument order, and no
// document is loaded.
TEST_F(CloneBatchTest, ClonesOnTheCommandLineOpenTheWindowWithThemListed)
{
    StartApp({QString::fromStdString(m_folder / "klone.fa"), QString::fromStdString(m_folder / "k3.ab1")});
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->isVisible());
    EXPECT_EQ(Dialog()->windowTitle(), QStringLiteral("Klone auswerten"));
    EXPECT_EQ(Dialog()->CloneFiles(), (QStringList{QString::fromStdString(m_folder / "klone.fa"),
                                                   QString::fromStdString(m_folder / "k3.ab1")}));
    // No file opened as the document.
    EXPECT_TRUE(m_pApp->GetDocument().GetPathName().IsEmpty());
}

// An HTML file among the arguments becomes the document, and only the real clone input reaches the
// dialog's list.
TEST_F(CloneBatchTest, AReportBesideClonesOpensAsTheDocument)
{
    WriteBytes(m_folder / "bericht.htm", "<html><body><p>Bericht</p></body></html>");
    StartApp({QString::fromStdString(m_folder / "bericht.htm"), QString::fromStdString(m_folder / "k3.ab1")});
    EXPECT_EQ(m_pApp->GetDocument().GetPathName().str(), m_folder / "bericht.htm");
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->CloneFiles(), QStringList{QString::fromStdString(m_folder / "k3.ab1")});
}

// IsCloneInput goes by content, not by file name. The trace named spur.dat counts, and a.fa counts
// even with a blank first line. An HTML page containing an escaped '>' does not count, and neither
// do bare letters without a header or a missing file. A folder counts.
TEST(CloneInput, IsToldByContentOrAsAFolder)
{
    TempFolder folder;
    WriteBytes(folder / "a.fa", "\n>k1\nacgt\n");
    WriteBytes(folder / "a.fq", "@k1\nACGT\n+\nIIII\n");
    WriteBytes(folder / "spur.dat", abif_writer::AbiTrace("ACGT", {30, 30, 30, 30}));
    WriteBytes(folder / "bericht.htm", "<html><body>&gt;k1</body></html>");
    WriteBytes(folder / "klon.txt", "acgtacgt\n");
    const struct {
        const char* name;
        bool bClones;
    } rows[] = {{"a.fa", true}, {"a.fq", true}, {"spur.dat", true}, {"bericht.htm", false}, {"klon.txt", false},
                {"fehlt.fa", false}};
    for (const auto& row : rows)
        EXPECT_EQ(IsCloneInput(QString::fromStdString(folder / row.name)), row.bClones) << row.name;
    EXPECT_TRUE(IsCloneInput(QString::fromStdString(folder.path())));
}

TEST_F(CloneBatchTest, RunShowsTheSummaryWithLinksToEveryReportAndBack)
{
    StartApp();
    SeqEdit()->SetText(ExampleText("reference.txt"));
    // Remembered so the test can check later that the run leaves the single-clone document
    // untouched.
    const std::string docPathBefore = m_pApp->GetDocument().GetPathName().str();
    ASSERT_TRUE(Frame()->OnCommand(ID_KLONE_AUSWERTEN));
    ASSERT_NE(Dialog(), nullptr);
    // The reference comes from the form's field, as entered.
    EXPECT_EQ(Dialog()->ReferenceText(), SeqEdit()->GetText());
    // Adding the test folder adds its two clone inputs, klone.fa and k3.ab1. The .fa file alone
    // holds three clones.
    Dialog()->AddCloneFiles({QString::fromStdString(m_folder.path())}); // the folder: both files
    ASSERT_EQ(Dialog()->CloneFiles().size(), 2);

    QSignalSpy navigated(View(), &CCorvinaView::NavigationCompleted);
    std::vector<QString> statuses;
    // Records the status text at each progress step, because the final label overwrites the
    // intermediate ones.
    QObject::connect(Dialog()->ProgressBar(), &QProgressBar::valueChanged,
                     [this, &statuses] { statuses.push_back(Dialog()->StatusLabel()->text()); });
    ASSERT_TRUE(RunAndWait()) << Dialog()->StatusLabel()->text().toStdString();
    // Four clones in all: k1, k2 and kaputt from the FASTA file, plus the trace.
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), QStringLiteral("Klon 4 von 4")), statuses.end());
    // The final label counts three of the four clones as passing.
    EXPECT_EQ(Dialog()->StatusLabel()->text(), QStringLiteral("Fertig: 4 Klone, 3 bestanden, 1 nicht bestanden."));

    // The summary is shown by navigation; the document stays the single clone's.
    ASSERT_TRUE(WaitFor([&] { return View()->LastLoadedAddress().endsWith(QStringLiteral("/summary.htm")); }));
    EXPECT_EQ(m_pApp->GetDocument().GetPathName().str(), docPathBefore);
    const QString summary = PageText(View()->page());
    EXPECT_TRUE(summary.contains(QStringLiteral("kaputt"))) << summary.toStdString();
    // The summary must show the faulty entry, either as its whole text or as the J marked alone.
    EXPECT_TRUE(summary.contains(QStringLiteral("acgJt")) || summary.contains(QStringLiteral("»J«")))
        << summary.toStdString();

    // Every clone that has a report is linked; the report links back to the summary.
    const QStringList links = PageLinks();
    // Clones read from FASTA are linked by their header name, and the trace by its file name plus
    // .htm.
    for (const char* name : {"klone/k1.htm", "klone/k2.htm", "klone/k3.ab1.htm"})
        EXPECT_TRUE(links.contains(QLatin1String(name))) << name << " in " << links.join(QLatin1Char(' ')).toStdString();
    const QString runFolder = QFileInfo(Dialog()->SummaryPath()).absolutePath();
    // The run's folder lies under the working folder ~CORVI000/ inside the test folder.
    EXPECT_TRUE(runFolder.startsWith(QString::fromStdString(m_folder / "~CORVI000/")));
    navigated.clear();
    // The click is retried inside the outer wait because the page may not yet be ready for it.
    // Each try waits up to 5 s for the report to load.
    ASSERT_TRUE(WaitFor([&] {
        RunOwnScript(QStringLiteral("document.querySelector('a[href=\"klone/k1.htm\"]').click(); 'ok'"));
        return WaitFor([&] { return View()->LastLoadedAddress().endsWith(QStringLiteral("/klone/k1.htm")); }, 5000);
    }));
    const std::string report = ReadBytes((runFolder + QStringLiteral("/klone/k1.htm")).toStdString());
    // Reports sit in klone/, so their link back to the summary goes one folder up.
    EXPECT_NE(report.find("<a href=\"../summary.htm\">"), std::string::npos);

    // Saving writes the whole folder where the user wants it; closing removes the run's own.
    const QString saved = QString::fromStdString(m_folder / "ergebnisse");
    ASSERT_TRUE(Dialog()->SaveResultsTo(saved));
    // Each listed file must exist and be non-empty. The list covers the summary, both lollipop
    // images, the three tables and the per-clone reports and logs.
    for (const char* name : {"summary.htm", "lollipop.svg", "lollipop.png", "calls.tsv", "clones.tsv", "matrix.tsv",
                             "klone/k1.htm", "klone/k1_protokoll.txt", "klone/k3.ab1.htm"})
        EXPECT_GT(QFileInfo(saved + QLatin1Char('/') + QLatin1String(name)).size(), 0) << name;
    // The PNG must also decode as an image, not merely exist.
    EXPECT_FALSE(QImage(saved + QStringLiteral("/lollipop.png")).isNull());
    // Closing the window and destroying the app removes the run's own folder, while the saved copy
    // stays.
    m_pApp->GetMainWnd()->close();
    m_pApp.reset();
    EXPECT_FALSE(QFileInfo::exists(runFolder));
    EXPECT_TRUE(QFileInfo::exists(saved + QStringLiteral("/summary.htm")));
}

TEST_F(CloneBatchTest, CancelStopsTheRunWithoutResults)
{
    // Many clones, so that the run is still going when it is cancelled.
    std::string many;
    const std::string reference = Letters(ExampleText("reference.txt").toStdString());
    // 3000 clones of 200 letters each, cut at offsets 0 to 39 of the converted reference, so the
    // run is still busy when the cancel click arrives.
    for (int i = 0; i < 3000; ++i)
        many += ">c" + std::to_string(i) + "\n" + Converted(reference).substr(static_cast<std::size_t>(i % 40), 200) + "\n";
    WriteBytes(m_folder / "viele.fa", many);
    StartApp();
    Frame()->OnKloneAuswerten({QString::fromStdString(m_folder / "viele.fa")});
    Dialog()->SetReferenceText(ExampleText("reference.txt"));
    QSignalSpy finished(Dialog(), &CCloneBatchDlg::RunFinished);
    ASSERT_TRUE(Dialog()->StartRun());
    // While running, Run is disabled and Cancel is enabled. Once cancelled, the run reports
    // failure, leaves no summary, and enables Run but not Save again.
    EXPECT_TRUE(Dialog()->IsRunning());
    EXPECT_FALSE(Dialog()->RunButton()->isEnabled());
    EXPECT_TRUE(Dialog()->CancelButton()->isEnabled());
    Dialog()->CancelButton()->click();
    ASSERT_TRUE(WaitFor([&] { return finished.count() > 0; }, 120000));
    EXPECT_FALSE(finished.first().first().toBool());
    EXPECT_EQ(Dialog()->StatusLabel()->text(), QStringLiteral("Abgebrochen."));
    EXPECT_TRUE(Dialog()->SummaryPath().isEmpty());
    EXPECT_FALSE(Dialog()->SaveButton()->isEnabled());
    EXPECT_TRUE(Dialog()->RunButton()->isEnabled());
}

TEST_F(CloneBatchTest, AlreadyConvertedReferenceIsRefusedBeforeAnyAlignment)
{
    StartApp();
    Frame()->OnKloneAuswerten({QString::fromStdString(m_folder / "klone.fa")});
    const std::string converted = Converted(Letters(ExampleText("reference.txt").toStdString()));
    Dialog()->SetReferenceText(QString::fromStdString(converted));
    MessageRecorder messages;
    // The refusal ends the run as failed and shows exactly one box mentioning "umgewandelt". No
    // summary path is set.
    EXPECT_FALSE(RunAndWait());
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_NE(messages.last().find("umgewandelt"), std::string::npos) << messages.last();
    EXPECT_TRUE(Dialog()->SummaryPath().isEmpty());
}

TEST_F(CloneBatchTest, TwoGroupsAreComparedAndEachSummaryIsOneClickAway)
{
    // Group B: the same stretch with no CpG methylated.
    const std::string reference = Letters(ExampleText("reference.txt").toStdString());
    // Replacing every c with t leaves no c anywhere, so every CpG of group B reads as
    // unmethylated.
    std::string unmethylated = Converted(reference);
    for (char& c : unmethylated)
        c = c == 'c' ? 't' : c;
    WriteBytes(m_folder / "normal.fa",
               ">n1\n" + unmethylated.substr(10, 240) + "\n>n2\n" + unmethylated.substr(20, 220) + "\n");
    StartApp();
    Frame()->OnKloneAuswerten({QString::fromStdString(m_folder / "klone.fa")});
    Dialog()->SetReferenceText(ExampleText("reference.txt"));
    // Group A comes from klone.fa (k1, k2, kaputt) and group B from normal.fa (n1, n2). The names
    // set next appear in the status line and on the comparison page.
    Dialog()->AddCloneFilesB({QString::fromStdString(m_folder / "normal.fa")});
    Dialog()->SetGroupNames(QStringLiteral("Tumor"), QStringLiteral("Normal"));
    ASSERT_TRUE(RunAndWait()) << Dialog()->StatusLabel()->text().toStdString();
    EXPECT_EQ(Dialog()->StatusLabel()->text(),
              QStringLiteral("Fertig: Tumor 3 Klone, 2 bestanden, 1 nicht bestanden; "
                             "Normal 2 Klone, 2 bestanden, 0 nicht bestanden."));

    // The comparison is the result page; each group's summary is a link on it.
    ASSERT_TRUE(WaitFor([&] { return View()->LastLoadedAddress().endsWith(QStringLiteral("/compare.htm")); }));
    const QString page = PageText(View()->page());
    EXPECT_TRUE(page.contains(QStringLiteral("Tumor")) && page.contains(QStringLiteral("Normal"))) << page.toStdString();
    const QStringList links = PageLinks();
    for (const char* name : {"gruppe_a/summary.htm", "gruppe_b/summary.htm"})
        EXPECT_TRUE(links.contains(QLatin1String(name))) << name << " in " << links.join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(WaitFor([&] {
        RunOwnScript(QStringLiteral("document.querySelector('a[href=\"gruppe_b/summary.htm\"]').click(); 'ok'"));
        return WaitFor([&] { return View()->LastLoadedAddress().endsWith(QStringLiteral("/gruppe_b/summary.htm")); },
                       5000);
    }));
    const QString runFolder = QFileInfo(Dialog()->SummaryPath()).absolutePath();
    // Group B's summary lists n1 as the text of an element, hence the search for ">n1<".
    EXPECT_NE(ReadBytes((runFolder + QStringLiteral("/gruppe_b/summary.htm")).toStdString()).find(">n1<"),
              std::string::npos);

    const QString saved = QString::fromStdString(m_folder / "vergleich");
    ASSERT_TRUE(Dialog()->SaveResultsTo(saved));
    // The saved layout keeps each group in its own folder, with its summary, clone reports and
    // tables, beside the comparison files.
    for (const char* name : {"compare.htm", "compare.tsv", "groups.tsv", "compare.svg", "compare.png",
                             "gruppe_a/summary.htm", "gruppe_a/klone/k1.htm", "gruppe_a/lollipop.png",
                             "gruppe_b/summary.htm", "gruppe_b/calls.tsv", "gruppe_b/run.tsv"})
        EXPECT_GT(QFileInfo(saved + QLatin1Char('/') + QLatin1String(name)).size(), 0) << name;
    EXPECT_FALSE(QImage(saved + QStringLiteral("/compare.png")).isNull());
}

TEST_F(CloneBatchTest, TheNomeChoiceIsKeptAndReachesTheBatch)
{
    StartApp();
    Frame()->OnKloneAuswerten({QString::fromStdString(m_folder / "klone.fa")});
    Dialog()->SetReferenceText(ExampleText("reference.txt"));
    // The NOMe choice must reach the batch's output: run.tsv records the context, and calls.tsv
    // carries GCH rows.
    Dialog()->SetContext(ContextMode::NOMe);
    ASSERT_TRUE(RunAndWait()) << Dialog()->StatusLabel()->text().toStdString();
    const QString runFolder = QFileInfo(Dialog()->SummaryPath()).absolutePath();
    EXPECT_NE(ReadBytes((runFolder + QStringLiteral("/run.tsv")).toStdString()).find("context\tnome\n"),
              std::string::npos);
    EXPECT_NE(ReadBytes((runFolder + QStringLiteral("/calls.tsv")).toStdString()).find("\tGCH\n"), std::string::npos);
    // The choice is also kept in the stored batch settings after the run.
    EXPECT_EQ(LoadCloneBatchSettings().context, ContextMode::NOMe);
}
