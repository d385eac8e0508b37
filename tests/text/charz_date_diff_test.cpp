// Differences and comparison of the date and time in the text with another moment.

#include <ctime>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/message_recorder.h"
#include "tests/support/berlin_time.h"
#include "tests/text/charz_test_support.h"
#include "text/charz.h"

namespace {

using CharzDateDiff = BerlinTimeTest;

// Texts are read as local time in the fixture's zone, which is what gives 27 October 2002 its 25
// hours. Each row checks all four units against three forms of the other moment: a C string, a
// CCharz, and the time_t that GetTime reads from the same text. All three must agree.
TEST_F(CharzDateDiff, DifferencesInEachUnitAndArgumentKind)
{
    struct Row {
        const char* self;
        const char* other;
        double seconds;
        long minutes, hours, days;
    };
    // Seconds are exact, the other units are floored. 07:59 against 08:00 is -60 seconds, and also
    // -1 minute, -1 hour and -1 day. -9000 seconds is -2.5 hours, floored to -3. Across the clock
    // change, 90000 seconds is 25 hours and floors to 1 day. A date without a time reads as
    // midnight, and 2002 is not a leap year, hence 365 days.
    const Row rows[] = {
        {"26.10.2002 08:05:09", "26.10.2002 08:00:00", 309, 5, 0, 0},
        {"26.10.2002 08:00:00", "26.10.2002 08:00:00", 0, 0, 0, 0},
        // Rounded down, also below zero.
        {"26.10.2002 07:59:00", "26.10.2002 08:00:00", -60, -1, -1, -1},
        {"26.10.2002 06:00:00", "26.10.2002 08:30:00", -9000, -150, -3, -1},
        // Summer time ends in the night to 27 October 2002: that day has 25 hours.
        {"27.10.2002 12:00:00", "26.10.2002 12:00:00", 90000, 1500, 25, 1},
        {"01.01.2003", "01.01.2002", 365 * 86400.0, 365 * 1440, 365 * 24, 365},
    };
    for (const Row& row : rows) {
        CCharz self(row.self);
        const CCharz other(row.other);
        // A separate object is used to get the time_t, so the three overloads are compared on one
        // moment.
        const std::time_t tOther = CCharz(row.other).GetTime();
        EXPECT_EQ(self.DiffSeconds(row.other), row.seconds) << row.self;
        EXPECT_EQ(self.DiffSeconds(other), row.seconds) << row.self;
        EXPECT_EQ(self.DiffSeconds(tOther), row.seconds) << row.self;
        EXPECT_EQ(self.DiffMinutes(row.other), row.minutes) << row.self;
        EXPECT_EQ(self.DiffMinutes(other), row.minutes) << row.self;
        EXPECT_EQ(self.DiffMinutes(tOther), row.minutes) << row.self;
        EXPECT_EQ(self.DiffHours(row.other), row.hours) << row.self;
        EXPECT_EQ(self.DiffHours(other), row.hours) << row.self;
        EXPECT_EQ(self.DiffHours(tOther), row.hours) << row.self;
        EXPECT_EQ(self.DiffDays(row.other), row.days) << row.self;
        EXPECT_EQ(self.DiffDays(other), row.days) << row.self;
        EXPECT_EQ(self.DiffDays(tOther), row.days) << row.self;
    }
}

TEST_F(CharzDateDiff, AgainstAtimeT)
{
    CCharz z("26.10.2002 08:05:09");
    // 06:00:00 UTC is 08:00:00 in Berlin summer time, 309 seconds before the text. 25 October
    // 06:05:10 UTC is one second short of 24 hours earlier, so the hours floor to 23.
    EXPECT_EQ(z.DiffSeconds(Utc(2002, 10, 26, 6, 0, 0)), 309.0);
    EXPECT_EQ(z.DiffHours(Utc(2002, 10, 25, 6, 5, 10)), 23);
}

// Any side that gives no moment makes every unit return -1: a time without a date, a text without
// a date, a null pointer, or a time_t of -1.
TEST_F(CharzDateDiff, UnreadableMomentsGiveMinusOne)
{
    CCharz dated("26.10.2002 08:05:09");
    CCharz undated("08:05:09");
    const std::time_t noTime = -1;
    EXPECT_EQ(undated.DiffSeconds("26.10.2002"), -1.0);
    EXPECT_EQ(dated.DiffSeconds("kein Datum"), -1.0);
    EXPECT_EQ(dated.DiffSeconds(static_cast<const char*>(nullptr)), -1.0);
    EXPECT_EQ(dated.DiffSeconds(noTime), -1.0);
    EXPECT_EQ(dated.DiffMinutes(undated), -1);
    EXPECT_EQ(dated.DiffHours(noTime), -1);
    EXPECT_EQ(undated.DiffDays(dated), -1);
}

// Years and months come from the numbers read, not from elapsed time, and the day is ignored.
// Months are (2002*12+10) - (1999*12+1) = 45. 26 March against 31 December gives 24027 - 24024 =
// 3. An unreadable other side reads as year -1 and month -1, so months are 24027 - (-13) = 24040,
// which is 2003*12+4.
TEST_F(CharzDateDiff, YearsAndMonthsByTheNumbersInTheTexts)
{
    struct Row {
        const char* self;
        const char* other;
        int years;
        int months;
    };
    const Row rows[] = {
        {"26.10.2002", "01.01.1999", 3, 45},
        {"01.01.1999", "26.10.2002", -3, -45},
        {"26.M\xE4rz.2002 08:00:00", "31.12.2001", 1, 3},
        {"12.03.2002", "12.03.2002", 0, 0},
        // Parts that cannot be read take part as the -1 the readers give.
        {"12.03.2002", "kein Datum", 2003, 2003 * 12 + 4},
    };
    for (const Row& row : rows) {
        CCharz self(row.self);
        EXPECT_EQ(self.DiffYears(row.other), row.years) << row.self << " - " << row.other;
        EXPECT_EQ(self.DiffYears(CCharz(row.other)), row.years) << row.self << " - " << row.other;
        EXPECT_EQ(self.DiffMonths(row.other), row.months) << row.self << " - " << row.other;
        EXPECT_EQ(self.DiffMonths(CCharz(row.other)), row.months) << row.self << " - " << row.other;
    }
}

// With case ignored, "OKT" reads as month 10, giving (2002*12+10) - (2001*12+10) = 12.
TEST_F(CharzDateDiff, MonthNamesAreReadWithThisObjectsCaseRule)
{
    CCharz z("26.10.2002");
    z.SetNoCase(true);
    EXPECT_EQ(z.DiffMonths("26.OKT.2001"), 12);
}

// The result is 1, 0 or -1 by the moments. A named month reads the same as its number, so "Okt"
// equals "10". An unreadable side is not symmetric: this side unreadable gives 0, the other side
// unreadable gives -1.
TEST_F(CharzDateDiff, CompareDate)
{
    struct Row {
        const char* self;
        const char* other;
        int result;
    };
    const Row rows[] = {
        {"26.10.2002 08:05:09", "26.10.2002 08:05:08", 1},
        {"26.10.2002 08:05:09", "26.Okt.2002 08:05:09", 0},
        {"26.10.2002 08:05:09", "27.10.2002", -1},
        {"kein Datum", "26.10.2002", 0},    // this moment cannot be read
        {"26.10.2002", "kein Datum", -1},   // the other text cannot be read
        {"kein Datum", "kein Datum", 0},
    };
    for (const Row& row : rows) {
        CCharz self(row.self);
        EXPECT_EQ(self.CompareDate(row.other), row.result) << row.self << " / " << row.other;
        EXPECT_EQ(self.CompareDate(CCharz(row.other)), row.result) << row.self << " / " << row.other;
    }

    CCharz z("26.10.2002 08:05:09");
    // 06:05:09 UTC is the text's 08:05:09 local summer time, so one second either way flips the
    // sign.
    const std::time_t same = Utc(2002, 10, 26, 6, 5, 9);
    const std::time_t noTime = -1;
    EXPECT_EQ(z.CompareDate(same), 0);
    EXPECT_EQ(z.CompareDate(same - 1), 1);
    EXPECT_EQ(z.CompareDate(same + 1), -1);
    // A time_t of -1 compares as 0, like an unreadable text on this side.
    EXPECT_EQ(z.CompareDate(noTime), 0);
    EXPECT_EQ(CCharz("kein Datum").CompareDate(same), 0);
    EXPECT_EQ(z.CompareDate(z), 0);
}

} // namespace
