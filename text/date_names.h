#pragma once
// Shared by the date operations of CCharz: the German month and weekday names
// (Windows-1252 bytes), runs of digits around a separator, and local moments.

#include <ctime>

// 0 = Sunday to 6 = Saturday; "?" for any other number.
const char* WeekdayName(int nWeekday, bool bLong);

// 1 = January to 12 = December; "?" for any other number.
const char* MonthName(int nMonth, bool bLong);

// mktime: brings parts out of range into place (31.04. becomes 01.05.), fills in the
// weekday and the day of the year, and gives the time_t. False when the standard library
// rejects the moment; the second before 1970 (time_t -1) is not taken for a failure.
bool NormaliseLocal(std::tm& moment, std::time_t& t);

// The local moment of the given parts, daylight saving as the time zone has it then,
// normalised as above. False when it is rejected or the year or month do not fit a tm.
bool LocalMoment(int nDay, int nMonth, int nYear, int nHour, int nMinute, int nSecond,
                 std::tm& moment, std::time_t& t);

// Decimal digits only: bytes from 128 on are never digits, whatever the locale says.
inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Start of the run of digits that ends just before nEnd (nEnd itself when there is none);
// never reads before position 0.
inline int DigitRunStart(const char* text, int nEnd)
{
    int nStart = nEnd;
    while (nStart > 0 && IsDigit(text[nStart - 1]))
        --nStart;
    return nStart;
}

// End of the run of digits that begins at nStart; the terminating NUL ends it.
inline int DigitRunEnd(const char* text, int nStart)
{
    int nEnd = nStart;
    while (IsDigit(text[nEnd]))
        ++nEnd;
    return nEnd;
}
