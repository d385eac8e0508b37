#pragma once
// The date tests run in one fixed time zone, Berlin with its daylight saving, whatever the
// machine is set to; the zone of the process is restored afterwards.

#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

class BerlinTimeTest : public testing::Test {
protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        m_bHadTz = tz != nullptr;
        if (tz)
            m_oldTz = tz;
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
    void TearDown() override
    {
        if (m_bHadTz)
            setenv("TZ", m_oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_bHadTz = false;
    std::string m_oldTz;
};

// The time_t of a moment given in UTC, independent of the time zone.
inline std::time_t Utc(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond)
{
    std::tm moment{};
    moment.tm_year = nYear - 1900;
    moment.tm_mon = nMonth - 1;
    moment.tm_mday = nDay;
    moment.tm_hour = nHour;
    moment.tm_min = nMinute;
    moment.tm_sec = nSecond;
    return timegm(&moment);
}
