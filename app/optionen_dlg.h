#pragma once
// COptionenDlg: the dialog "Einstellungen", where the user changes the settings that are
// theirs to change: tool tips, maximised start, the look of the six sequence classes of
// the report, the sequence font size and line length, and the two BLAST addresses.
//
// Everything but the colours is taken over on OK only. A colour is written into the
// settings as soon as it is chosen, so it stays even when the dialog is cancelled.
// The controls keep the places of dialog template 135 in dialog units and carry their
// numbers as the property "controlId". The template's edit 1029 and its spin 1031 are
// one QSpinBox here, numbered 1031.

#include <QDialog>

#include "analysis/options_data.h"

class CColourButton;
class QComboBox;
class QLineEdit;
class QSpinBox;

enum OptionenControlId : int {
    IDC_OP_CHTOOLTIPS = 1011,
    IDC_OP_CHMAXIMIZE = 1012,
    IDC_FW_COATTRCINC = 1013,
    IDC_FW_COATTRCINT = 1014,
    IDC_FW_COATTRCGINCG = 1015,
    IDC_FW_COATTRCGINCT = 1016,
    IDC_OP_BTTEXTCINC = 1017,
    IDC_OP_BTTEXTCINT = 1018,
    IDC_OP_BTTEXTCGINCG = 1019,
    IDC_OP_BTTEXTCGINCT = 1020,
    IDC_OP_EDBLASTSTART = 1021,
    IDC_OP_EDBLASTOUTPUT = 1022,
    IDC_OP_BTBACKCINC = 1025,
    IDC_OP_BTBACKCINT = 1026,
    IDC_OP_BTBACKCGINCG = 1027,
    IDC_OP_BTBACKCGINCT = 1028,
    IDC_OP_COTSIZE = 1030,
    IDC_OP_SPUMBRUCH = 1031,
    IDC_FW_COATTRCMISM = 1032,
    IDC_OP_BTTEXTCMISM = 1033,
    IDC_OP_BTBACKCMISM = 1034,
    IDC_FW_COATTRCGMISM = 1035,
    IDC_OP_BTTEXTCGMISM = 1036,
    IDC_OP_BTBACKCGMISM = 1037,
};

class COptionenDlg : public QDialog {
    Q_OBJECT
public:
    explicit COptionenDlg(QWidget* pParent = nullptr);

    // Shows the dialog modally; QDialog::Accepted after OK.
    int DoModal();

    // Fills the controls from g_OptionenData; runs by itself the first time the dialog is
    // shown. False when a control is missing: the dialog then shows without its values.
    bool OnInitDialog();
    // Takes the controls over into g_OptionenData and closes; an address too long for its
    // field is refused with a message and the dialog stays open.
    void OnOK();

    // The control of that number; null when the dialog has none.
    QWidget* GetDlgItem(int nId) const;

    void setVisible(bool bVisible) override;

protected:
    void changeEvent(QEvent* pEvent) override;

private:
    void CreateControls();
    void LayoutControls();
    bool FetchControls();
    void SetToolTips();
    void ChooseColour(CColourButton* pButton);
    // The address of edit nId put into field; false after telling the user it is too long.
    bool TakeAddress(int nId, const char* pszName, char (&field)[kPathFieldSize]);

    bool m_bInitStarted = false;
    bool m_bInitDone = false;
    QComboBox* m_pcoCinC = nullptr;
    QComboBox* m_pcoCinT = nullptr;
    QComboBox* m_pcoCGinCG = nullptr;
    QComboBox* m_pcoCGinCT = nullptr;
    QComboBox* m_pcoCMism = nullptr;
    QComboBox* m_pcoCGMism = nullptr;
    QComboBox* m_pcoTSize = nullptr;
    QSpinBox* m_pspUmbruch = nullptr;
};
