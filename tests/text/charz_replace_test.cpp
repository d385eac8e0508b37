// Replacing in a CCharz: ranges, first occurrences, characters, every occurrence.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/allocation.h"
#include "tests/support/message_recorder.h"
#include "tests/text/charz_test_support.h"
#include "text/charz.h"

namespace {

struct ReplaceCase {
    const char* name;
    const char* text;
    std::function<int(CCharz&)> replace;
    const char* expected;
    int result;
};

class CharzReplaceCases : public testing::TestWithParam<ReplaceCase> {};

TEST_P(CharzReplaceCases, GivesTheExpectedTextAndResult)
{
    const ReplaceCase& row = GetParam();
    CCharz z(row.text);
    EXPECT_EQ(row.replace(z), row.result) << "on '" << row.text << "'";
    EXPECT_EQ(Text(z), row.expected) << "on '" << row.text << "'";
    // The rows that return -1 leave m_bError false too.
    EXPECT_FALSE(z.m_bError);
}

// These are globals, so the capture-less lambdas of the tables can use them.
const CCharz kXX("XX");
const CCharz kB("b");

// ReplaceRange replaces the characters from start to end and returns the length put in. An end of
// -1 reaches the end of the text, and out-of-range ends are clamped. Equal ends insert. A reversed
// range selects nothing, so "Z" goes in at 3, unless m_bSortRange swaps the ends. Replace changes
// the first occurrence at or after start and returns the replacement's length, or -1 when none is
// found. An empty find text is never found. ReplaceChar also counts characters that were already
// equal to the new one.
const ReplaceCase kReplaceCases[] = {
    // ranges
    {"RangeInside", "abcd", [](CCharz& z) { return z.ReplaceRange(1, 3, "Z"); }, "aZd", 1},
    {"RangeByCharz", "abcd", [](CCharz& z) { return z.ReplaceRange(1, 3, kXX); }, "aXXd", 2},
    {"RangeByEmptyText", "abcd", [](CCharz& z) { return z.ReplaceRange(1, 3, ""); }, "ad", 0},
    {"RangeToEnd", "abcd", [](CCharz& z) { return z.ReplaceRange(2, -1, "Z"); }, "abZ", 1},
    {"RangeClamped", "abcd", [](CCharz& z) { return z.ReplaceRange(-5, 99, "Z"); }, "Z", 1},
    {"RangeEmptyInserts", "abcd", [](CCharz& z) { return z.ReplaceRange(2, 2, "Z"); }, "abZcd", 1},
    {"RangeReversedSelectsNothing", "abcd", [](CCharz& z) { return z.ReplaceRange(3, 1, "Z"); }, "abcZd", 1},
    {"RangeReversedSorted", "abcd",
     [](CCharz& z) { z.m_bSortRange = true; return z.ReplaceRange(3, 1, "Z"); }, "aZd", 1},
    // first occurrence
    {"FirstOccurrence", "abcb", [](CCharz& z) { return z.Replace(0, "b", "XX"); }, "aXXcb", 2},
    {"OccurrenceDeleted", "abcb", [](CCharz& z) { return z.Replace(2, "b", ""); }, "abc", 0},
    {"NotFound", "abcb", [](CCharz& z) { return z.Replace(0, "x", "XX"); }, "abcb", -1},
    {"NotFoundBehindStart", "abcb", [](CCharz& z) { return z.Replace(4, "b", "XX"); }, "abcb", -1},
    {"EmptyFindNeverFound", "abcb", [](CCharz& z) { return z.Replace(0, "", "XX"); }, "abcb", -1},
    {"TextByCharz", "abcb", [](CCharz& z) { return z.Replace(2, "b", kXX); }, "abcXX", 2},
    {"CharzByText", "abcb", [](CCharz& z) { return z.Replace(0, kB, "-"); }, "a-cb", 1},
    {"CharzByCharz", "abcb", [](CCharz& z) { return z.Replace(-3, kB, kXX); }, "aXXcb", 2},
    {"NoCaseFind", "aBcb", [](CCharz& z) { z.m_bNoCase = true; return z.Replace(0, "b", "X"); }, "aXcb", 1},
    // characters
    {"Characters", "aXa", [](CCharz& z) { return z.ReplaceChar('a', 'b'); }, "bXb", 2},
    {"CharactersNone", "xyz", [](CCharz& z) { return z.ReplaceChar('a', 'b'); }, "xyz", 0},
    {"CharactersByTheirOwnUpperCase", "aAa",
     [](CCharz& z) { z.m_bNoCase = true; return z.ReplaceChar('a', 'A'); }, "AAA", 3},
    // every occurrence
    {"AllJoinsFollowingText", "abb", [](CCharz& z) { return z.ReplaceAll("ab", "a"); }, "a", 2},
    {"AllSimple", "a-b-c", [](CCharz& z) { return z.ReplaceAll("-", ", "); }, "a, b, c", 2},
    {"AllDeleted", "a-b-c", [](CCharz& z) { return z.ReplaceAll("-", ""); }, "abc", 2},
    {"AllReplacementHoldsFind", "aba", [](CCharz& z) { return z.ReplaceAll("a", "aa"); }, "aabaa", 2},
    {"AllReplacementHoldsFindInside", "xax", [](CCharz& z) { return z.ReplaceAll("a", "[a]"); }, "x[a]x", 1},
    {"AllReplacementEqualsFind", "abab", [](CCharz& z) { return z.ReplaceAll("ab", "ab"); }, "abab", 2},
    {"AllReplacementHoldsFindFolded", "aba",
     [](CCharz& z) { z.m_bNoCase = true; return z.ReplaceAll("a", "A"); }, "AbA", 2},
    {"AllEmptyFind", "abc", [](CCharz& z) { return z.ReplaceAll("", "x"); }, "abc", 0},
    {"AllNullFind", "abc", [](CCharz& z) { return z.ReplaceAll(static_cast<const char*>(nullptr), "x"); }, "abc", -1},
    {"AllNone", "abc", [](CCharz& z) { return z.ReplaceAll("x", "y"); }, "abc", 0},
    {"AllCString", "abb", [](CCharz& z) { return z.ReplaceAll(CString("ab"), CString("a")); }, "a", 2},
    {"AllCStringEmptyReplacement", "abab", [](CCharz& z) { return z.ReplaceAll(CString("b"), CString()); }, "aa", 2},
    {"AllCStringEmptyFind", "abc", [](CCharz& z) { return z.ReplaceAll(CString(), CString("x")); }, "abc", 0},
    {"AllCharz", "abb", [](CCharz& z) { return z.ReplaceAll(CCharz("ab"), CCharz("a")); }, "a", 2},
    {"AllCharzEmptyFind", "abc", [](CCharz& z) { return z.ReplaceAll(CCharz(), CCharz("x")); }, "abc", 0},
    {"AllCharzEmptyReplacementWithoutOccurrence", "abc",
     [](CCharz& z) { return z.ReplaceAll(CCharz("x"), CCharz()); }, "abc", 0},
};

// In the ReplaceAll rows, the text that a replacement forms with what follows is searched again:
// "abb" gives "a" after 2 replacements. A replacement that holds the find text, also under
// m_bNoCase, is stepped over, so "aba" ends after 2. An empty find gives 0 and a null one -1. An
// empty CString deletes, and an empty CCharz replacement passes while nothing is found.
INSTANTIATE_TEST_SUITE_P(All, CharzReplaceCases, testing::ValuesIn(kReplaceCases),
                         [](const testing::TestParamInfo<ReplaceCase>& info) { return info.param.name; });

struct RefusedCase {
    const char* name;
    std::function<int(CCharz&)> replace;
    const char* condition;
};

class CharzReplaceRefusals : public testing::TestWithParam<RefusedCase> {};

TEST_P(CharzReplaceRefusals, ShowTheArgumentMessageAndLeaveTheText)
{
    MessageRecorder recorder;
    CCharz z("abcb");
    // A refused call returns -1, shows one message naming the failed condition, and leaves the
    // text as it was.
    EXPECT_EQ(GetParam().replace(z), -1);
    EXPECT_EQ(Text(z), "abcb");
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_THAT(recorder.last(), IsArgumentMessage(GetParam().condition));
}

const CCharz kEmpty;
// kNull has the type const char*, so each call picks the pointer overload rather than leaving the
// choice to a bare nullptr.
const char* const kNull = nullptr;

// A null pointer or an empty CCharz is refused as find text or as replacement, while a plain ""
// find only gives -1 in the table above.
const RefusedCase kRefusedCases[] = {
    {"RangeNullText", [](CCharz& z) { return z.ReplaceRange(0, 1, kNull); }, "creplace != NULL"},
    {"RangeEmptyCharz", [](CCharz& z) { return z.ReplaceRange(0, 1, kEmpty); }, "zreplace[0] != '\\0'"},
    {"NullFind", [](CCharz& z) { return z.Replace(0, kNull, "x"); }, "cfind != NULL"},
    {"NullFindCharzReplace", [](CCharz& z) { return z.Replace(0, kNull, kXX); }, "cfind != NULL"},
    {"NullReplace", [](CCharz& z) { return z.Replace(0, "b", kNull); }, "creplace != NULL"},
    {"NullReplaceCharzFind", [](CCharz& z) { return z.Replace(0, kB, kNull); }, "creplace != NULL"},
    {"EmptyCharzFind", [](CCharz& z) { return z.Replace(0, kEmpty, "x"); }, "zfind[0] != '\\0'"},
    {"EmptyCharzFindCharzReplace", [](CCharz& z) { return z.Replace(0, kEmpty, kXX); }, "zfind[0] != '\\0'"},
    {"EmptyCharzReplace", [](CCharz& z) { return z.Replace(0, "b", kEmpty); }, "zreplace[0] != '\\0'"},
    {"EmptyCharzReplaceCharzFind", [](CCharz& z) { return z.Replace(0, kB, kEmpty); }, "zreplace[0] != '\\0'"},
    // Replacing every occurrence by a refused replacement used to find the same
    // occurrence again and again; it stops at the first.
    {"AllNullReplace", [](CCharz& z) { return z.ReplaceAll("b", kNull); }, "creplace != NULL"},
    {"AllEmptyCharzReplace", [](CCharz& z) { return z.ReplaceAll(kB, kEmpty); }, "zreplace[0] != '\\0'"},
};

INSTANTIATE_TEST_SUITE_P(All, CharzReplaceRefusals, testing::ValuesIn(kRefusedCases),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(CharzReplace, ReplacementTakenFromTheObjectItself)
{
    CCharz z("abc");
    // The replacement is read before the text changes: "abc" becomes "abcbc".
    EXPECT_EQ(z.ReplaceRange(0, 1, z), 3);
    EXPECT_EQ(Text(z), "abcbc");

    z = "abcb";
    EXPECT_EQ(z.Replace(0, "b", z), 4);
    EXPECT_EQ(Text(z), "aabcbcb");

    // The replacement lies in the part that is deleted.
    z = "abcd";
    // z.m_str + 1 points at "bcd" inside the deleted range, and it still goes in whole: "a" +
    // "bcd" + "d".
    EXPECT_EQ(z.ReplaceRange(1, 3, z.m_str + 1), 3);
    EXPECT_EQ(Text(z), "abcdd");

    z = "a-b-c";
    EXPECT_EQ(z.ReplaceAll(z.m_str + 1, "+"), 1) << "finds '-b-c' once";
    EXPECT_EQ(Text(z), "a+");

    z = "xy";
    // The replacement "xy" holds the find text "y", so the search moves behind it and stops after
    // one replacement.
    EXPECT_EQ(z.ReplaceAll(CCharz("y"), z), 1) << "the replacement holds the searched text";
    EXPECT_EQ(Text(z), "xxy");

    z = "ab";
    EXPECT_EQ(z.ReplaceAll(z, z), 1);
    EXPECT_EQ(Text(z), "ab");
}

TEST(CharzReplace, EveryOccurrenceOfALongText)
{
    std::string text;
    std::string expected;
    // 200 occurrences, each growing from 3 to 7 characters and back, show that repeated growth and
    // shrinking keep the text between them in order.
    for (int i = 0; i < 200; ++i) {
        text += "<x>" + std::to_string(i);
        expected += "[value]" + std::to_string(i);
    }
    CCharz z(text.c_str());
    EXPECT_EQ(z.ReplaceAll("<x>", "[value]"), 200);
    EXPECT_EQ(Text(z), expected);
    EXPECT_EQ(z.ReplaceAll("[value]", "<x>"), 200);
    EXPECT_EQ(Text(z), text);
}

TEST(CharzReplace, FailedDeletionInsertsNothingAndFailedInsertionReports)
{
    {
        MessageRecorder recorder;
        CCharz z("abcd");
        {
            AllocationFailureScope fail(0);
            // The message shows that the deleting realloc failed. m_bError is set.
            EXPECT_EQ(z.ReplaceRange(1, 3, "Z"), -1);
        }
        EXPECT_TRUE(z.m_bError);
        ASSERT_EQ(recorder.count(), 1u);
        EXPECT_THAT(recorder.last(), IsArgumentMessage(kCondReallocDelete));
    }
    {
        MessageRecorder recorder;
        CCharz z("abcb");
        {
            // Here the failure comes later, in the appending realloc.
            AllocationFailureScope fail(1);
            EXPECT_EQ(z.Replace(0, "b", "XX"), -1);
        }
        EXPECT_TRUE(z.m_bError);
        ASSERT_EQ(recorder.count(), 1u);
        EXPECT_THAT(recorder.last(), IsArgumentMessage(kCondReallocAppend));
    }
    {
        MessageRecorder recorder;
        CCharz z("a-b-c");
        {
            AllocationFailureScope fail(2); // the first occurrence is replaced
            // ReplaceAll returns -1 when an allocation fails, even after a replacement, and shows
            // one message.
            EXPECT_EQ(z.ReplaceAll("-", "+"), -1);
        }
        EXPECT_TRUE(z.m_bError);
        EXPECT_EQ(recorder.count(), 1u);
    }
}

} // namespace
