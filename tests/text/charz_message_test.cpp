// Showing the text in message boxes and asking questions with it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/message_recorder.h"
#include "tests/text/charz_test_support.h"
#include "text/charz.h"

namespace {

// The captureless lambdas convert to the plain function pointer in Row. Each Show call passes the
// text unchanged, high bytes and CR LF included, and returns the recorder's answer as it is.
// ShowMessage uses the style it is given, and each of the others uses one fixed icon.
TEST(CharzMessage, ShowsTheTextWithTheStyleAndReturnsTheAnswer)
{
    struct Row {
        const char* name;
        int (*show)(const CCharz&);
        unsigned type;
    };
    const Row rows[] = {
        {"ShowMessage", [](const CCharz& z) { return z.ShowMessage(MB_RETRYCANCEL | MB_ICONERROR); },
         MB_RETRYCANCEL | MB_ICONERROR},
        {"ShowWarning", [](const CCharz& z) { return z.ShowWarning(); }, MB_ICONWARNING},
        {"ShowInfo", [](const CCharz& z) { return z.ShowInfo(); }, MB_ICONINFORMATION},
        {"ShowError", [](const CCharz& z) { return z.ShowError(); }, MB_ICONERROR},
    };
    for (const Row& row : rows) {
        MessageRecorder recorder(IDRETRY);
        CCharz z("Gr\xFC\xDF" "e\r\nZeile 2");
        z.m_bMsgBox = false; // silences errors only, not the text itself
        EXPECT_EQ(row.show(z), IDRETRY) << row.name;
        ASSERT_EQ(recorder.count(), 1u) << row.name;
        EXPECT_EQ(recorder.last(), "Gr\xFC\xDF" "e\r\nZeile 2") << row.name;
        EXPECT_EQ(recorder.messages()[0].type, row.type) << row.name;
    }
}

// AskYesNo maps IDYES to 1, IDNO to 2 and every other answer, IDCANCEL included, to -1.
// AskYesNoCancel also maps IDCANCEL, to 3. IDOK gives -1 for both. The style is the question icon
// combined with the matching button set, and both calls work on a const object.
TEST(CharzMessage, QuestionsTranslateTheAnswer)
{
    struct Row {
        bool bCancel; // AskYesNoCancel, else AskYesNo
        int answer;
        int result;
    };
    const Row rows[] = {
        {false, IDYES, 1}, {false, IDNO, 2}, {false, IDCANCEL, -1}, {false, IDOK, -1},
        {true, IDYES, 1},  {true, IDNO, 2},  {true, IDCANCEL, 3},   {true, IDOK, -1},
    };
    for (const Row& row : rows) {
        MessageRecorder recorder(row.answer);
        const CCharz z("Speichern?");
        EXPECT_EQ(row.bCancel ? z.AskYesNoCancel() : z.AskYesNo(), row.result)
            << row.bCancel << " " << row.answer;
        ASSERT_EQ(recorder.count(), 1u);
        EXPECT_EQ(recorder.last(), "Speichern?");
        EXPECT_EQ(recorder.messages()[0].type,
                  MB_ICONQUESTION | (row.bCancel ? MB_YESNOCANCEL : MB_YESNO));
    }
}

} // namespace
