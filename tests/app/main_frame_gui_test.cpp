// The main window: its menus and toolbar, the routing of the edit commands, select all,
// the analysis workflow on the arrival of the output page, Save, and closing.

#include <QAction>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>

#include "app/global.h"
#include "files/handle_registry.h"
#include "tests/support/app_fixture.h"
#include "tests/support/dna_letters.h"
#include "tests/support/dialog_answer.h"
#include "tests/support/file_dialog_driver.h"

class FrameTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StoreSettings();
        StartApp();
        Frame()->activateWindow();
        QApplication::setActiveWindow(Frame());
    }

    QWidget* Control(int nId) const { return Form()->GetDlgItem(nId); }
    QLineEdit* LineEdit(int nId) const { return qobject_cast<QLineEdit*>(Control(nId)); }

    // Processes events for a moment, as a user pausing would.
    static void Settle(int nMs = 300) { QTest::qWait(nMs); }
};

TEST_F(FrameTest, MenusAndToolbarCarryTheirTextsAndNumbers)
{
    const QList<QAction*> menus = Frame()->menuBar()->actions();
    QStringList titles;
    for (QAction* menu : menus)
        titles << menu->text();
    EXPECT_EQ(titles.join(QLatin1Char('|')).toStdString(), "&Datei|&Bearbeiten|&Ansicht|&?");

    QStringList fileItems;
    for (QAction* item : menus.at(0)->menu()->actions())
        if (item->isVisible())
            fileItems << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(fileItems.join(QLatin1Char('|')).toStdString(),
              "&Neu\tStrg+N|Ö&ffnen...\tStrg+O|S&peichern\tStrg+S|Speichern &unter...|&Klone auswerten...\tStrg+K|"
              "Datei an Word senden...|-|"
              "&Drucken...\tStrg+P|Drucker&einrichtung...|Druckvorschau...|-|Letzte Datei|-|&Beenden");

    QAction* save = Frame()->GetCommandAction(32777);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->statusTip(), QStringLiteral("Speichert das aktive Dokument."));
    EXPECT_EQ(save->toolTip(), QStringLiteral("Speichern"));
    EXPECT_FALSE(Frame()->GetCommandAction(57616)->isEnabled()); // no recent file yet

    QStringList toolbar;
    for (QAction* action : Frame()->GetToolBar()->actions())
        toolbar << (action->isSeparator() ? QStringLiteral("-") : QString::number(action->data().toInt()));
    EXPECT_EQ(toolbar.join(QLatin1Char(' ')).toStdString(),
              "57600 57601 32777 - 57635 57634 57637 - 57607 32778 32780 - 32771 32772 32773 32774 32775 - 57664 57669");
    for (QAction* action : Frame()->GetToolBar()->actions()) {
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->icon().isNull()) << action->data().toInt();
        }
    }

    // The form above, the browser below, the form pane as high as the value list says.
    EXPECT_EQ(Frame()->GetSplitter()->orientation(), Qt::Vertical);
    EXPECT_EQ(Frame()->GetSplitter()->sizes().at(0), 175);
}

TEST_F(FrameTest, BackForwardAndStartPageAreAlwaysDisabled)
{
    const std::string report = m_folder / "bericht.htm";
    WriteBytes(report, "<html><body>Bericht</body></html>");
    ASSERT_TRUE(m_pApp->OpenDocumentFile(QString::fromStdString(report)));
    ASSERT_TRUE(WaitFor([this] { return View()->url().isLocalFile() && !View()->page()->isLoading(); }));
    for (int nId : {32771, 32772, 32773}) {
        EXPECT_FALSE(Frame()->GetCommandAction(nId)->isEnabled()) << nId;
        EXPECT_FALSE(Frame()->GetToolBar()->widgetForAction(Frame()->GetCommandAction(nId))->isEnabled()) << nId;
        EXPECT_FALSE(Frame()->OnCommand(nId)) << nId;
    }
    EXPECT_TRUE(Frame()->GetCommandAction(32774)->isEnabled());
    EXPECT_TRUE(Frame()->GetCommandAction(32775)->isEnabled());
    SeqEdit()->setFocus();
    QTest::keyClick(SeqEdit(), Qt::Key_Home, Qt::AltModifier);
    QTest::keyClick(SeqEdit(), Qt::Key_Left, Qt::AltModifier);
    Settle();
    EXPECT_TRUE(View()->url().isLocalFile()) << View()->url().toString().toStdString();
}

TEST_F(FrameTest, EditCommandsActOnTheFocusedTextFieldElseOnThePage)
{
    SeqEdit()->SetText(QStringLiteral("acgt"));
    LineEdit(IDC_FW_EDZELLART)->setText(QStringLiteral("zelle"));
    LineEdit(IDC_FW_EDREFINFO)->setText(QStringLiteral("ref"));

    // Each row: the focus, everything in that field selected, the command, then the
    // clipboard and both lines. The rows follow each other: a cut is undone by the next.
    struct Row {
        int nFocus;
        int nCommand;
        const char* pszClipboard; // expected afterwards
        const char* pszZellart;
        const char* pszRefInfo;
    };
    const Row rows[] = {
        {IDC_FW_EDZELLART, 57634, "zelle", "zelle", "ref"},
        {IDC_FW_EDZELLART, 57635, "zelle", "", "ref"},
        {IDC_FW_EDZELLART, 57643, "vorher", "zelle", "ref"},
        {IDC_FW_EDREFINFO, 57637, "vorher", "zelle", "vorher"},
        {IDC_FW_BTLOESCHEN, 57634, "vorher", "zelle", "vorher"}, // a button: the page, which has no selection
        {IDC_FW_EDSEQ, 57634, "acgt", "zelle", "vorher"},
    };
    for (const Row& row : rows) {
        QApplication::clipboard()->setText(QStringLiteral("vorher"));
        Control(row.nFocus)->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(Control(row.nFocus)))
            line->selectAll();
        if (row.nFocus == IDC_FW_EDSEQ)
            SeqEdit()->selectAll();
        ASSERT_TRUE(Frame()->OnCommand(row.nCommand));
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), row.pszClipboard) << row.nFocus << " " << row.nCommand;
        EXPECT_EQ(LineEdit(IDC_FW_EDZELLART)->text().toStdString(), row.pszZellart) << row.nFocus << " " << row.nCommand;
        EXPECT_EQ(LineEdit(IDC_FW_EDREFINFO)->text().toStdString(), row.pszRefInfo) << row.nFocus << " " << row.nCommand;
    }

    // The date's line takes copy and select all like any line.
    auto* date = qobject_cast<QDateEdit*>(Control(IDC_FW_DATUM));
    date->setFocus();
    ASSERT_TRUE(Frame()->OnCommand(ID_ALLES_MARKIEREN));
    ASSERT_TRUE(Frame()->OnCommand(57634));
    EXPECT_EQ(QApplication::clipboard()->text(), date->text());

    // The keys go the same way: in field 1005 Ctrl+A and Ctrl+C copy its text.
    QApplication::clipboard()->setText(QStringLiteral("vorher"));
    LineEdit(IDC_FW_EDZELLART)->setFocus();
    QTest::keyClick(LineEdit(IDC_FW_EDZELLART), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(LineEdit(IDC_FW_EDZELLART), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("zelle"));
    EXPECT_FALSE(View()->page()->hasSelection());

    // In the sequence field: cut, paste and undo act on it.
    SeqEdit()->setFocus();
    SeqEdit()->selectAll();
    QTest::keyClick(SeqEdit(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("acgt"));
    EXPECT_TRUE(SeqEdit()->GetText().isEmpty());
    QTest::keyClick(SeqEdit(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(SeqEdit()->GetText(), QStringLiteral("acgt"));
    ASSERT_TRUE(Frame()->OnCommand(57643));
    EXPECT_TRUE(SeqEdit()->GetText().isEmpty());
}

TEST_F(FrameTest, SelectAllInTheSequenceFieldSelectsItsTextAndCopyInTheBrowserThePages)
{
    SeqEdit()->SetText(QStringLiteral("acgt"));
    QTextCursor cursor = SeqEdit()->textCursor();
    cursor.setPosition(1);
    SeqEdit()->setTextCursor(cursor);
    SeqEdit()->setFocus();
    QTest::keyClick(SeqEdit(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(SeqEdit()->textCursor().selectedText(), QStringLiteral("acgt"));
    EXPECT_FALSE(View()->page()->hasSelection());

    // From the menu with the focus in the page, the page is selected.
    View()->setFocus();
    ASSERT_TRUE(WaitFor([this] { return QApplication::focusWidget() && View()->isAncestorOf(QApplication::focusWidget()); }))
        << "the page took no focus";
    ASSERT_TRUE(Frame()->OnCommand(ID_ALLES_MARKIEREN));
    ASSERT_TRUE(WaitFor([this] { return View()->page()->hasSelection(); }, 10000));
    EXPECT_TRUE(View()->page()->selectedText().contains(QLatin1String("zwei Sequenzen vergleichen")));

    // Copy with the focus inside the page copies the page's selection.
    QApplication::clipboard()->setText(QStringLiteral("vorher"));
    View()->setFocus();
    ASSERT_TRUE(WaitFor([this] { return QApplication::focusWidget() && View()->isAncestorOf(QApplication::focusWidget()); }))
        << "the page took no focus";
    ASSERT_TRUE(Frame()->OnCommand(57634));
    ASSERT_TRUE(WaitFor([] { return QApplication::clipboard()->text() != QLatin1String("vorher"); }, 10000));
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QLatin1String("zwei Sequenzen vergleichen")));
}

TEST_F(FrameTest, TheArrivalRunsTheAnalysisAndOpensTheResult)
{
    qobject_cast<QDateEdit*>(Control(IDC_FW_DATUM))->setDate(QDate(2002, 10, 26));
    // The conversion leaves the field selected; the page text takes its place.
    ArriveWithExamplePage();

    EXPECT_TRUE(SeqEdit()->GetText().isEmpty());
    const std::string blastText = Text(g_Protokoll.GetBlastText());
    EXPECT_NE(blastText.find("query: 1"), std::string::npos); // lowered by the field
    EXPECT_NE(blastText.find("\r\n"), std::string::npos);
    EXPECT_EQ(Text(g_Protokoll.GetZellart()), "");
    EXPECT_EQ(Text(g_Protokoll.GetRefInfo()), "");
    EXPECT_EQ(Text(g_Protokoll.GetDatum()), "Samstag, der 26.10.2002");

    const std::string result = FieldString(g_OptionenData.szResultFile);
    EXPECT_NE(ReadBytes(result), "<missing>");
    EXPECT_EQ(View()->url(), QUrl::fromLocalFile(QString::fromStdString(result)));
    EXPECT_EQ(std::string(m_pApp->GetDocument().GetTitle()), "Unbenannt.htm");
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Unbenannt.htm - Corvina"));
    // The working folder's result file is no file the user chose: the recent files stay empty.
    EXPECT_TRUE(m_pApp->GetRecentFileList().Files().isEmpty());
    EXPECT_FALSE(Frame()->GetCommandAction(57616)->isEnabled());
    EXPECT_EQ(qobject_cast<QLabel*>(Control(IDC_FW_STANLEITUNG))->text(),
              QStringLiteral("Sie können die Ergebnisdatei jetzt abspeichern und den Button \"Neu\" drücken"));

    // "Neu": the BLAST form again, both lists emptied, the record kept (the result discarded).
    MessageRecorder discard(IDNO);
    QSignalSpy completed(View(), &CCorvinaView::NavigationCompleted);
    ASSERT_TRUE(Frame()->OnCommand(57600));
    ASSERT_TRUE(WaitFor([&] { return completed.count() > 0; }));
    EXPECT_EQ(View()->url().toString().toStdString(), m_service.StartAddress());
    EXPECT_EQ(g_Protokoll.GetCount(), 0);
    EXPECT_EQ(g_RefCpG.GetCount(), 0);
    EXPECT_EQ(Text(g_Protokoll.GetDatum()), "Samstag, der 26.10.2002");
    EXPECT_EQ(std::string(m_pApp->GetDocument().GetTitle()), "Unbenannt");
}

TEST_F(FrameTest, AFailingCloneIsToldWithItsReasonsAndAPassingOneIsNot)
{
    const auto notices = [](const MessageRecorder& messages) {
        int n = 0;
        for (const RecordedMessage& message : messages.messages())
            n += message.text.find("Hinweis: Dieser Klon besteht die Qualit\xE4tspr\xFC" "fung nicht.") == 0;
        return n;
    };
    MessageRecorder messages;
    ArriveWithExamplePage(); // its Expect is 0.001, its conversion complete
    EXPECT_EQ(notices(messages), 0);

    // The reference itself as the read: nothing converted. The first result is discarded.
    messages.answer(IDNO);
    QSignalSpy startPage(View(), &CCorvinaView::NavigationCompleted);
    ASSERT_TRUE(Frame()->OnCommand(57600));
    ASSERT_TRUE(WaitFor([&] { return startPage.count() > 0; }));
    SeqEdit()->SetText(ExampleText("reference.txt"));
    qobject_cast<QAbstractButton*>(Control(IDC_FW_BTUMWANDELN))->click();
    const QString converted = SeqEdit()->GetText();
    ASSERT_TRUE(SubmitForm(converted, ExampleText("reference.txt")));
    ASSERT_TRUE(WaitFor([&] { return notices(messages) > 0; }));
    EXPECT_EQ(notices(messages), 1);
    std::string notice;
    for (const RecordedMessage& message : messages.messages())
        if (message.text.find("Hinweis: Dieser Klon") == 0)
            notice = message.text;
    EXPECT_NE(notice.find("\n- Umwandlung 0,0 % unter 95,0 %"), std::string::npos) << notice;
    EXPECT_EQ(messages.messages().back().type & 0xF0, static_cast<unsigned>(MB_ICONINFORMATION));
    EXPECT_EQ(notice.find("GpC"), std::string::npos) << notice;

    // A read whose c stayed c behind every g, as a GpC methyltransferase leaves them (NOMe-seq),
    // is told that pattern as well.
    messages.answer(IDNO);
    startPage.clear();
    ASSERT_TRUE(Frame()->OnCommand(57600));
    ASSERT_TRUE(WaitFor([&] { return startPage.count() > 0; }));
    const std::string letters = Letters(ExampleText("reference.txt").toStdString());
    std::string footprint = Converted(letters);
    for (std::size_t i = 1; i < letters.size(); ++i)
        if (letters[i] == 'c' && letters[i - 1] == 'g')
            footprint[i] = 'c';
    const int nBefore = static_cast<int>(messages.messages().size());
    ASSERT_TRUE(SubmitForm(converted, QString::fromStdString(footprint)));
    const auto footprintNotice = [&] {
        for (int i = nBefore; i < static_cast<int>(messages.messages().size()); ++i)
            if (messages.messages()[static_cast<std::size_t>(i)].text.find(
                    "Hinweis: Muster einer GpC-Methylierung (NOMe-seq?): --context nome verwenden") != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(WaitFor(footprintNotice));
}

TEST_F(FrameTest, AnUnsavedResultIsAskedForBeforeItIsDiscarded)
{
    ArriveWithExamplePage();
    ASSERT_TRUE(Frame()->HasUnsavedResult());
    const QUrl result = View()->url();
    MessageRecorder messages(IDCANCEL);

    // Abbrechen: "Neu" does nothing, closing neither.
    ASSERT_TRUE(Frame()->OnCommand(57600));
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_EQ(messages.last(), "Ergebnis speichern?");
    EXPECT_EQ(messages.messages().back().type, static_cast<unsigned>(MB_YESNOCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(View()->url(), result);
    Frame()->close();
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_EQ(messages.count(), 2U);

    // Ja: the save box of "Speichern"; saved under the user's name, the action goes on.
    messages.answer(IDYES);
    const std::string saved = m_folder / "gesichert.htm";
    {
        FileDialogDriver driver(QString::fromStdString(saved));
        QSignalSpy completed(View(), &CCorvinaView::NavigationCompleted);
        ASSERT_TRUE(Frame()->OnCommand(57600));
        ASSERT_TRUE(WaitFor([&] { return completed.count() > 0; }));
    }
    EXPECT_EQ(messages.count(), 3U);
    EXPECT_NE(ReadBytes(saved), "<missing>");
    EXPECT_FALSE(Frame()->HasUnsavedResult());

    // Nein: discarded; nothing is asked again until the next analysis.
    ArriveWithExamplePage();
    messages.answer(IDNO);
    QSignalSpy completed(View(), &CCorvinaView::NavigationCompleted);
    ASSERT_TRUE(Frame()->OnCommand(57600));
    ASSERT_TRUE(WaitFor([&] { return completed.count() > 0; }));
    EXPECT_EQ(messages.count(), 4U);
    ASSERT_TRUE(Frame()->OnCommand(57600));
    EXPECT_EQ(messages.count(), 4U);

    // A termination signal closes without a question, the result left in the working folder.
    ArriveWithExamplePage();
    Frame()->CloseWithoutQuestions();
    EXPECT_FALSE(Frame()->isVisible());
    EXPECT_EQ(messages.count(), 4U);
}

TEST_F(FrameTest, SaveAsksForANameOnceAfterTheAnalysisAndNeverBefore)
{
    // Before any analysis: nothing written, nothing shown.
    const auto before = m_folder.names();
    {
        FileDialogDriver driver(QString::fromStdString(m_folder / "nie"));
        ASSERT_TRUE(Frame()->OnCommand(32777));
        Settle();
        EXPECT_FALSE(driver.Shown());
    }
    EXPECT_EQ(m_folder.names(), before);

    ArriveWithExamplePage();
    const std::string html = Text(m_pApp->GetDocument().m_czHtml);
    ASSERT_FALSE(html.empty());

    // Cancel writes nothing.
    {
        FileDialogDriver driver(QString(), [](QFileDialog* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Datei speichern unter..."));
            EXPECT_EQ(box->acceptMode(), QFileDialog::AcceptSave);
        });
        ASSERT_TRUE(Frame()->OnCommand(32777));
        EXPECT_TRUE(driver.Shown());
    }
    EXPECT_EQ(ReadBytes(m_folder / "ergebnis.htm"), "<missing>");

    // A name without extension gets ".htm"; title and path follow the file.
    {
        FileDialogDriver driver(QString::fromStdString(m_folder / "ergebnis"));
        ASSERT_TRUE(Frame()->OnCommand(32777));
        EXPECT_TRUE(driver.Shown());
    }
    EXPECT_EQ(ReadBytes(m_folder / "ergebnis.htm"), html);
    EXPECT_EQ(std::string(m_pApp->GetDocument().GetTitle()), "ergebnis.htm");
    EXPECT_EQ(std::string(m_pApp->GetDocument().GetPathName()), m_folder / "ergebnis.htm");
    EXPECT_EQ(m_pApp->GetRecentFileList().Files().value(0).toStdString(), m_folder / "ergebnis.htm");

    // The second Save writes to the same file without a box.
    ASSERT_EQ(std::remove((m_folder / "ergebnis.htm").c_str()), 0);
    {
        FileDialogDriver driver(QString::fromStdString(m_folder / "anders"));
        ASSERT_TRUE(Frame()->OnCommand(32777));
        Settle();
        EXPECT_FALSE(driver.Shown());
    }
    EXPECT_EQ(ReadBytes(m_folder / "ergebnis.htm"), html);
}

TEST_F(FrameTest, CtrlSIsTheFrameworksSaveWhichAsksForTheUntitledDocument)
{
    FileDialogDriver driver(QString(), [](QFileDialog* box) {
        EXPECT_EQ(box->acceptMode(), QFileDialog::AcceptSave);
    });
    SeqEdit()->setFocus();
    QTest::keyClick(SeqEdit(), Qt::Key_S, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(driver.Shown());
}

TEST_F(FrameTest, ClosingWritesBothSettingsFilesAndRemovesThePlaceholders)
{
    const std::string workDir = FieldString(g_OptionenData.szWorkDir);
    ASSERT_TRUE(g_HandleRegistry.DummyFilesExist(kDummyFilePrefix, workDir.c_str()));
    ArriveWithExamplePage();
    ASSERT_GT(g_Protokoll.GetCount(), 0);
    ASSERT_EQ(std::remove((m_folder / "ROVOZODU.INI").c_str()), 0);
    ASSERT_EQ(std::remove((m_folder / "RIROZODE.INI").c_str()), 0);
    g_OptionenData.nSeqWrap = 42; // a change made while the program ran

    MessageRecorder discard(IDNO); // the result is not kept
    Frame()->close();
    EXPECT_EQ(discard.count(), 1U);

    const std::string stored = ReadBytes(m_folder / "ROVOZODU.INI");
    ASSERT_EQ(stored.size(), 2444u);
    EXPECT_EQ(std::memcmp(stored.data(), &g_OptionenData, 2444), 0);
    EXPECT_EQ(stored.substr(2440, 4), std::string("\x2A\0\0\0", 4));
    EXPECT_EQ(ReadBytes(m_folder / "RIROZODE.INI"),
              "FormView (x) : {100}\r\nFormView (y) : {175}\r\nHTMLView (x) : {100}\r\nHTMLView (y) : {100}\r\n"
              "VBS-ShortDateiname f\xFCr Corvi.vbs : {1}\r\nMail-ShortDateiname f\xFCr TempProtokoll.txt : {1}\r\n"
              "Mail-ShortDateiname f\xFCr TempAusgabe.htm : {1}");
    EXPECT_FALSE(g_HandleRegistry.DummyFilesExist(kDummyFilePrefix, workDir.c_str()));
    EXPECT_EQ(g_Protokoll.GetCount(), 0);
    EXPECT_EQ(g_RefCpG.GetCount(), 0);
}

TEST_F(FrameTest, WhileBlastRunsThePaneShowsItIsBusy)
{
    SeqEdit()->SetText(ExampleText("reference.txt"));
    qobject_cast<QAbstractButton*>(Control(IDC_FW_BTUMWANDELN))->click();
    const QString converted = SeqEdit()->GetText();
    QStringList statuses;
    QObject::connect(View(), &CCorvinaView::StatusText, [&statuses](const QString& text) { statuses << text; });
    bool bBusySeen = false;
    QObject::connect(View(), &QWebEngineView::loadStarted, [this, &bBusySeen] {
        // Checked once the start has been handled.
        QTimer::singleShot(0, [this, &bBusySeen] {
            bBusySeen = bBusySeen || (View()->IsBlastRunning() && View()->cursor().shape() == Qt::BusyCursor);
        });
    });
    ASSERT_TRUE(SubmitForm(converted, ExampleText("read.txt")));
    EXPECT_TRUE(bBusySeen);
    EXPECT_EQ(statuses.value(0), QStringLiteral("BLAST vergleicht die Sequenzen ..."));
    EXPECT_EQ(statuses.value(1), QString());
    EXPECT_FALSE(View()->IsBlastRunning());
    EXPECT_NE(View()->cursor().shape(), Qt::BusyCursor);
}

TEST_F(FrameTest, PrintAndPrintPreviewRenderThePageShown)
{
    ArriveWithExamplePage();
    const std::string pdf = m_folder / "bericht.pdf";
    m_pApp->GetPrinter()->setOutputFormat(QPrinter::PdfFormat);
    m_pApp->GetPrinter()->setResolution(96);
    m_pApp->GetPrinter()->setOutputFileName(QString::fromStdString(pdf));

    // "Drucken...": the print box, confirmed, prints the report.
    {
        // What its print button does, without asking the printer system.
        DialogAnswer<QPrintDialog> print([](QPrintDialog* box) { box->done(QDialog::Accepted); });
        ASSERT_TRUE(Frame()->OnCommand(57607));
        EXPECT_TRUE(print.Shown());
    }
    const std::string printed = ReadBytes(pdf);
    ASSERT_NE(printed, "<missing>");
    EXPECT_EQ(printed.substr(0, 5), "%PDF-");
    EXPECT_GT(printed.size(), 2000u);
    // The report's text is text in the PDF (fonts embedded), not a picture of the page.
    EXPECT_NE(printed.find("/FontDescriptor"), std::string::npos);
    EXPECT_LT(printed.size(), 2000000u);

    // "Druckvorschau...": the preview of the report's pages.
    DialogAnswer<QPrintPreviewDialog> preview([](QPrintPreviewDialog* box) { box->reject(); });
    ASSERT_TRUE(Frame()->OnCommand(57609));
    EXPECT_TRUE(preview.Shown());
}
