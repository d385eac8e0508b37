// The core's message boxes as the desktop shows them: German buttons by style, the answer
// of the button pressed, the text as plain text.

#include <QAbstractButton>
#include <QMessageBox>

#include "app/qt_message_box.h"
#include "platform/message_box.h"
#include "tests/support/dialog_answer.h"

#include <gtest/gtest.h>

namespace {

// Sorting makes the check independent of the order Qt lays the buttons out in; for example, Ja,
// Nein and Abbrechen join to "Abbrechen|Ja|Nein".
QStringList ButtonTexts(QMessageBox* box)
{
    QStringList texts;
    for (QAbstractButton* button : box->buttons())
        texts << button->text();
    texts.sort();
    return texts;
}

// Returns the first button whose text equals text read as UTF-8, or nullptr when none does, which
// the caller turns into a failed assertion.
QAbstractButton* ButtonNamed(QMessageBox* box, const char* text)
{
    for (QAbstractButton* button : box->buttons())
        if (button->text() == QString::fromUtf8(text))
            return button;
    return nullptr;
}

} // namespace

TEST(QtMessageBoxTest, ButtonsAreGermanAndTheAnswerIsThePressedOne)
{
    struct Row {
        unsigned nType;
        const char* pszButtons;  // sorted, '|' between
        const char* pszPress;
        int nAnswer;
    };
    const Row rows[] = {
        {MB_OK, "OK", "OK", IDOK},
        {MB_OKCANCEL, "Abbrechen|OK", "Abbrechen", IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, "Ja|Nein", "Nein", IDNO},
        {MB_YESNOCANCEL, "Abbrechen|Ja|Nein", "Ja", IDYES},
        {MB_RETRYCANCEL, "Abbrechen|Wiederholen", "Wiederholen", IDRETRY},
        {MB_ABORTRETRYIGNORE, "Abbrechen|Ignorieren|Wiederholen", "Ignorieren", IDIGNORE},
    };
    for (const Row& row : rows) {
        // The handler runs on the box while QtMessageBox shows it, and the click inside it ends
        // the dialog with the answer checked below.
        DialogAnswer<QMessageBox> answer([&](QMessageBox* box) {
            EXPECT_EQ(ButtonTexts(box).join(QLatin1Char('|')).toStdString(), row.pszButtons);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Corvina"));
            // Windows-1252 in, Unicode shown; markup-like text stays text.
            EXPECT_EQ(box->text(), QStringLiteral("Gr\u00F6\u00DFe <b>\nzwei"));
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            QAbstractButton* press = ButtonNamed(box, row.pszPress);
            // ASSERT here only leaves the lambda, so when the button is missing nothing is clicked
            // and the failure is reported.
            ASSERT_NE(press, nullptr);
            press->click();
        });
        // \xF6 and \xDF are single Windows-1252 bytes and CR LF is one line break; the box must
        // show ö, ß and a lone newline. The "e" stays a separate literal because \xDFe would be
        // read as one longer hex escape.
        EXPECT_EQ(QtMessageBox("Gr\xF6\xDF" "e <b>\r\nzwei", row.nType), row.nAnswer) << row.pszButtons;
        // Confirms that the handler ran, so the expectations inside it were really evaluated.
        EXPECT_TRUE(answer.Shown());
    }
}
