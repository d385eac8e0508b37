// CCharz: comparison (Compare and the comparison operators).

#include <cctype>

#include "text/charz.h"
#include "text/internal/charz_checks.h"

namespace {

// The byte as the signed char it is sorted by: 128 to 255 come before all of ASCII.
int SortValue(char c)
{
    return static_cast<signed char>(c);
}

// toupper of a byte, kept in the signed order; toupper only ever sees 0 to 255.
int FoldedSortValue(char c)
{
    return static_cast<signed char>(std::toupper(static_cast<unsigned char>(c)));
}

// 1 when a sorts after b, -1 before, 0 equal.
int CompareBytes(const char* a, int nA, const char* b, int nB, bool bNoCase)
{
    const int n = nA < nB ? nA : nB;
    for (int i = 0; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        const int x = bNoCase ? FoldedSortValue(a[i]) : SortValue(a[i]);
        const int y = bNoCase ? FoldedSortValue(b[i]) : SortValue(b[i]);
        if (x != y)
            return x > y ? 1 : -1;
    }
    if (nA == nB)
        return 0;
    return nA > nB ? 1 : -1;
}

} // namespace

int CCharz::Compare(const CCharz& z) const
{
    CHARZ_REFUSE_IF_BLOCKED(-2);
    // An argument that lost its text to a failed allocation counts as the empty text.
    return CompareBytes(m_str, m_len, z.m_str ? z.m_str : "", z.m_str ? z.m_len : 0, m_bNoCase);
}

int CCharz::Compare(const char* psz) const
{
    CHARZ_REFUSE_IF_BLOCKED(-2);
    return CompareBytes(m_str, m_len, psz ? psz : "", TextLength(psz), m_bNoCase);
}

int CCharz::Compare(const CString& str) const
{
    CHARZ_REFUSE_IF_BLOCKED(-2);
    return CompareBytes(m_str, m_len, str.GetString(), str.GetLength(), m_bNoCase);
}

// ---- operators ---------------------------------------------------------------------------------
// Each works on the left operand's Compare; a text pointer or CString on the left becomes a
// CCharz first. A left operand in error state yields -2: unequal and less than anything.

#define CORVINA_CHARZ_DEFINE_COMPARISONS(Left, Right, LEFT_COMPARE) \
    bool operator==(Left a, Right b) { return LEFT_COMPARE == 0; }  \
    bool operator!=(Left a, Right b) { return LEFT_COMPARE != 0; }  \
    bool operator<(Left a, Right b) { return LEFT_COMPARE < 0; }    \
    bool operator>(Left a, Right b) { return LEFT_COMPARE > 0; }    \
    bool operator<=(Left a, Right b) { return LEFT_COMPARE <= 0; }  \
    bool operator>=(Left a, Right b) { return LEFT_COMPARE >= 0; }

CORVINA_CHARZ_DEFINE_COMPARISONS(const CCharz&, const CCharz&, a.Compare(b))
CORVINA_CHARZ_DEFINE_COMPARISONS(const CCharz&, const char*, a.Compare(b))
CORVINA_CHARZ_DEFINE_COMPARISONS(const char*, const CCharz&, CCharz(a).Compare(b))
CORVINA_CHARZ_DEFINE_COMPARISONS(const CCharz&, const CString&, a.Compare(b))
CORVINA_CHARZ_DEFINE_COMPARISONS(const CString&, const CCharz&, CCharz(a).Compare(b))

#undef CORVINA_CHARZ_DEFINE_COMPARISONS
