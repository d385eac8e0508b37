// CCharz: writing dates and times with the %-codes and the German names.

#include <cstdio>
#include <ctime>
#include <string>

#include "text/charz.h"
#include "text/internal/charz_checks.h"
#include "text/date_names.h"

namespace {

// Decimal, padded with zeros to nWidth digits; long long, as tm_year + 1900 may pass INT_MAX.
void AppendPadded(std::string& out, long long value, int nWidth)
{
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld", nWidth, value);
    out += text;
}

// The format with every code replaced. Each "%" and the character after it are handled
// once and the scan goes on behind them, so "%%" gives "%" and the loop always ends.
std::string ExpandCodes(const char* pszFormat, const std::tm& moment)
{
    std::string out;
    if (!pszFormat)
        return out;
    for (const char* p = pszFormat; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        const char code = p[1];
        if (code == '\0')
            break; // a "%" at the very end stands for nothing
        ++p;
        switch (code) {
        case 'd': case 'D': AppendPadded(out, moment.tm_mday, 2); break;
        case 'm': case 'M': AppendPadded(out, moment.tm_mon + 1, 2); break;
        case 'y': case 'Y': AppendPadded(out, moment.tm_year + 1900LL, 4); break;
        case 'h': case 'H': AppendPadded(out, moment.tm_hour, 2); break;
        case 'i': case 'I': AppendPadded(out, moment.tm_min, 2); break;
        case 's': case 'S': AppendPadded(out, moment.tm_sec, 2); break;
        case 'N': out += MonthName(moment.tm_mon + 1, true); break;
        case 'n': out += MonthName(moment.tm_mon + 1, false); break;
        case 'T': out += WeekdayName(moment.tm_wday, true); break;
        case 't': out += WeekdayName(moment.tm_wday, false); break;
        default: out += code; break; // "%q" gives "q", "%%" gives "%"
        }
    }
    return out;
}

} // namespace

bool CCharz::FormatDate(const char* pszFormat, const std::tm* pTime)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    if (!pTime)
        return FormatTime(pszFormat, 0);
    // mktime fills in the weekday and brings fields out of range into place; the
    // caller's own tm stays as it is.
    std::tm moment = *pTime;
    std::time_t t = 0;
    if (!NormaliseLocal(moment, t))
        return false;
    return SetString(ExpandCodes(pszFormat, moment).c_str()) >= 0;
}

bool CCharz::FormatTime(const char* pszFormat, std::time_t t)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    if (t == 0)
        t = std::time(nullptr);
    std::tm moment{};
    if (!localtime_r(&t, &moment))
        return false;
    return SetString(ExpandCodes(pszFormat, moment).c_str()) >= 0;
}

bool CCharz::FormatTimeNow(const char* pszFormat)
{
    return FormatTime(pszFormat, 0);
}

bool CCharz::SetDateNow()
{
    return FormatTime("%d.%m.%y", 0);
}

bool CCharz::SetDateTimeNow()
{
    return FormatTime("%d.%m.%y %h:%i:%s", 0);
}

bool CCharz::SetDate(int nDay, int nMonth, int nYear)
{
    return FormatDate("%d.%m.%y", nDay, nMonth, nYear, 0, 0, 0);
}

bool CCharz::SetDateTime(int nDay, int nMonth, int nYear, int nHour, int nMinute, int nSecond)
{
    return FormatDate("%d.%m.%y %h:%i:%s", nDay, nMonth, nYear, nHour, nMinute, nSecond);
}

bool CCharz::FormatDate(const char* pszFormat, int nDay, int nMonth, int nYear)
{
    return FormatDate(pszFormat, nDay, nMonth, nYear, 0, 0, 0);
}

bool CCharz::FormatDate(const char* pszFormat, int nDay, int nMonth, int nYear, int nHour,
                        int nMinute, int nSecond)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    std::tm moment{};
    std::time_t t = 0;
    if (!LocalMoment(nDay, nMonth, nYear, nHour, nMinute, nSecond, moment, t))
        return false;
    return SetString(ExpandCodes(pszFormat, moment).c_str()) >= 0;
}
