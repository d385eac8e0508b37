/*
 * Builds and drives the input form. The constructor creates every control on a fixed-size inner
 * widget, places each by its dialog-unit rectangle, tags it with its control number and connects
 * the buttons to the On handlers. The handlers find controls again by number through GetDlgItem
 * and keep the sequence field and instruction label in members through the LookUp methods. They
 * step the instruction text through its start, converted and cleared states and enable or disable
 * the convert button to match. The reference's original and converted text go into the shared
 * record g_Protokoll, and the file path and load-from-file flag into the shared settings
 * g_OptionenData.
 */
#include "app/form_win_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>

#include "analysis/convert_reference.h"
#include "analysis/options_data.h"
#include "analysis/settings.h"
#include "app/global.h"
#include "app/shell_messages.h"
#include "platform/message_box.h"
#include "app/commands.h"
#include "app/dialog_units.h"
#include "app/lower_case_edit.h"
#include "app/qt_text.h"
#include "app/datbox_uses.h"
#include "files/datbox.h"

// kTextConverted carries CR-LF breaks; every text here is passed through FromUtf8 and WithLf
// before a label shows it.
const char* const CFormWinDlg::kTextStart =
    "Fügen Sie die Referenzsequenz in die Textbox rechts ein und drücken Sie den Button \"Umwandeln und Kopieren\"";
const char* const CFormWinDlg::kTextConverted =
    "Fügen Sie die jetzt umgewandelte Sequenz in das erste Textfeld von Blast ein und die eigens erstellte Sequenz "
    "in das zweite Editierfeld von Blast.\r\nDeaktivieren Sie den \"Filter\" in Blast !\r\nDrücken Sie auf \"Align\"";
const char* const CFormWinDlg::kTextCleared =
    "Fügen Sie die Originalsequenz in die Textbox ein und drücken Sie den Button \"Umwandeln und Kopieren\"";
const char* const CFormWinDlg::kTextAnalysed =
    "Sie können die Ergebnisdatei jetzt abspeichern und den Button \"Neu\" drücken";

namespace {

// The form's dialog template: 567 by 104 dialog units.
constexpr int kDialogWidth = 567;
constexpr int kDialogHeight = 104;
constexpr int kDialogFontPoints = 8;
// LoadFile's code for a file from which nothing was read.
constexpr int kNothingRead = -3;
// Longest path shown whole in the file display at start.
constexpr int kPathDisplayLength = 29;

// The text that ShowArgumentMessage reports when the lookup of that control fails.
const char kSeqEditCondition[] = "(m_pedSeq=(CEdit *) GetDlgItem(IDC_FW_EDSEQ)) != NULL";
const char kAnleitungCondition[] = "(m_panleitung=(CStatic *) GetDlgItem(IDC_FW_STANLEITUNG)) != NULL";

// A control's rectangle in dialog units.
struct DialogRect {
    int x, y, cx, cy;
};

// The literals in this file hold umlauts in UTF-8, so they must be decoded as UTF-8 rather than
// Latin-1.
QString FromUtf8(const char* psz)
{
    return QString::fromUtf8(psz);
}

// The path as the file display shows it: the folder part cut to fit nMax characters.
QString ShortenedPath(const char* pszPath, int nMax)
{
    // An empty setting gives an empty label, which replaces the "/" placeholder.
    const CCharz path(pszPath);
    if (path.IsEmpty())
        return QString();
    CCharz shown;
    // A negative result from SetShortenedPath means no shortened form was made, so the full path
    // is shown instead.
    if (shown.SetShortenedPath(path, nMax) < 0)
        shown = path;
    return QFile::decodeName(QByteArray(shown.m_str, shown.m_len));
}

} // namespace

// The inner widget starts without a parent; setWidget gives it to the scroll area, which then owns
// it.
CFormWinDlg::CFormWinDlg(QWidget* pParent) : QScrollArea(pParent), m_pDialog(new QWidget)
{
    setObjectName(QStringLiteral("CFormWinDlg"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    // The form keeps its size; a smaller pane scrolls, as a form view does.
    setWidgetResizable(false);
    // The template's font size, in the desktop's font family.
    QFont font = m_pDialog->font();
    font.setPointSize(kDialogFontPoints);
    m_pDialog->setFont(font);
    CreateControls();
    LayoutControls();
    setWidget(m_pDialog);
}

void CFormWinDlg::CreateControls()
{
    QWidget* d = m_pDialog;
    // Only nonzero numbers are stored, so labels and the group box carry no "controlId" and report
    // 0 through GetDlgCtrlID.
    auto place = [](QWidget* w, int nId, DialogRect r) {
        SetDialogRect(w, r.x, r.y, r.cx, r.cy);
        if (nId)
            w->setProperty(kControlIdProperty, nId);
        return w;
    };

    // The group box is created before the label inside it, so the later sibling is stacked above
    // the frame.
    auto* group = new QGroupBox(QStringLiteral("Anleitung :"), d);
    place(group, 0, {7, 3, 157, 64});

    auto* anleitung = new QLabel(d);
    anleitung->setObjectName(QStringLiteral("IDC_FW_STANLEITUNG"));
    anleitung->setWordWrap(true);
    anleitung->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(anleitung, IDC_FW_STANLEITUNG, {14, 12, 145, 49});

    auto* seq = new CLowerCaseEdit(d);
    seq->setObjectName(QStringLiteral("IDC_FW_EDSEQ"));
    seq->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(seq, IDC_FW_EDSEQ, {167, 7, 273, 60});

    auto* zellartLabel = new QLabel(QStringLiteral("Zellart, Gewebeart oder Patientenname :"), d);
    place(zellartLabel, 0, {7, 71, 157, 14});
    auto* zellart = new QLineEdit(d);
    zellart->setObjectName(QStringLiteral("IDC_FW_EDZELLART"));
    place(zellart, IDC_FW_EDZELLART, {167, 71, 274, 14});
    zellartLabel->setBuddy(zellart);

    auto* refLabel = new QLabel(QStringLiteral("Angaben zur Referenzsequenz :"), d);
    place(refLabel, 0, {7, 86, 157, 14});
    auto* refInfo = new QLineEdit(d);
    refInfo->setObjectName(QStringLiteral("IDC_FW_EDREFINFO"));
    place(refInfo, IDC_FW_EDREFINFO, {167, 86, 274, 14});
    refLabel->setBuddy(refInfo);

    auto* datumLabel = new QLabel(QStringLiteral("Datum :"), d);
    place(datumLabel, 0, {453, 71, 27, 14});
    auto* datum = new QDateEdit(QDate::currentDate(), d);
    datum->setObjectName(QStringLiteral("IDC_FW_DATUM"));
    datum->setAccessibleName(QStringLiteral("DateTimePicker1"));
    datum->setCalendarPopup(true);
    datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    place(datum, IDC_FW_DATUM, {452, 86, 67, 15});
    datumLabel->setBuddy(datum);

    auto* umwandeln = new QPushButton(QStringLiteral("Umwandeln und kopieren"), d);
    umwandeln->setObjectName(QStringLiteral("IDC_FW_BTUMWANDELN"));
    umwandeln->setDefault(true);
    place(umwandeln, IDC_FW_BTUMWANDELN, {452, 7, 87, 14});

    auto* loeschen = new QPushButton(QStringLiteral("Löschen"), d);
    loeschen->setObjectName(QStringLiteral("IDC_FW_BTLOESCHEN"));
    place(loeschen, IDC_FW_BTLOESCHEN, {452, 22, 48, 12});

    auto* ausDatei = new QCheckBox(QStringLiteral("Aus Datei laden"), d);
    ausDatei->setObjectName(QStringLiteral("IDC_FW_CHAUSDATEI"));
    place(ausDatei, IDC_FW_CHAUSDATEI, {452, 39, 66, 10});

    auto* datei = new QPushButton(QStringLiteral("..."), d);
    datei->setObjectName(QStringLiteral("IDC_FW_BTDATEI"));
    place(datei, IDC_FW_BTDATEI, {524, 37, 12, 14});

    // "/" is a placeholder until OnInitialUpdate puts in the path from the settings.
    auto* dateiAnzeige = new QLabel(QStringLiteral("/"), d);
    dateiAnzeige->setObjectName(QStringLiteral("IDC_FW_STDATEI"));
    dateiAnzeige->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    dateiAnzeige->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    place(dateiAnzeige, IDC_FW_STDATEI, {452, 53, 108, 14});

    // The tab order of the template.
    QWidget::setTabOrder(seq, zellart);
    QWidget::setTabOrder(zellart, refInfo);
    QWidget::setTabOrder(refInfo, datum);
    QWidget::setTabOrder(datum, umwandeln);
    QWidget::setTabOrder(umwandeln, loeschen);
    QWidget::setTabOrder(loeschen, ausDatei);
    QWidget::setTabOrder(ausDatei, datei);

    connect(umwandeln, &QPushButton::clicked, this, &CFormWinDlg::OnUmwandeln);
    // Return converts only while the button is enabled, so after a conversion it cannot convert
    // the already converted text a second time.
    connect(seq, &CLowerCaseEdit::ReturnPressed, umwandeln, [umwandeln] {
        if (umwandeln->isEnabled())
            umwandeln->click();
    });
    connect(loeschen, &QPushButton::clicked, this, &CFormWinDlg::OnLoeschen);
    connect(ausDatei, &QCheckBox::clicked, this, &CFormWinDlg::OnAusDatei);
    connect(datei, &QPushButton::clicked, this, &CFormWinDlg::OnDatei);
}

void CFormWinDlg::LayoutControls()
{
    // The fixed size, together with setWidgetResizable(false), makes a smaller pane show scroll
    // bars instead of squeezing the controls.
    m_pDialog->setFixedSize(LayoutDialogChildren(m_pDialog, kDialogWidth, kDialogHeight));
}

void CFormWinDlg::changeEvent(QEvent* pEvent)
{
    // The layout is redone on a font change because the dialog-unit rectangles scale with the
    // font.
    if (pEvent->type() == QEvent::FontChange)
        LayoutControls();
    QScrollArea::changeEvent(pEvent);
}

QWidget* CFormWinDlg::GetDlgItem(int nId) const
{
    // findChildren searches recursively, and the first descendant whose number matches wins.
    for (QWidget* w : m_pDialog->findChildren<QWidget*>())
        if (GetDlgCtrlID(w) == nId)
            return w;
    return nullptr;
}

int CFormWinDlg::GetDlgCtrlID(const QWidget* pWidget)
{
    // A widget without the property yields an invalid QVariant, and toInt of that gives 0.
    return pWidget ? pWidget->property(kControlIdProperty).toInt() : 0;
}

CLowerCaseEdit* CFormWinDlg::LookUpSeqEdit()
{
    // The member is refreshed on every call; when the lookup fails it is left null and the
    // condition text is reported.
    if ((m_pedSeq = qobject_cast<CLowerCaseEdit*>(GetDlgItem(IDC_FW_EDSEQ))) == nullptr)
        ShowArgumentMessage(kSeqEditCondition);
    return m_pedSeq;
}

QLabel* CFormWinDlg::LookUpAnleitung()
{
    if ((m_panleitung = qobject_cast<QLabel*>(GetDlgItem(IDC_FW_STANLEITUNG))) == nullptr)
        ShowArgumentMessage(kAnleitungCondition);
    return m_panleitung;
}

// Requires m_pedSeq to be set, which callers ensure by calling LookUpSeqEdit first.
void CFormWinDlg::LoadSequenceFile(bool bTellFailure)
{
    CCharz text;
    // LoadFile returns 1 on success; any other value is an error code, with kNothingRead for a
    // file that gave nothing.
    const int nResult = text.LoadFile(g_OptionenData.szSeqFile, true);
    // The record's A is set from text before nResult is checked, whatever the load produced.
    g_Protokoll.SetSeqA(text);
    if (nResult != 1 && bTellFailure) {
        // The field keeps what it holds; the user learns why nothing came.
        const QString path = SettingsFieldPath(g_OptionenData.szSeqFile);
        // A path ending in '/' names only a folder and no file, so the user is asked to choose one
        // with "..." instead of being shown an error.
        if (path.endsWith(QLatin1Char('/'))) {
            ShowShellMessage(QStringLiteral("Bitte wählen Sie zuerst mit „...“ die Datei der Referenzsequenz."),
                             MB_OK | MB_ICONINFORMATION);
            return;
        }
        // Other codes are turned into a reason by GetFileErrorText, whose CP-1252 text is
        // converted for the box.
        const QString reason = nResult == kNothingRead ? QStringLiteral("die Datei ist leer")
                                                       : QStringFromCp1252(CCharz::GetFileErrorText(nResult));
        ShowShellMessage(QStringLiteral("Die Referenzsequenz konnte nicht aus „%1“ geladen werden: %2.").arg(path, reason),
                         MB_OK | MB_ICONEXCLAMATION);
    }
    // An empty result leaves the field as it is, so a failed load does not wipe what the user
    // typed.
    if (!text.IsEmpty())
        m_pedSeq->SetText(WithLf(QStringFromCharz(text)));
}

void CFormWinDlg::OnInitialUpdate()
{
    // Both controls must be found; otherwise none of the form's state is set up.
    if (!LookUpAnleitung() || !LookUpSeqEdit())
        return;
    m_panleitung->setText(WithLf(FromUtf8(kTextStart)));
    if (auto* display = qobject_cast<QLabel*>(GetDlgItem(IDC_FW_STDATEI)))
        display->setText(ShortenedPath(g_OptionenData.szSeqFile, kPathDisplayLength));
    if (auto* check = qobject_cast<QCheckBox*>(GetDlgItem(IDC_FW_CHAUSDATEI)))
        check->setChecked(g_OptionenData.bSeqFromFile != 0);
    // Silent here: this runs at every start, "Neu" and analysis.
    if (g_OptionenData.bSeqFromFile)
        LoadSequenceFile(false);
    // Re-enables conversion, which OnUmwandeln disabled.
    if (QWidget* button = GetDlgItem(IDC_FW_BTUMWANDELN))
        button->setEnabled(true);
}

void CFormWinDlg::OnUmwandeln()
{
    if (!LookUpSeqEdit())
        return;
    // The field's LF text goes to the record with CR-LF breaks, and the converted result comes
    // back to the field with LF.
    const CCharz czSeqA = CharzFromQString(WithCrLf(m_pedSeq->GetText()));
    // A is stored before conversion, so the record holds the original next to B.
    g_Protokoll.SetSeqA(czSeqA);
    const CCharz czSeqB = ConvertReference(czSeqA);
    g_Protokoll.SetSeqB(czSeqB);
    m_pedSeq->SetText(WithLf(QStringFromCharz(czSeqB)));

    // Focus and a full selection make copy() take the whole converted text and let the user see
    // what was copied.
    m_pedSeq->setFocus(Qt::OtherFocusReason);
    m_pedSeq->selectAll();
    // The edit's own copy: an empty selection leaves the clipboard as it was.
    m_pedSeq->copy();

    // The label is looked up only after the copy, so a missing label still leaves the conversion
    // done and copied.
    if (!LookUpAnleitung())
        return;
    m_panleitung->setText(WithLf(FromUtf8(kTextConverted)));
    // The button stays disabled until OnLoeschen or OnInitialUpdate enables it again.
    if (QWidget* button = GetDlgItem(IDC_FW_BTUMWANDELN))
        button->setEnabled(false);
}

void CFormWinDlg::OnDatei()
{
    // Description and pattern pairs, separated by NUL characters; the literal's own terminator
    // supplies the final double NUL.
    const char kFilter[] = "Alle Dateien (*.*)\0*.*\0Text-Dateien (*.txt)\0*.txt\0";
    CDatBox box(this, true);
    PrepareDatBox(box, {"Datei zum Laden der Sequenz bestimmen...", kFilter, 2, nullptr, nullptr});
    // A cancelled box or one without a name changes nothing.
    if (!box.DoModal() || !box.GetFileName())
        return;
    // When the path does not fit the settings field, the message is shown and the display keeps
    // its earlier text.
    if (!SetSettingsText(g_OptionenData.szSeqFile, box.GetFileName())) {
        ShowShellMessage(QStringLiteral("Der Pfad der gewählten Datei ist zu lang (höchstens 259 Zeichen)."),
                         MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Here the display gets the full chosen path, not the shortened form used at start.
    if (auto* display = qobject_cast<QLabel*>(GetDlgItem(IDC_FW_STDATEI)))
        display->setText(QFile::decodeName(box.GetFileName()));
}

void CFormWinDlg::OnAusDatei()
{
    auto* check = qobject_cast<QCheckBox*>(GetDlgItem(IDC_FW_CHAUSDATEI));
    if (!check)
        return;
    // The flag is stored as 0 or 1 whichever way the box goes; unchecking only clears the flag and
    // leaves the field alone.
    g_OptionenData.bSeqFromFile = check->isChecked() ? 1 : 0;
    // An explicit check by the user reports a failed load, unlike the silent load at start.
    if (check->isChecked() && LookUpSeqEdit())
        LoadSequenceFile(true);
}

void CFormWinDlg::OnLoeschen()
{
    if (!LookUpSeqEdit())
        return;
    // Only the field is cleared; the record's A and B keep their values until the next conversion
    // or load.
    m_pedSeq->SetText(QString());
    if (!LookUpAnleitung())
        return;
    m_panleitung->setText(WithLf(FromUtf8(kTextCleared)));
    if (QWidget* button = GetDlgItem(IDC_FW_BTUMWANDELN))
        button->setEnabled(true);
    // Focus returns to the field so the user can paste the next sequence at once.
    m_pedSeq->setFocus(Qt::OtherFocusReason);
}
