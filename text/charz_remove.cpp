// CCharz: removing found characters and texts, trimming, keeping up to a delimiter.

#include "text/charz.h"
#include "text/internal/charz_argument_copy.h"
#include "text/internal/charz_checks.h"

// ---- removal -----------------------------------------------------------------------------------

int CCharz::Remove(char ch)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    int nCount = 0;
    // The search goes on where the removed character stood.
    for (int p = Find(0, ch); p >= 0; p = Find(p, ch)) {
        if (Delete(p, p + 1) < 0)
            return -1;
        ++nCount;
    }
    return nCount;
}

int CCharz::RemoveText(const char* find)
{
    const int nFind = TextLength(find);
    if (nFind == 0)
        return 0;
    // Needed after the first deletion, which may move a text that is part of our own.
    const ArgumentCopy stable(*this, find, nFind);
    if (stable.failed()) {
        FailAllocation(kCondCallocCopy, CHARZ_HERE);
        return -1;
    }
    find = stable.get();
    int nCount = 0;
    // Resuming at the place of the removal: text that only comes together through the
    // removal ("aabb" without "ab") is left.
    for (int p = Find(0, find); p >= 0; p = Find(p, find)) {
        if (Delete(p, p + nFind) < 0)
            return -1;
        ++nCount;
    }
    return nCount;
}

int CCharz::Remove(const char* text)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    if (!text)
        return -1;
    return RemoveText(text);
}

int CCharz::Remove(const CString& str)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    return RemoveText(str.GetString());
}

int CCharz::Remove(const CCharz& ztext)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    // A text that lost its block to a failed allocation counts as empty.
    return RemoveText(ztext.m_str);
}

// ---- trimming ----------------------------------------------------------------------------------

namespace {

// Length of the leading run of ch; the terminating NUL ends it.
int LeadingRun(const char* text, int nLength, char ch)
{
    int n = 0;
    while (n < nLength && text[n] == ch)
        ++n;
    return n;
}

// Position after the last character that is not ch; 0 when there is none.
int EndOfTrailingRun(const char* text, int nLength, char ch)
{
    int q = nLength - 1;
    while (q >= 0 && text[q] == ch)
        --q;
    return q + 1;
}

} // namespace

int CCharz::TrimLeft()
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    return Delete(0, LeadingRun(m_str, m_len, ' '));
}

int CCharz::TrimLeftTabs()
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    return Delete(0, LeadingRun(m_str, m_len, '\t'));
}

int CCharz::TrimRight()
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    const int nKeep = EndOfTrailingRun(m_str, m_len, ' ');
    // Nothing but blanks, or nothing at all: left as it is.
    if (nKeep == 0)
        return -1;
    return Delete(nKeep, -1) < 0 ? -1 : nKeep;
}

int CCharz::TrimRightTabs()
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    const int nKeep = EndOfTrailingRun(m_str, m_len, '\t');
    if (nKeep == 0)
        return -1;
    return Delete(nKeep, -1) < 0 ? -1 : nKeep;
}

// ---- keeping up to a delimiter -------------------------------------------------------------------

int CCharz::KeepUpTo(int nStart, char ch)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    nStart = ClampPosition(nStart);
    const int nFound = Find(nStart, ch);
    return KeepRange(nStart, nFound < 0 ? m_len : nFound);
}

int CCharz::KeepUpTo(int nStart, const char* tofind)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(tofind != nullptr, "tofind != NULL", -1);
    nStart = ClampPosition(nStart);
    const int nFound = Find(nStart, tofind);
    return KeepRange(nStart, nFound < 0 ? m_len : nFound);
}

int CCharz::KeepUpTo(int nStart, const CCharz& ztofind)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(ztofind.m_str && ztofind.m_str[0] != '\0', "ztofind[0] != '\\0'", -1);
    nStart = ClampPosition(nStart);
    const int nFound = Find(nStart, ztofind);
    return KeepRange(nStart, nFound < 0 ? m_len : nFound);
}
