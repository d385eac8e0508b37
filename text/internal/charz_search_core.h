#pragma once
// Only the core library's own sources may use this header.
#ifndef CORVINA_CORE_INTERNAL
#error "an internal header of corvina_core"
#endif
// The character and text scans behind Find and ReverseFind, over any run of bytes: the
// searches of CCharz run them over the object's text, the extractions from a text pointer
// over the caller's. (Not part of the public interface.)

#include <cstring>

// The bytes searched, their number, and whether letters fold (see kCharzFold).
struct CharzSearchView {
    const char* str;
    int len;
    bool bNoCase;
};

// Letter folding of the case-insensitive comparisons, one entry per byte: toupper of the
// "C" locale, which changes a to z and nothing else (bytes from 128 on stay as they are).
struct CharzFoldTable {
    unsigned char upper[256];
};

inline constexpr CharzFoldTable kCharzFold = [] {
    CharzFoldTable t{};
    for (int c = 0; c < 256; ++c)
        t.upper[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return t;
}();

inline unsigned char CharzFoldByte(char c)
{
    return kCharzFold.upper[static_cast<unsigned char>(c)];
}

inline bool CharzBytesMatch(bool bNoCase, char a, char b)
{
    if (a == b)
        return true;
    return bNoCase && CharzFoldByte(a) == CharzFoldByte(b);
}

// The other case of a letter, or the byte itself when folding leaves it alone.
inline char CharzOtherCase(char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c - 'A' + 'a');
    return c;
}

// Walks the positions of a byte that may stand in two forms (a letter in either case when
// folding), nearest first, with one memchr per form: each form's next position is looked up
// again only once the walk has passed it.
class CharzTwoFormScan {
public:
    CharzTwoFormScan(const char* str, int len, char ch, bool bNoCase)
        : m_str(str), m_len(len), m_chA(ch), m_chB(bNoCase ? CharzOtherCase(ch) : ch)
    {
    }

    // The first position at or after nPos holding either form; -1 when there is none.
    int Next(int nPos)
    {
        if (nPos >= m_len)
            return -1;
        if (m_nNextA < nPos)
            m_nNextA = Lookup(m_chA, nPos);
        if (m_chB == m_chA)
            return m_nNextA == kNone ? -1 : m_nNextA;
        if (m_nNextB < nPos)
            m_nNextB = Lookup(m_chB, nPos);
        const int nNearest = m_nNextA < m_nNextB ? m_nNextA : m_nNextB;
        return nNearest == kNone ? -1 : nNearest;
    }

private:
    static constexpr int kUnknown = -1;      // before every position: looked up on first use
    static constexpr int kNone = 0x7FFFFFFF; // after every position

    int Lookup(char ch, int nPos) const
    {
        const void* hit = std::memchr(m_str + nPos, ch, static_cast<std::size_t>(m_len - nPos));
        return hit ? static_cast<int>(static_cast<const char*>(hit) - m_str) : kNone;
    }

    const char* m_str;
    int m_len;
    char m_chA;
    char m_chB;
    int m_nNextA = kUnknown;
    int m_nNextB = kUnknown;
};

// The first position at or after nPos holding ch; -1 when there is none. nPos lies in [0, len].
inline int CharzScanFirstChar(const CharzSearchView& v, int nPos, char ch)
{
    return CharzTwoFormScan(v.str, v.len, ch, v.bNoCase).Next(nPos);
}

// The last position at or after nStop holding ch; -1 when there is none.
inline int CharzScanLastChar(const CharzSearchView& v, int nStop, char ch)
{
    for (int i = v.len - 1; i >= nStop; --i)
        if (CharzBytesMatch(v.bNoCase, v.str[i], ch))
            return i;
    return -1;
}

// Whether the n bytes of find stand at i. A match never runs past the text: the terminating
// NUL matches no text character.
inline bool CharzMatchesAt(const CharzSearchView& v, int i, const char* find, int n)
{
    if (i < 0 || i + n > v.len)
        return false;
    const char* s = v.str + i;
    if (!v.bNoCase)
        return std::memcmp(s, find, static_cast<std::size_t>(n)) == 0;
    for (int k = 0; k < n; ++k)
        if (s[k] != find[k] && CharzFoldByte(s[k]) != CharzFoldByte(find[k]))
            return false;
    return true;
}

// Start of the first match of find (n > 0 bytes) at or after nPos; -1 when there is none.
inline int CharzScanFirstText(const CharzSearchView& v, int nPos, const char* find, int n)
{
    // Pages are searched for their markers again and again: jump from one occurrence of
    // the first character (in either case when folding) to the next.
    CharzTwoFormScan first(v.str, v.len, find[0], v.bNoCase);
    for (int i = first.Next(nPos); i >= 0 && i + n <= v.len; i = first.Next(i + 1))
        if (CharzMatchesAt(v, i, find, n))
            return i;
    return -1;
}

// Start of the last match of find (n > 0 bytes) whose last character lies at or after nStop
// and whose first lies inside the text; -1 when there is none.
inline int CharzScanLastText(const CharzSearchView& v, int nStop, const char* find, int n)
{
    for (int e = v.len - 1; e >= nStop; --e)
        if (CharzMatchesAt(v, e - n + 1, find, n))
            return e - n + 1;
    return -1;
}
