#pragma once
// CFormWinDlg: the input form, the upper pane of the main window. It leads the user
// through the workflow with its instruction text, takes the reference (typed, pasted or
// loaded from a file), converts it and copies it for BLAST, and holds the descriptive
// fields that the main frame reads when the analysis starts.
//
// The controls keep the places of the form's dialog template, in dialog units that
// scale with the font; each carries its control number as the property "controlId".

#include <QScrollArea>

class CLowerCaseEdit;
class QLabel;

// The property that carries a control's number.
inline constexpr const char* kControlIdProperty = "controlId";

class CFormWinDlg : public QScrollArea {
    Q_OBJECT
public:
    explicit CFormWinDlg(QWidget* pParent = nullptr);

    // The control of that number; null when the form has none.
    QWidget* GetDlgItem(int nId) const;
    // The number of a control (0 for a window without one).
    static int GetDlgCtrlID(const QWidget* pWidget);

    // Instruction text, path display, check box from the settings, the reference loaded
    // when the settings ask for it, the conversion enabled. Runs for every new or opened
    // document.
    void OnInitialUpdate();

    void OnUmwandeln();           // 1003: convert the reference and copy it
    void OnDatei();               // 1010: choose the reference file
    void OnAusDatei();            // 1008: load the reference from the file or not
    void OnLoeschen();            // 1024: clear the sequence field

    // The instruction texts of the workflow.
    static const char* const kTextStart;
    static const char* const kTextConverted;
    static const char* const kTextCleared;
    static const char* const kTextAnalysed;

protected:
    void changeEvent(QEvent* pEvent) override;

private:
    void CreateControls();
    // Places every control from its dialog-unit rectangle with the font's base units.
    void LayoutControls();
    CLowerCaseEdit* LookUpSeqEdit();
    QLabel* LookUpAnleitung();
    // Loads szSeqFile into the record's A and into the sequence field (not when empty);
    // bTellFailure: a file that gives nothing is told in a box.
    void LoadSequenceFile(bool bTellFailure);

    QWidget* m_pDialog;
    QLabel* m_panleitung = nullptr;
    CLowerCaseEdit* m_pedSeq = nullptr;
};
