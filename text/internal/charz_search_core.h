#pragma once
// Only the core library's own sources may use this header.
#ifndef CORVINA_CORE_INTERNAL
#error "an internal header of corvina_core"
#endif
// The character and text scans behind Find and ReverseFind, over any run of bytes: the
// searches of CCharz run them over the object's text, the extractions from a text pointer
// over the caller's. (Not part of the public interface.)

#include <cctype>
#include <cstring>

// The bytes searched, their number, and whether letters fold (toupper on both sides).
struct CharzSearchView {
    const char* str;
    int len;
    bool bNoCase;
};

inline bool CharzBytesMatch(bool bNoCase, char a, char b)
{
    if (a == b)
        return true;
    return bNoCase && std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

// The first position at or after nPos holding ch; -1 when there is none. nPos lies in [0, len].
inline int CharzScanFirstChar(const CharzSearchView& v, int nPos, char ch)
{
    for (int i = nPos; i < v.len; ++i)
        if (CharzBytesMatch(v.bNoCase, v.str[i], ch))
            return i;
    return -1;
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
    for (int k = 0; k < n; ++k)
        if (!CharzBytesMatch(v.bNoCase, v.str[i + k], find[k]))
            return false;
    return true;
}

// Start of the first match of find (n > 0 bytes) at or after nPos; -1 when there is none.
inline int CharzScanFirstText(const CharzSearchView& v, int nPos, const char* find, int n)
{
    // Pages are searched for their markers again and again: when the first character can
    // only match itself, jump from one occurrence of it to the next.
    const char first = find[0];
    const bool bExactFirst =
        !v.bNoCase || std::toupper(static_cast<unsigned char>(first)) == std::tolower(static_cast<unsigned char>(first));
    for (int i = nPos; i < v.len; ++i) {
        if (bExactFirst) {
            const void* hit = std::memchr(v.str + i, first, static_cast<std::size_t>(v.len - i));
            if (!hit)
                return -1;
            i = static_cast<int>(static_cast<const char*>(hit) - v.str);
        }
        if (CharzMatchesAt(v, i, find, n))
            return i;
    }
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
