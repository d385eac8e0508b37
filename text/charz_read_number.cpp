// CCharz: GetLong, GetDouble, GetFloat and the GetValue forms.

#include <cstdlib>

#include "text/charz.h"
#include "text/internal/charz_checks.h"

namespace {

constexpr const char* kDigits = "0123456789";

} // namespace

long CCharz::GetLong(int nStart)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    const int nFirst = FindOneOf(nStart, kDigits);
    if (nFirst < 0)
        return 0;
    // strtol rather than atol: the same digits, but an overflow saturates instead of
    // being undefined.
    const long value = std::strtol(m_str + nFirst, nullptr, 10);
    return nFirst > 0 && m_str[nFirst - 1] == '-' ? -value : value;
}

// The word holding the first digit begins after the nearest blank before that digit, so
// a sign or point in front of the digit is read with it.
double CCharz::GetDouble(int nStart)
{
    CHARZ_REFUSE_IF_BLOCKED(-1.0);
    const int nFirst = FindOneOf(nStart, kDigits);
    if (nFirst < 0)
        return 0.0;
    const int nBlank = FindBack(nFirst, ' ');
    return std::strtod(m_str + nBlank + 1, nullptr);
}

float CCharz::GetFloat(int nStart)
{
    CHARZ_REFUSE_IF_BLOCKED(-1.0f);
    const int nFirst = FindOneOf(nStart, kDigits);
    if (nFirst < 0)
        return 0.0f;
    const int nBlank = FindBack(nFirst, ' ');
    // Read as float directly: a double beyond the float range converted afterwards would
    // be undefined, strtof gives infinity.
    return std::strtof(m_str + nBlank + 1, nullptr);
}

int CCharz::GetValue(int& n)
{
    int nEnd = -1;
    n = GetInt(0, nEnd);
    return nEnd;
}

bool CCharz::GetValue(long& n)
{
    const bool bReadable = !IsBlocked();
    n = GetLong(0);
    return bReadable;
}

bool CCharz::GetValue(unsigned long& n)
{
    const bool bReadable = !IsBlocked();
    n = static_cast<unsigned long>(GetLong(0));
    return bReadable;
}

bool CCharz::GetValue(double& n)
{
    const bool bReadable = !IsBlocked();
    n = GetDouble(0);
    return bReadable;
}

bool CCharz::GetValue(float& n)
{
    const bool bReadable = !IsBlocked();
    n = GetFloat(0);
    return bReadable;
}

bool CCharz::GetValue(bool& b)
{
    const bool bReadable = !IsBlocked();
    int nEnd = -1;
    b = GetInt(0, nEnd) == 1;
    return bReadable;
}
