// The framework time value in a fixed time zone.

#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "platform/ctime.h"
#include "tests/support/berlin_time.h"

namespace {

using CTimeTest = BerlinTimeTest;

TEST_F(CTimeTest, LocalPartsAndFormatting)
{
    // The clock parts are local time in the fixed zone the fixture sets, not UTC, so the hour read
    // back equals the hour passed in.
    const CTime t(2002, 10, 26, 14, 3, 59);
    EXPECT_EQ(t.GetYear(), 2002);
    EXPECT_EQ(t.GetMonth(), 10);
    EXPECT_EQ(t.GetDay(), 26);
    EXPECT_EQ(t.GetHour(), 14);
    EXPECT_EQ(t.GetMinute(), 3);
    EXPECT_EQ(t.GetSecond(), 59);
    // Saturday comes back as 7, so the week is numbered from 1 and ends on Saturday.
    EXPECT_EQ(t.GetDayOfWeek(), 7) << "a Saturday";
    EXPECT_EQ(t.GetTime(), 1035633839) << "12:03:59 UTC in summer time";
    EXPECT_EQ(t.Format("%Y-%b-%dT%H:%M:%S").str(), "2002-Oct-26T14:03:59");
    EXPECT_EQ(t.Format("").str(), "");
}

TEST_F(CTimeTest, CurrentTimeIsNow)
{
    // Reading the clock before and after the call lets the test pass even when a second ticks over
    // in between.
    const std::time_t before = std::time(nullptr);
    const CTime now = CTime::GetCurrentTime();
    EXPECT_GE(now.GetTime(), before);
    EXPECT_LE(now.GetTime(), std::time(nullptr));
}

} // namespace
