#include "text/date_names.h"

#include <climits>

namespace {

// The last entry of the weekday tables and the first and last of the month tables stand
// for a number that is no weekday or month.
constexpr const char* kWeekdaysLong[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch",
                                         "Donnerstag", "Freitag", "Samstag", "?"};
constexpr const char* kWeekdaysShort[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa", "?"};

constexpr const char* kMonthsLong[] = {"?", "Januar", "Februar", "M\xE4rz", "April",
                                       "Mai", "Juni", "Juli", "August", "September",
                                       "Oktober", "November", "Dezember", "?"};
constexpr const char* kMonthsShort[] = {"?", "Jan", "Feb", "M\xE4r", "Apr", "Mai", "Jun",
                                        "Jul", "Aug", "Sep", "Okt", "Nov", "Dez", "?"};

} // namespace

const char* WeekdayName(int nWeekday, bool bLong)
{
    const int index = nWeekday >= 0 && nWeekday <= 6 ? nWeekday : 7;
    return bLong ? kWeekdaysLong[index] : kWeekdaysShort[index];
}

const char* MonthName(int nMonth, bool bLong)
{
    const int index = nMonth >= 1 && nMonth <= 12 ? nMonth : 0;
    return bLong ? kMonthsLong[index] : kMonthsShort[index];
}

bool NormaliseLocal(std::tm& moment, std::time_t& t)
{
    // mktime sets the weekday only on success; -1 alone is also a valid moment.
    moment.tm_wday = -1;
    t = std::mktime(&moment);
    return moment.tm_wday >= 0;
}

bool LocalMoment(int nDay, int nMonth, int nYear, int nHour, int nMinute, int nSecond,
                 std::tm& moment, std::time_t& t)
{
    moment = std::tm{};
    t = -1;
    // tm counts years from 1900 and months from 0; parts that then leave the int range
    // are no moment at all.
    if (nYear < INT_MIN + 1900 || nMonth == INT_MIN)
        return false;
    moment.tm_mday = nDay;
    moment.tm_mon = nMonth - 1;
    moment.tm_year = nYear - 1900;
    moment.tm_hour = nHour;
    moment.tm_min = nMinute;
    moment.tm_sec = nSecond;
    moment.tm_isdst = -1;
    return NormaliseLocal(moment, t);
}
