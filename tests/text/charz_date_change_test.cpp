// Changing the parts of a date and time in place.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/message_recorder.h"
#include "tests/text/charz_test_support.h"
#include "text/charz.h"

namespace {

// Lets one table drive all six setters through SetPart.
enum class Part { Day, Month, Year, Hour, Minute, Second };

// Returns the setter's own result, so a row can expect false where the separators are missing.
bool SetPart(CCharz& z, Part part, int n)
{
    switch (part) {
    case Part::Day: return z.SetDay(n);
    case Part::Month: return z.SetMonth(n);
    case Part::Year: return z.SetYear(n);
    case Part::Hour: return z.SetHour(n);
    case Part::Minute: return z.SetMinute(n);
    case Part::Second: return z.SetSecond(n);
    }
    // Reached only for a value outside the six enumerators. Without it, the function could end
    // without returning.
    return false;
}

// bDone is the setter's expected return. result is the whole text after the call.
struct ChangeRow {
    const char* text;
    Part part;
    int n;
    bool bDone;
    const char* result;
};

TEST(CharzDateChange, ReplacesThePartInPlace)
{
    // The day is written without padding ("12" becomes "5"), while month, hour, minute and second
    // numbers get two digits. An hour of 123 is written in full. A month name is replaced by a
    // name: a three-letter one stays short, a longer one becomes the full name, and month 13 gives
    // "?". The year is written as given, so "02" becomes "2002" and 7 stays "7". Empty fields
    // between separators are filled in. Without two dots, or two colons for time parts, the setter
    // returns false.
    const ChangeRow rows[] = {
        {"12.03.2002", Part::Day, 5, true, "5.03.2002"},
        {"12.03.2002", Part::Month, 4, true, "12.04.2002"},
        {"12.03.2002", Part::Month, 11, true, "12.11.2002"},
        {"12.M\xE4r.2002", Part::Month, 4, true, "12.Apr.2002"},
        {"12.Januar.2002", Part::Month, 3, true, "12.M\xE4rz.2002"},
        {"12.Mai.2002", Part::Month, 10, true, "12.Okt.2002"}, // three letters: the short name
        {"12.Jan.2002", Part::Month, 13, true, "12.?.2002"},
        {"12..2002", Part::Month, 7, true, "12.07.2002"},
        {"12.03.2002", Part::Year, 1999, true, "12.03.1999"},
        {"12.03.02 x", Part::Year, 2002, true, "12.03.2002 x"},
        {"12.03.", Part::Year, 7, true, "12.03.7"},
        {"Tag 15.03.2002", Part::Day, 1, true, "Tag 1.03.2002"},
        {".03.2002", Part::Day, 7, true, "7.03.2002"},
        {"26.10.2002 08:05:09", Part::Hour, 7, true, "26.10.2002 07:05:09"},
        {"26.10.2002 08:05:09", Part::Minute, 30, true, "26.10.2002 08:30:09"},
        {"26.10.2002 08:05:09", Part::Second, 0, true, "26.10.2002 08:05:00"},
        {"26.10.2002 8:05:09", Part::Hour, 123, true, "26.10.2002 123:05:09"},
        {":05:09", Part::Hour, 23, true, "23:05:09"},
        {"08::09", Part::Minute, 1, true, "08:01:09"},
        {"08:05:", Part::Second, 9, true, "08:05:09"},
        {"08:05:09 Uhr", Part::Second, 59, true, "08:05:59 Uhr"},
        // Missing separators leave the text as it is.
        {"12-03-2002", Part::Day, 5, false, "12-03-2002"},
        {"12.03", Part::Month, 4, false, "12.03"},
        {"2002", Part::Year, 1999, false, "2002"},
        {"0805", Part::Hour, 7, false, "0805"},
        {"08:05", Part::Minute, 30, false, "08:05"},
        {"0805", Part::Second, 7, false, "0805"},
    };
    // Rows have no test names of their own, so the text and number are streamed to identify a
    // failing row.
    for (const ChangeRow& row : rows) {
        CCharz z(row.text);
        EXPECT_EQ(SetPart(z, row.part, row.n), row.bDone) << row.text << " " << row.n;
        EXPECT_EQ(Text(z), row.result) << row.text << " " << row.n;
    }
}

// The date and time sit among other words. Each setter must leave them findable for the next, and
// the getters read back what was written, including a minute of 0.
TEST(CharzDateChange, ThePartReadsBackAsWritten)
{
    CCharz z("Probe vom 26.10.2002 um 08:05:09 Uhr");
    EXPECT_TRUE(z.SetDay(3));
    EXPECT_TRUE(z.SetMonth(12));
    EXPECT_TRUE(z.SetYear(1999));
    EXPECT_TRUE(z.SetHour(23));
    EXPECT_TRUE(z.SetMinute(0));
    EXPECT_TRUE(z.SetSecond(7));
    EXPECT_EQ(Text(z), "Probe vom 3.12.1999 um 23:00:07 Uhr");
    EXPECT_EQ(z.GetDay(), 3);
    EXPECT_EQ(z.GetMonth(), 12);
    EXPECT_EQ(z.GetYear(), 1999);
    EXPECT_EQ(z.GetHour(), 23);
    EXPECT_EQ(z.GetMinute(), 0);
    EXPECT_EQ(z.GetSecond(), 7);
}

// A setter that cannot allocate returns false, enters error state and raises exactly one box.
TEST(CharzDateChange, AFailedAllocationEntersErrorState)
{
    MessageRecorder recorder;
    CCharz z("12.03.2002");
    {
        AllocationFailureScope fail(0);
        EXPECT_FALSE(z.SetDay(5));
    }
    EXPECT_TRUE(z.m_bError);
    EXPECT_EQ(recorder.count(), 1u);
}

} // namespace
