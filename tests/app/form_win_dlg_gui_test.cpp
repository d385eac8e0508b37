// The input form on its own: its texts and states through the workflow, the conversion and
// the clipboard, the lower-case field, and the reference loaded from a file.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <unistd.h>

#include "app/global.h"
#include "analysis/options_data.h"
#include "analysis/settings.h"
#include "app/commands.h"
#include "app/form_win_dlg.h"
#include "app/lower_case_edit.h"
#include "tests/support/file_dialog_driver.h"
#include "tests/support/message_recorder.h"
#include "tests/support/temp_folder.h"
#include "tests/text/charz_test_support.h"

namespace {

// The instruction texts as the user reads them.
const char kTextStart[] =
    "Fügen Sie die Referenzsequenz in die Textbox rechts ein und drücken Sie den Button \"Umwandeln und Kopieren\"";
// Shown after every conversion, including the empty one: the empty-field test expects this text
// too.
const char kTextConverted[] =
    "Fügen Sie die jetzt umgewandelte Sequenz in das erste Textfeld von Blast ein und die eigens erstellte Sequenz "
    "in das zweite Editierfeld von Blast.\nDeaktivieren Sie den \"Filter\" in Blast !\nDrücken Sie auf \"Align\"";
// Differs from kTextStart, so the tests can tell the state after "Löschen" from the state at
// start.
const char kTextCleared[] =
    "Fügen Sie die Originalsequenz in die Textbox ein und drücken Sie den Button \"Umwandeln und Kopieren\"";

// The literals hold UTF-8 umlauts. Decoding them explicitly as UTF-8 makes texts such as "Löschen"
// compare equal with the widget texts.
QString Utf8(const char* psz)
{
    return QString::fromUtf8(psz);
}

} // namespace

// Each test gets a fresh temporary folder, default options derived from it, empty record sequences
// and an empty clipboard. The form itself is built only when a test calls Show, so a test can
// write files and settings before the form reads them.
class FormTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Both paths of the defaults point into the temporary folder, so setting files and
        // reference files stay inside it.
        InitOptionDefaultsFrom(g_Corvina.settings, m_folder.path().c_str(), m_folder.path().c_str());
        // Both record sequences start empty, so checks on GetSeqA and GetSeqB see only what the
        // test's own actions wrote.
        g_Protokoll.SetSeqA(CCharz(""));
        g_Protokoll.SetSeqB(CCharz(""));
        // Several tests compare the clipboard afterwards, so it must not carry text from an
        // earlier test.
        QApplication::clipboard()->clear();
    }

    // The form as the frame shows it: created, shown, initial update done.
    void Show()
    {
        m_form = std::make_unique<CFormWinDlg>();
        // A fixed size gives the layout comparisons in the first test one known frame.
        m_form->resize(1000, 250);
        m_form->show();
        QApplication::setActiveWindow(m_form.get());
        // The focus and key checks need an active window. A failing ASSERT here returns only from
        // Show, not from the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        // Called after show, as the frame does it. The start-up checks rely on this call: the
        // initial instruction text and the checkbox state that loads a reference file.
        m_form->OnInitialUpdate();
    }

    // Each accessor looks the control up by id on every call through qobject_cast, so it always
    // reflects the form's current children.
    CLowerCaseEdit* Seq() const { return qobject_cast<CLowerCaseEdit*>(m_form->GetDlgItem(IDC_FW_EDSEQ)); }
    QString Anleitung() const { return qobject_cast<QLabel*>(m_form->GetDlgItem(IDC_FW_STANLEITUNG))->text(); }
    QPushButton* Button(int nId) const { return qobject_cast<QPushButton*>(m_form->GetDlgItem(nId)); }
    QCheckBox* AusDatei() const { return qobject_cast<QCheckBox*>(m_form->GetDlgItem(IDC_FW_CHAUSDATEI)); }
    QString PathShown() const { return qobject_cast<QLabel*>(m_form->GetDlgItem(IDC_FW_STDATEI))->text(); }

    // Declared before m_form, so it is destroyed after it: the form goes away before the folder is
    // removed.
    TempFolder m_folder;
    std::unique_ptr<CFormWinDlg> m_form;
};

// Each row gives a control id, the Qt class name the control must report and, where the control
// has a fixed caption, that caption. A null text checks the type only.
TEST_F(FormTest, ControlsCarryTheirNumbersAndTexts)
{
    Show();
    struct Row {
        int nId;
        const char* pszClass;
        const char* pszText;
    };
    const Row rows[] = {
        {IDC_FW_EDSEQ, "CLowerCaseEdit", nullptr},
        {IDC_FW_BTUMWANDELN, "QPushButton", "Umwandeln und kopieren"},
        {IDC_FW_STANLEITUNG, "QLabel", nullptr},
        {IDC_FW_EDZELLART, "QLineEdit", nullptr},
        {IDC_FW_EDREFINFO, "QLineEdit", nullptr},
        {IDC_FW_DATUM, "QDateEdit", nullptr},
        {IDC_FW_CHAUSDATEI, "QCheckBox", "Aus Datei laden"},
        {IDC_FW_STDATEI, "QLabel", nullptr},
        {IDC_FW_BTDATEI, "QPushButton", "..."},
        {IDC_FW_BTLOESCHEN, "QPushButton", "Löschen"},
    };
    for (const Row& row : rows) {
        QWidget* w = m_form->GetDlgItem(row.nId);
        ASSERT_NE(w, nullptr) << row.nId;
        // className reports the most-derived class that carries its own meta object.
        EXPECT_STREQ(w->metaObject()->className(), row.pszClass) << row.nId;
        if (row.pszText) {
            // The generic "text" property serves buttons, check boxes and labels alike.
            EXPECT_EQ(w->property("text").toString(), Utf8(row.pszText)) << row.nId;
        }
    }
    // As the default button, Return in the sequence field triggers the conversion, which a later
    // test relies on.
    EXPECT_TRUE(Button(IDC_FW_BTUMWANDELN)->isDefault());
    // The labels of the template, each beside its field.
    QStringList labels;
    // Labels with id 0 are the template's captions, as opposed to the labels the form addresses by
    // id.
    for (QLabel* label : m_form->findChildren<QLabel*>())
        if (!CFormWinDlg::GetDlgCtrlID(label))
            labels << label->text();
    EXPECT_TRUE(labels.contains(Utf8("Zellart, Gewebeart oder Patientenname :")));
    EXPECT_TRUE(labels.contains(Utf8("Angaben zur Referenzsequenz :")));
    EXPECT_TRUE(labels.contains(Utf8("Datum :")));
    // The arrangement of the template: the sequence field right of the instruction, the
    // buttons right of the field, the two text fields below it.
    const QRect seq = Seq()->geometry();
    // Each comparison is strict, so the controls may not touch or overlap.
    EXPECT_GT(seq.left(), m_form->GetDlgItem(IDC_FW_STANLEITUNG)->geometry().right());
    EXPECT_GT(Button(IDC_FW_BTUMWANDELN)->geometry().left(), seq.right());
    EXPECT_GT(m_form->GetDlgItem(IDC_FW_EDZELLART)->geometry().top(), seq.bottom());
    EXPECT_GT(m_form->GetDlgItem(IDC_FW_EDREFINFO)->geometry().top(), m_form->GetDlgItem(IDC_FW_EDZELLART)->geometry().bottom());
}

TEST_F(FormTest, ConversionCopiesTheConvertedTextAndLeavesItSelected)
{
    Show();
    EXPECT_EQ(Anleitung(), Utf8(kTextStart));
    EXPECT_TRUE(Button(IDC_FW_BTUMWANDELN)->isEnabled());

    Seq()->setFocus();
    QTest::keyClicks(Seq(), QStringLiteral("ACGTC"));
    // Typed capitals arrive lower-case: "ACGTC" becomes "acgtc".
    EXPECT_EQ(Seq()->GetText(), QStringLiteral("acgtc"));
    Button(IDC_FW_BTUMWANDELN)->click();

    // The c at index 1 is followed by g and stays. The last c has nothing after it and becomes t:
    // "acgtc" becomes "acgtt".
    EXPECT_EQ(Seq()->GetText(), QStringLiteral("acgtt"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("acgtt"));
    EXPECT_EQ(Seq()->textCursor().selectedText(), QStringLiteral("acgtt"));
    EXPECT_EQ(QApplication::focusWidget(), Seq());
    // The record keeps the text before the conversion as SeqA and the result as SeqB.
    EXPECT_EQ(Text(g_Protokoll.GetSeqA()), "acgtc");
    EXPECT_EQ(Text(g_Protokoll.GetSeqB()), "acgtt");
    // The conversion runs once per sequence; only "Löschen" enables it again.
    EXPECT_FALSE(Button(IDC_FW_BTUMWANDELN)->isEnabled());
    EXPECT_EQ(Anleitung(), Utf8(kTextConverted));

    // "Löschen" empties the field and allows the next conversion; the record stays.
    Button(IDC_FW_BTLOESCHEN)->click();
    // "Löschen" empties only the field; SeqA is still checked to be the old text.
    EXPECT_TRUE(Seq()->GetText().isEmpty());
    EXPECT_TRUE(Button(IDC_FW_BTUMWANDELN)->isEnabled());
    EXPECT_EQ(Anleitung(), Utf8(kTextCleared));
    EXPECT_EQ(QApplication::focusWidget(), Seq());
    EXPECT_EQ(Text(g_Protokoll.GetSeqA()), "acgtc");
}

TEST_F(FormTest, PastedLinesKeepTheirBreaksAndTheRecordHoldsCrLf)
{
    Show();
    QApplication::clipboard()->setText(QStringLiteral("ACGC\nCGTC"));
    Seq()->setFocus();
    Seq()->paste();
    // Pasted capitals are lowered and the line break stays a single "\n".
    EXPECT_EQ(Seq()->GetText(), QStringLiteral("acgc\ncgtc"));
    Button(IDC_FW_BTUMWANDELN)->click();
    // A c before a line break is no CpG: the rule converts it.
    EXPECT_EQ(Text(g_Protokoll.GetSeqA()), "acgc\r\ncgtc");
    // The record holds "\r\n" breaks while the clipboard keeps "\n". In "acgc" the last c faces
    // the break and becomes t. In "cgtc" the first c stays, as it is before g, and the last
    // becomes t.
    EXPECT_EQ(Text(g_Protokoll.GetSeqB()), "acgt\r\ncgtt");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("acgt\ncgtt"));
}

TEST_F(FormTest, AnEmptyFieldConvertsToNothingAndLeavesTheClipboard)
{
    Show();
    g_Protokoll.SetSeqA(CCharz("alt"));
    QApplication::clipboard()->setText(QStringLiteral("vorher"));
    Button(IDC_FW_BTUMWANDELN)->click();
    // With nothing to convert, the clipboard keeps its text. The record is still overwritten: the
    // "alt" set above becomes empty.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("vorher"));
    EXPECT_EQ(Text(g_Protokoll.GetSeqA()), "");
    EXPECT_EQ(Text(g_Protokoll.GetSeqB()), "");
    EXPECT_FALSE(Button(IDC_FW_BTUMWANDELN)->isEnabled());
    EXPECT_EQ(Anleitung(), Utf8(kTextConverted));
}

TEST_F(FormTest, TheSequenceFieldLowersWhatEverArrives)
{
    Show();
    Seq()->setFocus();
    // Non-ASCII capitals are lowered too: "Ä" becomes "ä".
    QTest::keyClicks(Seq(), QStringLiteral("GaTÄ"));
    QApplication::clipboard()->setText(QStringLiteral("CCGG"));
    Seq()->paste();
    EXPECT_EQ(Seq()->GetText(), QStringLiteral("gatäccgg"));
    Seq()->SetText(QStringLiteral("TTAA"));
    EXPECT_EQ(Seq()->GetText(), QStringLiteral("ttaa"));
    // Return is the default button's, not a line break.
    QTest::keyClick(Seq(), Qt::Key_Return);
    EXPECT_EQ(Seq()->GetText(), QStringLiteral("ttaa"));
    EXPECT_FALSE(Button(IDC_FW_BTUMWANDELN)->isEnabled());
}

TEST_F(FormTest, TheReferenceComesFromTheFileWhenTheBoxIsChecked)
{
    const std::string first = m_folder / "erste.txt";
    const std::string second = m_folder / "zweite.txt";
    // Capitals and "\r\n" in the file check both the lowering and the break handling of a loaded
    // reference.
    WriteBytes(first, "ACGT\r\nCCGG");
    WriteBytes(second, "TTTT");
    ASSERT_TRUE(SetSettingsText(g_OptionenData.szSeqFile, first));
    Show();
    EXPECT_FALSE(AusDatei()->isChecked());
    EXPECT_TRUE(Seq()->GetText().isEmpty());

    AusDatei()->click();
    EXPECT_EQ(g_OptionenData.bSeqFromFile, 1);
    // The field shows the file's text lowered and with "\n" breaks, while SeqA keeps the raw bytes
    // until a conversion.
    EXPECT_EQ(Seq()->GetText(), QStringLiteral("acgt\nccgg"));
    EXPECT_EQ(Text(g_Protokoll.GetSeqA()), "ACGT\r\nCCGG"); // as read, until the conversion

    // Choosing a file while checked does not load it; unchecking and checking again does.
    {
        // The driver answers the file dialog with the second path. The block ends the driver
        // before the next checks.
        FileDialogDriver driver(QString::fromStdString(second));
        Button(IDC_FW_BTDATEI)->click();
        EXPECT_TRUE(driver.Shown());
    }
    EXPECT_EQ(std::string(SettingsText(g_OptionenData.szSeqFile)), second);
    EXPECT_EQ(PathShown(), QString::fromStdString(second));
    EXPECT_EQ(Seq()->GetText(), QStringLiteral("acgt\nccgg"));
    // Unchecking the box keeps the text; only checking it again reads the file now set.
    AusDatei()->click();
    EXPECT_EQ(g_OptionenData.bSeqFromFile, 0);
    EXPECT_EQ(Seq()->GetText(), QStringLiteral("acgt\nccgg"));
    AusDatei()->click();
    EXPECT_EQ(Seq()->GetText(), QStringLiteral("tttt"));
}

TEST_F(FormTest, ASettingToLoadTheFileLoadsItAtStart)
{
    const std::string file = m_folder / "referenz.txt";
    WriteBytes(file, "GGCG");
    ASSERT_TRUE(SetSettingsText(g_OptionenData.szSeqFile, file));
    // With the option already set, OnInitialUpdate checks the box and loads the file without a
    // click.
    g_OptionenData.bSeqFromFile = 1;
    Show();
    EXPECT_TRUE(AusDatei()->isChecked());
    EXPECT_EQ(Seq()->GetText(), QStringLiteral("ggcg"));
    EXPECT_EQ(Text(g_Protokoll.GetSeqA()), "GGCG");
}

TEST_F(FormTest, AnUnreadableReferenceFileIsToldOnTheClickOnly)
{
    // At start (as at every "Neu") a missing file changes nothing and says nothing.
    ASSERT_TRUE(SetSettingsText(g_OptionenData.szSeqFile, m_folder / "fehlt.txt"));
    // The first click unchecks the box without any message. Only the second click, which checks it
    // again, tries the file and reports it.
    g_OptionenData.bSeqFromFile = 1;
    Show();
    EXPECT_TRUE(AusDatei()->isChecked());
    AusDatei()->click();
    Seq()->SetText(QStringLiteral("acgt"));
    MessageRecorder boxes;
    AusDatei()->click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().find("fehlt.txt"), std::string::npos);
    EXPECT_NE(boxes.last().find("nicht gefunden"), std::string::npos) << boxes.last();
    // A failed load leaves the field as it was and SeqA empty.
    EXPECT_EQ(Seq()->GetText(), QStringLiteral("acgt"));
    EXPECT_EQ(Text(g_Protokoll.GetSeqA()), "");

    // No file chosen yet (the setting names the home folder): the user is asked to choose one.
    ASSERT_TRUE(SetSettingsText(g_OptionenData.szSeqFile, m_folder.path()));
    // With a folder instead of a file in the setting, the message asks the user to choose a file
    // first ("zuerst").
    AusDatei()->click();
    AusDatei()->click();
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_NE(boxes.last().find("zuerst"), std::string::npos) << boxes.last();
}

TEST_F(FormTest, ALongPathIsShortenedAtStartButShownWholeWhenChosen)
{
    const std::string folder = m_folder / "ein/recht/tief/verschachtelter/ordner/";
    // "-p" creates all nested folders; the quotes keep the path together for the shell.
    ASSERT_EQ(system(("mkdir -p '" + folder + "'").c_str()), 0);
    const std::string file = folder + "referenz.txt";
    WriteBytes(file, "acgt");
    ASSERT_TRUE(SetSettingsText(g_OptionenData.szSeqFile, file));
    Show();
    const QString shown = PathShown();
    // At start the path label is cut to 29 characters with "...", keeping the end "/referenz.txt".
    EXPECT_EQ(shown.size(), 29) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QLatin1String("..."))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QLatin1String("/referenz.txt"))) << shown.toStdString();

    FileDialogDriver driver(QString::fromStdString(file));
    Button(IDC_FW_BTDATEI)->click();
    EXPECT_EQ(PathShown(), QString::fromStdString(file));
}

TEST_F(FormTest, AMissingSequenceFieldIsReportedAndStopsTheStep)
{
    Show();
    // With the field gone, the conversion must stop before it changes any state.
    delete m_form->GetDlgItem(IDC_FW_EDSEQ);
    MessageRecorder boxes;
    Button(IDC_FW_BTUMWANDELN)->click();
    ASSERT_EQ(boxes.count(), 1u);
    // The exact message text and the still enabled button show that the step was reported and left
    // without disabling the button.
    EXPECT_EQ(boxes.last(), "Argument :\n(m_pedSeq=(CEdit *) GetDlgItem(IDC_FW_EDSEQ)) != NULL\nfalsch");
    EXPECT_TRUE(Button(IDC_FW_BTUMWANDELN)->isEnabled());
}
