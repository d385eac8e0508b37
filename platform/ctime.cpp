/*
 * Wraps a time_t and converts it to and from local calendar fields through the C library. The
 * field constructor goes through mktime, while every getter and Format make a fresh broken-down
 * copy with localtime_r, so each call reads the local time zone anew.
 */
#include "platform/ctime.h"

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond)
{
    std::tm parts{};
    parts.tm_year = nYear - 1900;
    parts.tm_mon = nMonth - 1;
    parts.tm_mday = nDay;
    parts.tm_hour = nHour;
    parts.tm_min = nMinute;
    parts.tm_sec = nSecond;
    // -1 lets mktime decide whether daylight saving applies. mktime also normalizes out-of-range
    // fields, so month 13 becomes January of the next year.
    parts.tm_isdst = -1;
    m_time = std::mktime(&parts);
}

CTime CTime::GetCurrentTime()
{
    return CTime(std::time(nullptr));
}

std::tm CTime::LocalTime() const
{
    std::tm parts{};
    localtime_r(&m_time, &parts);
    return parts;
}

int CTime::GetYear() const { return LocalTime().tm_year + 1900; }
int CTime::GetMonth() const { return LocalTime().tm_mon + 1; }
int CTime::GetDay() const { return LocalTime().tm_mday; }
int CTime::GetHour() const { return LocalTime().tm_hour; }
int CTime::GetMinute() const { return LocalTime().tm_min; }
int CTime::GetSecond() const { return LocalTime().tm_sec; }
int CTime::GetDayOfWeek() const { return LocalTime().tm_wday + 1; }

CString CTime::Format(const char* pszFormat) const
{
    if (!pszFormat || !*pszFormat)
        return CString();
    const std::tm parts = LocalTime();
    char buffer[512];
    const std::size_t n = std::strftime(buffer, sizeof buffer, pszFormat, &parts);
    return CString(buffer, static_cast<int>(n));
}
