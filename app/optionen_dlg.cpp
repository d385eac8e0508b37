/*
 * A modal settings dialog built by hand in dialog units. Place tags each control with a numeric id
 * property, and GetDlgItem finds it again by searching all descendants. The first time the dialog
 * becomes visible, setVisible runs OnInitDialog, which fetches the style combos, the size combo
 * and the wrap spin box and fills every control from g_OptionenData. OnOK builds a copy of the
 * settings from the controls and refuses addresses the settings cannot hold. Only then does it
 * write the copy back and accept. kStyleCodes and kFontSizes map between a combo's index and the
 * stored value.
 */
#include "app/optionen_dlg.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "analysis/settings.h"
#include "app/colour_button.h"
#include "app/dialog_units.h"
#include "app/form_win_dlg.h"
#include "app/global.h"
#include "app/qt_text.h"
#include "app/shell_messages.h"
#include "platform/message_box.h"

namespace {

// Dialog template 135: 291 by 305 dialog units.
constexpr int kDialogWidth = 291;
constexpr int kDialogHeight = 305;
// Set in the constructor before the first layout; changeEvent lays the controls out again whenever
// the font changes.
constexpr int kDialogFontPoints = 8;

// The report's style codes in the order of the style lists.
constexpr int kStyleCodes[] = {0, 1, 4, 2, 0x1000};
// The sequence font sizes in the order of list 1030.
constexpr int kFontSizes[] = {8, 10, 12, 14};
// Index used for any stored size the list does not offer: 12 pt.
constexpr int kDefaultFontSizeIndex = 2;

// One sequence class of the report: a row of the dialog.
struct StyleClass {
    const char* pszLabel;
    // Top edge of the row in dialog units; rows are 17 units apart, from 65 to 150.
    int y;
    int nComboId;
    // Member pointers let one loop read and write each class's style code and colours in any
    // OptionenData, be it the global or OnOK's copy.
    std::int32_t OptionenData::*pAttr;
    int nTextId;
    COLORREF OptionenData::*pText;
    int nBackId;
    COLORREF OptionenData::*pBack;
};

// The i-th entry belongs to the i-th combo of the arrays in OnInitDialog and OnOK, so reordering
// one needs the other reordered too.
const StyleClass kClasses[] = {
    {"C --> C", 65, IDC_FW_COATTRCINC, &OptionenData::nAttrCinC, IDC_OP_BTTEXTCINC, &OptionenData::clrTextCinC,
     IDC_OP_BTBACKCINC, &OptionenData::clrBackCinC},
    {"C --> T", 82, IDC_FW_COATTRCINT, &OptionenData::nAttrCinT, IDC_OP_BTTEXTCINT, &OptionenData::clrTextCinT,
     IDC_OP_BTBACKCINT, &OptionenData::clrBackCinT},
    {"CG --> CG", 99, IDC_FW_COATTRCGINCG, &OptionenData::nAttrCGinCG, IDC_OP_BTTEXTCGINCG,
     &OptionenData::clrTextCGinCG, IDC_OP_BTBACKCGINCG, &OptionenData::clrBackCGinCG},
    {"CG --> TG", 116, IDC_FW_COATTRCGINCT, &OptionenData::nAttrCGinCT, IDC_OP_BTTEXTCGINCT,
     &OptionenData::clrTextCGinCT, IDC_OP_BTBACKCGINCT, &OptionenData::clrBackCGinCT},
    {"C Mismatches", 133, IDC_FW_COATTRCMISM, &OptionenData::nAttrCMism, IDC_OP_BTTEXTCMISM,
     &OptionenData::clrTextCMism, IDC_OP_BTBACKCMISM, &OptionenData::clrBackCMism},
    {"CG Mismatches", 150, IDC_FW_COATTRCGMISM, &OptionenData::nAttrCGMism, IDC_OP_BTTEXTCGMISM,
     &OptionenData::clrTextCGMism, IDC_OP_BTBACKCGMISM, &OptionenData::clrBackCGMism},
};

// The controls fetched at initialisation, in their order, with the condition that the
// warning names when one is missing.
struct Fetched {
    int nId;
    const char* pszName;
    const char* pszCondition;
};
// FetchControls relies on this order: the first seven entries are its combos in the order of its
// array, entry 7 the spin box. The condition text is only shown as the warning.
const Fetched kFetched[] = {
    {IDC_FW_COATTRCINC, "IDC_FW_COATTRCINC", "(m_pcoCinC=(CComboBox *)GetDlgItem(IDC_FW_COATTRCINC )) != NULL"},
    {IDC_FW_COATTRCINT, "IDC_FW_COATTRCINT", "(m_pcoCinT=(CComboBox *)GetDlgItem(IDC_FW_COATTRCINT )) != NULL"},
    {IDC_FW_COATTRCGINCG, "IDC_FW_COATTRCGINCG", "(m_pcoCGinCG=(CComboBox *)GetDlgItem(IDC_FW_COATTRCGINCG )) != NULL"},
    {IDC_FW_COATTRCGINCT, "IDC_FW_COATTRCGINCT", "(m_pcoCGinCT=(CComboBox *)GetDlgItem(IDC_FW_COATTRCGINCT )) != NULL"},
    {IDC_FW_COATTRCMISM, "IDC_FW_COATTRCMISM", "(m_pcoCMism=(CComboBox *)GetDlgItem(IDC_FW_COATTRCMISM )) != NULL"},
    {IDC_FW_COATTRCGMISM, "IDC_FW_COATTRCGMISM", "(m_pcoCGMism=(CComboBox *)GetDlgItem(IDC_FW_COATTRCGMISM )) != NULL"},
    {IDC_OP_COTSIZE, "IDC_OP_COTSIZE", "(m_pcoTSize=(CComboBox *)GetDlgItem(IDC_OP_COTSIZE )) != NULL"},
    {IDC_OP_SPUMBRUCH, "IDC_OP_SPUMBRUCH", "(m_pspUmbruch=(CSpinButtonCtrl *)GetDlgItem(IDC_OP_SPUMBRUCH )) != NULL"},
};

const char kTipAddress[] = "Nur unter Absprache mit dem Programmierer ändern !";
const char kTipTextColour[] = "Drücken Sie hier, um die Textfarbe zu ändern";
const char kTipBackColour[] = "Drücken Sie hier, um die Hintergrundfarbe zu ändern";
const char kTipFontSize[] = "Die Sequenz wird in der Ausgabe markiert und ercheint in folgender Schriftgröße";
const char kTipWrap[] = "Die Zeilenlänge der Sequenz in der Ausgabe";

// A code the lists do not offer shows as "Normal".
int StyleIndex(int nCode)
{
    // Linear search. Code 4 gives index 2 ("Kursiv"); a stored 7 gives index 0, and OnOK then
    // stores 0 for it.
    for (int i = 0; i < static_cast<int>(std::size(kStyleCodes)); ++i)
        if (kStyleCodes[i] == nCode)
            return i;
    return 0;
}

int StyleCode(int nIndex)
{
    // Inverse of StyleIndex: index 3 ("Unterstrichen") gives code 2. The index -1, which a combo
    // reports with no selection, and any other out-of-range index give 0.
    return nIndex >= 0 && nIndex < static_cast<int>(std::size(kStyleCodes)) ? kStyleCodes[nIndex] : 0;
}

// A size the list does not offer shows as 12 pt.
int FontSizeIndex(int nSize)
{
    // A stored 9 gives index 2, and OK then saves 12.
    for (int i = 0; i < static_cast<int>(std::size(kFontSizes)); ++i)
        if (kFontSizes[i] == nSize)
            return i;
    return kDefaultFontSizeIndex;
}

int FontSize(int nIndex)
{
    // Out-of-range indexes, including -1, fall back to 12 pt.
    return nIndex >= 0 && nIndex < static_cast<int>(std::size(kFontSizes)) ? kFontSizes[nIndex]
                                                                             : kFontSizes[kDefaultFontSizeIndex];
}

template <class Widget>
Widget* Place(Widget* w, int nId, int x, int y, int cx, int cy)
{
    // Id 0 leaves the widget untagged, which is how labels and group boxes are placed.
    SetDialogRect(w, x, y, cx, cy);
    if (nId)
        w->setProperty(kControlIdProperty, nId);
    return w;
}

} // namespace

COptionenDlg::COptionenDlg(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(QStringLiteral("Einstellungen"));
    setModal(true);
    QFont dialogFont = font();
    dialogFont.setPointSize(kDialogFontPoints);
    setFont(dialogFont);
    // Controls are only created here; their values come from OnInitDialog when the dialog is first
    // shown.
    CreateControls();
    LayoutControls();
}

void COptionenDlg::CreateControls()
{
    // Group boxes first, so that the controls inside lie above them.
    Place(new QGroupBox(QStringLiteral("Allgemein :"), this), 0, 7, 7, 277, 31);
    Place(new QGroupBox(QStringLiteral("HTML-Ausgabe :"), this), 0, 7, 44, 277, 172);
    Place(new QGroupBox(QStringLiteral("Internet-Einstellungen :"), this), 0, 7, 225, 277, 49);

    Place(new QCheckBox(QStringLiteral("Tooltips anzeigen"), this), IDC_OP_CHTOOLTIPS, 13, 19, 74, 10);
    Place(new QCheckBox(QStringLiteral("Programmfenster beim öffnen maximieren"), this), IDC_OP_CHMAXIMIZE, 111, 19,
          150, 10);

    Place(new QLabel(QStringLiteral("Textfarbe"), this), 0, 158, 54, 55, 10);
    Place(new QLabel(QStringLiteral("Hintergrundfarbe"), this), 0, 217, 54, 64, 10);
    const QStringList styles = {QStringLiteral("Normal"), QStringLiteral("Fett"), QStringLiteral("Kursiv"),
                                QStringLiteral("Unterstrichen"), QStringLiteral("Rahmen")};
    for (const StyleClass& c : kClasses) {
        const QString name = QString::fromUtf8(c.pszLabel);
        // Each row holds a label, a style combo whose items follow kStyleCodes, then the text and
        // background colour buttons for the class's colour fields.
        auto* label = Place(new QLabel(name, this), 0, 13, c.y, 57, 14);
        auto* combo = Place(new QComboBox(this), c.nComboId, 72, c.y, 68, 14);
        combo->addItems(styles);
        label->setBuddy(combo);
        auto* text = Place(new CColourButton(g_OptionenData.*c.pText, this), c.nTextId, 158, c.y, 35, 14);
        text->setAccessibleName(QStringLiteral("Textfarbe ") + name);
        auto* back = Place(new CColourButton(g_OptionenData.*c.pBack, this), c.nBackId, 217, c.y, 35, 14);
        back->setAccessibleName(QStringLiteral("Hintergrundfarbe ") + name);
        // Both buttons open the colour box through ChooseColour, which writes the result through
        // the button's Field().
        for (CColourButton* button : {text, back})
            connect(button, &QPushButton::clicked, this, [this, button] { ChooseColour(button); });
    }

    auto* sizeLabel = Place(new QLabel(QStringLiteral("Sequenz - Schriftgröße :"), this), 0, 13, 175, 88, 14);
    auto* size = Place(new QComboBox(this), IDC_OP_COTSIZE, 103, 175, 48, 14);
    // The item order must match kFontSizes, since the index is what is stored and restored.
    size->addItems({QStringLiteral("  8 pt"), QStringLiteral("10 pt"), QStringLiteral("12 pt"), QStringLiteral("14 pt")});
    sizeLabel->setBuddy(size);

    // The template's edit 1029 (183,192 36x14) and its spin 1031 (221,192 11x14) in one.
    auto* wrapLabel = Place(new QLabel(QStringLiteral("Sequenz - Nach Zeichen in neue Zeile umbrechen :"), this), 0,
                            13, 192, 168, 14);
    // Width 49 spans from the edit's left edge at 183 to the spin's right edge at 221 + 11 = 232.
    auto* wrap = Place(new QSpinBox(this), IDC_OP_SPUMBRUCH, 183, 192, 49, 14);
    // Its line is the template's edit, found by that number too.
    if (auto* line = wrap->findChild<QLineEdit*>())
        line->setProperty(kControlIdProperty, 1029);
    wrapLabel->setBuddy(wrap);

    auto* startLabel = Place(new QLabel(QStringLiteral("Blast-Startseite"), this), 0, 13, 238, 53, 14);
    startLabel->setBuddy(Place(new QLineEdit(this), IDC_OP_EDBLASTSTART, 68, 238, 209, 14));
    auto* outputLabel = Place(new QLabel(QStringLiteral("Blast-Ausgabe"), this), 0, 13, 254, 53, 14);
    outputLabel->setBuddy(Place(new QLineEdit(this), IDC_OP_EDBLASTOUTPUT, 68, 254, 209, 14));

    auto* ok = Place(new QPushButton(QStringLiteral("OK"), this), 1, 165, 284, 50, 14);
    ok->setDefault(true);
    auto* cancel = Place(new QPushButton(QStringLiteral("Abbruch"), this), 2, 234, 284, 50, 14);
    // OK goes through OnOK, which may keep the dialog open; Abbruch rejects directly and writes
    // nothing.
    connect(ok, &QPushButton::clicked, this, &COptionenDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    for (const Fetched& f : kFetched)
        GetDlgItem(f.nId)->setObjectName(QLatin1String(f.pszName));
}

void COptionenDlg::LayoutControls()
{
    // The size is fixed to what the laid-out children need, so the user cannot resize the dialog.
    setFixedSize(LayoutDialogChildren(this, kDialogWidth, kDialogHeight));
}

void COptionenDlg::changeEvent(QEvent* pEvent)
{
    // Positions in dialog units depend on the font, so a font change recomputes every position and
    // the fixed size.
    if (pEvent->type() == QEvent::FontChange)
        LayoutControls();
    QDialog::changeEvent(pEvent);
}

void COptionenDlg::setVisible(bool bVisible)
{
    // Filled before it first appears, whichever way it is shown.
    if (bVisible && !m_bInitStarted)
        OnInitDialog();
    QDialog::setVisible(bVisible);
}

int COptionenDlg::DoModal()
{
    // exec shows the dialog, which triggers the first initialisation through setVisible, and
    // returns QDialog::Accepted or QDialog::Rejected.
    return exec();
}

QWidget* COptionenDlg::GetDlgItem(int nId) const
{
    // findChildren searches all descendants, so the spin box's inner line edit tagged 1029 is
    // found too. The first match wins, and a widget without the property reads as 0.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->property(kControlIdProperty).toInt() == nId)
            return w;
    return nullptr;
}

bool COptionenDlg::FetchControls()
{
    QComboBox** const combos[] = {&m_pcoCinC, &m_pcoCinT, &m_pcoCGinCG, &m_pcoCGinCT,
                                  &m_pcoCMism, &m_pcoCGMism, &m_pcoTSize};
    for (std::size_t i = 0; i < std::size(combos); ++i) {
        // Stops at the first missing or wrongly typed control and shows its condition text;
        // m_bInitDone then stays false and OK only rejects.
        if ((*combos[i] = qobject_cast<QComboBox*>(GetDlgItem(kFetched[i].nId))) == nullptr) {
            ShowArgumentMessage(kFetched[i].pszCondition);
            return false;
        }
    }
    // The spin box is the entry right after the seven combos in kFetched.
    const Fetched& spin = kFetched[std::size(combos)];
    if ((m_pspUmbruch = qobject_cast<QSpinBox*>(GetDlgItem(spin.nId))) == nullptr) {
        ShowArgumentMessage(spin.pszCondition);
        return false;
    }
    return true;
}

bool COptionenDlg::OnInitDialog()
{
    m_bInitStarted = true;
    m_bInitDone = false;
    if (!FetchControls())
        return false;
    const OptionenData& data = g_OptionenData;

    if (auto* check = qobject_cast<QCheckBox*>(GetDlgItem(IDC_OP_CHTOOLTIPS)))
        check->setChecked(data.bToolTips != 0);
    if (auto* check = qobject_cast<QCheckBox*>(GetDlgItem(IDC_OP_CHMAXIMIZE)))
        check->setChecked(data.bMaximize != 0);

    QComboBox* const combos[] = {m_pcoCinC, m_pcoCinT, m_pcoCGinCG, m_pcoCGinCT, m_pcoCMism, m_pcoCGMism};
    for (std::size_t i = 0; i < std::size(kClasses); ++i)
        combos[i]->setCurrentIndex(StyleIndex(data.*kClasses[i].pAttr));
    m_pcoTSize->setCurrentIndex(FontSizeIndex(data.nSeqFontSize));
    // The range is set before the value, so a stored wrap of 120 shows as 100 and OK saves 100; a
    // negative value becomes 0.
    m_pspUmbruch->setRange(0, 100);
    m_pspUmbruch->setValue(data.nSeqWrap);

    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_OP_EDBLASTSTART)))
        edit->setText(QStringFromCp1252(SettingsText(data.szBlastStart)));
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_OP_EDBLASTOUTPUT)))
        edit->setText(QStringFromCp1252(SettingsText(data.szBlastOutput)));

    // Decided once per opening: ticking 1011 takes effect the next time a dialog opens.
    if (data.bToolTips)
        SetToolTips();
    m_bInitDone = true;
    return true;
}

void COptionenDlg::SetToolTips()
{
    auto tip = [this](int nId, const char* pszTip) {
        if (QWidget* w = GetDlgItem(nId))
            w->setToolTip(QString::fromUtf8(pszTip));
    };
    tip(IDC_OP_EDBLASTSTART, kTipAddress);
    tip(IDC_OP_EDBLASTOUTPUT, kTipAddress);
    for (const StyleClass& c : kClasses) {
        tip(c.nTextId, kTipTextColour);
        tip(c.nBackId, kTipBackColour);
    }
    tip(IDC_OP_COTSIZE, kTipFontSize);
    // The spin box is also the template's edit 1029, whose tip it shows.
    tip(IDC_OP_SPUMBRUCH, kTipWrap);
}

void COptionenDlg::ChooseColour(CColourButton* pButton)
{
    // The box starts from the button's current colour; cancelling it leaves the field unchanged.
    QColorDialog box(QColorFromColorref(pButton->Field()), this);
    // Qt's own box looks and behaves the same on every desktop.
    box.setOption(QColorDialog::DontUseNativeDialog);
    if (box.exec() != QDialog::Accepted)
        return;
    pButton->Field() = ColorrefFromQColor(box.selectedColor());
    pButton->update();
}

bool COptionenDlg::TakeAddress(int nId, const char* pszName, char (&field)[kPathFieldSize])
{
    auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(nId));
    // A missing edit counts as accepted and leaves the field as it was.
    if (!edit)
        return true;
    const CCharz text = CharzFromQString(edit->text());
    // The settings keep Windows-1252 bytes: a character outside it would become '?'.
    if (QStringFromCharz(text) != edit->text()) {
        ShowShellMessage(QStringLiteral("Die Adresse „%1“ enthält Zeichen, die die Einstellungen nicht speichern können.")
                             .arg(QString::fromUtf8(pszName)),
                         MB_OK | MB_ICONEXCLAMATION);
        edit->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // SetSettingsText refuses a text that does not fit; the message gives kPathFieldSize - 1
    // characters as the limit.
    if (SetSettingsText(field, std::string_view(text.m_str ? text.m_str : "", static_cast<std::size_t>(text.m_len))))
        return true;
    ShowShellMessage(QStringLiteral("Die Adresse „%1“ ist mit %2 Zeichen zu lang: in den Einstellungen haben "
                                    "höchstens %3 Zeichen Platz.")
                         .arg(QString::fromUtf8(pszName))
                         .arg(text.m_len)
                         .arg(kPathFieldSize - 1),
                     MB_OK | MB_ICONEXCLAMATION);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    return false;
}

void COptionenDlg::OnOK()
{
    // Without its controls the dialog showed no values; there is nothing to take over.
    if (!m_bInitDone) {
        reject();
        return;
    }
    // Gathered in a copy, so that a refused address leaves every setting as it was.
    OptionenData data = g_OptionenData;
    // The start address is checked first; if it is refused, the second address is not checked, the
    // dialog stays open and focus sits in the refused field.
    if (!TakeAddress(IDC_OP_EDBLASTSTART, "Blast-Startseite", data.szBlastStart) ||
        !TakeAddress(IDC_OP_EDBLASTOUTPUT, "Blast-Ausgabe", data.szBlastOutput))
        return;

    // A missing check box reads as unticked, so its setting becomes 0.
    auto checked = [this](int nId) -> std::uint8_t {
        auto* check = qobject_cast<QCheckBox*>(GetDlgItem(nId));
        return check && check->isChecked() ? 1 : 0;
    };
    data.bToolTips = checked(IDC_OP_CHTOOLTIPS);
    data.bMaximize = checked(IDC_OP_CHMAXIMIZE);

    QComboBox* const combos[] = {m_pcoCinC, m_pcoCinT, m_pcoCGinCG, m_pcoCGinCT, m_pcoCMism, m_pcoCGMism};
    for (std::size_t i = 0; i < std::size(kClasses); ++i)
        data.*kClasses[i].pAttr = StyleCode(combos[i]->currentIndex());
    data.nSeqFontSize = FontSize(m_pcoTSize->currentIndex());
    data.nSeqWrap = m_pspUmbruch->value();

    // All settings are written at once, and only after both addresses passed.
    g_OptionenData = data;
    accept();
}
