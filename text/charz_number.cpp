// CCharz: reading numbers out of the text.

#include "text/charz.h"
#include "text/internal/charz_checks.h"

int CCharz::GetInt(int nStart, int& nEnd)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    const int nFirst = FindOneOf(nStart, "0123456789");
    if (nFirst < 0)
        return -1;
    // Unsigned arithmetic wraps in 32 bits the way the value is meant to.
    unsigned value = 0;
    int p = nFirst;
    while (p < m_len && m_str[p] >= '0' && m_str[p] <= '9') {
        value = value * 10u + static_cast<unsigned>(m_str[p] - '0');
        ++p;
    }
    nEnd = p;
    if (nFirst > 0 && m_str[nFirst - 1] == '-')
        value = 0u - value;
    return static_cast<int>(value);
}
