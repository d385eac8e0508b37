// The options dialog: its controls, the settings it shows and takes over on OK, the colour
// buttons with the real colour box, the addresses, the tool tips and its failures.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <stdexcept>

#include "app/global.h"
#include "analysis/options_data.h"
#include "analysis/settings.h"
#include "app/dialog_units.h"
#include "app/optionen_dlg.h"
#include "tests/support/message_recorder.h"
#include "tests/support/temp_folder.h"

namespace {

// Every expected caption and text here passes through this, so the umlauts in the source literals
// compare equal to the letters the dialog shows.
QString Utf8(const char* psz)
{
    return QString::fromUtf8(psz);
}

// A byte copy of the settings, so that comparing them compares every byte.
OptionenData Snapshot()
{
    // memcpy copies padding and the unused tail of every text field as well, which a member-wise
    // copy need not do. A later memcmp against g_OptionenData then only differs where a setting
    // really changed.
    OptionenData data;
    std::memcpy(&data, &g_OptionenData, sizeof data);
    return data;
}

bool SameSettings(const OptionenData& expected)
{
    // True only when every byte of the struct matches, so the expected value must start from
    // Snapshot() and then have single fields changed. A struct built field by field could differ
    // in padding.
    return std::memcmp(&expected, &g_OptionenData, sizeof expected) == 0;
}

// Answers the next colour box that opens: notes how it was preset and who its parent is,
// then picks the colour and confirms, or cancels when the colour is invalid.
class ColourBoxAnswer {
public:
    // The timer must exist before the click that opens the modal colour box. The box's own event
    // loop runs while click() is blocked, and the 10 ms timer fires inside it.
    explicit ColourBoxAnswer(QColor answer) : m_answer(answer)
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { Answer(); });
        m_timer.start(10);
    }

    // Read after the click returns. If bShown is still false, no visible colour box was found
    // while this object lived.
    bool bShown = false;
    QColor preset;
    QWidget* pParent = nullptr;

private:
    // Scans the top-level widgets and skips hidden ones. The timer is stopped before anything
    // else, so each object answers exactly one box.
    void Answer()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QColorDialog*>(w);
            if (!box || !box->isVisible())
                continue;
            m_timer.stop();
            bShown = true;
            // Read before setCurrentColor, so preset is the colour the dialog gave the box and not
            // the answer.
            preset = box->currentColor();
            pParent = box->parentWidget();
            // An invalid QColor, as QColor() gives, means cancel. The box is rejected and no
            // colour reaches the caller.
            if (m_answer.isValid()) {
                box->setCurrentColor(m_answer);
                box->accept();
            } else {
                box->reject();
            }
            return;
        }
    }

    QColor m_answer;
    // Owned by the object, so polling ends when the object goes out of scope even if no box ever
    // opened.
    QTimer m_timer;
};

// The six sequence classes, as the dialog lists them.
struct ClassRow {
    int nComboId;
    // A pointer to member lets one loop read and write each class's style field in g_OptionenData
    // through the same table.
    std::int32_t OptionenData::*pAttr;
};
// The order matters. ShowsTheDefaults pairs these rows by index with its expected texts, and the
// rotation test shifts codes across them by index.
const ClassRow kClassRows[] = {
    {IDC_FW_COATTRCINC, &OptionenData::nAttrCinC},     {IDC_FW_COATTRCINT, &OptionenData::nAttrCinT},
    {IDC_FW_COATTRCGINCG, &OptionenData::nAttrCGinCG}, {IDC_FW_COATTRCGINCT, &OptionenData::nAttrCGinCT},
    {IDC_FW_COATTRCMISM, &OptionenData::nAttrCMism},   {IDC_FW_COATTRCGMISM, &OptionenData::nAttrCGMism},
};

struct ColourRow {
    int nId;
    COLORREF OptionenData::*pField;
};
// Six text-colour buttons, then six background buttons. EachColourButtonChangesItsOwnField gives
// row i a colour derived from i, so reordering changes which colours are seeded.
const ColourRow kColourRows[] = {
    {IDC_OP_BTTEXTCINC, &OptionenData::clrTextCinC},     {IDC_OP_BTTEXTCINT, &OptionenData::clrTextCinT},
    {IDC_OP_BTTEXTCGINCG, &OptionenData::clrTextCGinCG}, {IDC_OP_BTTEXTCGINCT, &OptionenData::clrTextCGinCT},
    {IDC_OP_BTTEXTCMISM, &OptionenData::clrTextCMism},   {IDC_OP_BTTEXTCGMISM, &OptionenData::clrTextCGMism},
    {IDC_OP_BTBACKCINC, &OptionenData::clrBackCinC},     {IDC_OP_BTBACKCINT, &OptionenData::clrBackCinT},
    {IDC_OP_BTBACKCGINCG, &OptionenData::clrBackCGinCG}, {IDC_OP_BTBACKCGINCT, &OptionenData::clrBackCGinCT},
    {IDC_OP_BTBACKCMISM, &OptionenData::clrBackCMism},   {IDC_OP_BTBACKCGMISM, &OptionenData::clrBackCGMism},
};

} // namespace

class OptionenTest : public testing::Test {
protected:
    // g_OptionenData is global and shared by every test, so each test begins from the defaults.
    // The temporary folder is passed for both path arguments.
    void SetUp() override { ASSERT_TRUE(InitOptionDefaultsFrom(g_Corvina.settings, m_folder.path().c_str(), m_folder.path().c_str())); }

    // A new dialog, as every opening makes one; shown without blocking.
    void Open()
    {
        // Replacing the pointer destroys any earlier dialog. Loops that open several times each
        // get a new dialog that reads g_OptionenData as it stands at that moment.
        m_dlg = std::make_unique<COptionenDlg>();
        // show() does not block, so the test can drive the controls directly. The dialog's
        // initialisation runs here; MissingControlIsReportedAndNothingTakenOver relies on its
        // warning appearing during show().
        m_dlg->show();
    }

    template <class T>
    T* Item(int nId) const
    {
        // qobject_cast yields null both for a missing id and for a control of another class. The
        // throw ends the test with the id in the message instead of dereferencing null.
        auto* w = qobject_cast<T*>(m_dlg->GetDlgItem(nId));
        if (!w)
            throw std::runtime_error("no control " + std::to_string(nId) + " of the expected kind");
        return w;
    }
    QComboBox* Combo(int nId) const { return Item<QComboBox>(nId); }
    QCheckBox* Check(int nId) const { return Item<QCheckBox>(nId); }
    QPushButton* Button(int nId) const { return Item<QPushButton>(nId); }
    QLineEdit* Edit(int nId) const { return Item<QLineEdit>(nId); }
    QSpinBox* Spin() const { return Item<QSpinBox>(IDC_OP_SPUMBRUCH); }

    // Members are destroyed in reverse order, so the dialog goes before the folder whose path the
    // settings were initialised with.
    TempFolder m_folder;
    std::unique_ptr<COptionenDlg> m_dlg;
};

TEST_F(OptionenTest, ControlsOfTheTemplate)
{
    Open();
    EXPECT_EQ(m_dlg->windowTitle(), Utf8("Einstellungen"));
    EXPECT_TRUE(m_dlg->isModal());
    EXPECT_EQ(m_dlg->font().pointSize(), 8);
    // The expected size comes from the template's 291 × 305 dialog units, converted at the
    // dialog's own 8-point font.
    EXPECT_EQ(m_dlg->size(), DialogUnitsToPixels(m_dlg->font(), QRect(0, 0, 291, 305)).size());

    struct Row {
        int nId;
        const char* pszClass;
        const char* pszText;
    };
    const Row rows[] = {
        {IDC_OP_CHTOOLTIPS, "QCheckBox", "Tooltips anzeigen"},
        {IDC_OP_CHMAXIMIZE, "QCheckBox", "Programmfenster beim öffnen maximieren"},
        {IDC_OP_EDBLASTSTART, "QLineEdit", nullptr},
        {IDC_OP_EDBLASTOUTPUT, "QLineEdit", nullptr},
        {IDC_OP_SPUMBRUCH, "QSpinBox", nullptr},
        {1, "QPushButton", "OK"},
        {2, "QPushButton", "Abbruch"},
    };
    // Checks each control's exact class name and, where a text is given, its "text" property. Ids
    // 1 and 2 are the OK and Abbruch buttons.
    for (const Row& row : rows) {
        QWidget* w = m_dlg->GetDlgItem(row.nId);
        ASSERT_NE(w, nullptr) << row.nId;
        EXPECT_STREQ(w->metaObject()->className(), row.pszClass) << row.nId;
        if (row.pszText) {
            EXPECT_EQ(w->property("text").toString(), Utf8(row.pszText)) << row.nId;
        }
    }
    for (const ColourRow& row : kColourRows) {
        QWidget* w = m_dlg->GetDlgItem(row.nId);
        ASSERT_NE(w, nullptr) << row.nId;
        EXPECT_STREQ(w->metaObject()->className(), "CColourButton") << row.nId;
    }
    // OK is the default button, so Enter confirms the dialog.
    EXPECT_TRUE(Button(1)->isDefault());

    // The item order is what maps list positions to stored codes. The tests store 0, 1, 4, 2 and
    // 0x1000 for these five texts in order.
    const QStringList styles = {"Normal", "Fett", "Kursiv", "Unterstrichen", "Rahmen"};
    for (const ClassRow& row : kClassRows) {
        QStringList items;
        for (int i = 0; i < Combo(row.nComboId)->count(); ++i)
            items << Combo(row.nComboId)->itemText(i);
        EXPECT_EQ(items, styles) << row.nComboId;
        EXPECT_FALSE(Combo(row.nComboId)->isEditable());
    }
    QStringList sizes;
    for (int i = 0; i < Combo(IDC_OP_COTSIZE)->count(); ++i)
        sizes << Combo(IDC_OP_COTSIZE)->itemText(i);
    // The 8-point entry is padded with two spaces, and the texts must match that padding exactly.
    EXPECT_EQ(sizes, QStringList({"  8 pt", "10 pt", "12 pt", "14 pt"}));
    EXPECT_EQ(Spin()->minimum(), 0);
    EXPECT_EQ(Spin()->maximum(), 100);

    const std::pair<int, const char*> names[] = {
        {IDC_FW_COATTRCINC, "IDC_FW_COATTRCINC"},     {IDC_FW_COATTRCINT, "IDC_FW_COATTRCINT"},
        {IDC_FW_COATTRCGINCG, "IDC_FW_COATTRCGINCG"}, {IDC_FW_COATTRCGINCT, "IDC_FW_COATTRCGINCT"},
        {IDC_FW_COATTRCMISM, "IDC_FW_COATTRCMISM"},   {IDC_FW_COATTRCGMISM, "IDC_FW_COATTRCGMISM"},
        {IDC_OP_COTSIZE, "IDC_OP_COTSIZE"},           {IDC_OP_SPUMBRUCH, "IDC_OP_SPUMBRUCH"},
    };
    // The object names must equal the identifier names as written.
    for (const auto& [nId, pszName] : names)
        EXPECT_EQ(m_dlg->GetDlgItem(nId)->objectName(), QLatin1String(pszName));

    // Collects label texts and group box titles from the whole dialog. Each caption must appear
    // somewhere, not in any particular control.
    QStringList captions;
    for (QLabel* label : m_dlg->findChildren<QLabel*>())
        captions << label->text();
    for (QGroupBox* group : m_dlg->findChildren<QGroupBox*>())
        captions << group->title();
    for (const char* caption :
         {"Allgemein :", "HTML-Ausgabe :", "Internet-Einstellungen :", "Textfarbe", "Hintergrundfarbe", "C --> C",
          "C --> T", "CG --> CG", "CG --> TG", "C Mismatches", "CG Mismatches", "Sequenz - Schriftgröße :",
          "Sequenz - Nach Zeichen in neue Zeile umbrechen :", "Blast-Startseite", "Blast-Ausgabe"})
        EXPECT_TRUE(captions.contains(Utf8(caption))) << caption;

    // Every caption fits its place at the template's font.
    for (QLabel* label : m_dlg->findChildren<QLabel*>())
        EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
}

TEST_F(OptionenTest, ShowsTheDefaults)
{
    Open();
    // Indexed with kClassRows, so the texts follow the order of that table.
    const char* const shown[] = {"Normal", "Normal", "Fett", "Fett", "Normal", "Fett"};
    for (std::size_t i = 0; i < std::size(kClassRows); ++i)
        EXPECT_EQ(Combo(kClassRows[i].nComboId)->currentText(), Utf8(shown[i])) << kClassRows[i].nComboId;
    EXPECT_EQ(Combo(IDC_OP_COTSIZE)->currentText(), Utf8("12 pt"));
    // Value and text are both checked, so the spin box shows a bare number with no suffix.
    EXPECT_EQ(Spin()->value(), 60);
    EXPECT_EQ(Spin()->text(), Utf8("60"));
    EXPECT_TRUE(Check(IDC_OP_CHTOOLTIPS)->isChecked());
    EXPECT_TRUE(Check(IDC_OP_CHMAXIMIZE)->isChecked());
    // The edit shows exactly the stored address, compared as the settings' own text conversion
    // gives it.
    EXPECT_EQ(Edit(IDC_OP_EDBLASTSTART)->text().toStdString(), SettingsText(g_OptionenData.szBlastStart));
    EXPECT_EQ(Edit(IDC_OP_EDBLASTOUTPUT)->text().toStdString(), SettingsText(g_OptionenData.szBlastOutput));
}

// Each style code is given to one class and the next code to the next class, so that a
// list bound to the wrong field shows up as well as a wrong code.
TEST_F(OptionenTest, StyleCodesShownAndStoredBack)
{
    struct Row {
        int nCode;
        const char* pszShown;
        int nStored;
    };
    const Row rows[] = {
        {0, "Normal", 0},        {1, "Fett", 1},        {4, "Kursiv", 4},
        {2, "Unterstrichen", 2}, {0x1000, "Rahmen", 0x1000}, {8, "Normal", 0},
    };
    const std::size_t n = std::size(rows);
    // With six codes and six classes, each shift gives every class every code once. For example,
    // at shift 2, class 0 gets code 4 (Kursiv) and class 5 gets rows[7 % 6], code 1 (Fett).
    for (std::size_t nShift = 0; nShift < n; ++nShift) {
        for (std::size_t i = 0; i < std::size(kClassRows); ++i)
            g_OptionenData.*kClassRows[i].pAttr = rows[(i + nShift) % n].nCode;
        Open();
        for (std::size_t i = 0; i < std::size(kClassRows); ++i)
            EXPECT_EQ(Combo(kClassRows[i].nComboId)->currentText(), Utf8(rows[(i + nShift) % n].pszShown))
                << "code " << rows[(i + nShift) % n].nCode << " in " << kClassRows[i].nComboId;
        // OK writes the lists back. The unknown code 8 shows as Normal and comes back as 0.
        Button(1)->click();
        for (std::size_t i = 0; i < std::size(kClassRows); ++i)
            EXPECT_EQ(g_OptionenData.*kClassRows[i].pAttr, rows[(i + nShift) % n].nStored)
                << "code " << rows[(i + nShift) % n].nCode << " in " << kClassRows[i].nComboId;
    }
}

TEST_F(OptionenTest, FontSizesShownAndStoredBack)
{
    struct Row {
        int nSize;
        const char* pszShown;
        int nStored;
    };
    // Sizes the list does not offer, such as 9 or 0, show as 12 pt and are stored back as 12 after
    // OK.
    const Row rows[] = {{8, "  8 pt", 8}, {10, "10 pt", 10}, {12, "12 pt", 12},
                        {14, "14 pt", 14}, {9, "12 pt", 12}, {0, "12 pt", 12}};
    for (const Row& row : rows) {
        g_OptionenData.nSeqFontSize = row.nSize;
        Open();
        EXPECT_EQ(Combo(IDC_OP_COTSIZE)->currentText(), Utf8(row.pszShown)) << row.nSize;
        Button(1)->click();
        EXPECT_EQ(g_OptionenData.nSeqFontSize, row.nStored) << row.nSize;
    }
}

TEST_F(OptionenTest, OkTakesOverWhatTheUserChose)
{
    Open();
    const std::pair<int, const char*> choices[] = {
        {IDC_FW_COATTRCINC, "Kursiv"}, {IDC_FW_COATTRCINT, "Unterstrichen"}, {IDC_FW_COATTRCGINCG, "Normal"},
        {IDC_FW_COATTRCGINCT, "Rahmen"}, {IDC_FW_COATTRCMISM, "Fett"},        {IDC_FW_COATTRCGMISM, "Fett"},
    };
    // On a non-editable combo, setCurrentText selects the item with that text.
    for (const auto& [nId, pszItem] : choices)
        Combo(nId)->setCurrentText(Utf8(pszItem));
    // Index 0 is the 8-point entry, so 8 is expected below.
    Combo(IDC_OP_COTSIZE)->setCurrentIndex(0);
    Check(IDC_OP_CHTOOLTIPS)->setChecked(false);
    Check(IDC_OP_CHMAXIMIZE)->setChecked(false);
    // The arrow keys move the line length, and not past its maximum.
    Spin()->setValue(99);
    // From 99 the first Up reaches the maximum of 100. The second stays at 100, which the stored
    // nSeqWrap confirms.
    QTest::keyClick(Spin(), Qt::Key_Up);
    QTest::keyClick(Spin(), Qt::Key_Up);
    Edit(IDC_OP_EDBLASTSTART)->setText(Utf8("http://127.0.0.1:9/start.html"));
    Edit(IDC_OP_EDBLASTOUTPUT)->setText(Utf8("http://127.0.0.1:9/out?"));

    Button(1)->click();
    EXPECT_EQ(m_dlg->result(), QDialog::Accepted);
    EXPECT_FALSE(m_dlg->isVisible());
    EXPECT_EQ(g_OptionenData.nAttrCinC, 4);
    EXPECT_EQ(g_OptionenData.nAttrCinT, 2);
    EXPECT_EQ(g_OptionenData.nAttrCGinCG, 0);
    EXPECT_EQ(g_OptionenData.nAttrCGinCT, 0x1000);
    EXPECT_EQ(g_OptionenData.nAttrCMism, 1);
    EXPECT_EQ(g_OptionenData.nAttrCGMism, 1);
    EXPECT_EQ(g_OptionenData.nSeqFontSize, 8);
    // An unchecked box is stored as 0.
    EXPECT_EQ(g_OptionenData.bToolTips, 0);
    EXPECT_EQ(g_OptionenData.bMaximize, 0);
    EXPECT_EQ(g_OptionenData.nSeqWrap, 100);
    EXPECT_EQ(SettingsText(g_OptionenData.szBlastStart), "http://127.0.0.1:9/start.html");
    EXPECT_EQ(SettingsText(g_OptionenData.szBlastOutput), "http://127.0.0.1:9/out?");
}

TEST_F(OptionenTest, ColourChosenBeforeAbbruchStaysTheRestDoesNot)
{
    // Taken before the dialog exists. Only the colour chosen during the dialog should differ
    // afterwards.
    OptionenData expected = Snapshot();
    // QColor(0x12, 0x34, 0x56) stored with red in the low byte and blue in the high byte gives
    // 0x563412.
    expected.clrTextCinT = 0x563412;
    m_dlg = std::make_unique<COptionenDlg>();
    bool bActed = false;
    // A zero timer fires only once DoModal's event loop runs, so these steps act on the running
    // modal dialog.
    QTimer::singleShot(0, m_dlg.get(), [&] {
        bActed = true;
        Combo(IDC_FW_COATTRCINC)->setCurrentIndex(2);
        Check(IDC_OP_CHTOOLTIPS)->setChecked(false);
        Spin()->setValue(10);
        Edit(IDC_OP_EDBLASTSTART)->setText(Utf8("http://elsewhere/"));
        // Created before the colour button's click, so its timer is already polling when the box
        // opens.
        ColourBoxAnswer answer(QColor(0x12, 0x34, 0x56));
        Button(IDC_OP_BTTEXTCINT)->click();
        EXPECT_TRUE(answer.bShown);
        // In the settings at once, while the dialog is still open.
        EXPECT_EQ(g_OptionenData.clrTextCinT, 0x563412u);
        // Abbruch ends DoModal with Rejected. The style, check box, spin and address changes above
        // must then all be dropped.
        Button(2)->click();
    });
    EXPECT_EQ(m_dlg->DoModal(), QDialog::Rejected);
    EXPECT_TRUE(bActed);
    EXPECT_TRUE(SameSettings(expected));
}

TEST_F(OptionenTest, EachColourButtonChangesItsOwnField)
{
    // Distinct colours, so that a box preset from the wrong field shows.
    for (std::size_t i = 0; i < std::size(kColourRows); ++i)
        g_OptionenData.*kColourRows[i].pField = 0x010203u * static_cast<COLORREF>(i + 1);
    Open();
    for (const ColourRow& row : kColourRows) {
        // A new snapshot for each button, so the expected value differs from the last state only
        // in this button's field.
        OptionenData expected = Snapshot();
        const COLORREF before = g_OptionenData.*row.pField;
        // Blue comes from the low byte of the button's id, so each button is answered with its own
        // colour.
        const QColor chosen(0xA0, 0x0B, static_cast<int>(row.nId & 0xFF));
        ColourBoxAnswer answer(chosen);
        Button(row.nId)->click();
        ASSERT_TRUE(answer.bShown) << row.nId;
        // The box must be preset from this field, read as red in byte 0, green in byte 1 and blue
        // in byte 2. For example, 0x030609 gives red 0x09, green 0x06, blue 0x03.
        EXPECT_EQ(answer.preset, QColor(static_cast<int>(before & 0xFF), static_cast<int>((before >> 8) & 0xFF),
                                        static_cast<int>((before >> 16) & 0xFF)))
            << row.nId;
        // The colour box is parented to the options dialog.
        EXPECT_EQ(answer.pParent, m_dlg.get()) << row.nId;
        // The chosen colour packed back the same way: blue in bits 16–23, green 0x0B in bits 8–15,
        // red 0xA0 in bits 0–7.
        expected.*row.pField = (static_cast<COLORREF>(row.nId & 0xFF) << 16) | 0x0B00u | 0xA0u;
        EXPECT_TRUE(SameSettings(expected)) << row.nId;
    }

    // A cancelled box changes nothing.
    const OptionenData expected = Snapshot();
    // An invalid colour makes the helper reject the box.
    ColourBoxAnswer cancel{QColor()};
    Button(IDC_OP_BTBACKCINC)->click();
    EXPECT_TRUE(cancel.bShown);
    EXPECT_TRUE(SameSettings(expected));
}

TEST_F(OptionenTest, ColourButtonPaintsItsField)
{
    g_OptionenData.clrBackCGMism = 0x336699; // red 0x99, green 0x66, blue 0x33
    Open();
    QPushButton* button = Button(IDC_OP_BTBACKCGMISM);
    // The sample points at 2, 3 and width − 4 must fall inside the button, hence the check that it
    // is more than 8 pixels wide and high.
    const int r = button->width();
    const int b = button->height();
    ASSERT_GT(r, 8);
    ASSERT_GT(b, 8);
    // Grabs the button's painting. The fill must cover the middle and the points 3 pixels in, with
    // white on the outer top and left edges and black on the outer right and bottom edges. Black
    // must also be at 2 pixels in from the top-left and from the bottom-right.
    const auto check = [button, r, b](QColor fill) {
        const QImage image = button->grab().toImage();
        EXPECT_EQ(image.pixelColor(r / 2, b / 2), fill);
        EXPECT_EQ(image.pixelColor(3, 3), fill);
        EXPECT_EQ(image.pixelColor(r - 4, b - 4), fill);
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(r / 2, 0), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(0, b / 2), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(r - 1, b / 2), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(r / 2, b - 1), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(r - 3, b - 3), QColor(Qt::black));
    };
    check(QColor(0x99, 0x66, 0x33));

    ColourBoxAnswer answer(QColor(0x10, 0xE0, 0x40));
    // After the box is answered, the button repaints in the newly chosen colour without reopening
    // the dialog.
    button->click();
    check(QColor(0x10, 0xE0, 0x40));
}

// "%" is no placeholder here; an umlaut of the settings (a Windows-1252 byte) shows as
// the letter and goes back as the same byte.
TEST_F(OptionenTest, AddressesShownAndStoredUnchanged)
{
    // The printf-like sequences must come back exactly as written, so the address is not run
    // through any formatting.
    const char start[] = "http://127.0.0.1:8080/blast/bl2seq/bl2.html?q=%s%d%%20";
    // The two high bytes must show as the letters the expected text gives, and go back as the same
    // two bytes.
    const char output[] = "http://127.0.0.1:8080/gr\xFC\xDF/wblast2.cgi?%n";
    ASSERT_TRUE(SetSettingsText(g_OptionenData.szBlastStart, start));
    ASSERT_TRUE(SetSettingsText(g_OptionenData.szBlastOutput, output));
    Open();
    EXPECT_EQ(Edit(IDC_OP_EDBLASTSTART)->text(), Utf8("http://127.0.0.1:8080/blast/bl2seq/bl2.html?q=%s%d%%20"));
    EXPECT_EQ(Edit(IDC_OP_EDBLASTOUTPUT)->text(), Utf8("http://127.0.0.1:8080/grüß/wblast2.cgi?%n"));
    Button(1)->click();
    EXPECT_EQ(SettingsText(g_OptionenData.szBlastStart), start);
    EXPECT_EQ(SettingsText(g_OptionenData.szBlastOutput), output);
}

// 259 characters and the NUL fill a field. Umlauts count one byte each, as stored.
TEST_F(OptionenTest, AddressTooLongForItsFieldIsRefused)
{
    struct Row {
        int nId;
        const char* pszName;
        int nLength;
    };
    const Row rows[] = {{IDC_OP_EDBLASTSTART, "Blast-Startseite", 259},
                        {IDC_OP_EDBLASTSTART, "Blast-Startseite", 260},
                        {IDC_OP_EDBLASTOUTPUT, "Blast-Ausgabe", 259},
                        {IDC_OP_EDBLASTOUTPUT, "Blast-Ausgabe", 300}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.nId) + " " + std::to_string(row.nLength));
        // Reset on every row, because an accepted row writes its address and the maximize flag
        // into the settings.
        ASSERT_TRUE(InitOptionDefaultsFrom(g_Corvina.settings, m_folder.path().c_str(), m_folder.path().c_str()));
        const OptionenData before = Snapshot();
        Open();
        const QString address = Utf8("http://h/") + QString(row.nLength - 9, QChar(0xFC));
        Edit(row.nId)->setText(address);
        // On accepted rows this shows that OK took over the other settings too. On refused rows
        // SameSettings shows that not even this change was stored.
        Check(IDC_OP_CHMAXIMIZE)->setChecked(false);
        MessageRecorder recorder;
        Button(1)->click();
        // Lengths below kPathFieldSize (259 here) are stored. The lengths 260 and 300 are refused.
        if (row.nLength < kPathFieldSize) {
            EXPECT_EQ(recorder.count(), 0u);
            EXPECT_FALSE(m_dlg->isVisible());
            const std::string stored(SettingsText(row.nId == IDC_OP_EDBLASTSTART ? g_OptionenData.szBlastStart
                                                                                  : g_OptionenData.szBlastOutput));
            EXPECT_EQ(stored, "http://h/" + std::string(static_cast<std::size_t>(row.nLength - 9), '\xFC'));
            EXPECT_EQ(g_OptionenData.bMaximize, 0);
        } else {
            // Exactly one message, naming the field's caption and the limit 259.
            ASSERT_EQ(recorder.count(), 1u);
            EXPECT_NE(recorder.last().find(row.pszName), std::string::npos) << recorder.last();
            EXPECT_NE(recorder.last().find("259"), std::string::npos) << recorder.last();
            // A refused OK leaves the dialog open with the text as typed, so the user can shorten
            // it.
            EXPECT_TRUE(m_dlg->isVisible());
            EXPECT_EQ(Edit(row.nId)->text(), address);
            EXPECT_TRUE(SameSettings(before));
        }
    }
}

TEST_F(OptionenTest, ToolTipsOnlyWhenSwitchedOnAtOpening)
{
    const char kAddress[] = "Nur unter Absprache mit dem Programmierer ändern !";
    const char kText[] = "Drücken Sie hier, um die Textfarbe zu ändern";
    const char kBack[] = "Drücken Sie hier, um die Hintergrundfarbe zu ändern";
    const std::pair<int, const char*> tips[] = {
        {IDC_OP_EDBLASTSTART, kAddress},
        {IDC_OP_EDBLASTOUTPUT, kAddress},
        {IDC_OP_BTTEXTCINC, kText},
        {IDC_OP_BTTEXTCINT, kText},
        {IDC_OP_BTTEXTCGINCG, kText},
        {IDC_OP_BTTEXTCGINCT, kText},
        {IDC_OP_BTTEXTCMISM, kText},
        {IDC_OP_BTTEXTCGMISM, kText},
        {IDC_OP_BTBACKCINC, kBack},
        {IDC_OP_BTBACKCINT, kBack},
        {IDC_OP_BTBACKCGINCG, kBack},
        {IDC_OP_BTBACKCGINCT, kBack},
        {IDC_OP_BTBACKCMISM, kBack},
        {IDC_OP_BTBACKCGMISM, kBack},
        {IDC_OP_COTSIZE, "Die Sequenz wird in der Ausgabe markiert und ercheint in folgender Schriftgröße"},
        {IDC_OP_SPUMBRUCH, "Die Zeilenlänge der Sequenz in der Ausgabe"},
    };
    // Any non-zero value, including 2, counts as on. Tips are set only when the dialog opens.
    for (const std::uint8_t bToolTips : {std::uint8_t{1}, std::uint8_t{2}, std::uint8_t{0}}) {
        g_OptionenData.bToolTips = bToolTips;
        Open();
        for (const auto& [nId, pszTip] : tips)
            EXPECT_EQ(m_dlg->GetDlgItem(nId)->toolTip(), bToolTips ? Utf8(pszTip) : QString())
                << nId << " with bToolTips " << int(bToolTips);
        // Counts every child widget that has a tip. Exactly the sixteen listed may have one, so no
        // other control gains a tip.
        int nWithTip = 0;
        for (QWidget* w : m_dlg->findChildren<QWidget*>())
            nWithTip += !w->toolTip().isEmpty();
        EXPECT_EQ(nWithTip, bToolTips ? static_cast<int>(std::size(tips)) : 0) << int(bToolTips);
    }
}

// A control missing at initialisation is named in a warning; the dialog then shows no
// values, and OK takes none over.
TEST_F(OptionenTest, MissingControlIsReportedAndNothingTakenOver)
{
    const std::pair<int, const char*> rows[] = {
        {IDC_FW_COATTRCINC, "(m_pcoCinC=(CComboBox *)GetDlgItem(IDC_FW_COATTRCINC )) != NULL"},
        {IDC_FW_COATTRCINT, "(m_pcoCinT=(CComboBox *)GetDlgItem(IDC_FW_COATTRCINT )) != NULL"},
        {IDC_FW_COATTRCGINCG, "(m_pcoCGinCG=(CComboBox *)GetDlgItem(IDC_FW_COATTRCGINCG )) != NULL"},
        {IDC_FW_COATTRCGINCT, "(m_pcoCGinCT=(CComboBox *)GetDlgItem(IDC_FW_COATTRCGINCT )) != NULL"},
        {IDC_FW_COATTRCMISM, "(m_pcoCMism=(CComboBox *)GetDlgItem(IDC_FW_COATTRCMISM )) != NULL"},
        {IDC_FW_COATTRCGMISM, "(m_pcoCGMism=(CComboBox *)GetDlgItem(IDC_FW_COATTRCGMISM )) != NULL"},
        {IDC_OP_COTSIZE, "(m_pcoTSize=(CComboBox *)GetDlgItem(IDC_OP_COTSIZE )) != NULL"},
        {IDC_OP_SPUMBRUCH, "(m_pspUmbruch=(CSpinButtonCtrl *)GetDlgItem(IDC_OP_SPUMBRUCH )) != NULL"},
    };
    // Taken once; every row must leave the settings as they were before the first row.
    const OptionenData before = Snapshot();
    for (const auto& [nId, pszCondition] : rows) {
        m_dlg = std::make_unique<COptionenDlg>();
        // The control is deleted before show(), so initialisation finds it missing and warns
        // during show().
        delete m_dlg->GetDlgItem(nId);
        MessageRecorder recorder;
        m_dlg->show();
        ASSERT_EQ(recorder.count(), 1u) << nId;
        EXPECT_EQ(recorder.last(), std::string("Argument :\n") + pszCondition + "\nfalsch");
        // The tool tip box is unchecked although the default is on, so no values were put into the
        // controls.
        EXPECT_FALSE(Check(IDC_OP_CHTOOLTIPS)->isChecked()) << nId;
        EXPECT_TRUE(Edit(IDC_OP_EDBLASTSTART)->text().isEmpty()) << nId;
        EXPECT_TRUE(Edit(IDC_OP_EDBLASTSTART)->toolTip().isEmpty()) << nId;
        // OK still closes the dialog, but writes nothing back.
        Button(1)->click();
        EXPECT_FALSE(m_dlg->isVisible()) << nId;
        EXPECT_TRUE(SameSettings(before)) << nId;
    }
}
