// Cutting and folding a CCharz in place.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "platform/allocation.h"
#include "tests/support/message_recorder.h"
#include "tests/text/charz_test_support.h"
#include "text/charz.h"

namespace {

// One row of the cut table: the starting text, the m_bSortRange setting applied before the cut,
// the cut itself, and the result and text it must leave.
struct CutCase {
    const char* name;
    const char* text;
    bool bSortRange;
    // Takes the object by reference so the cut changes it in place. Its int return means different
    // things per operation: the count removed for Delete, the new length for the others.
    std::function<int(CCharz&)> cut;
    int expectedResult;
    const char* expectedText;
};

// Has no state of its own. Each case builds a fresh CCharz, so no case can see another's changes.
class CharzCut : public testing::TestWithParam<CutCase> {};

TEST_P(CharzCut, LeavesTheExpectedTextAndReturnsItsResult)
{
    const CutCase& c = GetParam();
    CCharz z(c.text);
    // Set before the cut because the reversed-range rows depend on it. With it off, Delete(4, 1)
    // removes nothing and returns 0. With it on, the bounds are swapped, indexes 1 to 3 go, and
    // "aef" remains.
    z.m_bSortRange = c.bSortRange;
    EXPECT_EQ(c.cut(z), c.expectedResult);
    EXPECT_EQ(Text(z), c.expectedText);
}

// Turns a member call into a captureless lambda on z, so a row can name the call as written.
// CUT(Delete(1, 3)) becomes a lambda returning z.Delete(1, 3). The macro is undefined right after
// the table.
#define CUT(expr) [](CCharz& z) { return z.expr; }

// The end index is exclusive: Delete(1, 3) on "abcdef" removes "bc" and returns 2. A negative
// start counts as 0, and an end of -1 or past the length means the end. ShortenBy takes a negative
// count: ShortenBy(-2) on "abc" leaves "a". Zero, positive, INT_MIN or more than the length change
// nothing and return 3. KeepMidCount(4, 9) is cut to the two letters left, and a negative count
// keeps nothing. The last lambda turns each row's name into its test name, so names must be unique
// identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, CharzCut, testing::Values(
    // Delete returns the number removed.
    CutCase{"DeleteMiddle", "abcdef", false, CUT(Delete(1, 3)), 2, "adef"},
    CutCase{"DeleteFromBeforeTheStart", "abcdef", false, CUT(Delete(-2, 2)), 2, "cdef"},
    CutCase{"DeleteToTheEnd", "abcdef", false, CUT(Delete(4, -1)), 2, "abcd"},
    CutCase{"DeleteAll", "abcdef", false, CUT(Delete(0, 100)), 6, ""},
    CutCase{"DeleteEmptyRange", "abcdef", false, CUT(Delete(3, 3)), 0, "abcdef"},
    CutCase{"DeleteReversed", "abcdef", false, CUT(Delete(4, 1)), 0, "abcdef"},
    CutCase{"DeleteReversedSorted", "abcdef", true, CUT(Delete(4, 1)), 3, "aef"},
    // Truncate, ShortenBy and the Keep family return the new length.
    CutCase{"TruncateToTwo", "abcdef", false, CUT(Truncate(2)), 2, "ab"},
    CutCase{"TruncateNegative", "abcdef", false, CUT(Truncate(-1)), 0, ""},
    CutCase{"TruncateBeyondTheEnd", "abcdef", false, CUT(Truncate(10)), 6, "abcdef"},
    CutCase{"ShortenByTwo", "abc", false, CUT(ShortenBy(-2)), 1, "a"},
    CutCase{"ShortenByAll", "abc", false, CUT(ShortenBy(-3)), 0, ""},
    CutCase{"ShortenByMoreThanThereIs", "abc", false, CUT(ShortenBy(-5)), 3, "abc"},
    CutCase{"ShortenByMostNegative", "abc", false, CUT(ShortenBy(INT_MIN)), 3, "abc"},
    CutCase{"ShortenByZero", "abc", false, CUT(ShortenBy(0)), 3, "abc"},
    CutCase{"ShortenByPositive", "abc", false, CUT(ShortenBy(2)), 3, "abc"},
    CutCase{"KeepRange", "abcdef", false, CUT(KeepRange(1, 4)), 3, "bcd"},
    CutCase{"KeepRangeToTheEnd", "abcdef", false, CUT(KeepRange(2, -1)), 4, "cdef"},
    CutCase{"KeepRangeReversed", "abcdef", false, CUT(KeepRange(4, 1)), 0, ""},
    CutCase{"KeepRangeReversedSorted", "abcdef", true, CUT(KeepRange(4, 1)), 3, "bcd"},
    CutCase{"KeepFrom", "abcdef", false, CUT(KeepFrom(2)), 4, "cdef"},
    CutCase{"KeepFromBeforeTheStart", "abcdef", false, CUT(KeepFrom(-3)), 6, "abcdef"},
    CutCase{"KeepFromBeyondTheEnd", "abcdef", false, CUT(KeepFrom(9)), 0, ""},
    CutCase{"KeepMidCountFront", "abcdef", false, CUT(KeepMidCount(0, 2)), 2, "ab"},
    CutCase{"KeepMidCountLimited", "abcdef", false, CUT(KeepMidCount(4, 9)), 2, "ef"},
    CutCase{"KeepMidCountHuge", "abcdef", false, CUT(KeepMidCount(1, INT_MAX)), 5, "bcdef"},
    CutCase{"KeepMidCountNegativeCount", "abcdef", false, CUT(KeepMidCount(2, -1)), 0, ""},
    CutCase{"KeepMidCountNegativeStart", "abcdef", false, CUT(KeepMidCount(-2, 3)), 3, "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

#undef CUT

// ---- folding and reversing ------------------------------------------------------------------------

struct FoldCase {
    // Mirrors CutCase, but a fold returns nothing, so only the text left afterwards is checked.
    const char* name;
    const char* text;
    bool bSortRange;
    std::function<void(CCharz&)> fold;
    const char* expected;
};

// Each case again starts from its own object, so rows cannot affect each other.
class CharzFold : public testing::TestWithParam<FoldCase> {};

TEST_P(CharzFold, ChangesOnlyTheLettersInTheRange)
{
    const FoldCase& c = GetParam();
    CCharz z(c.text);
    // Needed for UpperReversedSorted. Without it, MakeUpper(3, 1) changes nothing. With it, the
    // bounds are swapped and indexes 1 and 2 are upper-cased.
    z.m_bSortRange = c.bSortRange;
    c.fold(z);
    EXPECT_EQ(Text(z), c.expected);
}

// Only ASCII letters change case: the escaped bytes, digits, '-' and '[' come back unchanged.
// Ranges follow the Delete rules: MakeUpper(1, 3) touches indexes 1 and 2, an end of -1 runs to
// the end, and a start of -4 counts as 0. MakeReverse is checked on odd, even and empty texts, so
// the middle byte and the zero-length loop are both covered.
INSTANTIATE_TEST_SUITE_P(Cases, CharzFold, testing::Values(
    FoldCase{"UpperAll", "ab\xE4z-1\xFC", false, [](CCharz& z) { z.MakeUpper(); }, "AB\xE4Z-1\xFC"},
    FoldCase{"UpperRange", "abcdef", false, [](CCharz& z) { z.MakeUpper(1, 3); }, "aBCdef"},
    FoldCase{"UpperReversed", "abcdef", false, [](CCharz& z) { z.MakeUpper(3, 1); }, "abcdef"},
    FoldCase{"UpperReversedSorted", "abcdef", true, [](CCharz& z) { z.MakeUpper(3, 1); }, "aBCdef"},
    FoldCase{"LowerAll", "AB\xC4Z[1\xDC", false, [](CCharz& z) { z.MakeLower(); }, "ab\xC4z[1\xDC"},
    FoldCase{"LowerToTheEnd", "ABCDEF", false, [](CCharz& z) { z.MakeLower(2, -1); }, "ABcdef"},
    FoldCase{"LowerFromBeforeTheStart", "ABCDEF", false, [](CCharz& z) { z.MakeLower(-4, 2); }, "abCDEF"},
    FoldCase{"Reverse", "abc\xE4", false, [](CCharz& z) { z.MakeReverse(); }, "\xE4" "cba"},
    FoldCase{"ReverseEven", "abcd", false, [](CCharz& z) { z.MakeReverse(); }, "dcba"},
    FoldCase{"ReverseEmpty", "", false, [](CCharz& z) { z.MakeReverse(); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- allocation failures and the error state -------------------------------------------------------

struct ShrinkFailureCase {
    // A shrink to run while allocation fails, with the condition text its message box must carry.
    const char* name;
    std::function<int(CCharz&)> shrink;
    const char* condition;
};

// Shares no state. Each case makes its own recorder and object.
class CharzShrinkFailure : public testing::TestWithParam<ShrinkFailureCase> {};

TEST_P(CharzShrinkFailure, EntersErrorStateWithItsCondition)
{
    // Captures the message boxes the object raises, so their count and content can be checked
    // afterwards.
    MessageRecorder boxes;
    CCharz z("abcdef");
    {
        // The failure scope covers only the shrink. The checks below run with allocation working
        // again.
        AllocationFailureScope fail(0);
        // Every shrink reports failure as -1, whatever its normal result means.
        EXPECT_EQ(GetParam().shrink(z), -1);
    }
    // After a failed shrink, the object holds no buffer and a zero length, rather than a half-cut
    // text.
    EXPECT_TRUE(z.m_bError);
    EXPECT_EQ(z.m_str, nullptr);
    EXPECT_EQ(z.m_len, 0);
    // ASSERT rather than EXPECT, so last() is never read when no box was recorded.
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_THAT(boxes.last(), IsArgumentMessage(GetParam().condition));
}

// KeepRange cuts at the front by deleting and at the back by truncating. That is why KeepRange(2,
// -1) reports the Delete condition and KeepRange(0, 2) the Truncate one. KeepMidCount(3, 1) must
// drop "abc" at the front first, so it reports the Delete condition.
INSTANTIATE_TEST_SUITE_P(Operations, CharzShrinkFailure, testing::Values(
    ShrinkFailureCase{"Delete", [](CCharz& z) { return z.Delete(1, 3); }, kCondReallocDelete},
    ShrinkFailureCase{"Truncate", [](CCharz& z) { return z.Truncate(2); }, kCondReallocTruncate},
    ShrinkFailureCase{"ShortenBy", [](CCharz& z) { return z.ShortenBy(-2); }, kCondReallocShorten},
    ShrinkFailureCase{"KeepRangeFront", [](CCharz& z) { return z.KeepRange(2, -1); }, kCondReallocDelete},
    ShrinkFailureCase{"KeepRangeBack", [](CCharz& z) { return z.KeepRange(0, 2); }, kCondReallocTruncate},
    ShrinkFailureCase{"KeepMidCount", [](CCharz& z) { return z.KeepMidCount(3, 1); }, kCondReallocDelete}),
    [](const auto& info) { return std::string(info.param.name); });

// KeepRange(1, 3) on "abcdef" needs both a front cut ("a") and a back cut ("def"), so it is the
// one call where two shrinks could fail in turn.
TEST(CharzCutErrorState, KeepRangeStopsWhenItsDeletionFails)
{
    MessageRecorder boxes;
    CCharz z("abcdef");
    {
        AllocationFailureScope fail(0);
        EXPECT_EQ(z.KeepRange(1, 3), -1);
    }
    // Only the deletion spoke; Truncate was not attempted on the broken object.
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_THAT(boxes.last(), IsArgumentMessage(kCondReallocDelete));
}

// The failure scope covers the whole test. Every call here leaves the length as it is: an empty
// range, a truncate to the current length, and a ShortenBy larger than the text. Folding and
// reversing stay in the existing buffer. An unclean error flag shows none of these paths made a
// failing allocation.
TEST(CharzCutErrorState, CutsThatChangeNothingNeedNoAllocation)
{
    CCharz z("abcdef");
    AllocationFailureScope fail(0);
    EXPECT_EQ(z.Delete(2, 2), 0);
    EXPECT_EQ(z.Truncate(6), 6);
    EXPECT_EQ(z.ShortenBy(-7), 6);
    z.MakeUpper();
    z.MakeReverse();
    EXPECT_FALSE(z.m_bError);
    // "abcdef" upper-cased and then reversed.
    EXPECT_EQ(Text(z), "FEDCBA");
}

TEST(CharzCutErrorState, WithoutMessageBoxesTheResultsAreTheSame)
{
    // No recorder: any box would fail the test.
    CCharz z("abcdef");
    // Turns boxes off. The results and error state must match the recorded cases.
    z.m_bMsgBox = false;
    {
        AllocationFailureScope fail(0);
        EXPECT_EQ(z.Delete(1, 3), -1);
    }
    EXPECT_TRUE(z.m_bError);
    // Allocation works again here, yet the object stays in error state: Truncate still returns -1.
    // MakeReverse on the missing buffer must leave it null.
    EXPECT_EQ(z.Truncate(1), -1);
    z.MakeReverse();
    EXPECT_EQ(z.m_str, nullptr);
}

} // namespace
