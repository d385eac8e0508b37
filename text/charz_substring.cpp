// CCharz: assigning a part of a source by position (SetMid and kin, operator()).

#include <algorithm>
#include <climits>
#include <string>

#include "text/charz.h"
#include "text/internal/charz_checks.h"
#include "text/number_text.h"

namespace {

// A computed end position (start + count) as the clamp expects it. A computed value below 0
// must not read as -1 ("to the end"), and one beyond an int is past any text.
int ComputedEnd(long long nEnd)
{
    return static_cast<int>(std::clamp(nEnd, 0LL, static_cast<long long>(INT_MAX)));
}

} // namespace

// ---- SetMid ------------------------------------------------------------------------------------

int CCharz::SetMid(const char* src, int nStart, int nEnd)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    if (!src)
        src = "";
    ClampRange(TextLength(src), nStart, nEnd);
    return AssignBytes(src + nStart, nEnd - nStart, kCondCallocMid, CHARZ_HERE);
}

int CCharz::SetMid(const CCharz& src, int nStart, int nEnd)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    // A source that lost its text to a failed allocation counts as empty.
    const char* text = src.m_str ? src.m_str : "";
    ClampRange(src.m_str ? src.m_len : 0, nStart, nEnd);
    return AssignBytes(text + nStart, nEnd - nStart, kCondCallocMid, CHARZ_HERE);
}

int CCharz::SetMid(const CString& src, int nStart, int nEnd)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    ClampRange(src.GetLength(), nStart, nEnd);
    return AssignBytes(src.GetString() + nStart, nEnd - nStart, kCondCallocMid, CHARZ_HERE);
}

// ---- whole, left, right, counted ---------------------------------------------------------------

int CCharz::Set(const CCharz& src)
{
    return SetMid(src, 0, -1);
}

int CCharz::Set(const CString& src)
{
    return SetMid(src, 0, -1);
}

int CCharz::SetLeft(const char* src, int n)
{
    return SetMid(src, 0, n);
}

int CCharz::SetLeft(const CCharz& src, int n)
{
    return SetMid(src, 0, n);
}

int CCharz::SetRight(const char* src, int n)
{
    const long long nLength = TextLength(src);
    return SetMid(src, ComputedEnd(nLength - n), -1);
}

int CCharz::SetRight(const CCharz& src, int n)
{
    const long long nLength = src.m_str ? src.m_len : 0;
    return SetMid(src, ComputedEnd(nLength - n), -1);
}

int CCharz::SetMidCount(const char* src, int nStart, int nCount)
{
    return SetMid(src, nStart, ComputedEnd(static_cast<long long>(nStart) + nCount));
}

int CCharz::SetMidCount(const CCharz& src, int nStart, int nCount)
{
    return SetMid(src, nStart, ComputedEnd(static_cast<long long>(nStart) + nCount));
}

// ---- operator() --------------------------------------------------------------------------------

CCharz CCharz::operator()(double dRange) const
{
    CHARZ_REFUSE_IF_BLOCKED(*this);

    // The range is written as start.end: " 3.120000000" gives start 3 and, from the digits
    // after the point up to the first 0, end 12. No such digits (3.0) means to the end.
    // The helpers stay silent: without memory the result below is in error state anyway.
    CCharz range(FloatText(dRange, 10).c_str());
    range.m_bMsgBox = false;
    int nAfterStart = range.m_len;
    int nStart = range.GetInt(0, nAfterStart);
    int nEndDigits = std::min(nAfterStart + 1, range.m_len);
    int nStop = nEndDigits;
    while (nStop < range.m_len && range.m_str[nStop] != '0')
        ++nStop;
    CCharz endDigits;
    endDigits.m_bMsgBox = false;
    endDigits.SetMid(range, nEndDigits, nStop);
    int nAfterEnd = 0;
    int nEnd = endDigits.GetInt(0, nAfterEnd);

    ClampRange(m_len, nStart, nEnd);
    return CCharz(m_str + nStart, nEnd - nStart);
}
