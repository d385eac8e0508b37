// CCharz: keeping or removing the characters of a set.

#include <cstring>

#include "text/charz.h"
#include "text/internal/charz_checks.h"

int CCharz::FilterChars(int nStart, int nEnd, const char* set, bool bKeep)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    ClampRange(m_len, nStart, nEnd);

    // Membership is exact byte equality. The table is built before the text changes, so a
    // set that points into the text itself still means what it said.
    bool member[256] = {};
    for (const char* p = set; *p; ++p)
        member[static_cast<unsigned char>(*p)] = true;

    int nKept = 0;
    NoteEdit();
    for (int i = nStart; i < nEnd; ++i) {
        const char c = m_str[i];
        if (member[static_cast<unsigned char>(c)] == bKeep)
            m_str[nKept++] = c;
    }
    return AssignBytes(m_str, nKept, kCondCallocCopy, CHARZ_HERE);
}

int CCharz::KeepChars(int nStart, const char* includechar)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(includechar != nullptr, "includechar != NULL", -1);
    return FilterChars(nStart, -1, includechar, true);
}

int CCharz::KeepChars(int nStart, const CCharz& zincludechar)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(zincludechar.m_str && zincludechar.m_len > 0, "zincludechar[0] != '\\0'", -1);
    return FilterChars(nStart, -1, zincludechar.m_str, true);
}

int CCharz::RemoveChars(int nStart, const char* excludechar)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(excludechar != nullptr, "excludechar != NULL", -1);
    return FilterChars(nStart, -1, excludechar, false);
}

int CCharz::RemoveChars(int nStart, const CCharz& zexcludechar)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(zexcludechar.m_str && zexcludechar.m_len > 0, "zexcludechar[0] != '\\0'", -1);
    return FilterChars(nStart, -1, zexcludechar.m_str, false);
}
