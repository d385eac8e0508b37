// CCharz: replacing ranges, found texts and characters.

#include "text/charz.h"
#include "text/internal/charz_argument_copy.h"
#include "text/internal/charz_checks.h"

// ---- the replacing step --------------------------------------------------------------------------

int CCharz::ReplaceRangeBytes(int nStart, int nEnd, const char* replace, int n)
{
    ClampRange(m_len, nStart, nEnd);
    // The deletion moves the text, so a replacement taken from it is copied first.
    const ArgumentCopy stable(*this, replace, n);
    if (stable.failed()) {
        FailAllocation(kCondCallocCopy, CHARZ_HERE);
        return -1;
    }
    if (Delete(nStart, nEnd) < 0)
        return -1;
    return InsertBytes(stable.get(), n, nStart, kCondReallocAppend);
}

int CCharz::ReplaceRange(int nStart, int nEnd, const char* creplace)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(creplace != nullptr, "creplace != NULL", -1);
    return ReplaceRangeBytes(nStart, nEnd, creplace, TextLength(creplace));
}

int CCharz::ReplaceRange(int nStart, int nEnd, const CCharz& zreplace)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(zreplace.m_str && zreplace.m_len > 0, "zreplace[0] != '\\0'", -1);
    return ReplaceRangeBytes(nStart, nEnd, zreplace.m_str, zreplace.m_len);
}

// ---- the first occurrence ------------------------------------------------------------------------

int CCharz::Replace(int nStart, const char* cfind, const char* creplace)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(cfind != nullptr, "cfind != NULL", -1);
    CHARZ_CHECK_ARGUMENT(creplace != nullptr, "creplace != NULL", -1);
    const int nFound = Find(nStart, cfind);
    if (nFound < 0)
        return -1;
    return ReplaceRangeBytes(nFound, nFound + TextLength(cfind), creplace, TextLength(creplace));
}

int CCharz::Replace(int nStart, const char* cfind, const CCharz& zreplace)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(cfind != nullptr, "cfind != NULL", -1);
    CHARZ_CHECK_ARGUMENT(zreplace.m_str && zreplace.m_len > 0, "zreplace[0] != '\\0'", -1);
    const int nFound = Find(nStart, cfind);
    if (nFound < 0)
        return -1;
    return ReplaceRangeBytes(nFound, nFound + TextLength(cfind), zreplace.m_str, zreplace.m_len);
}

int CCharz::Replace(int nStart, const CCharz& zfind, const char* creplace)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(zfind.m_str && zfind.m_str[0] != '\0', "zfind[0] != '\\0'", -1);
    CHARZ_CHECK_ARGUMENT(creplace != nullptr, "creplace != NULL", -1);
    const int nFound = Find(nStart, zfind);
    if (nFound < 0)
        return -1;
    return ReplaceRangeBytes(nFound, nFound + TextLength(zfind.m_str), creplace, TextLength(creplace));
}

int CCharz::Replace(int nStart, const CCharz& zfind, const CCharz& zreplace)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(zfind.m_str && zfind.m_str[0] != '\0', "zfind[0] != '\\0'", -1);
    CHARZ_CHECK_ARGUMENT(zreplace.m_str && zreplace.m_len > 0, "zreplace[0] != '\\0'", -1);
    const int nFound = Find(nStart, zfind);
    if (nFound < 0)
        return -1;
    return ReplaceRangeBytes(nFound, nFound + TextLength(zfind.m_str), zreplace.m_str, zreplace.m_len);
}

// ---- every occurrence ------------------------------------------------------------------------------

int CCharz::ReplaceChar(char chOld, char chNew)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    int nCount = 0;
    for (int p = Find(0, chOld); p >= 0; p = Find(p + 1, chOld)) {
        NoteEdit();
        m_str[p] = chNew;
        ++nCount;
    }
    return nCount;
}

int CCharz::ReplaceAllText(const char* find, const char* replace, int nReplace,
                           const char* replaceCondition)
{
    const int nFind = TextLength(find);
    if (nFind == 0)
        return 0;
    // Both texts are needed after the first change; either may be part of the text itself.
    const ArgumentCopy stableFind(*this, find, nFind);
    const ArgumentCopy stableReplace(*this, replace, nReplace);
    if (stableFind.failed() || stableReplace.failed()) {
        FailAllocation(kCondCallocCopy, CHARZ_HERE);
        return -1;
    }
    find = stableFind.get();
    replace = stableReplace.get();

    // The next search starts at the inserted replacement, so that a replacement which forms
    // the searched text again with what follows is replaced too ("abb" by "ab" -> "a" gives
    // "a"). That ends, because every round uses up text behind the replacement. A
    // replacement that holds the searched text itself would be found for ever: then the
    // search goes on behind it.
    bool bContainsFind = false;
    for (int i = 0; i + nFind <= nReplace && !bContainsFind; ++i) {
        bool bMatch = true;
        for (int k = 0; k < nFind && bMatch; ++k)
            bMatch = CharsMatch(replace[i + k], find[k]);
        bContainsFind = bMatch;
    }

    int nCount = 0;
    for (int p = Find(0, find); p >= 0;) {
        // A refused replacement would leave the occurrence in place to be found again.
        CHARZ_CHECK_ARGUMENT(replace != nullptr, replaceCondition, -1);
        const int nInserted = ReplaceRangeBytes(p, p + nFind, replace, nReplace);
        if (nInserted < 0)
            return -1;
        ++nCount;
        p = Find(bContainsFind ? p + nInserted : p, find);
    }
    return nCount;
}

int CCharz::ReplaceAll(const char* cfind, const char* creplace)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    if (!cfind)
        return -1;
    return ReplaceAllText(cfind, creplace, TextLength(creplace), "creplace != NULL");
}

int CCharz::ReplaceAll(const CString& strfind, const CString& strreplace)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    return ReplaceAllText(strfind.GetString(), strreplace.GetString(), strreplace.GetLength(),
                          "creplace != NULL");
}

int CCharz::ReplaceAll(const CCharz& zfind, const CCharz& zreplace)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    // An empty CCharz replacement is refused like a null text pointer.
    const char* replace = zreplace.m_str && zreplace.m_len > 0 ? zreplace.m_str : nullptr;
    return ReplaceAllText(zfind.m_str, replace, replace ? zreplace.m_len : 0, "zreplace[0] != '\\0'");
}
