// CCharz: assigning the part of a source that delimiters mark (SetUpTo, SetFrom..., SetBetween...).

#include <algorithm>
#include <cctype>
#include <climits>

#include "text/charz.h"
#include "text/internal/charz_checks.h"

namespace {

enum ExtractOperation {
    kUpTo,
    kUpToLast,
    kFrom,
    kFromLast,
    kFromIn,
    kFromLastIn,
    kFromCount,
    kFromLastCount,
    kBetween,
    kBetweenLast,
    kBetweenChars,      // text-pointer source: [ch1, ch2)
    kBetweenCharsAfter, // CCharz source: (ch1, ch2)
};

bool SearchesLast(int nOperation)
{
    return nOperation == kUpToLast || nOperation == kFromLast || nOperation == kFromLastIn ||
           nOperation == kFromLastCount || nOperation == kBetweenLast;
}

} // namespace

// The text searched. The source is only read: a CCharz source is const to its caller, so
// its search record is left alone and the searches below work on the bytes directly, with
// the rules of Find and ReverseFind.
struct CCharz::ExtractSource {
    ExtractSource(const char* src, const CCharz& self)
        : text(src ? src : ""), len(TextLength(src)), bNoCase(self.m_bNoCase) {}
    // A source that lost its block to a failed allocation counts as empty.
    ExtractSource(const CCharz& src, const CCharz&)
        : text(src.m_str ? src.m_str : ""), len(src.m_str ? src.m_len : 0), bNoCase(src.m_bNoCase) {}

    bool MatchesAt(int i, const char* find, int n) const
    {
        if (i < 0 || i + n > len)
            return false;
        for (int k = 0; k < n; ++k) {
            const unsigned char a = static_cast<unsigned char>(text[i + k]);
            const unsigned char b = static_cast<unsigned char>(find[k]);
            if (a != b && !(bNoCase && std::toupper(a) == std::toupper(b)))
                return false;
        }
        return true;
    }
    // Start of the first match at or after nFrom.
    int FindFirst(int nFrom, const char* find, int n) const
    {
        for (int i = nFrom; i + n <= len; ++i)
            if (MatchesAt(i, find, n))
                return i;
        return -1;
    }
    // Start of the last match whose last character lies at or after nFrom.
    int FindLast(int nFrom, const char* find, int n) const
    {
        for (int e = len - 1; e >= nFrom; --e)
            if (MatchesAt(e - n + 1, find, n))
                return e - n + 1;
        return -1;
    }

    const char* text;
    int len;
    bool bNoCase;
};

// A character, or a text that may have failed the search's own argument check.
struct CCharz::ExtractDelimiter {
    explicit ExtractDelimiter(const char& ch) : text(&ch), len(1), condition(nullptr) {}
    explicit ExtractDelimiter(const char* find)
        : text(find), len(TextLength(find)), condition("find != NULL") {}
    explicit ExtractDelimiter(const CCharz& zfind)
        : text(zfind.m_str && zfind.m_str[0] != '\0' ? zfind.m_str : nullptr)
        , len(TextLength(text))
        , condition("zfind[0] != '\\0'") {}

    const char* text; // null: refused by the check
    int len;          // 0: an empty text, which is never found
    const char* condition;
};

int CCharz::Extract(int nOperation, const ExtractSource& src, int nStart, int nArg,
                    const ExtractDelimiter& first, const ExtractDelimiter* second)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    nStart = std::clamp(nStart, 0, src.len);

    // A search refused by its argument check counts as not found.
    const auto locate = [&](int nFrom, const ExtractDelimiter& delim, bool bLast) {
        if (!delim.text) {
            ShowArgumentMessage(delim.condition, CHARZ_HERE);
            return -1;
        }
        if (delim.len == 0)
            return -1;
        return bLast ? src.FindLast(nFrom, delim.text, delim.len) : src.FindFirst(nFrom, delim.text, delim.len);
    };
    // [nFrom, nTo) of the source, clamped (and ordered) like any range of this object.
    const auto assign = [&](int nFrom, int nTo) {
        ClampRange(src.len, nFrom, nTo);
        return AssignBytes(src.text + nFrom, nTo - nFrom, kCondCallocMid, CHARZ_HERE);
    };

    const int p1 = locate(nStart, first, SearchesLast(nOperation));
    switch (nOperation) {
    case kUpTo:
    case kUpToLast:
        return assign(nStart, p1 < 0 ? src.len : p1);
    case kFrom:
    case kFromLast:
        return p1 < 0 ? -1 : assign(p1, src.len);
    case kFromIn:
    case kFromLastIn:
        return p1 < 0 ? -1 : assign(p1, nArg);
    case kFromCount:
    case kFromLastCount: {
        if (p1 < 0)
            return -1;
        // A computed end below 0 must not read as -1 ("to the end").
        const long long nEnd = static_cast<long long>(p1) + nArg;
        return assign(p1, static_cast<int>(std::clamp(nEnd, 0LL, static_cast<long long>(INT_MAX))));
    }
    case kBetween:
    case kBetweenLast: {
        if (p1 < 0)
            return -1;
        const int p2 = locate(p1, *second, false);
        if (p2 < 0) {
            assign(p1, src.len);
            return -1;
        }
        return assign(p1, p2) < 0 ? -1 : p2 - p1;
    }
    default: { // kBetweenChars, kBetweenCharsAfter
        int nFrom = p1 < 0 ? nStart : p1;
        if (nOperation == kBetweenCharsAfter)
            nFrom = std::min(nFrom + 1, src.len);
        const int p2 = locate(nFrom, *second, false);
        const int nLength = assign(nFrom, p2 < 0 ? src.len : p2);
        return nLength < 0 || p1 < 0 || p2 < 0 ? -1 : p2 - p1;
    }
    }
}

// ---- the forms -----------------------------------------------------------------------------------

#define CHARZ_EXTRACT(Name, Operation, Source, Delimiter)                                  \
    int CCharz::Name(Source src, int nStart, Delimiter delim)                             \
    {                                                                                     \
        return Extract(Operation, ExtractSource(src, *this), nStart, 0, ExtractDelimiter(delim), nullptr); \
    }

#define CHARZ_EXTRACT_WITH(Name, Operation, Source, Delimiter)                             \
    int CCharz::Name(Source src, int nStart, int nArg, Delimiter delim)                   \
    {                                                                                     \
        return Extract(Operation, ExtractSource(src, *this), nStart, nArg, ExtractDelimiter(delim), nullptr); \
    }

#define CHARZ_EXTRACT_BETWEEN(Name, Operation, Source, Delimiter1, Delimiter2)             \
    int CCharz::Name(Source src, int nStart, Delimiter1 delim1, Delimiter2 delim2)        \
    {                                                                                     \
        const ExtractDelimiter second(delim2);                                            \
        return Extract(Operation, ExtractSource(src, *this), nStart, 0, ExtractDelimiter(delim1), &second); \
    }

// Every character form and every combination of source and text kinds.
#define CHARZ_EXTRACT_ALL_KINDS(Macro, Name, Operation)              \
    Macro(Name, Operation, const char*, char)                        \
    Macro(Name, Operation, const CCharz&, char)                      \
    Macro(Name, Operation, const char*, const char*)                 \
    Macro(Name, Operation, const char*, const CCharz&)               \
    Macro(Name, Operation, const CCharz&, const char*)               \
    Macro(Name, Operation, const CCharz&, const CCharz&)

CHARZ_EXTRACT(SetUpTo, kUpTo, const char*, char)
CHARZ_EXTRACT(SetUpTo, kUpTo, const CCharz&, char)
CHARZ_EXTRACT(SetUpTo, kUpTo, const char*, const char*)
CHARZ_EXTRACT(SetUpTo, kUpTo, const CCharz&, const char*)
CHARZ_EXTRACT(SetUpTo, kUpTo, const CCharz&, const CCharz&)
CHARZ_EXTRACT(SetUpToLast, kUpToLast, const char*, char)
CHARZ_EXTRACT(SetUpToLast, kUpToLast, const CCharz&, char)

CHARZ_EXTRACT_ALL_KINDS(CHARZ_EXTRACT, SetFrom, kFrom)
CHARZ_EXTRACT_ALL_KINDS(CHARZ_EXTRACT, SetFromLast, kFromLast)
CHARZ_EXTRACT_ALL_KINDS(CHARZ_EXTRACT_WITH, SetFromIn, kFromIn)
CHARZ_EXTRACT_ALL_KINDS(CHARZ_EXTRACT_WITH, SetFromLastIn, kFromLastIn)
CHARZ_EXTRACT_ALL_KINDS(CHARZ_EXTRACT_WITH, SetFromCount, kFromCount)
CHARZ_EXTRACT_ALL_KINDS(CHARZ_EXTRACT_WITH, SetFromLastCount, kFromLastCount)

CHARZ_EXTRACT_BETWEEN(SetBetween, kBetween, const char*, const char*, const char*)
CHARZ_EXTRACT_BETWEEN(SetBetween, kBetween, const char*, const char*, const CCharz&)
CHARZ_EXTRACT_BETWEEN(SetBetween, kBetween, const char*, const CCharz&, const char*)
CHARZ_EXTRACT_BETWEEN(SetBetween, kBetween, const char*, const CCharz&, const CCharz&)
CHARZ_EXTRACT_BETWEEN(SetBetween, kBetween, const CCharz&, const char*, const char*)
CHARZ_EXTRACT_BETWEEN(SetBetween, kBetween, const CCharz&, const char*, const CCharz&)
CHARZ_EXTRACT_BETWEEN(SetBetween, kBetween, const CCharz&, const CCharz&, const char*)
CHARZ_EXTRACT_BETWEEN(SetBetween, kBetween, const CCharz&, const CCharz&, const CCharz&)
CHARZ_EXTRACT_BETWEEN(SetBetweenLast, kBetweenLast, const char*, const char*, const char*)
CHARZ_EXTRACT_BETWEEN(SetBetweenLast, kBetweenLast, const CCharz&, const char*, const char*)
CHARZ_EXTRACT_BETWEEN(SetBetweenLast, kBetweenLast, const CCharz&, const CCharz&, const CCharz&)
CHARZ_EXTRACT_BETWEEN(SetBetween, kBetweenChars, const char*, char, char)
CHARZ_EXTRACT_BETWEEN(SetBetween, kBetweenCharsAfter, const CCharz&, char, char)

#undef CHARZ_EXTRACT_ALL_KINDS
#undef CHARZ_EXTRACT_BETWEEN
#undef CHARZ_EXTRACT_WITH
#undef CHARZ_EXTRACT
