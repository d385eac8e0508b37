/*
 * Keeps every letter of the edit in lower case. SetText lowers the text before it replaces the
 * document. keyPressEvent hands the base class a lowered copy of any key whose printable text has
 * capitals. insertFromMimeData lowers pasted or dropped text. Return and Enter never reach the
 * base class: with Ctrl they insert a line break, and without it they raise ReturnPressed.
 */
#include "app/lower_case_edit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

CLowerCaseEdit::CLowerCaseEdit(QWidget* pParent) : QPlainTextEdit(pParent)
{
    // Line breaks arrive by pasting; Return belongs to the form's default button.
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void CLowerCaseEdit::SetText(const QString& text)
{
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(text.toLower());
}

void CLowerCaseEdit::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
        if (pEvent->modifiers() & Qt::ControlModifier)
            textCursor().insertText(QStringLiteral("\n"));
        else
            emit ReturnPressed();
        pEvent->accept();
        return;
    }
    const QString text = pEvent->text();
    // The printable test lets control keys such as Backspace pass unchanged; Shift+A becomes a
    // copy of the event carrying "a".
    if (!text.isEmpty() && text != text.toLower() && text.at(0).isPrint()) {
        QKeyEvent lowered(pEvent->type(), pEvent->key(), pEvent->modifiers(), text.toLower(), pEvent->isAutoRepeat(),
                          static_cast<ushort>(pEvent->count()));
        QPlainTextEdit::keyPressEvent(&lowered);
        // The base class handled only the copy, so its acceptance is passed back to the real
        // event.
        pEvent->setAccepted(lowered.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(pEvent);
}

void CLowerCaseEdit::insertFromMimeData(const QMimeData* pSource)
{
    if (!pSource || !pSource->hasText())
        return;
    textCursor().insertText(pSource->text().toLower());
    ensureCursorVisible();
}
