// Keeping or removing the characters of a set within a range of a CCharz or of a source.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/allocation.h"
#include "tests/support/message_recorder.h"
#include "tests/text/charz_test_support.h"
#include "text/charz.h"

namespace {

// Runs CCharz character-set filters through a table and checks each result. Each row of the
// parameterized test gets a fresh object holding "previous", calls one in-place or assigning
// filter, and expects the returned length, the text and a clear error flag. The filters keep only
// the selected range, so characters outside it are dropped. A second test checks that a null set,
// or an empty CCharz set in an assigning form, returns -1, leaves the text and records exactly one
// argument message naming its condition. A third forces the copy allocation to fail and expects
// the error state.
struct CharsetCase {
    const char* name;
    std::function<int(CCharz&)> filter; // applied to an object holding "previous"
    const char* expected;
    int result;
};

class CharzCharsetRange : public testing::TestWithParam<CharsetCase> {};

TEST_P(CharzCharsetRange, GivesTheExpectedTextAndLength)
{
    CCharz z("previous");
    EXPECT_EQ(GetParam().filter(z), GetParam().result);
    EXPECT_EQ(Text(z), GetParam().expected);
    EXPECT_FALSE(z.m_bError);
}

// The last byte is above 127, so the high-byte rows show that such bytes match a set as plain
// members; positions run A0 C1 space2 -3 space4 G5 T6.
const CCharz kSequence("AC - GT\xE4");
const CCharz kBlanks(" -");

// Ranges include the start and exclude the end, out-of-range ends are clamped, -1 runs to the end,
// and a reversed range is empty unless m_bSortRange swaps it. Traced on "previous": KeepChars(1,
// 6, "eiou") looks at "revio" and keeps "eio", RemoveChars(2, 7, "eiou") looks at "eviou" and
// leaves "v", and with sorting (6, 2) becomes "evio". The set ignores m_bNoCase and may alias the
// text, as with z.m_str + 5, which is "ous". Removing the letters of "previous" from "pen and
// paper" leaves "n and a".
const CharsetCase kCharsetCases[] = {
    // in place, on "previous"
    {"KeepInRange", [](CCharz& z) { return z.KeepChars(1, 6, "eiou"); }, "eio", 3},
    {"KeepWholeText", [](CCharz& z) { return z.KeepChars(0, -1, "ev"); }, "ev", 2},
    {"RemoveInRange", [](CCharz& z) { return z.RemoveChars(2, 7, "eiou"); }, "v", 1},
    {"RemoveClampedRange", [](CCharz& z) { return z.RemoveChars(-3, 99, "p"); }, "revious", 7},
    {"RemoveEmptySetKeepsTheRange", [](CCharz& z) { return z.RemoveChars(2, 4, ""); }, "ev", 2},
    {"KeepEmptySetKeepsNothing", [](CCharz& z) { return z.KeepChars(0, -1, ""); }, "", 0},
    {"ReversedRangeSelectsNothing", [](CCharz& z) { return z.RemoveChars(6, 2, "x"); }, "", 0},
    {"ReversedRangeSorted", [](CCharz& z) { z.m_bSortRange = true; return z.RemoveChars(6, 2, "x"); }, "evio", 4},
    {"SetIsCaseExact", [](CCharz& z) { z.m_bNoCase = true; return z.KeepChars(0, -1, "PV"); }, "", 0},
    {"SetFromTheTextItself", [](CCharz& z) { return z.RemoveChars(0, -1, z.m_str + 5); }, "previ", 5},
    // assigned from a source
    {"SetKeepText", [](CCharz& z) { return z.SetKeepChars("A1C2", 0, -1, "ACGT"); }, "AC", 2},
    {"SetKeepTextRange", [](CCharz& z) { return z.SetKeepChars("A1C2G3", 1, 5, "ACGT"); }, "CG", 2},
    {"SetKeepNullSource", [](CCharz& z) { return z.SetKeepChars(static_cast<const char*>(nullptr), 0, -1, "A"); }, "", 0},
    {"SetKeepCharzTextSet", [](CCharz& z) { return z.SetKeepChars(kSequence, 0, -1, "ACGT"); }, "ACGT", 4},
    {"SetKeepCharzCharzSet", [](CCharz& z) { return z.SetKeepChars(kSequence, 3, -1, CCharz("GT")); }, "GT", 2},
    {"SetKeepHighByte", [](CCharz& z) { return z.SetKeepChars(kSequence, 0, -1, "\xE4"); }, "\xE4", 1},
    {"SetRemoveText", [](CCharz& z) { return z.SetRemoveChars("AC - GT", 0, -1, " -"); }, "ACGT", 4},
    {"SetRemoveCharzTextSet", [](CCharz& z) { return z.SetRemoveChars(kSequence, 1, 6, " -"); }, "CG", 2},
    {"SetRemoveCharzCharzSet", [](CCharz& z) { return z.SetRemoveChars(kSequence, 0, -1, kBlanks); }, "ACGT\xE4", 5},
    {"SetRemoveHighByte", [](CCharz& z) { return z.SetRemoveChars(kSequence, 0, -1, "\xE4 -"); }, "ACGT", 4},
    {"SetReversedRange", [](CCharz& z) { return z.SetRemoveChars("abcdef", 4, 1, "x"); }, "", 0},
    {"SetReversedRangeSorted", [](CCharz& z) { z.m_bSortRange = true; return z.SetRemoveChars("abcdef", 4, 1, "x"); }, "bcd", 3},
    {"SetFromItself", [](CCharz& z) { return z.SetRemoveChars(z, 1, -1, "e"); }, "rvious", 6},
    {"SetWithItselfAsSet", [](CCharz& z) { return z.SetRemoveChars("pen and paper", 0, -1, z); }, "n and a", 7},
};

// The generated test names come from the rows, so each name must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(All, CharzCharsetRange, testing::ValuesIn(kCharsetCases),
                         [](const testing::TestParamInfo<CharsetCase>& info) { return info.param.name; });

struct CheckCase {
    const char* name;
    std::function<int(CCharz&)> filter;
    const char* condition;
};

TEST(CharzCharsetRange, ArgumentChecksLeaveTheText)
{
    const char* const kNull = nullptr;
    const CCharz empty;
    // The expected condition differs by form: the in-place methods name their set, and the
    // assigning ones prefix c for a text set and z for a CCharz set. Only the CCharz set is also
    // refused when empty.
    const CheckCase rows[] = {
        {"Keep", [&](CCharz& z) { return z.KeepChars(0, -1, kNull); }, "includechar != NULL"},
        {"Remove", [&](CCharz& z) { return z.RemoveChars(0, -1, kNull); }, "excludechar != NULL"},
        {"SetKeepText", [&](CCharz& z) { return z.SetKeepChars("abc", 0, -1, kNull); }, "cincludechar != NULL"},
        {"SetKeepCharz", [&](CCharz& z) { return z.SetKeepChars(kSequence, 0, -1, kNull); }, "cincludechar != NULL"},
        {"SetKeepEmptySet", [&](CCharz& z) { return z.SetKeepChars(kSequence, 0, -1, empty); }, "zincludechar[0] != '\\0'"},
        {"SetRemoveText", [&](CCharz& z) { return z.SetRemoveChars("abc", 0, -1, kNull); }, "cexcludechar != NULL"},
        {"SetRemoveCharz", [&](CCharz& z) { return z.SetRemoveChars(kSequence, 0, -1, kNull); }, "cexcludechar != NULL"},
        {"SetRemoveEmptySet", [&](CCharz& z) { return z.SetRemoveChars(kSequence, 0, -1, empty); }, "zexcludechar[0] != '\\0'"},
    };
    // Each row gets its own recorder and object, so the count of one message and the unchanged
    // text belong to that row alone.
    for (const CheckCase& row : rows) {
        MessageRecorder recorder;
        CCharz z("previous");
        EXPECT_EQ(row.filter(z), -1) << row.name;
        EXPECT_EQ(Text(z), "previous") << row.name;
        ASSERT_EQ(recorder.count(), 1u) << row.name;
        EXPECT_THAT(recorder.last(), IsArgumentMessage(row.condition)) << row.name;
    }
}

TEST(CharzCharsetRange, FailedAllocationEntersErrorState)
{
    MessageRecorder recorder;
    CCharz z("previous");
    {
        // Allocations fail only while this scope lives, yet the error flag set by the failed copy
        // must stay afterwards.
        AllocationFailureScope fail;
        EXPECT_EQ(z.SetKeepChars("A1C2", 0, -1, "ACGT"), -1);
    }
    EXPECT_TRUE(z.m_bError);
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_THAT(recorder.last(), IsArgumentMessage(kCondCallocCopy));
}

} // namespace
