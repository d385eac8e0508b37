// Concatenation, the arithmetic-like operators and the character-set filters of CCharz.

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

// ---- operator+ -----------------------------------------------------------------------------------

struct ConcatCase {
    const char* name;
    std::function<CCharz(const CCharz&)> concat; // gets "ab" with 4 digits
    const char* expected;
};

class CharzConcatenation : public testing::TestWithParam<ConcatCase> {};

// Each operator builds a new object, and the operand "ab" must still read "ab" afterwards.
TEST_P(CharzConcatenation, BuildsANewTextAndLeavesTheOperandAlone)
{
    CCharz z("ab");
    z.SetDigits(4);
    const CCharz result = GetParam().concat(z);
    EXPECT_EQ(Text(result), GetParam().expected);
    EXPECT_EQ(Text(z), "ab");
}

// The expression is wrapped in a captureless lambda that gets the operand as z. The macro is
// undefined right after its use.
#define CONCAT(name, expr, expected) \
    ConcatCase { name, [](const CCharz& z) { return expr; }, expected }

// A null text and a '\0' character add nothing. Integers of every width are written in decimal
// with their sign.
INSTANTIATE_TEST_SUITE_P(Pairs, CharzConcatenation, testing::Values(
    CONCAT("CharzCharz", z + CCharz("cd"), "abcd"),
    CONCAT("CharzItself", z + z, "abab"),
    CONCAT("CharzText", z + "cd", "abcd"),
    CONCAT("CharzNullText", z + static_cast<const char*>(nullptr), "ab"),
    CONCAT("TextCharz", "cd" + z, "cdab"),
    CONCAT("CharzCString", z + CString("cd"), "abcd"),
    CONCAT("CStringCharz", CString("cd") + z, "cdab"),
    CONCAT("CharzChar", z + 'c', "abc"),
    CONCAT("CharCharz", 'c' + z, "cab"),
    CONCAT("CharzNul", z + '\0', "ab"),
    CONCAT("NulCharz", '\0' + z, "ab"),
    CONCAT("CharzInt", z + -7, "ab-7"),
    CONCAT("IntCharz", 12 + z, "12ab"),
    CONCAT("CharzLong", z + 9876543210L, "ab9876543210"),
    CONCAT("LongCharz", -5L + z, "-5ab"),
    CONCAT("CharzUnsignedLong", z + 4000000000UL, "ab4000000000"),
    CONCAT("UnsignedLongCharz", 3UL + z, "3ab"),
    // A number on the right takes the left operand's digits, one on the left 10 digits.
    CONCAT("CharzDouble", z + 3.5, "ab 3.500"),
    CONCAT("DoubleCharz", 3.5 + z, " 3.500000000ab"),
    CONCAT("CharzFloat", z + 0.5f, "ab 0.5000"),
    CONCAT("FloatCharz", 0.5f + z, " 0.5000000000ab"),
    CONCAT("CharzBool", z + true, "ab1"),
    CONCAT("BoolCharz", false + z, "0ab")),
    [](const auto& info) { return std::string(info.param.name); });

#undef CONCAT

// ---- shortening and repeating ---------------------------------------------------------------------

TEST(CharzArithmetic, MinusDropsTheLastCharactersOfACopy)
{
    // z - n returns a copy without its last n characters. A count of zero, a negative count or a
    // count larger than the length returns the whole text. A count equal to the length gives "".
    const CCharz z("abc");
    EXPECT_EQ(Text(z - 2), "a");
    EXPECT_EQ(Text(z - 3), "");
    EXPECT_EQ(Text(z - 5), "abc");
    EXPECT_EQ(Text(z - 0), "abc");
    EXPECT_EQ(Text(z - -2), "abc");
    EXPECT_EQ(Text(z - INT_MIN), "abc");
    EXPECT_EQ(Text(z), "abc");
}

// -= drops the magnitude of n, so -2 acts like 2. INT_MIN has no representable magnitude and drops
// nothing. The operator returns the object itself.
TEST(CharzArithmetic, MinusEqualsDropsTheMagnitudeEitherWay)
{
    const std::pair<int, const char*> cases[] = {
        {2, "a"}, {-2, "a"}, {3, ""}, {5, "abc"}, {0, "abc"}, {INT_MIN, "abc"}};
    for (const auto& [n, expected] : cases) {
        CCharz z("abc");
        EXPECT_EQ(&(z -= n), &z);
        EXPECT_EQ(Text(z), expected) << "n = " << n;
    }
}

// After *= n the text holds n occurrences in total, so 3 gives "ababab". The counts 1, 0 and -1
// leave "ab" as it was, and an empty text stays empty.
TEST(CharzArithmetic, TimesEqualsRepeatsToNOccurrences)
{
    for (int n = -1; n <= 13; ++n) {
        CCharz z("ab");
        z *= n;
        std::string expected = "ab";
        for (int i = 1; i < n; ++i)
            expected += "ab";
        EXPECT_EQ(Text(z), expected) << "n = " << n;
    }
    CCharz empty;
    empty *= 5;
    EXPECT_EQ(Text(empty), "");
}

// Unlike *=, z * n appends n more copies, so 3 gives four occurrences. Counts of zero or below
// return an unchanged copy.
TEST(CharzArithmetic, TimesAppendsNMoreCopies)
{
    const CCharz z("ab");
    EXPECT_EQ(Text(z * 3), "abababab");
    EXPECT_EQ(Text(z * 1), "abab");
    EXPECT_EQ(Text(z * 0), "ab");
    EXPECT_EQ(Text(z * -4), "ab");
    EXPECT_EQ(Text(z), "ab");
}

TEST(CharzArithmetic, FailedRepetitionEntersErrorState)
{
    MessageRecorder boxes;
    CCharz z("ab");
    {
        AllocationFailureScope fail(1); // the first growth succeeds, the second fails
        z *= 8;
    }
    // After the failed growth the buffer is gone (m_str is null), and exactly one
    // append-reallocation message is shown.
    EXPECT_TRUE(z.m_bError);
    EXPECT_EQ(z.m_str, nullptr);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_THAT(boxes.last(), IsArgumentMessage(kCondReallocAppend));
}

// ---- character sets -------------------------------------------------------------------------------

struct SetCase {
    const char* name;
    const char* text;
    int nStart;
    bool bKeep;
    const char* set;
    const char* expected;
};

class CharzCharSet : public testing::TestWithParam<SetCase> {};

// Each case runs twice, once with the set as a const char* and once as a CCharz, and both must
// give the same text. The return value is the length of the remaining text. Everything before
// nStart is dropped. m_bNoCase is set only to show it has no effect.
TEST_P(CharzCharSet, FiltersFromTheStartWithBothSetKinds)
{
    const SetCase& c = GetParam();
    const int nExpected = static_cast<int>(std::string(c.expected).size());
    CCharz byText(c.text), byCharz(c.text);
    byText.m_bNoCase = byCharz.m_bNoCase = true; // membership ignores it
    const CCharz set(c.set);
    if (c.bKeep) {
        EXPECT_EQ(byText.KeepChars(c.nStart, c.set), nExpected);
        EXPECT_EQ(byCharz.KeepChars(c.nStart, set), nExpected);
    } else {
        EXPECT_EQ(byText.RemoveChars(c.nStart, c.set), nExpected);
        EXPECT_EQ(byCharz.RemoveChars(c.nStart, set), nExpected);
    }
    EXPECT_EQ(Text(byText), c.expected);
    EXPECT_EQ(Text(byCharz), c.expected);
}

// A negative start counts as 0, and a start past the end leaves an empty text.
INSTANTIATE_TEST_SUITE_P(Cases, CharzCharSet, testing::Values(
    SetCase{"KeepBases", "A1C2", 0, true, "ACGT", "AC"},
    SetCase{"KeepDropsThePartBeforeTheStart", "abab", 2, true, "ab", "ab"},
    SetCase{"KeepIsCaseExact", "aAbB", 0, true, "ab", "ab"},
    SetCase{"KeepNothing", "abc", 0, true, "xyz", ""},
    SetCase{"KeepUmlauts", "\xE4" "a\xC4", 0, true, "\xE4\xC4", "\xE4\xC4"},
    SetCase{"RemoveBlanksAndDashes", "AC - GT", 0, false, " -", "ACGT"},
    SetCase{"RemoveDropsThePartBeforeTheStart", "abcdef", 3, false, "x", "def"},
    SetCase{"RemoveFromBeforeTheStart", "abc", -5, false, "b", "ac"},
    SetCase{"RemoveFromBeyondTheEnd", "abc", 99, false, "a", ""},
    SetCase{"RemoveIsCaseExact", "aAbB", 0, false, "ab", "AB"},
    SetCase{"RemoveUmlaut", "a\xE4" "b", 0, false, "\xE4", "ab"}),
    [](const auto& info) { return std::string(info.param.name); });

// The set points into the object's own buffer, yet it keeps the meaning it had before filtering:
// "ab" is removed from "xyab", and "xa" is kept from "ab-xa".
TEST(CharzCharSetFilters, SetInsideTheOwnTextKeepsItsMeaning)
{
    CCharz remove("xyab");
    EXPECT_EQ(remove.RemoveChars(0, remove.GetString() + 2), 2); // the set "ab"
    EXPECT_EQ(Text(remove), "xy");

    CCharz keep("ab-xa");
    EXPECT_EQ(keep.KeepChars(0, keep.GetString() + 3), 3); // the set "xa"
    EXPECT_EQ(Text(keep), "axa");
}

// An empty const char* set is accepted, unlike an empty CCharz. Keep then keeps nothing, and
// Remove removes nothing but still drops the part before the start: "abc" from 1 leaves "bc" and
// returns 2.
TEST(CharzCharSetFilters, EmptyTextPointerSetKeepsNothingAndRemovesNothing)
{
    CCharz keep("abc"), remove("abc");
    EXPECT_EQ(keep.KeepChars(0, ""), 0);
    EXPECT_EQ(remove.RemoveChars(1, ""), 2);
    EXPECT_EQ(Text(keep), "");
    EXPECT_EQ(Text(remove), "bc");
}

struct SetArgumentCase {
    const char* name;
    std::function<int(CCharz&)> filter;
    const char* condition;
};

class CharzCharSetArgument : public testing::TestWithParam<SetArgumentCase> {};

// A null pointer or an empty CCharz set returns -1, leaves the text and the error flag unchanged,
// and shows one message naming the condition.
TEST_P(CharzCharSetArgument, MissingSetIsRefusedAndChangesNothing)
{
    MessageRecorder boxes;
    CCharz z("abc");
    EXPECT_EQ(GetParam().filter(z), -1);
    EXPECT_EQ(Text(z), "abc");
    EXPECT_FALSE(z.m_bError);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_THAT(boxes.last(), IsArgumentMessage(GetParam().condition));
}

INSTANTIATE_TEST_SUITE_P(Checks, CharzCharSetArgument, testing::Values(
    SetArgumentCase{"KeepNull", [](CCharz& z) { return z.KeepChars(0, static_cast<const char*>(nullptr)); },
                    "includechar != NULL"},
    SetArgumentCase{"KeepEmptyCharz", [](CCharz& z) { return z.KeepChars(0, CCharz()); },
                    "zincludechar[0] != '\\0'"},
    SetArgumentCase{"RemoveNull", [](CCharz& z) { return z.RemoveChars(0, static_cast<const char*>(nullptr)); },
                    "excludechar != NULL"},
    SetArgumentCase{"RemoveEmptyCharz", [](CCharz& z) { return z.RemoveChars(0, CCharz()); },
                    "zexcludechar[0] != '\\0'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The failed copy returns -1, sets m_bError and frees the buffer. Once in error state, every later
// filter returns -1 and shows a state message, one per call.
TEST(CharzCharSetFilters, FailedCopyEntersErrorState)
{
    MessageRecorder boxes;
    CCharz z("A1C2");
    {
        AllocationFailureScope fail(0);
        EXPECT_EQ(z.KeepChars(0, "ACGT"), -1);
    }
    EXPECT_TRUE(z.m_bError);
    EXPECT_EQ(z.m_str, nullptr);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_THAT(boxes.last(), IsArgumentMessage(kCondCallocCopy));

    boxes.clear();
    EXPECT_EQ(z.KeepChars(0, "A"), -1);
    EXPECT_EQ(z.RemoveChars(0, CCharz("A")), -1);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_THAT(boxes.last(), IsStateMessage());
}

// ---- the set operators ----------------------------------------------------------------------------

TEST(CharzSetOperators, KeepAndRemoveOverTheWholeText)
{
    // &= and -= work over the whole text and return the object itself. The set can be a text
    // pointer or a CCharz.
    CCharz keep("A1C2G");
    EXPECT_EQ(&(keep &= "ACGT"), &keep);
    EXPECT_EQ(Text(keep), "ACG");
    keep &= CCharz("GX");
    EXPECT_EQ(Text(keep), "G");

    CCharz remove("AC - GT");
    EXPECT_EQ(&(remove -= " -"), &remove);
    EXPECT_EQ(Text(remove), "ACGT");
    remove -= CCharz("CG");
    EXPECT_EQ(Text(remove), "AT");

    // As with RemoveChars and KeepChars, -= "" changes nothing, while &= "" empties the text.
    CCharz emptySet("abc");
    emptySet -= "";
    EXPECT_EQ(Text(emptySet), "abc");
    emptySet &= "";
    EXPECT_EQ(Text(emptySet), "");
}

TEST(CharzSetOperators, MissingSetIsRefusedWithItsCondition)
{
    MessageRecorder boxes;
    CCharz z("abc");
    // These conditions differ from the ones the named filters report. The recorder is cleared
    // before each case so every refusal is counted on its own.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { z &= static_cast<const char*>(nullptr); }, "cstr != NULL"},
        {[&] { z -= static_cast<const char*>(nullptr); }, "cstr != NULL"},
        {[&] { z &= CCharz(); }, "zstr[0] != '\\0'"},
        {[&] { z -= CCharz(); }, "zstr[0] != '\\0'"},
    };
    for (const auto& [apply, condition] : cases) {
        boxes.clear();
        apply();
        EXPECT_EQ(Text(z), "abc");
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_THAT(boxes.last(), IsArgumentMessage(condition));
    }
}

} // namespace
