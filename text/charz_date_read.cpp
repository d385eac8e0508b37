// CCharz: reading a date ("12.03.2002", "12.März.2002", "12.Mär.2002") and a time
// ("08:05:09") out of the text.

#include <cctype>
#include <ctime>

#include "text/charz.h"
#include "text/internal/charz_checks.h"
#include "text/date_names.h"

namespace {

// The digits in [nStart, nEnd), wrapping in 32 bits as GetInt does; -1 for no digits.
int DigitsValue(const char* text, int nStart, int nEnd)
{
    if (nStart >= nEnd)
        return -1;
    unsigned value = 0;
    for (int i = nStart; i < nEnd; ++i)
        value = value * 10u + static_cast<unsigned>(text[i] - '0');
    return static_cast<int>(value);
}

// Equality as Compare judges it: byte by byte, letters folded through toupper when asked.
bool WordEquals(const char* word, int nLength, const char* name, bool bNoCase)
{
    for (int i = 0; i < nLength; ++i) {
        if (name[i] == '\0')
            return false;
        if (word[i] == name[i])
            continue;
        if (!bNoCase || std::toupper(static_cast<unsigned char>(word[i])) !=
                            std::toupper(static_cast<unsigned char>(name[i])))
            return false;
    }
    return name[nLength] == '\0';
}

// Day, month and year of the text, with the stand-ins for parts that cannot be read;
// false when the text holds no date at all (no point).
bool ReadDate(CCharz& z, int& nDay, int& nMonth, int& nYear)
{
    if (z.Find(0, '.') < 0)
        return false;
    nDay = z.GetDay();
    nMonth = z.GetMonth();
    nYear = z.GetYear();
    if (nDay == -1)
        nDay = 0;
    if (nMonth == -1)
        nMonth = 1;
    if (nYear == -1)
        nYear = 1900;
    return true;
}

// Hour, minute and second as "hh:mm:ss" (or "hh:mm") around the first colon; parts that
// cannot be read count as 0, and so does everything when the text holds no such colon.
void ReadClock(CCharz& z, int& nHour, int& nMinute, int& nSecond)
{
    nHour = nMinute = nSecond = 0;
    const int nColon = z.Find(0, ':');
    if (nColon <= 0)
        return;
    const char* text = z.m_str;
    nHour = DigitsValue(text, DigitRunStart(text, nColon), nColon);
    const int nMinuteEnd = DigitRunEnd(text, nColon + 1);
    nMinute = DigitsValue(text, nColon + 1, nMinuteEnd);
    if (text[nMinuteEnd] == ':')
        nSecond = DigitsValue(text, nMinuteEnd + 1, DigitRunEnd(text, nMinuteEnd + 1));
    if (nHour == -1)
        nHour = 0;
    if (nMinute == -1)
        nMinute = 0;
    if (nSecond == -1)
        nSecond = 0;
}

// The date of the text at noon, normalised; false when there is none or it is rejected.
bool ReadDateMoment(CCharz& z, std::tm& moment)
{
    int nDay = 0, nMonth = 0, nYear = 0;
    std::time_t t = 0;
    // Noon keeps the day clear of any daylight-saving shift around midnight.
    return ReadDate(z, nDay, nMonth, nYear) && LocalMoment(nDay, nMonth, nYear, 12, 0, 0, moment, t);
}

} // namespace

// The number that ends at the first point, as SetDay writes it; a date may follow a time
// or other numbers in the text.
int CCharz::GetDay()
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    const int nPoint = Find(0, '.');
    if (nPoint < 0)
        return -1;
    return DigitsValue(m_str, DigitRunStart(m_str, nPoint), nPoint);
}

// A month field that is neither a number nor a name cannot be read: taking the next
// number instead would take the year ("5.x.2002" is no month 2002).
int CCharz::GetMonth()
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    const int nPoint = Find(0, '.');
    if (nPoint < 0)
        return -1;
    if (IsDigit(m_str[nPoint + 1])) {
        int nEnd = 0;
        return GetInt(nPoint, nEnd);
    }
    int nNext = Find(nPoint + 1, '.');
    if (nNext < 0)
        nNext = m_len;
    const char* word = m_str + nPoint + 1;
    const int nLength = nNext - nPoint - 1;
    for (int nMonth = 1; nMonth <= 12; ++nMonth)
        if (WordEquals(word, nLength, MonthName(nMonth, true), m_bNoCase) ||
            WordEquals(word, nLength, MonthName(nMonth, false), m_bNoCase))
            return nMonth;
    return -1;
}

const char* CCharz::GetMonthName(bool bLong)
{
    CHARZ_REFUSE_IF_BLOCKED(nullptr);
    return MonthName(GetMonth(), bLong);
}

int CCharz::GetYear()
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    const int nPoint = ReverseFind(0, '.');
    if (nPoint < 0)
        return -1;
    int nEnd = 0;
    return GetInt(nPoint, nEnd);
}

int CCharz::GetHour()
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    const int nColon = Find(0, ':');
    if (nColon <= 0)
        return -1;
    return DigitsValue(m_str, DigitRunStart(m_str, nColon), nColon);
}

int CCharz::GetMinute()
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    const int nColon = Find(0, ':');
    if (nColon < 0)
        return -1;
    int nEnd = 0;
    return GetInt(nColon, nEnd);
}

int CCharz::GetSecond()
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    const int nColon = ReverseFind(0, ':');
    if (nColon < 0)
        return -1;
    int nEnd = 0;
    return GetInt(nColon, nEnd);
}

int CCharz::GetWeekday()
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    std::tm moment{};
    return ReadDateMoment(*this, moment) ? moment.tm_wday : -1;
}

const char* CCharz::GetWeekdayName(bool bLong)
{
    CHARZ_REFUSE_IF_BLOCKED(nullptr);
    return WeekdayName(GetWeekday(), bLong);
}

int CCharz::GetDayOfYear()
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    std::tm moment{};
    return ReadDateMoment(*this, moment) ? moment.tm_yday : -1;
}

std::time_t CCharz::GetTime()
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    int nDay = 0, nMonth = 0, nYear = 0;
    if (!ReadDate(*this, nDay, nMonth, nYear))
        return -1;
    int nHour = 0, nMinute = 0, nSecond = 0;
    ReadClock(*this, nHour, nMinute, nSecond);
    std::tm moment{};
    std::time_t t = -1;
    return LocalMoment(nDay, nMonth, nYear, nHour, nMinute, nSecond, moment, t) ? t : -1;
}
