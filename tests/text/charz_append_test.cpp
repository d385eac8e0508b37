// Appending to a CCharz: every source kind, self-append, NUL, and the error state.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/allocation.h"
#include "platform/message_box.h"
#include "tests/support/message_recorder.h"
#include "tests/text/charz_test_support.h"
#include "text/charz.h"

namespace {

// Each case calls one append overload on the prepared object through its lambda; expected is the
// whole text afterwards, and name becomes the suffix of the generated test name.
struct AppendCase {
    const char* name;
    std::function<void(CCharz&)> append;
    const char* expected; // after appending to "ab" with 4 digits
};

class CharzAppendKinds : public testing::TestWithParam<AppendCase> {};

TEST_P(CharzAppendKinds, AddsTheSourceTextBehindTheOldEnd)
{
    // The object starts as "ab" with 4 digits set; the floating-point cases expect texts such as "
    // 3.500", three decimals and a leading space, so those appends do not take their width from
    // this setting.
    CCharz z("ab");
    z.SetDigits(4);
    GetParam().append(z);
    EXPECT_EQ(Text(z), GetParam().expected);
    // No case may leave the error flag set, not even the null, empty and NUL sources that add
    // nothing.
    EXPECT_FALSE(z.m_bError);
}

// A NUL character, a null pointer and empty text all leave "ab" unchanged instead of storing a
// terminator, '\xE4' must arrive as that same byte, and bool appends as the digit 1 or 0.
const AppendCase kAppendCases[] = {
    {"PlusCharz", [](CCharz& z) { z += CCharz("cd"); }, "abcd"},
    {"PlusCString", [](CCharz& z) { z += CString("cd"); }, "abcd"},
    {"PlusText", [](CCharz& z) { z += "cd"; }, "abcd"},
    {"PlusNullText", [](CCharz& z) { z += static_cast<const char*>(nullptr); }, "ab"},
    {"PlusEmptyText", [](CCharz& z) { z += ""; }, "ab"},
    {"PlusChar", [](CCharz& z) { z += 'c'; }, "abc"},
    {"PlusNul", [](CCharz& z) { z += '\0'; }, "ab"},
    {"PlusUmlaut", [](CCharz& z) { z += '\xE4'; }, "ab\xE4"},
    {"PlusInt", [](CCharz& z) { z += -42; }, "ab-42"},
    {"PlusLong", [](CCharz& z) { z += -1234567890123L; }, "ab-1234567890123"},
    {"PlusUnsignedLong", [](CCharz& z) { z += 4000000000UL; }, "ab4000000000"},
    {"PlusDoubleWithOwnDigits", [](CCharz& z) { z += 3.5; }, "ab 3.500"},
    {"PlusFloatWithOwnDigits", [](CCharz& z) { z += 0.25f; }, "ab 0.2500"},
    {"PlusBool", [](CCharz& z) { z += true; }, "ab1"},
    {"AppendText", [](CCharz& z) { z.Append("cd"); }, "abcd"},
    {"AppendNullText", [](CCharz& z) { z.Append(static_cast<const char*>(nullptr)); }, "ab"},
    {"AppendCharz", [](CCharz& z) { z.Append(CCharz("cd")); }, "abcd"},
    {"AppendEmptyCharz", [](CCharz& z) { z.Append(CCharz()); }, "ab"},
    {"AppendCString", [](CCharz& z) { z.Append(CString("cd")); }, "abcd"},
    {"AppendInt", [](CCharz& z) { z.Append(0); }, "ab0"},
    {"AppendLong", [](CCharz& z) { z.Append(7L); }, "ab7"},
    {"AppendUnsignedLong", [](CCharz& z) { z.Append(7UL); }, "ab7"},
    {"AppendChar", [](CCharz& z) { z.Append('c'); }, "abc"},
    {"AppendNul", [](CCharz& z) { z.Append('\0'); }, "ab"},
    {"AppendDoubleWithOwnDigits", [](CCharz& z) { z.Append(-2.0); }, "ab -2.000"},
    {"AppendFloatWithOwnDigits", [](CCharz& z) { z.Append(1.5f); }, "ab 1.500"},
    {"AppendBool", [](CCharz& z) { z.Append(false); }, "ab0"},
};

// The generator uses each case's name as the test name, so names must be unique and valid as
// identifiers.
INSTANTIATE_TEST_SUITE_P(Kinds, CharzAppendKinds, testing::ValuesIn(kAppendCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharzAppend, AppendCharSaysWhetherACharacterWasAdded)
{
    CCharz z("ab");
    // AppendChar reports 1 for a stored character and 0 for NUL, which it drops; a failed growth
    // gives -1 further down.
    EXPECT_EQ(z.AppendChar('c'), 1);
    EXPECT_EQ(z.AppendChar('\0'), 0);
    EXPECT_EQ(Text(z), "abc");
}

TEST(CharzAppend, PlusEqualsReturnsTheObjectForChaining)
{
    CCharz z("a");
    // Each += returns a reference to the same object, so the chain appends "b", 'c' and 1 in that
    // order and result must alias z.
    CCharz& result = ((z += "b") += 'c') += 1;
    EXPECT_EQ(&result, &z);
    EXPECT_EQ(Text(z), "abc1");
}

TEST(CharzAppend, AppendingAnObjectToItselfDoublesIt)
{
    CCharz plus("ab");
    plus += plus;
    EXPECT_EQ(Text(plus), "abab");

    CCharz append("xyz");
    append.Append(append);
    EXPECT_EQ(Text(append), "xyzxyz");
}

TEST(CharzAppend, SelfAppendSurvivesTheBlockMoving)
{
    // Doubling up to 64 KiB makes realloc move the block at some point; the source must be
    // read from the new place every time.
    CCharz z("0123456789");
    std::string expected = "0123456789";
    // 13 doublings of 10 characters reach 10 × 2^13 = 81920 characters; ASSERT stops at the first
    // wrong round, and the message names that round.
    for (int i = 0; i < 13; ++i) {
        z += z;
        expected += expected;
        ASSERT_EQ(Text(z), expected) << "after doubling " << i + 1 << " times";
    }
}

TEST(CharzAppend, APointerIntoTheOwnTextIsAppendedFromItsOffset)
{
    CCharz z("abcdef");
    for (int i = 0; i < 8; ++i)
        z.Append(z.GetString() + 4); // the current tail from position 4
    // The mirror appends the tail from index 4 of the grown text in each round: "abcdef" →
    // "abcdefef" → "abcdefefefef". The tail grows with the text, so the pointer handed to Append
    // must be taken as a position in the current text.
    std::string expected = "abcdef";
    for (int i = 0; i < 8; ++i)
        expected += expected.substr(4);
    EXPECT_EQ(Text(z), expected);
}

TEST(CharzAppend, AnArgumentThatLostItsTextCountsAsEmpty)
{
    // ForceErrorState leaves broken without its text; appending it must add nothing and must not
    // pass the error on to z.
    CCharz broken;
    ForceErrorState(broken);
    CCharz z("ab");
    z += broken;
    EXPECT_EQ(Text(z), "ab");
    EXPECT_FALSE(z.m_bError);
}

TEST(CharzAppend, FailedGrowthEntersErrorStateWithTheReallocCondition)
{
    MessageRecorder boxes;
    CCharz z("ab");
    {
        // The scope closes before the checks, so only the append inside it meets the failed
        // allocation.
        AllocationFailureScope fail(0);
        z += "cd";
    }
    // A failed growth drops the whole text: null block, length 0, and exactly one warning box
    // whose argument message names kCondReallocAppend.
    EXPECT_TRUE(z.m_bError);
    EXPECT_EQ(z.m_str, nullptr);
    EXPECT_EQ(z.m_len, 0);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_THAT(boxes.last(), IsArgumentMessage(kCondReallocAppend));
    EXPECT_EQ(boxes.messages()[0].type, static_cast<unsigned>(MB_ICONWARNING));
}

TEST(CharzAppend, AppendCharReportsAFailedGrowthAsMinusOne)
{
    MessageRecorder boxes;
    CCharz z("ab");
    // Here the scope lasts to the end of the test, and AppendChar signals the failure as -1 rather
    // than 0 or 1.
    AllocationFailureScope fail(0);
    EXPECT_EQ(z.AppendChar('c'), -1);
    EXPECT_TRUE(z.m_bError);
    EXPECT_THAT(boxes.last(), IsArgumentMessage(kCondReallocAppend));
}

TEST(CharzAppend, WithoutMessageBoxesTheResultsAreTheSame)
{
    // No recorder: any box would fail the test.
    CCharz z("ab");
    z.m_bMsgBox = false;
    {
        AllocationFailureScope fail(0);
        EXPECT_EQ(z.AppendChar('c'), -1);
    }
    EXPECT_TRUE(z.m_bError);
    // The object is still in error state, so this AppendChar and the following += are refused
    // without growing anything; m_str stays null.
    EXPECT_EQ(z.AppendChar('c'), -1);
    z += "cd";
    EXPECT_EQ(z.m_str, nullptr);
    // Empty returns false here, yet it ends the error state, since the next += then starts from an
    // empty text and gives "cd".
    EXPECT_FALSE(z.Empty());
    z += "cd";
    EXPECT_EQ(Text(z), "cd");
}

} // namespace
