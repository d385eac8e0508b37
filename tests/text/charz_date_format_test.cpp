// Writing dates and times: the %-codes, the German names and the moments.

#include <climits>
#include <ctime>
#include <limits>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/message_recorder.h"
#include "tests/support/berlin_time.h"
#include "tests/text/charz_test_support.h"
#include "text/charz.h"

namespace {

using CharzFormatTime = BerlinTimeTest;

// Saturday, 26 October 2002, 08:05:09 in Berlin (summer time, UTC+2).
std::time_t SampleMoment()
{
    return Utc(2002, 10, 26, 6, 5, 9);
}

// Starts from "old" to show that formatting replaces the whole text instead of appending to it.
std::string Formatted(const char* format, std::time_t t)
{
    CCharz z("old");
    EXPECT_TRUE(z.FormatTime(format, t)) << format;
    return Text(z);
}

// Each code works in upper or lower case: d, m, y, h, i, s are day, month, four-digit year, hour,
// minute and second. N and n give the long and short month name, T and t the long and short
// weekday. Empty or code-free formats are copied as they are.
TEST_F(CharzFormatTime, ReplacesEachCode)
{
    struct Row {
        const char* format;
        const char* text;
    };
    const Row rows[] = {
        {"%T, der %d.%m.%y", "Samstag, der 26.10.2002"},
        {"%d.%m.%y %h:%i:%s", "26.10.2002 08:05:09"},
        {"%D.%M.%Y %H:%I:%S", "26.10.2002 08:05:09"},
        {"%N %n %T %t", "Oktober Okt Samstag Sa"},
        {"", ""},
        {"ohne Code", "ohne Code"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Formatted(row.format, SampleMoment()), row.text) << row.format;
}

// "%%" writes one '%' and uses up both signs, so in "100%%d" the 'd' is plain text. A '%' before a
// character that is no code is dropped and the character kept. A lone '%' at the end writes
// nothing, so "%%%" gives "%".
TEST_F(CharzFormatTime, PercentSignsThatAreNoCode)
{
    struct Row {
        const char* format;
        const char* text;
    };
    const Row rows[] = {
        {"%%", "%"},
        {"100%%d", "100%d"},  // the second % is no code start
        {"%%%d", "%26"},
        {"%%%", "%"},
        {"%q", "q"},
        {"%b", "b"},
        {"%\xE4", "\xE4"},
        {"abc%", "abc"},
        {"%", ""},
        {"%d%", "26"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Formatted(row.format, SampleMoment()), row.text) << row.format;
}

// A winter date with every field below ten shows the padding to two digits.
TEST_F(CharzFormatTime, SmallFieldsArePaddedAndTheYearHasFourDigits)
{
    // Sunday, 3 March 2002, 01:02:03 in Berlin (winter time, UTC+1).
    EXPECT_EQ(Formatted("%d.%m.%y %h:%i:%s|%n %N %t %T", Utc(2002, 3, 3, 0, 2, 3)),
              "03.03.2002 01:02:03|M\xE4r M\xE4rz So Sonntag");
}

TEST_F(CharzFormatTime, NamesEveryMonthAndWeekday)
{
    const char* longMonths[] = {"Januar", "Februar", "M\xE4rz", "April", "Mai", "Juni", "Juli",
                                "August", "September", "Oktober", "November", "Dezember"};
    const char* shortMonths[] = {"Jan", "Feb", "M\xE4r", "Apr", "Mai", "Jun",
                                 "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    // Day 15 is valid in every month, so only the names vary.
    for (int m = 1; m <= 12; ++m) {
        CCharz z;
        ASSERT_TRUE(z.FormatDate("%N/%n", 15, m, 2002));
        EXPECT_EQ(Text(z), std::string(longMonths[m - 1]) + "/" + shortMonths[m - 1]);
    }
    // 1 to 7 June 2003 run from Sunday to Saturday.
    const char* weekdays[] = {"Sonntag/So", "Montag/Mo", "Dienstag/Di", "Mittwoch/Mi",
                              "Donnerstag/Do", "Freitag/Fr", "Samstag/Sa"};
    for (int d = 1; d <= 7; ++d) {
        CCharz z;
        // The weekday is worked out from the day, month and year, since none is passed in.
        ASSERT_TRUE(z.FormatDate("%T/%t", d, 6, 2003));
        EXPECT_EQ(Text(z), weekdays[d - 1]);
    }
}

TEST_F(CharzFormatTime, MayFormatWithItsOwnText)
{
    CCharz z("%d.%m.");
    // The format is the object's own text, which the call replaces. The result shows the whole
    // format was used.
    EXPECT_TRUE(z.FormatTime(z.GetString(), SampleMoment()));
    EXPECT_EQ(Text(z), "26.10.");
}

TEST_F(CharzFormatTime, NullFormatGivesTheEmptyText)
{
    CCharz z("old");
    // A null format acts like the empty one and still counts as success.
    EXPECT_TRUE(z.FormatTime(nullptr, SampleMoment()));
    EXPECT_EQ(Text(z), "");
}

TEST_F(CharzFormatTime, AMomentTheLibraryCannotConvertKeepsTheText)
{
    CCharz z("keep");
    // A time_t this large has no local calendar time, so the call returns false and the old text
    // stays.
    EXPECT_FALSE(z.FormatTime("%d", std::numeric_limits<std::time_t>::max()));
    EXPECT_EQ(Text(z), "keep");
}

// The local text of each second in [from, to], as strftime writes it.
bool IsLocalTextOfASecondIn(const std::string& text, const char* strftimeFormat, std::time_t from,
                            std::time_t to)
{
    // Tries every second the call could have seen, since the clock may tick between before and
    // after. The expected text comes from localtime_r and strftime, not from CCharz.
    for (std::time_t t = from; t <= to; ++t) {
        std::tm moment{};
        localtime_r(&t, &moment);
        // Large enough for the formats used in this file.
        char expected[64];
        std::strftime(expected, sizeof expected, strftimeFormat, &moment);
        if (text == expected)
            return true;
    }
    return false;
}

// A time_t of 0 and a null tm both mean the current moment. SetDateNow writes only the date, and
// SetDateTimeNow adds the time. The strftime formats use %M for minutes where CCharz uses %i.
TEST_F(CharzFormatTime, NowIsTheCurrentLocalTime)
{
    struct Row {
        const char* name;
        bool (*write)(CCharz&);
        const char* strftimeFormat;
    };
    const Row rows[] = {
        {"FormatTime 0", [](CCharz& z) { return z.FormatTime("%d.%m.%y %h:%i:%s", 0); },
         "%d.%m.%Y %H:%M:%S"},
        {"FormatTimeNow", [](CCharz& z) { return z.FormatTimeNow("%y-%m-%d %h%i%s"); },
         "%Y-%m-%d %H%M%S"},
        {"SetDateNow", [](CCharz& z) { return z.SetDateNow(); }, "%d.%m.%Y"},
        {"SetDateTimeNow", [](CCharz& z) { return z.SetDateTimeNow(); }, "%d.%m.%Y %H:%M:%S"},
        {"FormatDate null", [](CCharz& z) { return z.FormatDate("%d.%m.%y %h:%i:%s", nullptr); },
         "%d.%m.%Y %H:%M:%S"},
    };
    for (const Row& row : rows) {
        CCharz z;
        // Brackets the call so the written second lies in the checked interval.
        const std::time_t before = std::time(nullptr);
        ASSERT_TRUE(row.write(z)) << row.name;
        const std::time_t after = std::time(nullptr);
        EXPECT_TRUE(IsLocalTextOfASecondIn(Text(z), row.strftimeFormat, before, after))
            << row.name << ": " << Text(z);
    }
}

using CharzFormatDate = BerlinTimeTest;

// Parts out of range roll over: 31 April is 1 May, 29 February 2003 is 1 March, month 13 is
// January of the next year, and second 60 of the year's last minute starts the next year. Year 5
// is padded to "0005".
TEST_F(CharzFormatDate, WritesTheGivenLocalMoment)
{
    struct Row {
        const char* name;
        bool (*write)(CCharz&);
        const char* text;
    };
    const Row rows[] = {
        {"SetDate", [](CCharz& z) { return z.SetDate(26, 10, 2002); }, "26.10.2002"},
        {"SetDate normalised", [](CCharz& z) { return z.SetDate(31, 4, 2002); }, "01.05.2002"},
        {"SetDate leap day", [](CCharz& z) { return z.SetDate(29, 2, 2004); }, "29.02.2004"},
        {"SetDate no leap day", [](CCharz& z) { return z.SetDate(29, 2, 2003); }, "01.03.2003"},
        {"SetDate month 13", [](CCharz& z) { return z.SetDate(1, 13, 2002); }, "01.01.2003"},
        {"SetDate year 5", [](CCharz& z) { return z.SetDate(1, 1, 5); }, "01.01.0005"},
        {"SetDateTime", [](CCharz& z) { return z.SetDateTime(26, 10, 2002, 8, 5, 9); },
         "26.10.2002 08:05:09"},
        {"SetDateTime second 60", [](CCharz& z) { return z.SetDateTime(31, 12, 2002, 23, 59, 60); },
         "01.01.2003 00:00:00"},
        {"FormatDate", [](CCharz& z) { return z.FormatDate("%t, %d. %N %y", 26, 10, 2002); },
         "Sa, 26. Oktober 2002"},
        {"FormatDate with time",
         [](CCharz& z) { return z.FormatDate("%h.%i.%s %T", 26, 10, 2002, 23, 0, 1); },
         "23.00.01 Samstag"},
    };
    for (const Row& row : rows) {
        CCharz z("old");
        EXPECT_TRUE(row.write(z)) << row.name;
        EXPECT_EQ(Text(z), row.text) << row.name;
    }
}

TEST_F(CharzFormatDate, TakesAtmAndFillsInTheWeekday)
{
    // Standard tm fields: tm_mon 9 is October and tm_year 102 is 2002. tm_isdst -1 leaves summer
    // time to the library.
    std::tm moment{};
    moment.tm_mday = 26;
    moment.tm_mon = 9;
    moment.tm_year = 102;
    moment.tm_hour = 8;
    moment.tm_isdst = -1;
    moment.tm_wday = 3; // wrong on purpose: the weekday comes from the date
    const std::tm before = moment;
    CCharz z;
    EXPECT_TRUE(z.FormatDate("%T %d.%m.%y %h", &moment));
    EXPECT_EQ(Text(z), "Samstag 26.10.2002 08");
    // The weekday shown comes from the date, but the caller's struct must not be written back.
    EXPECT_EQ(moment.tm_wday, before.tm_wday) << "the caller's tm stays as it is";
}

TEST_F(CharzFormatDate, PartsThatFitNoMomentKeepTheText)
{
    struct Row {
        int day;
        int month;
        int year;
    };
    // Each row has a part so far out of range that no moment fits, so the setter must return
    // false.
    const Row rows[] = {{1, INT_MIN, 2002}, {1, 1, INT_MIN}, {1, 1, INT_MIN + 1899}};
    for (const Row& row : rows) {
        CCharz z("keep");
        EXPECT_FALSE(z.SetDate(row.day, row.month, row.year)) << row.month << " " << row.year;
        EXPECT_EQ(Text(z), "keep");
    }
}

TEST_F(CharzFormatDate, TheSecondBefore1970IsAMomentLikeAnyOther)
{
    // The last second of 1969 in UTC is time_t -1, the value mktime also gives for failure.
    const ScopedTimeZone utc("UTC");
    CCharz z;
    EXPECT_TRUE(z.SetDateTime(31, 12, 1969, 23, 59, 59));
    EXPECT_EQ(Text(z), "31.12.1969 23:59:59");
}

} // namespace
