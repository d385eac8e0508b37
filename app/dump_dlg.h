#pragma once
// CDumpDlg: the protocol viewer. It shows the protocol text of the last analysis in a
// resizable window, in an edit field in which the user may change it, and copies or saves
// what the field holds. The text itself stays in its holder: the window may come and go,
// the protocol of the run does not change with what the user types here.
//
// The controls keep the places of the dialog template (142), in dialog units of the
// template's font; each carries its control number as the property "controlId".

#include <QDialog>
#include <QPointer>
#include <QSize>

class CProtokollHolder;
class QPlainTextEdit;
class QPushButton;

// Control numbers of the protocol viewer.
enum DumpControlId : int {
    IDC_DU_EDDUMP = 1023,
    IDC_DU_BTCOPY = 1038,
    IDC_DU_BTSAVE = 1039,
};

class CDumpDlg : public QDialog {
    Q_OBJECT
public:
    // A viewer of holder's text (normally g_dlgProtokoll); the holder must outlive it.
    explicit CDumpDlg(CProtokollHolder& holder, QWidget* pParent = nullptr);

    // Opens the viewer modally with the holder's current text; returns QDialog's result.
    int DoModal();

    // The room the window may take on its screen: the free area less a title bar. A screen
    // lower or narrower than the template gets a window of this size (the field fitted in).
    QSize ScreenRoom() const;

    // Puts the text into the field, fixes the minimum size, sets the focus and the tool
    // tips. False (after the argument message) when the field is missing; the window then
    // shows without the rest.
    bool OnInitDialog();

    void OnCopy();   // 1038: the whole text of the field to the clipboard
    void OnSave();   // 1039: the text of the field into a file of the user's choice

    // The control of that number; null when the window has none.
    QWidget* GetDlgItem(int nId) const;

    static const char* const kToolTipCopy;
    static const char* const kToolTipSave;

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;

private:
    void CreateControls();
    // Back to the template's size and places (each showing starts from them).
    void LayoutFromTemplate();
    // Fits the field to the window: top-left corner fixed, right and bottom edges at the
    // distances they had at opening.
    void FitEdit();
    // Shrinks a window larger than ScreenRoom() to it, the minimum size with it.
    void FitToScreen();
    // What the field holds, line ends LF, every character as typed.
    QString FieldText() const;

    CProtokollHolder& m_holder;
    QPointer<QPlainTextEdit> m_pedit;
    QPushButton* m_pbtCopy = nullptr;
    QPushButton* m_pbtSave = nullptr;

    // Resize state: on from opening; while minimised the field is left alone.
    bool m_bSizing = false;
    bool m_bMinimized = false;
    // The field's distance from the window's right and bottom edges at opening.
    QSize m_sizeEditMargin;
};
