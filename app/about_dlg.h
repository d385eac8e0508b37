#pragma once
// CAboutDlg: "Info über Corvina", a picture of the program over the whole dialog and an OK
// button.

#include <QDialog>

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* pParent = nullptr);
};
