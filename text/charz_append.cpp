// CCharz: building text at the end (operator+=, Append, AppendChar).

#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "platform/allocation.h"
#include "text/charz.h"
#include "text/internal/charz_checks.h"
#include "text/number_text.h"

// ---- growing ---------------------------------------------------------------------------------

int CCharz::AppendBytes(const char* src, int n)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    if (n <= 0 || !src)
        return m_len;

    // The source may be (part of) our own text, which realloc may move: remember where it
    // lies inside the block and find it again afterwards.
    const bool bInside = std::less_equal<const char*>()(m_str, src)
                      && std::less<const char*>()(src, m_str + m_len + 1);
    const std::ptrdiff_t nOffset = bInside ? src - m_str : 0;

    // A text that no longer fits in an int cannot be held; treat it as exhausted memory.
    if (n > INT_MAX - 1 - m_len) {
        FailAllocation(kCondReallocAppend, CHARZ_HERE);
        return -1;
    }
    const std::size_t nNewSize = static_cast<std::size_t>(m_len) + static_cast<std::size_t>(n) + 1;
    char* grown = static_cast<char*>(CorvinaRealloc(m_str, nNewSize));
    if (!grown) {
        FailAllocation(kCondReallocAppend, CHARZ_HERE);
        return -1;
    }
    NoteEdit();
    m_str = grown;
    if (bInside)
        src = m_str + nOffset;
    // The new place does not overlap the source: a source inside the text ends at the old NUL.
    std::memcpy(m_str + m_len, src, static_cast<std::size_t>(n));
    m_len += n;
    m_str[m_len] = '\0';
    return m_len;
}

int CCharz::AppendNumberText(const std::string& text)
{
    return AppendBytes(text.data(), static_cast<int>(text.size()));
}

int CCharz::AppendChar(char ch)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    if (!ch)
        return 0;
    return AppendBytes(&ch, 1) < 0 ? -1 : 1;
}

// ---- Append ------------------------------------------------------------------------------------

void CCharz::Append(const char* psz)
{
    AppendBytes(psz, TextLength(psz));
}

void CCharz::Append(const CCharz& z)
{
    // A source that lost its text to a failed allocation counts as empty.
    AppendBytes(z.m_str, z.m_str ? z.m_len : 0);
}

void CCharz::Append(const CString& str)
{
    AppendBytes(str.GetString(), str.GetLength());
}

void CCharz::Append(int n)
{
    AppendNumberText(IntText(n));
}

void CCharz::Append(long n)
{
    AppendNumberText(LongText(n));
}

void CCharz::Append(unsigned long n)
{
    AppendNumberText(UnsignedLongText(n));
}

void CCharz::Append(char ch)
{
    AppendChar(ch);
}

void CCharz::Append(double d)
{
    AppendNumberText(FloatText(d, m_nDigits));
}

void CCharz::Append(float f)
{
    AppendNumberText(FloatText(f, m_nDigits));
}

void CCharz::Append(bool b)
{
    AppendNumberText(BoolText(b));
}

// ---- operator+= --------------------------------------------------------------------------------

CCharz& CCharz::operator+=(const CCharz& z)
{
    Append(z);
    return *this;
}

CCharz& CCharz::operator+=(const CString& str)
{
    Append(str);
    return *this;
}

CCharz& CCharz::operator+=(const char* psz)
{
    Append(psz);
    return *this;
}

CCharz& CCharz::operator+=(char ch)
{
    AppendChar(ch);
    return *this;
}

CCharz& CCharz::operator+=(int n)
{
    Append(n);
    return *this;
}

CCharz& CCharz::operator+=(long n)
{
    Append(n);
    return *this;
}

CCharz& CCharz::operator+=(unsigned long n)
{
    Append(n);
    return *this;
}

CCharz& CCharz::operator+=(double d)
{
    Append(d);
    return *this;
}

CCharz& CCharz::operator+=(float f)
{
    Append(f);
    return *this;
}

CCharz& CCharz::operator+=(bool b)
{
    Append(b);
    return *this;
}
