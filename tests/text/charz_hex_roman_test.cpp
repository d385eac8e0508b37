// Hexadecimal and Roman numerals, four-character codes and Format.

#include <climits>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/message_recorder.h"
#include "tests/text/charz_test_support.h"
#include "text/charz.h"

namespace {

// The rows show that SetHex writes the absolute value and drops the sign: -255 gives "ff" and -1
// gives "0x1". INT_MIN gives "0x80000000" because its magnitude, 2^31, is written as an unsigned
// value. Zero is written as a plain "0" even when a prefix is asked for. Every call returns true
// and replaces the earlier text "old".
TEST(CharzHex, SetHexWritesTheMagnitude)
{
    struct Row {
        int n;
        bool bUpper;
        bool bPrefix;
        const char* text;
    };
    const Row rows[] = {
        {255, true, true, "0xFF"},
        {0, true, true, "0"},
        {0, false, false, "0"},
        {-255, false, false, "ff"},
        {-1, false, true, "0x1"},
        {0x1a2b, true, false, "1A2B"},
        {INT_MAX, false, true, "0x7fffffff"},
        {INT_MIN, true, true, "0x80000000"},
    };
    for (const Row& row : rows) {
        CCharz z("old");
        EXPECT_TRUE(z.SetHex(row.n, row.bUpper, row.bPrefix)) << row.n;
        EXPECT_EQ(Text(z), row.text) << row.n;
    }
}

// FormatHex writes the 32-bit two's complement instead: -255 becomes 2^32 - 255 = 4294967041,
// which is "0xFFFFFF01". Unlike SetHex, zero still gets the prefix ("0x0").
TEST(CharzHex, FormatHexWritesTwosComplement)
{
    struct Row {
        int n;
        bool bUpper;
        bool bPrefix;
        const char* text;
    };
    const Row rows[] = {
        {255, false, true, "0xff"},
        {255, true, false, "FF"},
        {0, false, true, "0x0"},
        {-1, false, false, "ffffffff"},
        {-255, true, true, "0xFFFFFF01"},
        {INT_MIN, true, false, "80000000"},
    };
    for (const Row& row : rows) {
        CCharz z("old");
        EXPECT_TRUE(z.FormatHex(row.n, row.bUpper, row.bPrefix)) << row.n;
        EXPECT_EQ(Text(z), row.text) << row.n;
    }
}

// An independent writer of Roman numerals, greedy over the subtractive pairs.
std::string GreedyRoman(int n)
{
    // The steps are sorted by falling value, with each subtractive pair placed before the single
    // symbol it stands in for. Because of this the greedy loop never writes four equal symbols in
    // a row. Trace for 1994: M leaves 994, CM leaves 94, XC leaves 4, and IV leaves 0.
    static const struct {
        int value;
        const char* symbol;
    } steps[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"},
                 {50, "L"},   {40, "XL"},  {10, "X"},  {9, "IX"},   {5, "V"},   {4, "IV"}, {1, "I"}};
    std::string text;
    for (const auto& step : steps)
        for (; n >= step.value; n -= step.value)
            text += step.symbol;
    return text;
}

// n = 0 matches no step, so the expected text is empty and SetRoman(0) must succeed with an empty
// result. ASSERT stops at the first mismatch instead of reporting up to 4000 failures.
TEST(CharzRoman, WritesEveryNumberUpTo3999)
{
    EXPECT_EQ(GreedyRoman(1994), "MCMXCIV"); // the reference writer itself
    CCharz z;
    for (int n = 0; n <= 3999; ++n) {
        ASSERT_TRUE(z.SetRoman(n)) << n;
        ASSERT_EQ(Text(z), GreedyRoman(n)) << n;
    }
}

// 4000 is the first value above the range, and all negatives are refused as well. A refusal
// returns false and keeps the earlier text "keep" unchanged.
TEST(CharzRoman, RefusesNumbersOutsideTheRangeAndKeepsTheText)
{
    for (const int n : {4000, -1, INT_MIN, INT_MAX}) {
        CCharz z("keep");
        EXPECT_FALSE(z.SetRoman(n)) << n;
        EXPECT_EQ(Text(z), "keep") << n;
    }
}

TEST(CharzFormat, FormatsTheArgumentsAndReturnsTheLength)
{
    CCharz z("old");
    // The return value is the length of the result: "7" "-" "ab" "|" "  2.5" "|" "x" is
    // 1+1+2+1+5+1+1 = 12 characters.
    EXPECT_EQ(z.Format("%d-%s|%5.1f|%c", 7, "ab", 2.5, 'x'), 12);
    EXPECT_EQ(Text(z), "7-ab|  2.5|x");
}

// "<", 2000 x and ">" make 2002 characters, which are cut to 1024: the "<" plus 1023 x, and the
// closing ">" is lost. A result of exactly 1024 characters is kept whole, so the limit is
// inclusive.
TEST(CharzFormat, CutsAResultLongerThan1024Characters)
{
    const std::string longText(2000, 'x');
    CCharz z;
    EXPECT_EQ(z.Format("<%s>", longText.c_str()), 1024);
    EXPECT_EQ(Text(z), "<" + std::string(1023, 'x'));
    EXPECT_EQ(z.Format("%s", std::string(1024, 'y').c_str()), 1024);
    EXPECT_EQ(Text(z), std::string(1024, 'y'));
}

// Both arguments point into z's own buffer, so the expected "ab-ab" shows the arguments are read
// before the old text is replaced.
TEST(CharzFormat, MayFormatItsOwnText)
{
    CCharz z("ab");
    EXPECT_EQ(z.Format("%s-%s", z.GetString(), z.GetString()), 5);
    EXPECT_EQ(Text(z), "ab-ab");
}

// A null format returns -1, keeps the text, and shows exactly one warning-styled message naming
// the failed condition.
TEST(CharzFormat, NullFormatShowsTheArgumentMessageAndKeepsTheText)
{
    MessageRecorder recorder;
    CCharz z("keep");
    const char* none = nullptr;
    EXPECT_EQ(z.Format(none), -1);
    EXPECT_EQ(Text(z), "keep");
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_THAT(recorder.last(), IsArgumentMessage("lpszFormat != NULL"));
    EXPECT_EQ(recorder.messages()[0].type, static_cast<unsigned>(MB_ICONWARNING));
}

// Bytes are taken lowest first, and a zero byte ends the text, so 0x44004241 gives "AB" and the
// 0x44 after the zero is dropped. A zero lowest byte gives an empty text. Bytes with the high bit
// set are kept as they are. The unsigned rows are cast to int because 0xFCD6C4E4 is larger than
// INT_MAX.
TEST(CharzFourCC, SetsTheBytesLowestFirstUpToAZeroByte)
{
    struct Row {
        unsigned n;
        const char* text;
    };
    const Row rows[] = {
        {0x44434241u, "ABCD"},
        {0x00434241u, "ABC"},
        {0x44004241u, "AB"},
        {0x44434200u, ""},
        {0u, ""},
        {0xFCD6C4E4u, "\xE4\xC4\xD6\xFC"},
    };
    for (const Row& row : rows) {
        CCharz z("old");
        EXPECT_TRUE(z.SetFourCC(static_cast<int>(row.n))) << row.text;
        EXPECT_EQ(Text(z), row.text);
    }
}

// Only the first four bytes are packed, with the first character lowest: "EF" of "ABCDEF" is
// ignored. Shorter texts leave the upper bytes zero, so "AB" gives 0x4241.
TEST(CharzFourCC, GetPacksTheFirstFourBytes)
{
    struct Row {
        const char* text;
        unsigned n;
    };
    const Row rows[] = {
        {"ABCDEF", 0x44434241u},
        {"AB", 0x00004241u},
        {"", 0u},
        {"\xE4\xC4\xD6\xFC", 0xFCD6C4E4u},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CCharz(row.text).GetFourCC(), static_cast<int>(row.n)) << row.text;
}

// The condition in the message shows SetHex calls calloc for a buffer of ilen+1 characters. When
// that call fails, SetHex returns false and sets m_bError.
TEST(CharzConversionsInErrorState, AFailedAllocationEntersErrorState)
{
    MessageRecorder recorder;
    CCharz z("old");
    {
        AllocationFailureScope fail(0);
        EXPECT_FALSE(z.SetHex(255, true, true));
    }
    EXPECT_TRUE(z.m_bError);
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_THAT(recorder.last(), IsArgumentMessage(
        "(m_str = (char*) calloc( (size_t)ilen+1, (size_t)sizeof(char))) != NULL"));
}

} // namespace
