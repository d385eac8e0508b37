// Comparing CCharz texts: Compare with each argument kind and the comparison operators.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/support/message_recorder.h"
#include "tests/text/charz_test_support.h"
#include "text/charz.h"

namespace {

// Checks CCharz ordering. Compare must give -1, 0 or 1 alike for a CCharz, text pointer or CString
// argument, with null pointers and arguments in error state counting as empty. The six comparison
// operators are checked against that order for five pairings of CCharz, text pointer and CString
// operands. Only a CCharz on the left applies its own m_bNoCase. A left operand in error state
// reads as unequal and less, and each operator evaluation on it raises one message.
struct CompareCase {
    const char* left;
    const char* right;
    bool bNoCase;
    int expected;
};

class CharzCompareOrder : public testing::TestWithParam<CompareCase> {};

TEST_P(CharzCompareOrder, GivesTheSameOrderForEveryArgumentKind)
{
    const CompareCase& c = GetParam();
    CCharz z(c.left);
    // Folding is taken from the object on which Compare is called, not from the argument.
    z.m_bNoCase = c.bNoCase;
    EXPECT_EQ(z.Compare(CCharz(c.right)), c.expected) << "CCharz argument";
    EXPECT_EQ(z.Compare(c.right), c.expected) << "text pointer argument";
    EXPECT_EQ(z.Compare(CString(c.right)), c.expected) << "CString argument";
}

// The expected values are exactly -1, 0 or 1, so Compare must return the sign alone, not a byte
// difference.
INSTANTIATE_TEST_SUITE_P(Cases, CharzCompareOrder, testing::Values(
    CompareCase{"abc", "abc", false, 0},
    CompareCase{"", "", false, 0},
    CompareCase{"abc", "abcd", false, -1},   // a prefix sorts first
    CompareCase{"abcd", "abc", false, 1},
    CompareCase{"", "a", false, -1},
    CompareCase{"abd", "abc", false, 1},
    CompareCase{"a", "B", false, 1},         // byte order: 'a' is above 'B'
    CompareCase{"a", "B", true, -1},         // folded: 'A' is below 'B'
    CompareCase{"ABC", "abc", true, 0},
    CompareCase{"abC", "ABcd", true, -1},    // equal when folded up to the shorter length
    CompareCase{"[", "a", false, -1},
    CompareCase{"[", "a", true, 1},          // folding goes to upper case: '[' is above 'A'
    CompareCase{"\xE4", "a", false, -1},     // bytes 128 to 255 sort before ASCII ...
    CompareCase{"a", "\xE4", false, 1},
    CompareCase{"\x01", "\xFF", false, 1},
    CompareCase{"\xE4", "A", true, -1},      // ... with folding too
    CompareCase{"\xE4", "\xC4", true, 1},    // umlauts are not folded
    CompareCase{"\x80", "\xFF", false, -1}));

TEST(CharzCompare, NullTextPointerCountsAsEmpty)
{
    EXPECT_EQ(CCharz().Compare(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(CCharz("a").Compare(static_cast<const char*>(nullptr)), 1);
}

TEST(CharzCompare, ArgumentThatLostItsTextCountsAsEmpty)
{
    CCharz broken;
    ForceErrorState(broken);
    EXPECT_EQ(CCharz().Compare(broken), 0);
    EXPECT_EQ(CCharz("a").Compare(broken), 1);
}

// ---- operators -----------------------------------------------------------------------------------

// The six operators in the order ==, !=, <, >, <=, >=.
using Verdicts = std::array<bool, 6>;

// Evaluates all six operators at once, so one expectation checks them together and a failure shows
// the whole array.
template <typename Left, typename Right>
Verdicts Apply(const Left& a, const Right& b)
{
    return {a == b, a != b, a < b, a > b, a <= b, a >= b};
}

// Maps a Compare result to the verdicts the operators should give; any negative value, such as -2,
// gives false, true, true, false, true, false.
Verdicts FromOrder(int nOrder)
{
    return {nOrder == 0, nOrder != 0, nOrder < 0, nOrder > 0, nOrder <= 0, nOrder >= 0};
}

struct OperatorCase {
    const char* left;
    const char* right;
    int order;
};

class CharzComparisonOperators : public testing::TestWithParam<OperatorCase> {};

TEST_P(CharzComparisonOperators, FollowTheOrderForEveryOperandPairing)
{
    const OperatorCase& c = GetParam();
    const Verdicts expected = FromOrder(c.order);
    const CCharz left(c.left);
    const CCharz right(c.right);
    EXPECT_EQ(Apply(left, right), expected) << "CCharz, CCharz";
    EXPECT_EQ(Apply(left, c.right), expected) << "CCharz, text pointer";
    EXPECT_EQ(Apply(c.left, right), expected) << "text pointer, CCharz";
    EXPECT_EQ(Apply(left, CString(c.right)), expected) << "CCharz, CString";
    EXPECT_EQ(Apply(CString(c.left), right), expected) << "CString, CCharz";
}

INSTANTIATE_TEST_SUITE_P(Cases, CharzComparisonOperators, testing::Values(
    OperatorCase{"abc", "abc", 0},
    OperatorCase{"abc", "abd", -1},
    OperatorCase{"abd", "abc", 1},
    OperatorCase{"ab", "abc", -1},
    OperatorCase{"\xFC", "u", -1}));

TEST(CharzComparisonOperators, UseTheFoldingOfTheLeftOperand)
{
    CCharz folding("ABC");
    folding.m_bNoCase = true;
    const CCharz plain("abc");
    EXPECT_TRUE(folding == plain);
    EXPECT_FALSE(plain == folding);
    EXPECT_TRUE(folding == "abc");
    EXPECT_FALSE("abc" == folding); // a text pointer on the left compares byte by byte
    EXPECT_TRUE(folding == CString("abc"));
    EXPECT_FALSE(CString("abc") == folding);
}

TEST(CharzComparisonOperators, LeftOperandInErrorStateIsUnequalAndLess)
{
    MessageRecorder boxes;
    CCharz broken("abc");
    ForceErrorState(broken);
    // FromOrder(-2) yields the same verdicts as -1: not equal, less and less-or-equal.
    EXPECT_EQ(Apply(broken, CCharz("")), FromOrder(-2));
    EXPECT_EQ(Apply(broken, ""), FromOrder(-2));
    EXPECT_EQ(Apply(broken, CString("")), FromOrder(-2));
    // Three pairings times six operators make the 18 messages, one for each operator evaluated on
    // the broken object.
    EXPECT_EQ(boxes.count(), 18u);
}

} // namespace
