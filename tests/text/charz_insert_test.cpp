// Inserting into a CCharz: every argument kind, positions, self-insertion, failures.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/allocation.h"
#include "tests/support/message_recorder.h"
#include "tests/text/charz_test_support.h"
#include "text/charz.h"

namespace {

// The name becomes the test name suffix, and result is the value Insert itself must return.
struct InsertCase {
    const char* name;
    std::function<int(CCharz&)> insert;
    const char* expected; // after inserting into "abc" with 4 digits
    int result;
};

class CharzInsertKinds : public testing::TestWithParam<InsertCase> {};

// Every case starts from "abc" with 4 digits set, and none of them may leave the object in error
// state.
TEST_P(CharzInsertKinds, PutsTheTextAtTheClampedPosition)
{
    CCharz z("abc");
    z.SetDigits(4);
    EXPECT_EQ(GetParam().insert(z), GetParam().result);
    EXPECT_EQ(Text(z), GetParam().expected);
    EXPECT_FALSE(z.m_bError);
}

// Positions: -1 and any position past the end append, other negatives insert at the start. The
// return value is the number of characters inserted. An empty const char* returns 0, while a null
// pointer, an empty CCharz or an empty CString returns -1 and changes nothing. With 4 digits,
// floating values get four significant digits and a leading blank: 3.5 becomes " 3.500" (6
// characters) and 0.25f becomes " 0.2500" (7). true inserts "1".
const InsertCase kInsertCases[] = {
    {"TextInside", [](CCharz& z) { return z.Insert("xy", 1); }, "axybc", 2},
    {"TextAtStart", [](CCharz& z) { return z.Insert("xy", 0); }, "xyabc", 2},
    {"TextMinusOneAppends", [](CCharz& z) { return z.Insert("xy", -1); }, "abcxy", 2},
    {"TextOtherNegativeAtStart", [](CCharz& z) { return z.Insert("xy", -7); }, "xyabc", 2},
    {"TextBeyondEndAppends", [](CCharz& z) { return z.Insert("xy", 99); }, "abcxy", 2},
    {"TextAtEnd", [](CCharz& z) { return z.Insert("xy", 3); }, "abcxy", 2},
    {"EmptyText", [](CCharz& z) { return z.Insert("", 1); }, "abc", 0},
    {"NullText", [](CCharz& z) { return z.Insert(static_cast<const char*>(nullptr), 1); }, "abc", -1},
    {"Charz", [](CCharz& z) { return z.Insert(CCharz("xy"), 2); }, "abxyc", 2},
    {"EmptyCharz", [](CCharz& z) { return z.Insert(CCharz(), 2); }, "abc", -1},
    {"CString", [](CCharz& z) { return z.Insert(CString("xyz"), 1); }, "axyzbc", 3},
    {"EmptyCString", [](CCharz& z) { return z.Insert(CString(), 1); }, "abc", -1},
    {"Char", [](CCharz& z) { return z.InsertChar('z', 1); }, "azbc", 1},
    {"CharBeyondEndAppends", [](CCharz& z) { return z.InsertChar('z', 99); }, "abcz", 1},
    {"Int", [](CCharz& z) { return z.Insert(-42, 1); }, "a-42bc", 3},
    {"Long", [](CCharz& z) { return z.Insert(1234567L, 3); }, "abc1234567", 7},
    {"UnsignedLong", [](CCharz& z) { return z.Insert(4000000000UL, 0); }, "4000000000abc", 10},
    {"DoubleWithDigits", [](CCharz& z) { return z.Insert(3.5, 1); }, "a 3.500bc", 6},
    {"FloatWithDigits", [](CCharz& z) { return z.Insert(0.25f, -1); }, "abc 0.2500", 7},
    {"Bool", [](CCharz& z) { return z.Insert(true, 1); }, "a1bc", 1},
};

// The generator turns each case's name into the test name, so names must be unique and usable as
// identifiers.
INSTANTIATE_TEST_SUITE_P(All, CharzInsertKinds, testing::ValuesIn(kInsertCases),
                         [](const testing::TestParamInfo<InsertCase>& info) { return info.param.name; });

// The NUL counts as a character: m_len grows to 3. The comparison uses explicit lengths so both
// the inner NUL and the terminator at index 3 are checked.
TEST(CharzInsert, InsertsAnyByteAsACharacterNulIncluded)
{
    CCharz z("ab");
    EXPECT_EQ(z.InsertChar('\0', 1), 1);
    ASSERT_EQ(z.m_len, 3);
    EXPECT_EQ(std::string(z.m_str, 4), std::string("a\0b\0", 4));
    EXPECT_EQ(z.InsertChar('\xFC', 0), 1);
    EXPECT_EQ(std::string(z.m_str, 5), std::string("\xFC" "a\0b\0", 5));
}

// Every piece of the object's own text, inserted at every position: the piece may lie
// before, behind or across the insertion point, and the block may move.
TEST(CharzInsert, TextOfTheObjectItselfAtEveryPosition)
{
    // The expected text inserts the suffix starting at nOffset, and the return value is its
    // length, 6 - nOffset. Example: offset 2 at position 1 inserts "cdef" after 'a', giving
    // "acdefbcdef". Offset 6 inserts an empty piece and returns 0.
    const std::string original = "abcdef";
    for (int nOffset = 0; nOffset <= 6; ++nOffset) {
        for (int nPos = 0; nPos <= 6; ++nPos) {
            CCharz z(original.c_str());
            std::string expected = original;
            expected.insert(static_cast<std::size_t>(nPos), original.substr(static_cast<std::size_t>(nOffset)));
            EXPECT_EQ(z.Insert(z.m_str + nOffset, nPos), 6 - nOffset);
            EXPECT_EQ(Text(z), expected) << "offset " << nOffset << ", position " << nPos;
        }
    }
    // Inserting the whole object into itself at 1 uses the text as it was before the insertion:
    // "a" + "abc" + "bc".
    CCharz z("abc");
    EXPECT_EQ(z.Insert(z, 1), 3);
    EXPECT_EQ(Text(z), "aabcbc");
}

// Under a failing allocation each insert returns -1, sets m_bError, and shows one message. Texts
// and numbers name the append reallocation, and a single character names its own reallocation
// condition.
TEST(CharzInsert, FailedGrowthNamesItsConditionAndEntersErrorState)
{
    struct Row {
        const char* name;
        std::function<int(CCharz&)> insert;
        const char* condition;
    };
    const Row rows[] = {
        {"text", [](CCharz& z) { return z.Insert("xy", 1); }, kCondReallocAppend},
        {"one-character text", [](CCharz& z) { return z.Insert("x", 1); }, kCondReallocAppend},
        {"number", [](CCharz& z) { return z.Insert(7, 1); }, kCondReallocAppend},
        {"character", [](CCharz& z) { return z.InsertChar('x', 1); }, kCondReallocChar},
    };
    for (const Row& row : rows) {
        MessageRecorder recorder;
        CCharz z("abc");
        {
            AllocationFailureScope fail;
            EXPECT_EQ(row.insert(z), -1) << row.name;
        }
        EXPECT_TRUE(z.m_bError) << row.name;
        ASSERT_EQ(recorder.count(), 1u) << row.name;
        EXPECT_THAT(recorder.last(), IsArgumentMessage(row.condition)) << row.name;
    }
}

} // namespace
