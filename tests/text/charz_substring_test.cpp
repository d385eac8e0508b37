// Assigning part of a source by position: SetMid and kin, and operator().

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

// ---- SetMid with each source kind -----------------------------------------------------------------

struct MidCase {
    // A start below 0 counts as 0, and a start at or past the end gives the empty text.
    int nStart;
    // -1 means the source's end, and a larger end is clamped: {-5, 100} takes all of "abcdef".
    int nEnd;
    // With m_bSortRange, a reversed range is swapped: {4, 1} becomes [1, 4), "bcd", and {99, -3}
    // becomes the whole text from 0 to 6.
    bool bSortRange;
    const char* expected; // part of "abcdef"
};

class CharzSetMid : public testing::TestWithParam<MidCase> {};

TEST_P(CharzSetMid, TakesTheClampedRangeOfEachSourceKind)
{
    const MidCase& c = GetParam();
    const int nExpected = static_cast<int>(std::string(c.expected).size());
    // Each target starts as "old", so an empty expectation shows the old text is replaced. Each
    // SetMid returns the new length.
    CCharz fromText("old"), fromCharz("old"), fromCString("old");
    for (CCharz* z : {&fromText, &fromCharz, &fromCString})
        z->m_bSortRange = c.bSortRange;
    EXPECT_EQ(fromText.SetMid("abcdef", c.nStart, c.nEnd), nExpected);
    EXPECT_EQ(fromCharz.SetMid(CCharz("abcdef"), c.nStart, c.nEnd), nExpected);
    EXPECT_EQ(fromCString.SetMid(CString("abcdef"), c.nStart, c.nEnd), nExpected);
    EXPECT_EQ(Text(fromText), c.expected);
    EXPECT_EQ(Text(fromCharz), c.expected);
    EXPECT_EQ(Text(fromCString), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Ranges, CharzSetMid, testing::Values(
    MidCase{2, -1, false, "cdef"},
    MidCase{-5, 100, false, "abcdef"},
    MidCase{1, 3, false, "bc"},
    MidCase{6, -1, false, ""},
    MidCase{9, 12, false, ""},
    MidCase{0, -7, false, ""},        // a negative end other than -1 means 0
    MidCase{4, 1, false, ""},         // reversed: nothing
    MidCase{4, 1, true, "bcd"},       // reversed and sorted
    MidCase{99, -3, true, "abcdef"}));

// ---- the forms built on it ------------------------------------------------------------------------

struct PartCase {
    // name becomes the test's name through the generator at the end of INSTANTIATE_TEST_SUITE_P.
    const char* name;
    std::function<int(CCharz&, const char*)> fromText;
    std::function<int(CCharz&, const CCharz&)> fromCharz;
    const char* expected; // part of "abcdef"
};

class CharzSetPart : public testing::TestWithParam<PartCase> {};

TEST_P(CharzSetPart, TakesThePartFromBothSourceKinds)
{
    const PartCase& c = GetParam();
    const int nExpected = static_cast<int>(std::string(c.expected).size());
    CCharz a("old"), b("old");
    EXPECT_EQ(c.fromText(a, "abcdef"), nExpected);
    EXPECT_EQ(c.fromCharz(b, CCharz("abcdef")), nExpected);
    EXPECT_EQ(Text(a), c.expected);
    EXPECT_EQ(Text(b), c.expected);
}

// One call text is expanded into two lambdas whose parameter src is a text pointer in one and a
// CCharz in the other, so both source kinds get exactly the same arguments.
#define PART_CASE(name, call, expected)                                   \
    PartCase                                                              \
    {                                                                     \
        name, [](CCharz& z, const char* src) { return z.call; },          \
            [](CCharz& z, const CCharz& src) { return z.call; }, expected \
    }

// SetLeft and SetRight clamp their count to the source length, and SetRight with a count of 0 or
// below gives the empty text, INT_MIN included. SetMidCount takes start + count as its end, so (1,
// 3) gives [1, 4), "bcd", and (2, INT_MAX) still ends at the text's end.
INSTANTIATE_TEST_SUITE_P(Forms, CharzSetPart, testing::Values(
    PART_CASE("LeftTwo", SetLeft(src, 2), "ab"),
    PART_CASE("LeftBeyondTheEnd", SetLeft(src, 10), "abcdef"),
    PART_CASE("LeftZero", SetLeft(src, 0), ""),
    PART_CASE("RightTwo", SetRight(src, 2), "ef"),
    PART_CASE("RightBeyondTheStart", SetRight(src, 10), "abcdef"),
    PART_CASE("RightZero", SetRight(src, 0), ""),
    PART_CASE("RightNegative", SetRight(src, -3), ""),
    PART_CASE("RightMostNegative", SetRight(src, INT_MIN), ""),
    PART_CASE("MidCount", SetMidCount(src, 1, 3), "bcd"),
    PART_CASE("MidCountBeyondTheEnd", SetMidCount(src, 4, 9), "ef"),
    PART_CASE("MidCountHuge", SetMidCount(src, 2, INT_MAX), "cdef"),
    PART_CASE("MidCountNegative", SetMidCount(src, 3, -2), ""),
    // start + count = -1 is a computed end, not "to the end"
    PART_CASE("MidCountEndingAtMinusOne", SetMidCount(src, -3, 2), "")),
    [](const auto& info) { return std::string(info.param.name); });

#undef PART_CASE

// Set returns the copied length.
TEST(CharzSetPart, SetCopiesTheWholeSource)
{
    CCharz z("old");
    EXPECT_EQ(z.Set(CCharz("new text")), 8);
    EXPECT_EQ(Text(z), "new text");
    EXPECT_EQ(z.Set(CString("abc")), 3);
    EXPECT_EQ(Text(z), "abc");
    EXPECT_EQ(z.Set(CString("")), 0); // unlike assignment, an empty CString empties
    EXPECT_EQ(Text(z), "");
}

// A null text pointer as source empties the object and returns 0, for SetMid as for SetRight.
TEST(CharzSetPart, NullTextSourceGivesTheEmptyText)
{
    CCharz z("old");
    EXPECT_EQ(z.SetMid(static_cast<const char*>(nullptr), 0, -1), 0);
    EXPECT_EQ(Text(z), "");
    z = "old";
    EXPECT_EQ(z.SetRight(static_cast<const char*>(nullptr), 2), 0);
    EXPECT_EQ(Text(z), "");
}

// The object may read from its own buffer: SetMid(z, 1, 5) gives "bcde" of length 4, and SetRight
// of its own GetString takes the last three characters.
TEST(CharzSetPart, SourceMayBeTheObjectItself)
{
    CCharz z("abcdef");
    EXPECT_EQ(z.SetMid(z, 1, 5), 4);
    EXPECT_EQ(Text(z), "bcde");
    EXPECT_EQ(z.SetRight(z.GetString(), 3), 3);
    EXPECT_EQ(Text(z), "cde");
    EXPECT_EQ(z.Set(z), 3);
    EXPECT_EQ(Text(z), "cde");
}

// The failing copy returns -1, leaves m_str null and sets m_bError, with one argument warning
// naming the calloc of SetMid.
TEST(CharzSetPart, FailedCopyEntersErrorStateWithTheCallocCondition)
{
    MessageRecorder boxes;
    CCharz z("old");
    {
        AllocationFailureScope fail(0);
        EXPECT_EQ(z.SetMid("abcdef", 1, 3), -1);
    }
    EXPECT_TRUE(z.m_bError);
    EXPECT_EQ(z.m_str, nullptr);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_THAT(boxes.last(), IsArgumentMessage(kCondCallocMid));

    // In error state, each of the three further Set forms returns -1, and the last warning is the
    // state warning. After the Empty call, the test expects SetLeft to succeed again and return 1.
    boxes.clear();
    EXPECT_EQ(z.SetLeft("abc", 1), -1);
    EXPECT_EQ(z.Set(CCharz("abc")), -1);
    EXPECT_EQ(z.SetMidCount(CCharz("abc"), 0, 1), -1);
    ASSERT_EQ(boxes.count(), 3u);
    EXPECT_THAT(boxes.last(), IsStateMessage());
    EXPECT_FALSE(z.Empty());
    EXPECT_EQ(z.SetLeft("abc", 1), 1);
}

// ---- operator() -----------------------------------------------------------------------------------

struct RangeCase {
    // The integer part of dRange is the start and the digits after the point are the end: 3.12
    // takes [3, 12), "defghijkl", and 0.5 takes [0, 5).
    double dRange;
    bool bSortRange;
    const char* expected; // part of "abcdefghijklmnop"
};

class CharzRangeOperator : public testing::TestWithParam<RangeCase> {};

TEST_P(CharzRangeOperator, ReadsStartAndEndFromTheNumber)
{
    CCharz z("abcdefghijklmnop");
    z.m_bSortRange = GetParam().bSortRange;
    // operator() returns the part as a new object and leaves z as it was.
    const CCharz part = z(GetParam().dRange);
    EXPECT_EQ(Text(part), GetParam().expected);
    EXPECT_EQ(Text(z), "abcdefghijklmnop");
}

// With m_bSortRange, the reversed 2.105 range [2, 1) becomes [1, 2), the single "b".
INSTANTIATE_TEST_SUITE_P(Numbers, CharzRangeOperator, testing::Values(
    RangeCase{3.12, false, "defghijkl"},
    RangeCase{0.5, false, "abcde"},
    RangeCase{3.0, false, "defghijklmnop"},   // no end digits: to the end
    RangeCase{2.105, false, ""},              // the end stops at the first 0: [2, 1)
    RangeCase{2.105, true, "b"},
    RangeCase{12.99, false, "mnop"},          // end beyond the text
    RangeCase{20.5, false, ""},               // start beyond the text
    RangeCase{-1.5, false, "abcde"}));        // a negative start counts as 0

} // namespace
