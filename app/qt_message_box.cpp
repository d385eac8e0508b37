/*
 * Turns a core message-box request into a modal QMessageBox. ButtonsOf picks the buttons and their
 * ID answers from the MB_ button bits, and IconOf picks the icon from the MB_ icon bits.
 * QtMessageBox builds the box, sets its default and escape buttons, runs it, and maps the clicked
 * button back to its ID answer. The text arrives as Windows-1252 bytes and is shown as plain text
 * with LF line ends.
 */
#include "app/qt_message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

#include "app/qt_text.h"
#include "platform/message_box.h"

namespace {

struct ButtonText {
    int nAnswer;
    const char* pszText;
    QMessageBox::ButtonRole role;
};

// Each button pairs its ID answer with a German caption and a Qt role. An unknown button style
// falls back to a lone OK. Abort and Cancel share the caption "Abbrechen" but answer IDABORT and
// IDCANCEL.
std::vector<ButtonText> ButtonsOf(unsigned type)
{
    const ButtonText ok{IDOK, "OK", QMessageBox::AcceptRole};
    const ButtonText cancel{IDCANCEL, "Abbrechen", QMessageBox::RejectRole};
    const ButtonText abort{IDABORT, "Abbrechen", QMessageBox::RejectRole};
    const ButtonText retry{IDRETRY, "Wiederholen", QMessageBox::AcceptRole};
    const ButtonText ignore{IDIGNORE, "Ignorieren", QMessageBox::AcceptRole};
    const ButtonText yes{IDYES, "Ja", QMessageBox::YesRole};
    const ButtonText no{IDNO, "Nein", QMessageBox::NoRole};
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {ok, cancel};
    case MB_ABORTRETRYIGNORE: return {abort, retry, ignore};
    case MB_YESNOCANCEL: return {yes, no, cancel};
    case MB_YESNO: return {yes, no};
    case MB_RETRYCANCEL: return {retry, cancel};
    default: return {ok};
    }
}

QMessageBox::Icon IconOf(unsigned type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

int QtMessageBox(const char* text, unsigned type)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QStringLiteral("Corvina"));
    box.setIcon(IconOf(type));
    box.setTextFormat(Qt::PlainText);
    box.setText(WithLf(QStringFromCp1252(text ? text : "")));
    const std::vector<ButtonText> buttons = ButtonsOf(type);
    std::vector<std::pair<QAbstractButton*, int>> answers;
    for (const ButtonText& button : buttons)
        answers.emplace_back(box.addButton(QString::fromUtf8(button.pszText), button.role), button.nAnswer);
    // MB_DEFBUTTON3 is tested before MB_DEFBUTTON2. An index past the box's buttons, such as the
    // third button on a Yes/No box, sets no default and leaves Qt's own choice.
    const std::size_t nDefault = (type & MB_DEFBUTTON3) ? 2 : (type & MB_DEFBUTTON2) ? 1 : 0;
    if (nDefault < answers.size())
        box.setDefaultButton(static_cast<QPushButton*>(answers[nDefault].first));
    // Escape answers with the box's Cancel, or with its only button.
    for (const auto& [button, nAnswer] : answers)
        if (nAnswer == IDCANCEL || answers.size() == 1)
            box.setEscapeButton(button);
    box.exec();
    for (const auto& [button, nAnswer] : answers)
        if (box.clickedButton() == button)
            return nAnswer;
    // Reached when no added button was clicked. A one-button box still answers with its button;
    // any other answers IDCANCEL.
    return answers.size() == 1 ? answers.front().second : IDCANCEL;
}
