// CCharz: keeping or removing the characters of a set within a range, in place or from a source.

#include <cstring>

#include "platform/allocation.h"
#include "text/charz.h"
#include "text/internal/charz_checks.h"

// ---- in place ----------------------------------------------------------------------------------

int CCharz::KeepChars(int nStart, int nEnd, const char* includechar)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(includechar != nullptr, "includechar != NULL", -1);
    // KeepChars and RemoveChars differ only in the last argument given to FilterChars: true here,
    // false in RemoveChars.
    return FilterChars(nStart, nEnd, includechar, true);
}

int CCharz::RemoveChars(int nStart, int nEnd, const char* excludechar)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(excludechar != nullptr, "excludechar != NULL", -1);
    return FilterChars(nStart, nEnd, excludechar, false);
}

// ---- from a source ---------------------------------------------------------------------------------

int CCharz::AssignFiltered(const char* src, int nSrcLen, int nStart, int nEnd, const char* set, bool bKeep)
{
    // The range is clamped to the source, with -1 as its end: for nSrcLen 5, (3, 1) becomes [1, 3)
    // when m_bSortRange is set and the empty [3, 3) otherwise, which leaves this object with the
    // empty text.
    ClampRange(nSrcLen, nStart, nEnd);

    // Membership is exact byte equality, whatever m_bNoCase says.
    bool member[256] = {};
    // The set is read up to its NUL, so a NUL byte is never a member and repeated bytes change
    // nothing; an empty set makes keeping give the empty text and removing give the whole range.
    for (const char* p = set; *p; ++p)
        member[static_cast<unsigned char>(*p)] = true;
    // A byte passes when its membership equals bKeep: with set "ab" and source "abcab", keeping
    // gives "abab" (4) and removing gives "c" (1).
    const auto kept = [&](char c) { return member[static_cast<unsigned char>(c)] == bKeep; };

    // A first pass counts the bytes that pass, so the block is sized exactly; the extra byte is
    // the terminator, already zero from the calloc.
    int nKept = 0;
    for (int i = nStart; i < nEnd; ++i)
        nKept += kept(src[i]) ? 1 : 0;

    // The new block is filled before the old one is freed: the source or the set may be
    // this object's own text.
    char* block = static_cast<char*>(CorvinaCalloc(static_cast<std::size_t>(nKept) + 1, 1));
    if (!block) {
        // FailAllocation frees the old text and sets the error flag; the source and the set are
        // not read again after it.
        FailAllocation(kCondCallocCopy, CHARZ_HERE);
        return -1;
    }
    int n = 0;
    for (int i = nStart; i < nEnd; ++i)
        if (kept(src[i]))
            block[n++] = src[i];
    NoteEdit();
    CorvinaFree(m_str);
    m_str = block;
    m_len = nKept;
    // The result is the new length, 0 when nothing passes.
    return m_len;
}

namespace {

// The text of a CCharz source; one that lost its block counts as empty.
const char* SourceText(const CCharz& src) { return src.m_str ? src.m_str : ""; }
int SourceLength(const CCharz& src) { return src.m_str ? src.m_len : 0; }

} // namespace

int CCharz::SetKeepChars(const char* src, int nStart, int nEnd, const char* cincludechar)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(cincludechar != nullptr, "cincludechar != NULL", -1);
    // A null src is read as the empty text.
    return AssignFiltered(src ? src : "", TextLength(src), nStart, nEnd, cincludechar, true);
}

int CCharz::SetKeepChars(const CCharz& src, int nStart, int nEnd, const char* cincludechar)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(cincludechar != nullptr, "cincludechar != NULL", -1);
    return AssignFiltered(SourceText(src), SourceLength(src), nStart, nEnd, cincludechar, true);
}

int CCharz::SetKeepChars(const CCharz& src, int nStart, int nEnd, const CCharz& zincludechar)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    // The CCharz set must hold at least one byte, while the text-pointer overloads accept an empty
    // set.
    CHARZ_CHECK_ARGUMENT(zincludechar.m_str && zincludechar.m_str[0] != '\0', "zincludechar[0] != '\\0'", -1);
    return AssignFiltered(SourceText(src), SourceLength(src), nStart, nEnd, zincludechar.m_str, true);
}

int CCharz::SetRemoveChars(const char* src, int nStart, int nEnd, const char* cexcludechar)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(cexcludechar != nullptr, "cexcludechar != NULL", -1);
    return AssignFiltered(src ? src : "", TextLength(src), nStart, nEnd, cexcludechar, false);
}

int CCharz::SetRemoveChars(const CCharz& src, int nStart, int nEnd, const char* cexcludechar)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(cexcludechar != nullptr, "cexcludechar != NULL", -1);
    return AssignFiltered(SourceText(src), SourceLength(src), nStart, nEnd, cexcludechar, false);
}

int CCharz::SetRemoveChars(const CCharz& src, int nStart, int nEnd, const CCharz& zexcludechar)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(zexcludechar.m_str && zexcludechar.m_str[0] != '\0', "zexcludechar[0] != '\\0'", -1);
    return AssignFiltered(SourceText(src), SourceLength(src), nStart, nEnd, zexcludechar.m_str, false);
}
