#pragma once
// A multi-line edit that holds every letter in lower case, however it arrives: typed,
// pasted, dropped or set. The analysis compares lower-case letters only.

#include <QPlainTextEdit>

class CLowerCaseEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CLowerCaseEdit(QWidget* pParent = nullptr);

    // Replaces the whole text, lowered, as one step that undo can take back.
    void SetText(const QString& text);
    // The whole text; line breaks as the control holds them (LF).
    QString GetText() const { return toPlainText(); }

signals:
    // Return without Ctrl: the edit takes no line break from it, the form's default button does.
    void ReturnPressed();

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void insertFromMimeData(const QMimeData* pSource) override;
};
