// Reading dates and times out of the text.

#include <ctime>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/message_recorder.h"
#include "tests/support/berlin_time.h"
#include "tests/text/charz_test_support.h"
#include "text/charz.h"

namespace {

// Each row pairs a text with what the six getters must return, -1 meaning the part was not read.
// The rows show several rules. A dash is no date separator. A month name must match in letter
// case, so the lower-case "m" row fails. A lone ".5" yields 5 as both month and year. After a
// single colon the same number is reported as minute and second, as for "08:05" and ":30".
TEST(CharzDateParts, ReadsDayMonthYearHourMinuteSecond)
{
    struct Row {
        const char* text;
        int day, month, year, hour, minute, second;
    };
    // In the "Beginn:" row, 26 is expected as minute and second, taken from the number after the
    // colon, while the day is still read as 26 and the hour stays -1.
    const Row rows[] = {
        {"26.10.2002 08:05:09", 26, 10, 2002, 8, 5, 9},
        {"12.03.2002", 12, 3, 2002, -1, -1, -1},
        {"12.M\xE4rz.2002", 12, 3, 2002, -1, -1, -1},
        {"12.M\xE4r.2002", 12, 3, 2002, -1, -1, -1},
        {"12.Dezember.2002", 12, 12, 2002, -1, -1, -1},
        {"12-03-2002", -1, -1, -1, -1, -1, -1},
        {"12.Foo.2002", 12, -1, 2002, -1, -1, -1},
        {"12.m\xE4rz.2002", 12, -1, 2002, -1, -1, -1},
        {"", -1, -1, -1, -1, -1, -1},
        // A time before the date, or other numbers, do not count as the day.
        {"08:05:09 26.10.2002", 26, 10, 2002, 8, 5, 9},
        {"Probe 7 vom 12.03.2002", 12, 3, 2002, -1, -1, -1},
        {"Beginn: 26.10.2002", 26, 10, 2002, -1, 26, 26},
        {".5", -1, 5, 5, -1, -1, -1},
        {"3.", 3, -1, -1, -1, -1, -1},
        {":30", -1, -1, -1, -1, 30, 30},
        {"08:05", -1, -1, -1, 8, 5, 5},
        {"x-12.03.2002", 12, 3, 2002, -1, -1, -1},
    };
    for (const Row& row : rows) {
        CCharz z(row.text);
        EXPECT_EQ(z.GetDay(), row.day) << row.text;
        EXPECT_EQ(z.GetMonth(), row.month) << row.text;
        EXPECT_EQ(z.GetYear(), row.year) << row.text;
        EXPECT_EQ(z.GetHour(), row.hour) << row.text;
        EXPECT_EQ(z.GetMinute(), row.minute) << row.text;
        EXPECT_EQ(z.GetSecond(), row.second) << row.text;
        // Reading the parts must not change the stored text.
        EXPECT_EQ(Text(z), row.text) << "the text stays";
    }
}

// A month name in capitals is not recognized until SetNoCase(true). After that the month is 5, and
// the long name comes back in the table's spelling, not the text's.
TEST(CharzDateParts, MonthNamesFollowNoCase)
{
    CCharz z("12.MAI.2002");
    // Before the flag is set the month is not read, so the name is "?".
    EXPECT_STREQ(z.GetMonthName(true), "?");
    z.SetNoCase(true);
    EXPECT_EQ(z.GetMonth(), 5);
    EXPECT_STREQ(z.GetMonthName(true), "Mai");
}

// Long and short names follow the month number read. A number outside 1 to 12, an unknown name or
// no month at all gives "?". The "1.1." row shows that no year is needed.
TEST(CharzDateParts, MonthNameOfTheMonthRead)
{
    struct Row {
        const char* text;
        const char* longName;
        const char* shortName;
    };
    const Row rows[] = {
        {"12.03.2002", "M\xE4rz", "M\xE4r"},
        {"12.Okt.2002", "Oktober", "Okt"},
        {"1.1.", "Januar", "Jan"},
        {"12.13.2002", "?", "?"},
        {"12.00.2002", "?", "?"},
        {"12.Foo.2002", "?", "?"},
        {"12.", "?", "?"},
        {"kein Datum", "?", "?"},
    };
    for (const Row& row : rows) {
        CCharz z(row.text);
        EXPECT_STREQ(z.GetMonthName(true), row.longName) << row.text;
        EXPECT_STREQ(z.GetMonthName(false), row.shortName) << row.text;
    }
}

using CharzDateCalendar = BerlinTimeTest;

// Weekdays count from Sunday as 0 and days of the year from 0, as the rows show. 01.01.2000 is day
// 0, and 31.12.2004, in a leap year, is day 365. For 26.10.2002, 31+28+31+30+31+30+31+31+30 = 273
// days come before October; adding 26 and subtracting 1 gives 298.
TEST_F(CharzDateCalendar, WeekdayAndDayOfYear)
{
    struct Row {
        const char* text;
        int weekday;
        const char* longName;
        const char* shortName;
        int dayOfYear;
    };
    // 29.02.2001 does not exist, so the date rolls over to 1 March, a Thursday, which is day 31+28
    // = 59 counted from 0.
    const Row rows[] = {
        {"26.10.2002", 6, "Samstag", "Sa", 298},
        {"01.01.2000", 6, "Samstag", "Sa", 0},
        {"31.12.2004", 5, "Freitag", "Fr", 365},
        {"29.02.2001", 4, "Donnerstag", "Do", 59}, // 1 March
        {"27.Okt.2002 02:30:00", 0, "Sonntag", "So", 299},
        {"08:05:09 26.10.2002", 6, "Samstag", "Sa", 298},
        {"kein Datum", -1, "?", "?", -1},
    };
    for (const Row& row : rows) {
        CCharz z(row.text);
        EXPECT_EQ(z.GetWeekday(), row.weekday) << row.text;
        EXPECT_STREQ(z.GetWeekdayName(true), row.longName) << row.text;
        EXPECT_STREQ(z.GetWeekdayName(false), row.shortName) << row.text;
        EXPECT_EQ(z.GetDayOfYear(), row.dayOfYear) << row.text;
    }
}

// GetTime reads the text as local time in the fixture's zone and returns the UTC moment. 08:05:09
// local is 06:05:09 UTC in the October row and 07:05:09 in the January row. A date without a time
// counts as local midnight. A time without a date gives -1.
TEST_F(CharzDateCalendar, GetTimeIsTheLocalMoment)
{
    struct Row {
        const char* text;
        std::time_t t;
    };
    // 31.04.2002 rolls over to 1 May, whose local midnight is 22:00 UTC on 30 April.
    const Row rows[] = {
        {"26.10.2002 08:05:09", Utc(2002, 10, 26, 6, 5, 9)},   // summer time
        {"26.01.2002 08:05:09", Utc(2002, 1, 26, 7, 5, 9)},    // winter time
        {"26.10.2002", Utc(2002, 10, 25, 22, 0, 0)},           // no time: midnight
        {"26.Okt.2002 08:05", Utc(2002, 10, 26, 6, 5, 0)},     // no seconds
        {"08:05:09 26.10.2002", Utc(2002, 10, 26, 6, 5, 9)},
        {"26.10.2002 08:05 Probe 7", Utc(2002, 10, 26, 6, 5, 0)},
        {"Zeit: 26.10.2002", Utc(2002, 10, 25, 22, 0, 0)},     // the first colon has no time
        {"26.10.2002 8:5:9", Utc(2002, 10, 26, 6, 5, 9)},
        {"31.04.2002", Utc(2002, 4, 30, 22, 0, 0)},            // 1 May
        {"kein Datum", -1},
        {"08:05:09", -1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CCharz(row.text).GetTime(), row.t) << row.text;
}

TEST_F(CharzDateCalendar, GetTimeCountsUnreadablePartsAsTheirStandIns)
{
    // Day 0 is the last day of the month before, month 1 January, year 1900.
    EXPECT_EQ(CCharz(".10.2002").GetTime(), CCharz("30.09.2002").GetTime());
    // An unreadable month name counts as month 1.
    EXPECT_EQ(CCharz("5.x.2002").GetTime(), CCharz("5.1.2002").GetTime());
    EXPECT_EQ(CCharz("5.6.").GetTime(), CCharz("5.6.1900").GetTime());
    // The 1900 date must be a valid moment; otherwise the equality above could hold only because
    // both sides are -1.
    EXPECT_NE(CCharz("5.6.1900").GetTime(), -1);
}

} // namespace
