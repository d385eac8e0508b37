#pragma once
// The framework time value: a moment as time_t, shown in local time.

#include <ctime>

#include "platform/cstring.h"

class CTime {
public:
    CTime() = default;
    explicit CTime(std::time_t t) : m_time(t) {}
    // A local date and time; daylight saving is left to the C library.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond);

    static CTime GetCurrentTime();

    std::time_t GetTime() const { return m_time; }
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday

    // strftime of the local time; month and day names as the current LC_TIME has them
    // (the program keeps LC_TIME at "C").
    CString Format(const char* pszFormat) const;

private:
    std::tm LocalTime() const;

    std::time_t m_time = 0;
};
