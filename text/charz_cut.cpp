// CCharz: cutting and folding in place (Delete, Truncate, ShortenBy, Keep..., Make...).

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/allocation.h"
#include "text/charz.h"
#include "text/internal/charz_checks.h"

// ---- shrinking ---------------------------------------------------------------------------------

int CCharz::Delete(int nStart, int nEnd)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    // An nEnd of -1 deletes to the end; a range that clamps to nothing returns 0 without touching
    // the text.
    ClampRange(m_len, nStart, nEnd);
    const int nDiff = nEnd - nStart;
    if (nDiff == 0)
        return 0;
    NoteEdit();
    // For "abcdef", Delete(1, 3) moves "def" down to index 1, shrinks the block to 5 bytes and
    // writes the terminator at 4, leaving "adef" and returning 2.
    std::memmove(m_str + nStart, m_str + nEnd, static_cast<std::size_t>(m_len - nEnd));
    char* shrunk = static_cast<char*>(CorvinaRealloc(m_str, static_cast<std::size_t>(m_len - nDiff) + 1));
    if (!shrunk) {
        // A failed realloc leaves the old block in place, which FailAllocation frees together with
        // the text.
        FailAllocation(kCondReallocDelete, CHARZ_HERE);
        return -1;
    }
    m_str = shrunk;
    m_len -= nDiff;
    m_str[m_len] = '\0';
    return nDiff;
}

int CCharz::Truncate(int n)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    if (n < 0)
        n = 0;
    // A length at or beyond the current one changes nothing and returns the current length.
    if (n >= m_len)
        return m_len;
    NoteEdit();
    char* shrunk = static_cast<char*>(CorvinaRealloc(m_str, static_cast<std::size_t>(n) + 1));
    if (!shrunk) {
        FailAllocation(kCondReallocTruncate, CHARZ_HERE);
        return -1;
    }
    m_str = shrunk;
    m_len = n;
    m_str[m_len] = '\0';
    return m_len;
}

int CCharz::ShortenBy(int n)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    // In 64 bits, so that the most negative n has a magnitude too.
    const long long nDrop = -static_cast<long long>(n);
    // Only a negative n shortens: ShortenBy(-2) on "abcde" leaves "abc"; 0, a positive n or a drop
    // beyond the length changes nothing, and a drop of exactly the length empties the text.
    if (nDrop <= 0 || nDrop > m_len)
        return m_len;
    const int nKeep = m_len - static_cast<int>(nDrop);
    NoteEdit();
    char* shrunk = static_cast<char*>(CorvinaRealloc(m_str, static_cast<std::size_t>(nKeep) + 1));
    if (!shrunk) {
        FailAllocation(kCondReallocShorten, CHARZ_HERE);
        return -1;
    }
    m_str = shrunk;
    m_len = nKeep;
    m_str[m_len] = '\0';
    return m_len;
}

// ---- keeping a range ---------------------------------------------------------------------------

int CCharz::KeepRange(int nStart, int nEnd)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    ClampRange(m_len, nStart, nEnd);
    // The range is clamped once, so Delete(0, nStart) and the kept length stay in bounds: "abcdef"
    // with (2, 4) becomes "cdef", then "cd".
    if (Delete(0, nStart) < 0)
        return -1;
    return Truncate(nEnd - nStart);
}

int CCharz::KeepFrom(int nStart)
{
    return KeepRange(nStart, -1);
}

int CCharz::KeepMidCount(int nStart, int nCount)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    nStart = ClampPosition(nStart);
    // The count is limited to the bytes left after nStart: "abcdef" with (4, 5) keeps "ef".
    nCount = std::clamp(nCount, 0, m_len - nStart);
    return KeepRange(nStart, nStart + nCount);
}

// ---- folding and reversing ---------------------------------------------------------------------

void CCharz::MakeUpper(int nStart, int nEnd)
{
    CHARZ_REFUSE_IF_BLOCKED();
    ClampRange(m_len, nStart, nEnd);
    NoteEdit();
    // Each byte goes through unsigned char, so toupper and tolower only see 0 to 255.
    for (int i = nStart; i < nEnd; ++i)
        m_str[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(m_str[i])));
}

void CCharz::MakeLower(int nStart, int nEnd)
{
    CHARZ_REFUSE_IF_BLOCKED();
    ClampRange(m_len, nStart, nEnd);
    NoteEdit();
    for (int i = nStart; i < nEnd; ++i)
        m_str[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(m_str[i])));
}

void CCharz::MakeReverse()
{
    CHARZ_REFUSE_IF_BLOCKED();
    // In place: the same result as going through a copy, without an allocation that could fail.
    NoteEdit();
    std::reverse(m_str, m_str + m_len);
}
