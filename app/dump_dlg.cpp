#include "app/dump_dlg.h"

#include <QClipboard>
#include <QGuiApplication>

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QIcon>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include "analysis/options_data.h"
#include "analysis/protocol_holder.h"
#include "app/dialog_units.h"
#include "app/form_win_dlg.h"
#include "app/global.h"
#include "app/qt_text.h"
#include "app/shell_messages.h"
#include "app/datbox_uses.h"
#include "files/datbox.h"

const char* const CDumpDlg::kToolTipCopy = "Kopiert den Inhalt der Protokolldatei in die Zwischenablage";
const char* const CDumpDlg::kToolTipSave = "Protokolldatei speichern";

namespace {

// The template: 546 by 411 dialog units of 8-point Courier New.
constexpr int kDialogWidth = 546;
constexpr int kDialogHeight = 411;
constexpr int kDialogFontPoints = 8;
// How far the window may shrink below its size at opening, in pixels each way.
constexpr int kShrinkLimit = 100;
// Tab stops every 8 characters, where the system's edit control puts them (32 dialog units).
constexpr int kTabStopCharacters = 8;

const char kEditCondition[] = "(m_pedit=(CEdit *)GetDlgItem(IDC_DU_EDDUMP)) != NULL";
const char kFilterTxt[] = "Textdokumente (*.txt)\0*.txt\0";

// Courier New where installed, else the desktop's fixed-pitch font: the protocol's
// columns only line up in a monospaced face.
QFont TemplateFont()
{
    QFont font = QFontDatabase::hasFamily(QStringLiteral("Courier New"))
                     ? QFont(QStringLiteral("Courier New"))
                     : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(kDialogFontPoints);
    return font;
}

} // namespace

CDumpDlg::CDumpDlg(CProtokollHolder& holder, QWidget* pParent)
    : QDialog(pParent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowCloseButtonHint)
    , m_holder(holder)
{
    setObjectName(QStringLiteral("CDumpDlg"));
    setWindowTitle(QStringLiteral("Diagnose :"));
    setFont(TemplateFont());
    CreateControls();
    LayoutFromTemplate();
}

void CDumpDlg::CreateControls()
{
    auto* edit = new QPlainTextEdit(this);
    edit->setObjectName(QStringLiteral("IDC_DU_EDDUMP"));
    edit->setProperty(kControlIdProperty, int(IDC_DU_EDDUMP));
    SetDialogRect(edit, 0, 20, 546, 391);
    // Protocol lines are tables and sequences: wrapping would break their columns.
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setTabChangesFocus(true);
    edit->setTabStopDistance(kTabStopCharacters * QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')));

    auto makeButton = [this](int nId, const char* pszName, const char* pszIcon, const QString& accessibleName, int x) {
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(pszName));
        button->setProperty(kControlIdProperty, nId);
        button->setAccessibleName(accessibleName);
        button->setIcon(QIcon(QLatin1String(pszIcon)));
        button->setIconSize(QSize(16, 16));
        // Return belongs to the field (a line break), never to a button.
        button->setAutoDefault(false);
        SetDialogRect(button, x, 3, 14, 13);
        return button;
    };
    m_pbtCopy = makeButton(IDC_DU_BTCOPY, "IDC_DU_BTCOPY", ":/icons/copy.xpm", QStringLiteral("Kopieren"), 0);
    m_pbtSave = makeButton(IDC_DU_BTSAVE, "IDC_DU_BTSAVE", ":/icons/save.xpm", QStringLiteral("Speichern"), 19);

    QWidget::setTabOrder(edit, m_pbtCopy);
    QWidget::setTabOrder(m_pbtCopy, m_pbtSave);

    connect(m_pbtCopy, &QPushButton::clicked, this, &CDumpDlg::OnCopy);
    connect(m_pbtSave, &QPushButton::clicked, this, &CDumpDlg::OnSave);
}

void CDumpDlg::LayoutFromTemplate()
{
    m_bSizing = false;
    setMinimumSize(0, 0);
    resize(LayoutDialogChildren(this, kDialogWidth, kDialogHeight));
}

int CDumpDlg::DoModal()
{
    // Each showing starts at the template's size, as a freshly created window would.
    LayoutFromTemplate();
    OnInitDialog();
    FitToScreen();
    return exec();
}

bool CDumpDlg::OnInitDialog()
{
    if ((m_pedit = qobject_cast<QPlainTextEdit*>(GetDlgItem(IDC_DU_EDDUMP))) == nullptr) {
        ShowArgumentMessage(kEditCondition);
        return false;
    }
    m_pedit->setPlainText(WithLf(QStringFromCharz(m_holder.GetProtokoll())));

    const QSize client = size();
    const QRect edit = m_pedit->geometry();
    m_sizeEditMargin = QSize(client.width() - (edit.x() + edit.width()), client.height() - (edit.y() + edit.height()));
    setMinimumSize((client - QSize(kShrinkLimit, kShrinkLimit)).expandedTo(QSize(0, 0)));
    m_bMinimized = isMinimized();
    m_bSizing = true;

    QTextCursor cursor = m_pedit->textCursor();
    cursor.movePosition(QTextCursor::Start);
    m_pedit->setTextCursor(cursor);
    m_pedit->horizontalScrollBar()->setValue(0);
    m_pedit->setFocus(Qt::OtherFocusReason);

    const bool bToolTips = g_OptionenData.bToolTips != 0;
    m_pbtCopy->setToolTip(bToolTips ? QString::fromUtf8(kToolTipCopy) : QString());
    m_pbtSave->setToolTip(bToolTips ? QString::fromUtf8(kToolTipSave) : QString());
    return true;
}

QWidget* CDumpDlg::GetDlgItem(int nId) const
{
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->property(kControlIdProperty).toInt() == nId)
            return w;
    return nullptr;
}

QString CDumpDlg::FieldText() const
{
    // The raw text keeps non-breaking spaces, which toPlainText() would turn into blanks;
    // only the block and line separators become line breaks.
    QString text = m_pedit->document()->toRawText();
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
    return text;
}

void CDumpDlg::OnCopy()
{
    if (!m_pedit)
        return;
    m_pedit->setFocus(Qt::OtherFocusReason);
    m_pedit->selectAll();
    // The field's own copy would turn the protocol's non-breaking spaces into blanks.
    QGuiApplication::clipboard()->setText(FieldText());
}

void CDumpDlg::OnSave()
{
    if (!m_pedit)
        return;
    // What the user sees, edits included; the holder's protocol stays as the analysis wrote it.
    const CCharz text = CharzFromQString(WithCrLf(FieldText()));

    CDatBox box(this, false);
    PrepareDatBox(box, {"Protokolldatei speichern unter...", kFilterTxt, 1, "Protokoll-Unbenannt", ".txt"});
    if (!box.DoModal() || !box.GetFileName())
        return;
    // Overwrites after the box's own question; a failure leaves the old file and says nothing.
    static_cast<void>(text.SaveFile(box.GetFileName(), true, false));
}

void CDumpDlg::FitEdit()
{
    if (!m_bSizing || m_bMinimized || !m_pedit)
        return;
    const QRect edit = m_pedit->geometry();
    const QSize fitted = (size() - QSize(edit.x(), edit.y()) - m_sizeEditMargin).expandedTo(QSize(0, 0));
    m_pedit->setGeometry(QRect(edit.topLeft(), fitted));
}

QSize CDumpDlg::ScreenRoom() const
{
    // The window manager's title bar is not known before the window is shown.
    constexpr int kTitleBarAllowance = 40;
    const QScreen* pScreen = screen();
    if (!pScreen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return (pScreen->availableGeometry().size() - QSize(0, kTitleBarAllowance)).expandedTo(QSize(1, 1));
}

void CDumpDlg::FitToScreen()
{
    const QSize room = ScreenRoom();
    if (width() <= room.width() && height() <= room.height())
        return;
    setMinimumSize(minimumSize().boundedTo(room));
    resize(size().boundedTo(room));
}

void CDumpDlg::resizeEvent(QResizeEvent* pEvent)
{
    QDialog::resizeEvent(pEvent);
    // Sizes given while hidden count too, so a size set before showing is not lost.
    FitEdit();
}

void CDumpDlg::changeEvent(QEvent* pEvent)
{
    QDialog::changeEvent(pEvent);
    if (pEvent->type() != QEvent::WindowStateChange)
        return;
    // A minimised window may report any size (none at all on some desktops); the field
    // waits, and on restoring fits the size the window comes back with.
    m_bMinimized = isMinimized();
    FitEdit();
}
