// Removing from a CCharz: found characters and texts, trimming, keeping up to a delimiter.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/allocation.h"
#include "tests/support/message_recorder.h"
#include "tests/text/charz_test_support.h"
#include "text/charz.h"

namespace {

struct RemoveCase {
    const char* name;
    const char* text;
    std::function<int(CCharz&)> remove;
    const char* expected;
    int result;
};

class CharzRemoveCases : public testing::TestWithParam<RemoveCase> {};

TEST_P(CharzRemoveCases, GivesTheExpectedTextAndResult)
{
    const RemoveCase& row = GetParam();
    CCharz z(row.text);
    EXPECT_EQ(row.remove(z), row.result) << "on '" << row.text << "'";
    EXPECT_EQ(Text(z), row.expected) << "on '" << row.text << "'";
    // No row sets m_bError, not even the rows that return -1.
    EXPECT_FALSE(z.m_bError);
}

const RemoveCase kRemoveCases[] = {
    // removal
    {"Char", "a-b--c-", [](CCharz& z) { return z.Remove('-'); }, "abc", 4},
    {"CharNone", "abc", [](CCharz& z) { return z.Remove('-'); }, "abc", 0},
    {"CharEverything", "aaa", [](CCharz& z) { return z.Remove('a'); }, "", 3},
    {"CharNoCase", "aAbA", [](CCharz& z) { z.m_bNoCase = true; return z.Remove('a'); }, "b", 3},
    {"Text", "aabb", [](CCharz& z) { return z.Remove("ab"); }, "ab", 1},
    {"TextRepeated", "x, y, z", [](CCharz& z) { return z.Remove(", "); }, "xyz", 2},
    {"TextEmpty", "abc", [](CCharz& z) { return z.Remove(""); }, "abc", 0},
    {"TextNull", "abc", [](CCharz& z) { return z.Remove(static_cast<const char*>(nullptr)); }, "abc", -1},
    {"TextNoCase", "xABxab", [](CCharz& z) { z.m_bNoCase = true; return z.Remove("ab"); }, "xx", 2},
    {"CString", "aabb", [](CCharz& z) { return z.Remove(CString("ab")); }, "ab", 1},
    {"CStringEmpty", "abc", [](CCharz& z) { return z.Remove(CString()); }, "abc", 0},
    {"Charz", "abcabc", [](CCharz& z) { return z.Remove(CCharz("bc")); }, "aa", 2},
    {"CharzEmpty", "abc", [](CCharz& z) { return z.Remove(CCharz()); }, "abc", 0},
    {"ItselfAsCharz", "abab", [](CCharz& z) { return z.Remove(z); }, "", 1},
    {"ItsOwnTail", "ab-ab", [](CCharz& z) { return z.Remove(z.m_str + 3); }, "-", 2},
    // trimming
    {"TrimLeft", "  a b ", [](CCharz& z) { return z.TrimLeft(); }, "a b ", 2},
    {"TrimLeftOnlyBlanks", "   ", [](CCharz& z) { return z.TrimLeft(); }, "", 3},
    {"TrimLeftNothing", "a ", [](CCharz& z) { return z.TrimLeft(); }, "a ", 0},
    {"TrimLeftEmpty", "", [](CCharz& z) { return z.TrimLeft(); }, "", 0},
    {"TrimLeftLeavesTabs", "\t a", [](CCharz& z) { return z.TrimLeft(); }, "\t a", 0},
    {"TrimLeftTabs", "\t\t a", [](CCharz& z) { return z.TrimLeftTabs(); }, " a", 2},
    {"TrimLeftTabsOnlyTabs", "\t\t", [](CCharz& z) { return z.TrimLeftTabs(); }, "", 2},
    {"TrimRight", "ab  ", [](CCharz& z) { return z.TrimRight(); }, "ab", 2},
    {"TrimRightNothing", "ab", [](CCharz& z) { return z.TrimRight(); }, "ab", 2},
    {"TrimRightOnlyBlanks", "   ", [](CCharz& z) { return z.TrimRight(); }, "   ", -1},
    {"TrimRightEmpty", "", [](CCharz& z) { return z.TrimRight(); }, "", -1},
    {"TrimRightLeavesTabs", "a \t", [](CCharz& z) { return z.TrimRight(); }, "a \t", 3},
    {"TrimRightTabs", " a\t\t", [](CCharz& z) { return z.TrimRightTabs(); }, " a", 2},
    {"TrimRightTabsOnlyTabs", "\t", [](CCharz& z) { return z.TrimRightTabs(); }, "\t", -1},
    // keeping up to a delimiter
    {"UpToCommaAtStart", "ab,cd,ef", [](CCharz& z) { return z.KeepUpTo(2, ','); }, "", 0},
    {"UpToComma", "ab,cd,ef", [](CCharz& z) { return z.KeepUpTo(3, ','); }, "cd", 2},
    {"UpToMissingChar", "ab,cd,ef", [](CCharz& z) { return z.KeepUpTo(6, ','); }, "ef", 2},
    {"UpToNegativeStart", "ab,cd", [](CCharz& z) { return z.KeepUpTo(-4, ','); }, "ab", 2},
    {"UpToStartPastEnd", "ab,cd", [](CCharz& z) { return z.KeepUpTo(99, ','); }, "", 0},
    {"UpToText", "a::b::c", [](CCharz& z) { return z.KeepUpTo(1, "::"); }, "", 0},
    {"UpToTextLater", "a::b::c", [](CCharz& z) { return z.KeepUpTo(3, "::"); }, "b", 1},
    {"UpToEmptyText", "a::b", [](CCharz& z) { return z.KeepUpTo(1, ""); }, "::b", 3},
    {"UpToCharz", "key=value", [](CCharz& z) { return z.KeepUpTo(0, CCharz("=")); }, "key", 3},
    {"UpToNoCase", "keyXvalue", [](CCharz& z) { z.m_bNoCase = true; return z.KeepUpTo(0, 'x'); }, "key", 3},
};

// In the KeepUpTo rows, the text from start to just before the next delimiter is kept and its
// length returned: "ab,cd,ef" from 3 keeps "cd". With no delimiter found it keeps to the end. A
// negative start counts from 0. A start past the end keeps nothing. An empty text delimiter keeps
// everything from start.
INSTANTIATE_TEST_SUITE_P(All, CharzRemoveCases, testing::ValuesIn(kRemoveCases),
                         [](const testing::TestParamInfo<RemoveCase>& info) { return info.param.name; });

TEST(CharzRemove, KeepUpToChecksItsTextArgument)
{
    MessageRecorder recorder;
    CCharz z("a,b");
    // A null text and an empty CCharz are each refused with one message, while the plain "" in the
    // table is accepted.
    EXPECT_EQ(z.KeepUpTo(0, static_cast<const char*>(nullptr)), -1);
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_THAT(recorder.last(), IsArgumentMessage("tofind != NULL"));
    EXPECT_EQ(z.KeepUpTo(0, CCharz()), -1);
    ASSERT_EQ(recorder.count(), 2u);
    EXPECT_THAT(recorder.last(), IsArgumentMessage("ztofind[0] != '\\0'"));
    EXPECT_EQ(Text(z), "a,b");
}

TEST(CharzRemove, FailedShrinkingEntersErrorState)
{
    const std::function<int(CCharz&)> operations[] = {
        [](CCharz& z) { return z.Remove('-'); },
        [](CCharz& z) { return z.Remove("-"); },
        [](CCharz& z) { return z.TrimLeft(); },
        [](CCharz& z) { return z.TrimRight(); },
        [](CCharz& z) { return z.KeepUpTo(1, '-'); },
    };
    for (const auto& operation : operations) {
        MessageRecorder recorder;
        CCharz z(" a-b ");
        {
            // Even the operations that shorten the text return -1 here, set m_bError and show one
            // message about the realloc of m_str.
            AllocationFailureScope fail;
            EXPECT_EQ(operation(z), -1);
        }
        EXPECT_TRUE(z.m_bError);
        ASSERT_EQ(recorder.count(), 1u);
        EXPECT_THAT(recorder.last(), testing::StartsWith("Argument : ( m_str = (char*) realloc"));
    }
}

} // namespace
