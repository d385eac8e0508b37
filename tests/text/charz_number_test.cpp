// Reading numbers out of CCharz texts.

#include <climits>

#include <gtest/gtest.h>

#include "text/charz.h"

namespace {

// The search begins at start, and a start below zero counts as 0. A minus sign directly before the
// digits makes the value negative, even when it lies before start ("-12" from 1). nEnd receives
// the index just past the last digit. When there are no digits, or start is past the end, GetInt
// returns -1 and leaves nEnd alone. Values wrap modulo 2^32: 4294967297 reads as 1, and 2147483648
// as INT_MIN.
TEST(CharzGetInt, ReadsTheFirstRunOfDigits)
{
    struct Row {
        const char* text;
        int start;
        int value;
        int end; // -7: left untouched
    };
    const Row rows[] = {
        {"ab-12cd", 0, -12, 5},
        {"abc", 0, -1, -7},
        {"12", 0, 12, 2},
        {"-12", 1, -12, 3},
        {"x 7 8", 3, 8, 5},
        {"99", 5, -1, -7},
        {"a4294967297", 0, 1, 11},
        {"x-2147483648", 0, INT_MIN, 12},
        {"2147483648", -3, INT_MIN, 10},
    };
    for (const Row& row : rows) {
        CCharz z(row.text);
        int nEnd = -7;
        EXPECT_EQ(z.GetInt(row.start, nEnd), row.value) << row.text;
        EXPECT_EQ(nEnd, row.end) << row.text;
    }
}

// After "1" is read, m_nLastFind holds 2, the end of that run. FindNext then goes on to 3, where
// "22" begins.
TEST(CharzGetInt, IsARecordedSetSearch)
{
    CCharz z("a1b22");
    int nEnd = 0;
    EXPECT_EQ(z.GetInt(0, nEnd), 1);
    EXPECT_EQ(z.m_nLastFind, 2);
    EXPECT_EQ(z.FindNext(), 3);
}

} // namespace
