#pragma once
// Letters of DNA as the tests build clones from them.

#include <string>

// The letters of a text, lower case; everything else (header, digits, line ends) left out.
inline std::string Letters(const std::string& text)
{
    std::string s;
    for (const char c : text)
        if (c >= 'a' && c <= 'z')
            s += c;
        else if (c >= 'A' && c <= 'Z')
            s += static_cast<char>(c - 'A' + 'a');
    return s;
}

// The reverse complement of lower-case letters; a letter other than a, c, g, t stays.
inline std::string ReverseComplement(const std::string& s)
{
    std::string r(s.rbegin(), s.rend());
    for (char& c : r)
        c = c == 'a' ? 't' : c == 't' ? 'a' : c == 'c' ? 'g' : c == 'g' ? 'c' : c;
    return r;
}

// The strand after bisulfite with every CpG methylated: each isolated c (lower case) read as t.
inline std::string Converted(const std::string& strand)
{
    std::string s = strand;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (strand[i] == 'c' && (i + 1 >= s.size() || strand[i + 1] != 'g'))
            s[i] = 't';
    return s;
}
