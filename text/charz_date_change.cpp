// CCharz: changing the day, month, year, hour, minute or second of a date in the text.

#include <cstdio>
#include <string>

#include "text/charz.h"
#include "text/internal/charz_checks.h"
#include "text/date_names.h"
#include "text/number_text.h"

namespace {

std::string TwoDigits(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// Puts replacement in place of [nStart, nEnd) of z's text; false when the text is lost.
bool ReplaceSpan(CCharz& z, int nStart, int nEnd, const std::string& replacement)
{
    std::string text(z.m_str, static_cast<std::size_t>(nStart));
    text += replacement;
    text.append(z.m_str + nEnd, static_cast<std::size_t>(z.m_len - nEnd));
    return z.SetString(text.c_str()) >= 0;
}

} // namespace

bool CCharz::SetDay(int n)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    const int nPoint = Find(0, '.');
    if (nPoint < 0)
        return false;
    return ReplaceSpan(*this, DigitRunStart(m_str, nPoint), nPoint, IntText(n));
}

bool CCharz::SetMonth(int n)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    const int nFirst = Find(0, '.');
    if (nFirst < 0)
        return false;
    const int nSecond = FindNext();
    if (nSecond < 0)
        return false;
    const int nLength = nSecond - nFirst - 1;
    // A field that does not begin with a digit holds a name, and keeps its form.
    const bool bName = nLength > 0 && !IsDigit(m_str[nFirst + 1]);
    const std::string replacement = bName ? MonthName(n, nLength != 3) : TwoDigits(n);
    return ReplaceSpan(*this, nFirst + 1, nSecond, replacement);
}

bool CCharz::SetYear(int n)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    const int nPoint = ReverseFind(0, '.');
    if (nPoint < 0)
        return false;
    return ReplaceSpan(*this, nPoint + 1, DigitRunEnd(m_str, nPoint + 1), IntText(n));
}

bool CCharz::SetHour(int n)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    const int nColon = Find(0, ':');
    if (nColon < 0)
        return false;
    return ReplaceSpan(*this, DigitRunStart(m_str, nColon), nColon, TwoDigits(n));
}

bool CCharz::SetMinute(int n)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    const int nFirst = Find(0, ':');
    if (nFirst < 0)
        return false;
    const int nSecond = FindNext();
    if (nSecond < 0)
        return false;
    return ReplaceSpan(*this, nFirst + 1, nSecond, TwoDigits(n));
}

bool CCharz::SetSecond(int n)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    const int nColon = ReverseFind(0, ':');
    if (nColon < 0)
        return false;
    return ReplaceSpan(*this, nColon + 1, DigitRunEnd(m_str, nColon + 1), TwoDigits(n));
}
