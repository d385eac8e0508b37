// The protocol viewer: the protocol as the user reads it, copying and saving what the field
// holds (edits included, the holder untouched), and the field following the window's size.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <functional>
#include <sys/stat.h>

#include "app/global.h"
#include "analysis/options_data.h"
#include "analysis/settings.h"
#include "app/dialog_units.h"
#include "app/dump_dlg.h"
#include "tests/support/file_dialog_driver.h"
#include "tests/support/message_recorder.h"
#include "tests/support/temp_folder.h"
#include "tests/text/charz_test_support.h"

namespace {

// A protocol as the analysis writes it: Windows-1252 bytes (0xFC is ü, 0xA0 a non-breaking
// space), CR LF line ends, tabs in the CpG table.
const char kProtocol[] =
    "\r\n"
    "Zellart : M\xFC" "ller\xA0" "Zelllinie\r\n"
    "CpG\tPosition\tBefund\r\n"
    "1\t12\tM\r\n";
// The lines of that text as the field shows them.
const QStringList kProtocolLines = {
    QString(),
    QString::fromUtf8("Zellart : Müller\u00A0Zelllinie"),
    QStringLiteral("CpG\tPosition\tBefund"),
    QStringLiteral("1\t12\tM"),
    QString(),
};

// The lines of the field, each character as it is held (plain text would turn a
// non-breaking space into a blank).
QStringList Lines(const QPlainTextEdit* edit)
{
    QStringList lines;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

// Types text into w as the keyboard would, letters beyond ASCII included.
void Type(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

// Lets the window system's answers (sizes, states) arrive, until done() or a second has passed.
void WaitFor(const std::function<bool()>& done)
{
    for (int i = 0; i < 100 && !done(); ++i)
        QTest::qWait(10);
}

} // namespace

class DumpDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        InitOptionDefaultsFrom(g_Corvina.settings, m_folder.path().c_str(), m_folder.path().c_str());
        m_holder.ResetProtokoll();
        m_holder.AppendProtokoll(kProtocol + 2);
        QApplication::clipboard()->clear();
    }

    // The viewer as DoModal opens it, without blocking: initialised, then shown and active.
    void Open()
    {
        m_dlg = std::make_unique<CDumpDlg>(m_holder);
        ASSERT_TRUE(m_dlg->OnInitDialog());
        m_dlg->show();
        QApplication::setActiveWindow(m_dlg.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dlg.get()));
    }

    QPlainTextEdit* Edit() const { return qobject_cast<QPlainTextEdit*>(m_dlg->GetDlgItem(IDC_DU_EDDUMP)); }
    QPushButton* Button(int nId) const { return qobject_cast<QPushButton*>(m_dlg->GetDlgItem(nId)); }

    // Sizes the window and waits until the size has arrived.
    void ResizeTo(const QSize& size)
    {
        m_dlg->resize(size);
        WaitFor([&] { return m_dlg->size() == size.expandedTo(m_dlg->minimumSize()); });
    }

    TempFolder m_folder;
    CProtokollHolder m_holder;
    std::unique_ptr<CDumpDlg> m_dlg;
};

TEST_F(DumpDlgTest, ShowsTheProtocolLineByLineInAResizableWindowOfTheTemplate)
{
    Open();
    QPlainTextEdit* edit = Edit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(Lines(edit), kProtocolLines);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(edit->textCursor().position(), 0);
    EXPECT_FALSE(edit->textCursor().hasSelection());
    EXPECT_EQ(QApplication::focusWidget(), edit);
    // The protocol's columns line up: every letter as wide as the next. (Fontconfig does not
    // call every monospaced font fixed-pitch, Noto Sans Mono among them, so the widths decide.)
    const QFontMetricsF metrics(edit->font());
    for (const QChar c : QStringLiteral("iW*| 0"))
        EXPECT_EQ(metrics.horizontalAdvance(c), metrics.horizontalAdvance(QLatin1Char('m'))) << c.toLatin1();

    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("Diagnose :"));
    EXPECT_TRUE(m_dlg->windowFlags().testFlag(Qt::Window));
    EXPECT_TRUE(m_dlg->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(m_dlg->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    // The template's places: the two icon buttons side by side above the field, which
    // fills the rest of the window.
    const QFont font = m_dlg->font();
    EXPECT_EQ(m_dlg->size(), DialogUnitsToPixels(font, QRect(0, 0, 546, 411)).size());
    struct Place {
        int nId;
        QRect units;
    };
    for (const Place& place : {Place{IDC_DU_EDDUMP, {0, 20, 546, 391}}, Place{IDC_DU_BTCOPY, {0, 3, 14, 13}},
                               Place{IDC_DU_BTSAVE, {19, 3, 14, 13}}}) {
        ASSERT_NE(m_dlg->GetDlgItem(place.nId), nullptr) << place.nId;
        EXPECT_EQ(m_dlg->GetDlgItem(place.nId)->geometry(), DialogUnitsToPixels(font, place.units)) << place.nId;
    }
    for (int nId : {IDC_DU_BTCOPY, IDC_DU_BTSAVE}) {
        ASSERT_NE(Button(nId), nullptr) << nId;
        EXPECT_FALSE(Button(nId)->icon().isNull()) << nId;
        EXPECT_TRUE(Button(nId)->text().isEmpty()) << nId;
    }

    // A line wider than the field stays one line and scrolls sideways.
    edit->appendPlainText(QString(400, QLatin1Char('a')));
    QApplication::processEvents();
    EXPECT_EQ(edit->document()->lineCount(), edit->document()->blockCount());
    EXPECT_GT(edit->horizontalScrollBar()->maximum(), 0);
}

TEST_F(DumpDlgTest, EnterInsertsALineBreakAndLeavesTheWindowOpen)
{
    Open();
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_EQ(Lines(Edit()), QStringList{QString()} + kProtocolLines);
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_EQ(m_dlg->result(), 0);
}

TEST_F(DumpDlgTest, CopyPutsTheWholeTextWithTheUsersChangeOnTheClipboard)
{
    Open();
    QPlainTextEdit* edit = Edit();
    // The user adds a word at the end and then selects only part of the first line.
    edit->moveCursor(QTextCursor::End);
    Type(edit, QStringLiteral("Ende"));
    QTextCursor part = edit->textCursor();
    part.setPosition(1);
    part.setPosition(8, QTextCursor::KeepAnchor);
    edit->setTextCursor(part);
    Button(IDC_DU_BTCOPY)->setFocus();

    Button(IDC_DU_BTCOPY)->click();

    // The whole text as the field holds it, the protocol's non-breaking space included.
    const QString copied = QApplication::clipboard()->text();
    EXPECT_EQ(copied, edit->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
    EXPECT_TRUE(copied.contains(QChar(0xA0)));
    EXPECT_TRUE(copied.startsWith(QStringLiteral("\nZellart : M"))) << copied.toStdString();
    EXPECT_TRUE(copied.endsWith(QStringLiteral("1\t12\tM\nEnde"))) << copied.toStdString();
    EXPECT_EQ(edit->textCursor().selectedText().size(), edit->toPlainText().size());
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(Text(m_holder.GetProtokoll()), kProtocol);
}

TEST_F(DumpDlgTest, SaveProposesTheNameInTheLastFolderAndWritesTheFieldInWindows1252)
{
    const std::string lastDir = m_folder / "ablage/";
    ASSERT_EQ(mkdir(lastDir.c_str(), 0700), 0);
    ASSERT_TRUE(SetSettingsText(g_OptionenData.szLastDir, lastDir.c_str()));
    Open();
    Edit()->moveCursor(QTextCursor::End);
    Type(Edit(), QString::fromUtf8("Größe"));

    FileDialogDriver driver(QString::fromStdString(m_folder / "protokoll"), [&](QFileDialog* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Protokolldatei speichern unter..."));
        EXPECT_EQ(box->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(box->directory().absolutePath() + QLatin1Char('/'), QString::fromStdString(lastDir));
        auto* name = box->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), QStringLiteral("Protokoll-Unbenannt"));
        EXPECT_EQ(box->defaultSuffix(), QStringLiteral("txt"));
        EXPECT_EQ(box->selectedNameFilter(), QStringLiteral("Textdokumente (*.txt)"));
    });
    Button(IDC_DU_BTSAVE)->click();
    ASSERT_TRUE(driver.Shown());

    EXPECT_EQ(ReadBytes(m_folder / "protokoll.txt"), std::string(kProtocol) + "Gr\xF6\xDF" "e");
    EXPECT_EQ(Text(m_holder.GetProtokoll()), kProtocol);
}

TEST_F(DumpDlgTest, CancellingTheSaveBoxWritesNothing)
{
    Open();
    const std::set<std::string> before = m_folder.names();
    FileDialogDriver driver{QString()};
    Button(IDC_DU_BTSAVE)->click();
    ASSERT_TRUE(driver.Shown());
    EXPECT_EQ(m_folder.names(), before);
}

TEST_F(DumpDlgTest, TheFieldFollowsTheWindowDownToTheOpeningSizeLessAHundred)
{
    Open();
    const QSize opening = m_dlg->size();
    const QRect field = Edit()->geometry();
    EXPECT_EQ(m_dlg->minimumSize(), opening - QSize(100, 100));

    struct Step {
        QSize asked;      // change of the window asked for
        QSize got;        // change the window and the field take
    };
    const Step steps[] = {
        {{50, 30}, {50, 30}},
        {{-30, -20}, {-30, -20}},
        {{-150, -40}, {-100, -40}},
        {{-20, -250}, {-20, -100}},
        {{0, 0}, {0, 0}},
    };
    for (const Step& step : steps) {
        ResizeTo(opening + step.asked);
        EXPECT_EQ(m_dlg->size(), opening + step.got) << step.asked.width() << "x" << step.asked.height();
        EXPECT_EQ(Edit()->geometry(), QRect(field.topLeft(), field.size() + step.got))
            << step.asked.width() << "x" << step.asked.height();
    }
}

TEST_F(DumpDlgTest, MinimisingAndRestoringLeavesTheField)
{
    Open();
    const QSize opening = m_dlg->size();
    const QRect field = Edit()->geometry();

    m_dlg->showMinimized();
    WaitFor([&] { return m_dlg->isMinimized(); });
    ASSERT_TRUE(m_dlg->isMinimized());
    // Whatever size a desktop gives the minimised window, the field waits.
    ResizeTo(m_dlg->minimumSize());
    EXPECT_EQ(Edit()->geometry(), field);

    m_dlg->showNormal();
    WaitFor([&] { return !m_dlg->isMinimized(); });
    ASSERT_FALSE(m_dlg->isMinimized());
    // Back at a smaller size than before, the field fits it ...
    EXPECT_EQ(Edit()->geometry(), QRect(field.topLeft(), field.size() - (opening - m_dlg->size())));
    // ... and at the old size it is as it was.
    ResizeTo(opening);
    EXPECT_EQ(Edit()->geometry(), field);

    m_dlg->showMinimized();
    WaitFor([&] { return m_dlg->isMinimized(); });
    m_dlg->showNormal();
    WaitFor([&] { return !m_dlg->isMinimized(); });
    EXPECT_EQ(m_dlg->size(), opening);
    EXPECT_EQ(Edit()->geometry(), field);
}

TEST_F(DumpDlgTest, ToolTipsFollowTheSetting)
{
    struct Case {
        std::uint8_t bToolTips;
        const char* pszCopy;
        const char* pszSave;
    };
    for (const Case& c : {Case{1, "Kopiert den Inhalt der Protokolldatei in die Zwischenablage", "Protokolldatei speichern"},
                          Case{0, "", ""}}) {
        g_OptionenData.bToolTips = c.bToolTips;
        Open();
        EXPECT_EQ(Button(IDC_DU_BTCOPY)->toolTip(), QString::fromUtf8(c.pszCopy)) << int(c.bToolTips);
        EXPECT_EQ(Button(IDC_DU_BTSAVE)->toolTip(), QString::fromUtf8(c.pszSave)) << int(c.bToolTips);
    }
}

TEST_F(DumpDlgTest, AMissingFieldIsToldAndTheButtonsDoNothing)
{
    m_dlg = std::make_unique<CDumpDlg>(m_holder);
    delete m_dlg->GetDlgItem(IDC_DU_EDDUMP);
    {
        MessageRecorder recorder;
        EXPECT_FALSE(m_dlg->OnInitDialog());
        ASSERT_EQ(recorder.count(), 1u);
        EXPECT_EQ(recorder.last(), "Argument :\n(m_pedit=(CEdit *)GetDlgItem(IDC_DU_EDDUMP)) != NULL\nfalsch");
    }
    m_dlg->show();
    QApplication::clipboard()->setText(QStringLiteral("vorher"));
    Button(IDC_DU_BTCOPY)->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("vorher"));
    FileDialogDriver driver(QString::fromStdString(m_folder / "protokoll.txt"));
    Button(IDC_DU_BTSAVE)->click();
    EXPECT_FALSE(driver.Shown());
    EXPECT_EQ(ReadBytes(m_folder / "protokoll.txt"), "<missing>");
}

TEST_F(DumpDlgTest, EachModalShowingStartsFromTheTemplateWithTheHoldersCurrentText)
{
    CDumpDlg dlg(m_holder);
    const QSize templateSize = dlg.size();
    // Runs inside the modal loop: inspects the shown viewer, then closes it as Escape does.
    auto whileShown = [&](const std::function<void(CDumpDlg*)>& inspect) {
        QTimer::singleShot(0, [&dlg, inspect] {
            auto* shown = qobject_cast<CDumpDlg*>(QApplication::activeModalWidget());
            EXPECT_EQ(shown, &dlg);
            if (!shown)
                return dlg.reject();
            inspect(shown);
            QTest::keyClick(shown, Qt::Key_Escape);
        });
    };

    whileShown([&](CDumpDlg* shown) {
        auto* edit = qobject_cast<QPlainTextEdit*>(shown->GetDlgItem(IDC_DU_EDDUMP));
        EXPECT_EQ(Lines(edit), kProtocolLines);
        edit->insertPlainText(QStringLiteral("nur hier"));
        shown->resize(templateSize + QSize(80, 60));
    });
    EXPECT_EQ(dlg.DoModal(), QDialog::Rejected);
    EXPECT_EQ(Text(m_holder.GetProtokoll()), kProtocol);

    m_holder.ResetProtokoll();
    m_holder.AppendProtokoll("Neues Protokoll\r\n");
    whileShown([&](CDumpDlg* shown) {
        auto* edit = qobject_cast<QPlainTextEdit*>(shown->GetDlgItem(IDC_DU_EDDUMP));
        EXPECT_EQ(Lines(edit), (QStringList{QString(), QStringLiteral("Neues Protokoll"), QString()}));
        // The template's size, or what the screen has room for where it is smaller.
        const QSize room = shown->ScreenRoom();
        EXPECT_EQ(shown->size(), templateSize.boundedTo(room));
        EXPECT_EQ(shown->minimumSize(), (templateSize - QSize(100, 100)).boundedTo(room));
        EXPECT_LE(shown->height(), room.height());
        EXPECT_EQ(edit->geometry().bottomRight(), shown->rect().bottomRight());
    });
    EXPECT_EQ(dlg.DoModal(), QDialog::Rejected);
}
