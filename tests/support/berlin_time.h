#pragma once
// Tests of dates and times run in one fixed time zone, Berlin with its daylight saving,
// whatever the machine is set to; the zone of the process is restored afterwards.

#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/scoped_env.h"

// Sets the process's time zone for the life of the object.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* pszZone)
    {
        m_tz.emplace("TZ", std::string(pszZone));
        tzset();
    }
    ~ScopedTimeZone()
    {
        m_tz.reset(); // the old zone back first, then read again
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<ScopedEnv> m_tz;
};

class BerlinTimeTest : public testing::Test {
protected:
    void SetUp() override { m_zone = std::make_unique<ScopedTimeZone>("Europe/Berlin"); }
    void TearDown() override { m_zone.reset(); }

private:
    std::unique_ptr<ScopedTimeZone> m_zone;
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
