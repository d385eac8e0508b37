// CCharz: inserting text at a position.

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "platform/allocation.h"
#include "text/charz.h"
#include "text/internal/charz_checks.h"
#include "text/number_text.h"

// ---- the growing step ----------------------------------------------------------------------------

int CCharz::InsertBytes(const char* src, int n, int nPos, const char* condition)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    if (n <= 0)
        return 0;
    // -1 is "at the end"; any other position is clamped into the text.
    nPos = nPos == -1 ? m_len : ClampPosition(nPos);

    // The source may be (part of) our own text. realloc may move the block, and the move
    // below shifts everything from nPos on: remember where the source lay.
    const bool bInside = std::less_equal<const char*>()(m_str, src)
                      && std::less<const char*>()(src, m_str + m_len + 1);
    const int nOffset = bInside ? static_cast<int>(src - m_str) : 0;

    // A text that no longer fits in an int cannot be held; treat it as exhausted memory.
    if (n > INT_MAX - 1 - m_len) {
        FailAllocation(condition, CHARZ_HERE);
        return -1;
    }
    const std::size_t nNewSize = static_cast<std::size_t>(m_len) + static_cast<std::size_t>(n) + 1;
    char* grown = static_cast<char*>(CorvinaRealloc(m_str, nNewSize));
    if (!grown) {
        FailAllocation(condition, CHARZ_HERE);
        return -1;
    }
    NoteEdit();
    m_str = grown;
    // The tail from nPos moves n places on, its NUL included.
    std::memmove(m_str + nPos + n, m_str + nPos, static_cast<std::size_t>(m_len - nPos) + 1);
    if (bInside) {
        // Source bytes before nPos stayed where they were, those from nPos on moved by n.
        // Both pieces land in the gap [nPos, nPos + n), which overlaps neither of them.
        const int nBefore = std::clamp(nPos - nOffset, 0, n);
        std::memcpy(m_str + nPos, m_str + nOffset, static_cast<std::size_t>(nBefore));
        std::memcpy(m_str + nPos + nBefore, m_str + nOffset + nBefore + n,
                    static_cast<std::size_t>(n - nBefore));
    } else {
        std::memcpy(m_str + nPos, src, static_cast<std::size_t>(n));
    }
    m_len += n;
    return n;
}

// ---- texts -----------------------------------------------------------------------------------------

int CCharz::Insert(const char* psz, int nPos)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    if (!psz)
        return -1;
    return InsertBytes(psz, TextLength(psz), nPos, kCondReallocAppend);
}

int CCharz::Insert(const CCharz& src, int nPos)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    // A source that lost its text to a failed allocation counts as empty.
    if (!src.m_str || src.m_len == 0)
        return -1;
    return InsertBytes(src.m_str, src.m_len, nPos, kCondReallocAppend);
}

int CCharz::Insert(const CString& str, int nPos)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    if (str.IsEmpty())
        return -1;
    return InsertBytes(str.GetString(), str.GetLength(), nPos, kCondReallocAppend);
}

int CCharz::InsertChar(char ch, int nPos)
{
    return InsertBytes(&ch, 1, nPos, kCondReallocChar);
}

// ---- numbers ---------------------------------------------------------------------------------------

int CCharz::Insert(int n, int nPos)
{
    const std::string text = IntText(n);
    return InsertBytes(text.data(), static_cast<int>(text.size()), nPos, kCondReallocAppend);
}

int CCharz::Insert(long n, int nPos)
{
    const std::string text = LongText(n);
    return InsertBytes(text.data(), static_cast<int>(text.size()), nPos, kCondReallocAppend);
}

int CCharz::Insert(unsigned long n, int nPos)
{
    const std::string text = UnsignedLongText(n);
    return InsertBytes(text.data(), static_cast<int>(text.size()), nPos, kCondReallocAppend);
}

int CCharz::Insert(double d, int nPos)
{
    const std::string text = FloatText(d, m_nDigits);
    return InsertBytes(text.data(), static_cast<int>(text.size()), nPos, kCondReallocAppend);
}

int CCharz::Insert(float f, int nPos)
{
    const std::string text = FloatText(f, m_nDigits);
    return InsertBytes(text.data(), static_cast<int>(text.size()), nPos, kCondReallocAppend);
}

int CCharz::Insert(bool b, int nPos)
{
    const std::string text = BoolText(b);
    return InsertBytes(text.data(), static_cast<int>(text.size()), nPos, kCondReallocAppend);
}
