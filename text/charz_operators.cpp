// CCharz: concatenation and the arithmetic-like operators.

#include <climits>

#include "text/charz.h"
#include "text/internal/charz_checks.h"

// ---- concatenation -----------------------------------------------------------------------------

namespace {

// The left operand's copy; a number appended to it takes the operand's own digits.
CCharz LeftCopy(const CCharz& a)
{
    CCharz copy(a);
    copy.m_nDigits = a.m_nDigits;
    return copy;
}

// A value on the left becomes a CCharz of its own (floating point with 10 digits), then
// the right operand is appended to it.
template <typename Value>
CCharz ValueThenCharz(Value a, const CCharz& b)
{
    CCharz copy(a);
    copy.Append(b);
    return copy;
}

template <typename Value>
CCharz CharzThenValue(const CCharz& a, Value b)
{
    CCharz copy = LeftCopy(a);
    copy.Append(b);
    return copy;
}

} // namespace

CCharz operator+(const CCharz& a, const CCharz& b) { return CharzThenValue(a, b); }
CCharz operator+(const CCharz& a, const char* b) { return CharzThenValue(a, b); }
CCharz operator+(const char* a, const CCharz& b) { return ValueThenCharz(a, b); }
CCharz operator+(const CCharz& a, const CString& b) { return CharzThenValue(a, b); }
CCharz operator+(const CString& a, const CCharz& b) { return ValueThenCharz<const CString&>(a, b); }
CCharz operator+(const CCharz& a, char b) { return CharzThenValue(a, b); }
CCharz operator+(char a, const CCharz& b) { return ValueThenCharz(a, b); }
CCharz operator+(const CCharz& a, int b) { return CharzThenValue(a, b); }
CCharz operator+(int a, const CCharz& b) { return ValueThenCharz(a, b); }
CCharz operator+(const CCharz& a, long b) { return CharzThenValue(a, b); }
CCharz operator+(long a, const CCharz& b) { return ValueThenCharz(a, b); }
CCharz operator+(const CCharz& a, unsigned long b) { return CharzThenValue(a, b); }
CCharz operator+(unsigned long a, const CCharz& b) { return ValueThenCharz(a, b); }
CCharz operator+(const CCharz& a, double b) { return CharzThenValue(a, b); }
CCharz operator+(double a, const CCharz& b) { return ValueThenCharz(a, b); }
CCharz operator+(const CCharz& a, float b) { return CharzThenValue(a, b); }
CCharz operator+(float a, const CCharz& b) { return ValueThenCharz(a, b); }
CCharz operator+(const CCharz& a, bool b) { return CharzThenValue(a, b); }
CCharz operator+(bool a, const CCharz& b) { return ValueThenCharz(a, b); }

// ---- shortening and repeating ------------------------------------------------------------------

CCharz operator-(const CCharz& z, int n)
{
    CCharz copy(z);
    if (n > 0)
        copy.ShortenBy(-n);
    return copy;
}

CCharz operator*(const CCharz& z, int n)
{
    CCharz copy(z);
    if (n > 0)
        copy *= n < INT_MAX ? n + 1 : INT_MAX;
    return copy;
}

CCharz& CCharz::operator-=(int n)
{
    ShortenBy(n < 0 ? n : -n);
    return *this;
}

CCharz& CCharz::operator*=(int n)
{
    CHARZ_REFUSE_IF_BLOCKED(*this);
    if (n < 2 || m_len == 0)
        return *this;
    // Doubling the text while that does not overshoot, then the missing copies at once:
    // a few reallocations instead of one per copy.
    const int nPiece = m_len;
    int nCopies = 1;
    while (nCopies <= n / 2) {
        if (AppendBytes(m_str, m_len) < 0)
            return *this;
        nCopies *= 2;
    }
    // Fewer copies are missing than the text now holds, so they come from its own front.
    if (nCopies < n)
        AppendBytes(m_str, (n - nCopies) * nPiece);
    return *this;
}

// ---- character sets over the whole text ------------------------------------------------------

CCharz& CCharz::operator&=(const char* cstr)
{
    CHARZ_REFUSE_IF_BLOCKED(*this);
    CHARZ_CHECK_ARGUMENT(cstr != nullptr, "cstr != NULL", *this);
    KeepChars(0, cstr);
    return *this;
}

CCharz& CCharz::operator&=(const CCharz& zstr)
{
    CHARZ_REFUSE_IF_BLOCKED(*this);
    CHARZ_CHECK_ARGUMENT(zstr.m_str && zstr.m_len > 0, "zstr[0] != '\\0'", *this);
    KeepChars(0, zstr);
    return *this;
}

CCharz& CCharz::operator-=(const char* cstr)
{
    CHARZ_REFUSE_IF_BLOCKED(*this);
    CHARZ_CHECK_ARGUMENT(cstr != nullptr, "cstr != NULL", *this);
    RemoveChars(0, cstr);
    return *this;
}

CCharz& CCharz::operator-=(const CCharz& zstr)
{
    CHARZ_REFUSE_IF_BLOCKED(*this);
    CHARZ_CHECK_ARGUMENT(zstr.m_str && zstr.m_len > 0, "zstr[0] != '\\0'", *this);
    RemoveChars(0, zstr);
    return *this;
}
