// CCharz: assigning the part of a source that delimiters mark (SetUpTo, SetFrom..., SetBetween...).

#include <algorithm>
#include <climits>

#include "text/charz.h"
#include "text/internal/charz_checks.h"
#include "text/internal/charz_search_core.h"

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

// The source: a CCharz is searched through its own Find and ReverseFind, so the searches
// are recorded in it and follow its m_bNoCase; a text pointer is scanned as a fresh copy of
// it would be searched, letters exactly and without a record.
struct CCharz::ExtractSource {
    explicit ExtractSource(const char* src) : pCharz(nullptr), text(src ? src : ""), len(TextLength(src)) {}
    // A source that lost its block to a failed allocation counts as empty.
    explicit ExtractSource(const CCharz& src)
        : pCharz(&src), text(src.m_str ? src.m_str : ""), len(src.m_str ? src.m_len : 0) {}

    const CCharz* pCharz; // null for a text pointer
    const char* text;
    int len;
};

// A delimiter of one of the three kinds, kept apart so that a CCharz source is searched with
// the very overload (and argument check) the caller's kind selects.
struct CCharz::ExtractDelimiter {
    enum Kind { kChar, kText, kCharz };
    explicit ExtractDelimiter(char c) : kind(kChar), ch(c) {}
    explicit ExtractDelimiter(const char* find) : kind(kText), text(find) {}
    explicit ExtractDelimiter(const CCharz& z) : kind(kCharz), zfind(&z) {}

    Kind kind;
    char ch = 0;
    const char* text = nullptr;
    const CCharz* zfind = nullptr;
};

int CCharz::Extract(int nOperation, const ExtractSource& src, int nStart, int nArg,
                    const ExtractDelimiter& first, const ExtractDelimiter* second)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    nStart = std::clamp(nStart, 0, src.len);

    // The first (or with bLast the last) occurrence of the delimiter from nFrom on. A search
    // refused by its argument check counts as not found.
    const auto locate = [&](int nFrom, const ExtractDelimiter& delim, bool bLast) {
        if (src.pCharz) {
            const CCharz& source = *src.pCharz;
            switch (delim.kind) {
            case ExtractDelimiter::kChar:
                return bLast ? source.ReverseFind(nFrom, delim.ch) : source.Find(nFrom, delim.ch);
            case ExtractDelimiter::kText:
                return bLast ? source.ReverseFind(nFrom, delim.text) : source.Find(nFrom, delim.text);
            default:
                return bLast ? source.ReverseFind(nFrom, *delim.zfind) : source.Find(nFrom, *delim.zfind);
            }
        }
        const CharzSearchView view{src.text, src.len, false};
        const int nPos = std::clamp(nFrom, 0, src.len);
        const char* find = nullptr;
        switch (delim.kind) {
        case ExtractDelimiter::kChar:
            return bLast ? CharzScanLastChar(view, nPos, delim.ch) : CharzScanFirstChar(view, nPos, delim.ch);
        case ExtractDelimiter::kText:
            if (!delim.text) {
                ShowArgumentMessage("find != NULL", CHARZ_HERE);
                return -1;
            }
            find = delim.text;
            break;
        default:
            if (!delim.zfind->m_str || delim.zfind->m_str[0] == '\0') {
                ShowArgumentMessage("zfind[0] != '\\0'", CHARZ_HERE);
                return -1;
            }
            find = delim.zfind->m_str;
            break;
        }
        const int n = TextLength(find);
        if (n == 0)
            return -1; // an empty text is never found
        return bLast ? CharzScanLastText(view, nPos, find, n) : CharzScanFirstText(view, nPos, find, n);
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
        return Extract(Operation, ExtractSource(src), nStart, 0, ExtractDelimiter(delim), nullptr); \
    }

#define CHARZ_EXTRACT_WITH(Name, Operation, Source, Delimiter)                             \
    int CCharz::Name(Source src, int nStart, int nArg, Delimiter delim)                   \
    {                                                                                     \
        return Extract(Operation, ExtractSource(src), nStart, nArg, ExtractDelimiter(delim), nullptr); \
    }

#define CHARZ_EXTRACT_BETWEEN(Name, Operation, Source, Delimiter1, Delimiter2)             \
    int CCharz::Name(Source src, int nStart, Delimiter1 delim1, Delimiter2 delim2)        \
    {                                                                                     \
        const ExtractDelimiter second(delim2);                                            \
        return Extract(Operation, ExtractSource(src), nStart, 0, ExtractDelimiter(delim1), &second); \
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
