// CCharz: searching for characters, sets, texts and patterns, and repeating a search.

#include <cstring>

#include "text/charz.h"
#include "text/internal/charz_checks.h"
#include "text/internal/charz_search_core.h"

namespace {

// Search kinds, recorded in m_nLastFind.
enum SearchKind {
    // The numbers are what m_nLastFind holds, and FindNext treats kFindText through kFindPattern
    // (4 to 6) as one range of searches that need a stored text. A new kind inserted between them
    // would fall into that range.
    kFindChar = 1,
    kFindOneOf = 2,
    kFindNoneOf = 3,
    kFindText = 4,
    kFindEnd = 5,
    kFindPattern = 6,
    kReverseFindChar = 7,
    kReverseFindOneOf = 8,
    kReverseFindNoneOf = 9,
    kReverseFindText = 10,
    kReverseFindEnd = 11,
    kReverseFindPattern = 12,
    kFindWildcard = 13,
    kContainsWildcard = 14,
    kFindBackChar = 15,
    kFindBackOneOf = 16,
    kFindBackNoneOf = 17,
    kFindBackText = 18,
    kFindBackEnd = 19,
};

// This is a plain char compared byte for byte. In a pattern it matches only the bytes '0' to '9',
// through PatternMatches.
constexpr char kDigitWildcard = '\xA7'; // the section sign stands for a digit

// Classification by ASCII ranges: bytes from 128 on are neither letters nor digits here,
// whatever the locale says.
bool IsUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLowerAscii(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigitAscii(char c) { return c >= '0' && c <= '9'; }

// A pattern character against a text byte (the terminating NUL included).
bool PatternMatches(char pattern, char c)
{
    // Exact equality is tested first, so a wildcard character also matches itself. m_bNoCase plays
    // no part in pattern searches: 'a' never matches 'A' here.
    if (pattern == c)
        return true;
    switch (pattern) {
    // '*' accepts any byte, including the terminating NUL when SearchPattern's matchesAt lets a
    // pattern reach one place past the text.
    case '*': return true;
    case '+': return IsUpperAscii(c);
    case '-': return IsLowerAscii(c);
    case kDigitWildcard: return IsDigitAscii(c);
    default: return false;
    }
}

// These are the six kinds whose stored text is a character set. FindNext refuses to repeat them
// when no set was recorded.
bool IsSetSearch(int nKind)
{
    switch (nKind) {
    case kFindOneOf: case kFindNoneOf: case kReverseFindOneOf: case kReverseFindNoneOf:
    case kFindBackOneOf: case kFindBackNoneOf:
        return true;
    default:
        return false;
    }
}

// This separates the OneOf kinds, which stop at a member of the set, from the NoneOf kinds, which
// stop at a byte outside it. SearchSet compares inSet's answer with this value.
bool WantsMember(int nKind)
{
    return nKind == kFindOneOf || nKind == kReverseFindOneOf || nKind == kFindBackOneOf;
}

} // namespace

// ---- shared steps --------------------------------------------------------------------------

bool CCharz::CharsMatch(char a, char b) const
{
    return CharzBytesMatch(m_bNoCase, a, b);
}

// The search record is written by const searches too: it describes the last search, not
// the text.
void CCharz::RecordSearch(int nKind, int nStart, char ch, const char* text, bool bFlag, int nPos) const
{
    m_nLastFind = nKind;
    m_nLastStart = nStart;
    m_chLastFind = ch;
    // The text is kept as an own copy: the caller's may be a temporary that is gone by
    // the time FindNext runs.
    if (text) {
        // When FindNext repeats a search, it passes m_pszLastFind back in, which is this string's
        // own buffer. The check leaves the stored copy untouched then, rather than assigning it
        // onto itself.
        if (text != m_strLastFind.c_str())
            m_strLastFind.assign(text);
        m_pszLastFind = m_strLastFind.c_str();
    } else {
        m_pszLastFind = nullptr;
    }
    m_bLastFlag = bFlag;
    m_nLastPos = nPos;
}

int CCharz::SearchSet(int nKind, int nStart, const char* chars) const
{
    const int nSet = TextLength(chars);
    const auto inSet = [&](char c) {
        for (int k = 0; k < nSet; ++k)
            if (CharsMatch(c, chars[k]))
                return true;
        return false;
    };
    const bool bMember = WantsMember(nKind);
    // The clamped start, not the caller's nStart, is what RecordSearch stores as the last start.
    const int nPos = ClampPosition(nStart);
    int nResult = -1;
    switch (nKind) {
    case kFindOneOf:
    case kFindNoneOf:
        for (int i = nPos; i < m_len && nResult < 0; ++i)
            if (inSet(m_str[i]) == bMember)
                nResult = i;
        // A forward NoneOf search that meets only members reports m_len rather than -1. For
        // example, "aaa" with the set "a" gives 3.
        if (nResult < 0 && nKind == kFindNoneOf)
            nResult = m_len;
        break;
    case kReverseFindOneOf:
    case kReverseFindNoneOf:
        // This scans from the end down to nPos, so the hit is the last one at or after nPos.
        for (int i = m_len - 1; i >= nPos && nResult < 0; --i)
            if (inSet(m_str[i]) == bMember)
                nResult = i;
        // A reverse NoneOf search with no hit reports one before the searched range. From nPos 0
        // that is -1; from nPos 2 it is 1.
        if (nResult < 0 && nKind == kReverseFindNoneOf)
            nResult = nPos - 1;
        break;
    default: // kFindBackOneOf, kFindBackNoneOf: the terminating NUL is no character to find
        // The scan starts at nPos, or at the last character when nPos is m_len or more, and walks
        // down to 0.
        for (int i = nPos < m_len ? nPos : m_len - 1; i >= 0 && nResult < 0; --i)
            if (inSet(m_str[i]) == bMember)
                nResult = i;
        break;
    }
    RecordSearch(nKind, nPos, 0, chars, false, nResult);
    return nResult;
}

int CCharz::SearchText(int nKind, int nStart, const char* find) const
{
    const int n = TextLength(find);
    const CharzSearchView view{m_str, m_len, m_bNoCase};
    const int nPos = ClampPosition(nStart);
    int nMatch = -1;
    // An empty search text finds nothing, so every kind then gives -1 and records that result.
    if (n > 0) {
        switch (nKind) {
        case kFindText:
        case kFindEnd:
            nMatch = CharzScanFirstText(view, nPos, find, n);
            break;
        case kReverseFindText:
        case kReverseFindEnd:
            nMatch = CharzScanLastText(view, nPos, find, n);
            break;
        default: // kFindBackText, kFindBackEnd
            // This checks every start from nPos down to 0, so the hit is the latest match that
            // starts at or before nPos.
            for (int i = nPos; i >= 0 && nMatch < 0; --i)
                if (CharzMatchesAt(view, i, find, n))
                    nMatch = i;
            break;
        }
    }
    const bool bEnd = nKind == kFindEnd || nKind == kReverseFindEnd || nKind == kFindBackEnd;
    // The End kinds report the position just after the match. For example, "bc" in "abc" gives 3
    // instead of 1.
    const int nResult = nMatch < 0 ? -1 : (bEnd ? nMatch + n : nMatch);
    RecordSearch(nKind, nPos, 0, find, false, nResult);
    return nResult;
}

int CCharz::SearchPattern(int nKind, int nStart, const char* find, bool bEnd) const
{
    const int n = TextLength(find);
    // A pattern may end one place past the text, where '*' matches the terminating NUL.
    const auto matchesAt = [&](int i) {
        // i + n may equal m_len + 1, so the last pattern byte may meet the terminating NUL. Only
        // '*' matches NUL, because TextLength ends the pattern at its own NUL. For example, "ab*"
        // in "xab": at i = 1, 1 + 3 <= 4, and '*' meets the NUL, so the result is 1.
        if (i < 0 || i + n > m_len + 1)
            return false;
        for (int k = 0; k < n; ++k)
            if (!PatternMatches(find[k], m_str[i + k]))
                return false;
        return true;
    };
    const int nPos = ClampPosition(nStart);
    int nMatch = -1;
    if (n > 0) {
        if (nKind == kFindPattern) {
            for (int i = nPos; i < m_len && nMatch < 0; ++i)
                if (matchesAt(i))
                    nMatch = i;
        } else {
            // This walks the possible last characters e from m_len - 1 down to nPos, so the match
            // that ends latest wins. Its start may lie before nPos, and a negative start is
            // rejected by matchesAt. Unlike the forward walk, a match never ends on the NUL
            // position.
            for (int e = m_len - 1; e >= nPos && nMatch < 0; --e)
                if (matchesAt(e - n + 1))
                    nMatch = e - n + 1;
        }
    }
    const int nResult = nMatch < 0 ? -1 : (bEnd ? nMatch + n : nMatch);
    RecordSearch(nKind, nPos, 0, find, bEnd, nResult);
    return nResult;
}

int CCharz::SearchWildcard(int nKind, const char* find, bool bCase) const
{
    const int n = TextLength(find);
    const auto matchesAt = [&](int i) {
        for (int k = 0; k < n; ++k) {
            const char p = find[k];
            const char c = m_str[i + k];
            if (p == '*' || p == c)
                continue;
            // '*' stands for exactly one byte. Without bCase, bytes that CharzFoldByte folds alike
            // also match. The object's own m_bNoCase is not consulted.
            if (bCase || CharzFoldByte(p) != CharzFoldByte(c))
                return false;
        }
        return true;
    };
    int nMatch = -1;
    // Unlike patterns, a wildcard search never reaches the terminating NUL and always starts at
    // position 0.
    if (n > 0)
        for (int i = 0; i + n <= m_len && nMatch < 0; ++i)
            if (matchesAt(i))
                nMatch = i;
    // ContainsWildcard records only the kind, so the stored text and position stay those of the
    // previous search. Neither wildcard kind has a case in FindNext, so repeating either gives -1.
    if (nKind == kContainsWildcard)
        m_nLastFind = nKind;
    else
        RecordSearch(nKind, 0, 0, find, false, nMatch);
    return nMatch;
}

// ---- character searches ---------------------------------------------------------------------

int CCharz::Find(int nStart, char ch) const
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    const int nPos = ClampPosition(nStart);
    const int nResult = CharzScanFirstChar(CharzSearchView{m_str, m_len, m_bNoCase}, nPos, ch);
    RecordSearch(kFindChar, nPos, ch, nullptr, false, nResult);
    return nResult;
}

int CCharz::ReverseFind(int nStop, char ch) const
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    const int nPos = ClampPosition(nStop);
    const int nResult = CharzScanLastChar(CharzSearchView{m_str, m_len, m_bNoCase}, nPos, ch);
    RecordSearch(kReverseFindChar, nPos, ch, nullptr, false, nResult);
    return nResult;
}

int CCharz::FindBack(int nFrom, char ch) const
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    const int nPos = ClampPosition(nFrom);
    int nResult = -1;
    // This walks down in the same way as the FindBack set search. The match uses CharsMatch, so
    // m_bNoCase applies.
    for (int i = nPos < m_len ? nPos : m_len - 1; i >= 0 && nResult < 0; --i)
        if (CharsMatch(m_str[i], ch))
            nResult = i;
    RecordSearch(kFindBackChar, nPos, ch, nullptr, false, nResult);
    return nResult;
}

int CCharz::Count(char ch) const
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    int nCount = 0;
    // This compares bytes exactly, whatever m_bNoCase says, unlike Find for the same character.
    for (int i = 0; i < m_len; ++i)
        if (m_str[i] == ch)
            ++nCount;
    return nCount;
}

// ---- set, text and pattern searches with both argument kinds -------------------------------

#define CHARZ_SET_SEARCH(Name, Kind)                                        \
    int CCharz::Name(int nStart, const char* chars) const                  \
    {                                                                      \
        CHARZ_REFUSE_IF_BLOCKED(-1);                                       \
        CHARZ_CHECK_ARGUMENT(chars != nullptr, "chars != NULL", -1);       \
        return SearchSet(Kind, nStart, chars);                             \
    }                                                                      \
    int CCharz::Name(int nStart, const CCharz& zchars) const               \
    {                                                                      \
        CHARZ_REFUSE_IF_BLOCKED(-1);                                       \
        CHARZ_CHECK_ARGUMENT(zchars.m_str && zchars.m_str[0] != '\0',      \
                             "zchars[0] != '\\0'", -1);                    \
        return SearchSet(Kind, nStart, zchars.m_str);                      \
    }

// Each macro use defines both overloads. The CCharz form refuses an empty argument with an
// argument check, but the C-string form lets an empty set through. With an empty set, OneOf finds
// nothing and NoneOf stops at once.
CHARZ_SET_SEARCH(FindOneOf, kFindOneOf)
CHARZ_SET_SEARCH(FindNoneOf, kFindNoneOf)
CHARZ_SET_SEARCH(ReverseFindOneOf, kReverseFindOneOf)
CHARZ_SET_SEARCH(ReverseFindNoneOf, kReverseFindNoneOf)
CHARZ_SET_SEARCH(FindBackOneOf, kFindBackOneOf)
CHARZ_SET_SEARCH(FindBackNoneOf, kFindBackNoneOf)
#undef CHARZ_SET_SEARCH

#define CHARZ_TEXT_SEARCH(Name, Kind)                                       \
    int CCharz::Name(int nStart, const char* find) const                   \
    {                                                                      \
        CHARZ_REFUSE_IF_BLOCKED(-1);                                       \
        CHARZ_CHECK_ARGUMENT(find != nullptr, "find != NULL", -1);         \
        return SearchText(Kind, nStart, find);                             \
    }                                                                      \
    int CCharz::Name(int nStart, const CCharz& zfind) const                \
    {                                                                      \
        CHARZ_REFUSE_IF_BLOCKED(-1);                                       \
        CHARZ_CHECK_ARGUMENT(zfind.m_str && zfind.m_str[0] != '\0',        \
                             "zfind[0] != '\\0'", -1);                     \
        return SearchText(Kind, nStart, zfind.m_str);                      \
    }

CHARZ_TEXT_SEARCH(Find, kFindText)
CHARZ_TEXT_SEARCH(FindEnd, kFindEnd)
CHARZ_TEXT_SEARCH(ReverseFind, kReverseFindText)
CHARZ_TEXT_SEARCH(ReverseFindEnd, kReverseFindEnd)
CHARZ_TEXT_SEARCH(FindBack, kFindBackText)
CHARZ_TEXT_SEARCH(FindBackEnd, kFindBackEnd)
#undef CHARZ_TEXT_SEARCH

#define CHARZ_PATTERN_SEARCH(Name, Kind)                                    \
    int CCharz::Name(int nStart, const char* find, bool bEnd) const        \
    {                                                                      \
        CHARZ_REFUSE_IF_BLOCKED(-1);                                       \
        CHARZ_CHECK_ARGUMENT(find != nullptr, "find != NULL", -1);         \
        return SearchPattern(Kind, nStart, find, bEnd);                    \
    }                                                                      \
    int CCharz::Name(int nStart, const CCharz& zfind, bool bEnd) const     \
    {                                                                      \
        CHARZ_REFUSE_IF_BLOCKED(-1);                                       \
        CHARZ_CHECK_ARGUMENT(zfind.m_str && zfind.m_str[0] != '\0',        \
                             "zfind[0] != '\\0'", -1);                     \
        return SearchPattern(Kind, nStart, zfind.m_str, bEnd);             \
    }

CHARZ_PATTERN_SEARCH(FindPattern, kFindPattern)
CHARZ_PATTERN_SEARCH(ReverseFindPattern, kReverseFindPattern)
#undef CHARZ_PATTERN_SEARCH

int CCharz::FindWildcard(const char* find, bool bCase) const
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(find != nullptr, "find != NULL", -1);
    return SearchWildcard(kFindWildcard, find, bCase);
}

int CCharz::FindWildcard(const CCharz& zfind, bool bCase) const
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(zfind.m_str && zfind.m_str[0] != '\0', "zfind[0] != '\\0'", -1);
    return SearchWildcard(kFindWildcard, zfind.m_str, bCase);
}

bool CCharz::ContainsWildcard(const char* find, bool bCase) const
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    CHARZ_CHECK_ARGUMENT(find != nullptr, "find != NULL", false);
    return SearchWildcard(kContainsWildcard, find, bCase) >= 0;
}

bool CCharz::ContainsWildcard(const CCharz& zfind, bool bCase) const
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    CHARZ_CHECK_ARGUMENT(zfind.m_str && zfind.m_str[0] != '\0', "zfind[0] != '\\0'", false);
    return SearchWildcard(kContainsWildcard, zfind.m_str, bCase) >= 0;
}

// ---- repeating ---------------------------------------------------------------------------------

int CCharz::FindNext() const
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    const char* find = m_pszLastFind;
    const bool bHasText = find != nullptr;
    // A kind that works from a stored text gives -1 when none was recorded. The reverse kinds and
    // both wildcard kinds reach the default case, so they are never repeated.
    if ((IsSetSearch(m_nLastFind) || (m_nLastFind >= kFindText && m_nLastFind <= kFindPattern) ||
         m_nLastFind == kFindBackText || m_nLastFind == kFindBackEnd) &&
        !bHasText)
        return -1;
    const int nFindLength = TextLength(find);
    // m_nLastPos is the result of the last search. Forward repeats start just after it, and
    // FindBack repeats start just before it.
    const int nAfter = m_nLastPos + 1;
    const int nBefore = m_nLastPos - 1;
    switch (m_nLastFind) {
    case kFindChar: return Find(nAfter, m_chLastFind);
    case kFindOneOf: return FindOneOf(nAfter, find);
    // From the end onward, FindNoneOf would report m_len again and again, so a repeat loop would
    // never end. -1 is returned instead.
    case kFindNoneOf: return nAfter < m_len ? FindNoneOf(nAfter, find) : -1;
    case kFindText: return Find(nAfter, find);
    // For the End kinds, m_nLastPos is the match end, so this is one past the match start. For
    // example, in "abab" with "ab", the first result is 2; the repeat searches from 1, finds the
    // match at 2 and returns 4.
    case kFindEnd: return FindEnd(m_nLastPos - nFindLength + 1, find);
    case kFindPattern:
        // With bEnd, the stored position is the pattern's end, so the restart is shifted back in
        // the same way as for FindEnd.
        return m_bLastFlag ? FindPattern(m_nLastPos - nFindLength + 1, find, true)
                           : FindPattern(nAfter, find, false);
    case kFindBackChar: return nBefore >= 0 ? FindBack(nBefore, m_chLastFind) : -1;
    case kFindBackOneOf: return nBefore >= 0 ? FindBackOneOf(nBefore, find) : -1;
    case kFindBackNoneOf: return nBefore >= 0 ? FindBackNoneOf(nBefore, find) : -1;
    case kFindBackText: return nBefore >= 0 ? FindBack(nBefore, find) : -1;
    case kFindBackEnd: {
        // m_nLastPos - n is the last match's start, and one less searches before it. For example,
        // in "abab" with "ab", the result 4 gives 1, which finds the match at 0 and returns 2.
        const int nFrom = m_nLastPos - nFindLength - 1;
        return nFrom >= 0 ? FindBackEnd(nFrom, find) : -1;
    }
    default: return -1;
    }
}
