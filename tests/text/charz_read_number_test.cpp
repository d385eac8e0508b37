// GetLong, GetDouble, GetFloat and the GetValue forms.

#include <climits>
#include <cmath>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/message_recorder.h"
#include "tests/text/charz_test_support.h"
#include "text/charz.h"

namespace {

// Reading starts at the first digit at or after start, taking a sign right before it, so "12 34"
// from 1 gives 2. No digit gives 0, and a negative start counts from 0. Values out of range end at
// LONG_MAX or -LONG_MAX.
TEST(CharzGetLong, ReadsFromTheFirstDigit)
{
    struct Row {
        const char* text;
        int start;
        long value;
    };
    const Row rows[] = {
        {"ab-12cd", 0, -12},
        {"abc", 0, 0},
        {"", 0, 0},
        {"-7", 0, -7},
        {"12 34", 1, 2},
        {"12 34", 2, 34},
        {"5", -3, 5},
        {"5", 9, 0},
        {"+8", 0, 8},
        {"x 123456789012", 0, 123456789012L},
        {"99999999999999999999999", 0, LONG_MAX},  // saturates rather than overflow
        {"-99999999999999999999999", 0, -LONG_MAX},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CCharz(row.text).GetLong(row.start), row.value) << row.text << " from " << row.start;
}

// The whole word that holds the first digit is read, so a point before the digit belongs to the
// number, and start 3 in "1 2.5" still gives 2.5. A word that begins with letters gives 0.
TEST(CharzGetDouble, ReadsTheWordThatHoldsTheFirstDigit)
{
    struct Row {
        const char* text;
        int start;
        double value;
    };
    const Row rows[] = {
        {"Wert -3.5 mg", 0, -3.5},
        {"x .5", 0, 0.5},
        {"12.5%", 0, 12.5},
        {"abc", 0, 0.0},
        {"ab12", 0, 0.0},  // the word begins with letters, so nothing is read
        {"1 2.5", 1, 2.5},
        {"1 2.5", 3, 2.5}, // the word is taken whole, wherever nStart lies in it
        {" 3.500000000", 0, 3.5},
        {" -0.2500000000", 0, -0.25},
        {"a -2.5e2", 0, -250.0},
    };
    for (const Row& row : rows) {
        EXPECT_DOUBLE_EQ(CCharz(row.text).GetDouble(row.start), row.value) << row.text;
        EXPECT_FLOAT_EQ(CCharz(row.text).GetFloat(row.start), static_cast<float>(row.value)) << row.text;
    }
}

// A value that a double holds becomes infinite as a float, and it keeps its sign.
TEST(CharzGetDouble, FloatBeyondItsRangeIsInfinite)
{
    EXPECT_EQ(CCharz("1e300").GetFloat(0), std::numeric_limits<float>::infinity());
    EXPECT_EQ(CCharz("-1e300").GetFloat(0), -std::numeric_limits<float>::infinity());
    EXPECT_DOUBLE_EQ(CCharz("1e300").GetDouble(0), 1e300);
}

TEST(CharzGetValue, ReadsEachKindFromTheStart)
{
    int n = 0;
    // The 4 returned here is the index right behind "42". With no number the int form returns -1
    // and writes -1 into n as well.
    EXPECT_EQ(CCharz("a 42 b").GetValue(n), 4);
    EXPECT_EQ(n, 42);
    EXPECT_EQ(CCharz("none").GetValue(n), -1);
    EXPECT_EQ(n, -1);

    long l = 0;
    EXPECT_TRUE(CCharz("x-123456789012").GetValue(l));
    EXPECT_EQ(l, -123456789012L);

    unsigned long ul = 0;
    EXPECT_TRUE(CCharz("4000000000").GetValue(ul));
    EXPECT_EQ(ul, 4000000000UL);
    // "-1" read as unsigned long wraps to ULONG_MAX.
    EXPECT_TRUE(CCharz("-1").GetValue(ul));
    EXPECT_EQ(ul, ULONG_MAX);

    double d = 0;
    EXPECT_TRUE(CCharz("Anteil 66.7 %").GetValue(d));
    EXPECT_DOUBLE_EQ(d, 66.7);

    float f = 0;
    EXPECT_TRUE(CCharz("-0.5").GetValue(f));
    EXPECT_FLOAT_EQ(f, -0.5f);
}

TEST(CharzGetValue, BoolIsTrueOnlyForOne)
{
    struct Row {
        const char* text;
        bool value;
    };
    const Row rows[] = {{"1", true}, {"x 01", true}, {"0", false}, {"2", false}, {"11", false},
                        {"-1", false}, {"", false}};
    for (const Row& row : rows) {
        // b starts as the opposite of the expected value, so each row proves that GetValue wrote
        // it. The call returns true even for "". Only a number read as 1 gives true, "01"
        // included.
        bool b = !row.value;
        EXPECT_TRUE(CCharz(row.text).GetValue(b)) << row.text;
        EXPECT_EQ(b, row.value) << row.text;
    }
}

} // namespace
