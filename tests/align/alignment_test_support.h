#pragma once
// Test sequences and page reading for the tests of the two-sequence alignment.

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "analysis/blast_reader.h"

// n random bases (lower case) from a fixed seed; mt19937's output is fixed by the standard, so
// the same seed gives the same bases everywhere.
inline std::string RandomBases(std::uint32_t nSeed, std::size_t n)
{
    std::mt19937 rng(nSeed);
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += "acgt"[rng() % 4];
    return s;
}

inline std::string ReverseComplement(const std::string& s)
{
    std::string r;
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        switch (*it) {
        case 'a': r += 't'; break;
        case 'c': r += 'g'; break;
        case 'g': r += 'c'; break;
        case 't': r += 'a'; break;
        default: r += 'n';
        }
    }
    return r;
}

// A test name made of the letters and digits of a row's description.
inline std::string RowName(const char* pszDescription)
{
    std::string s;
    bool bUpper = true;
    for (const char* p = pszDescription; *p; ++p) {
        const char c = *p;
        const bool bAlnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!bAlnum) {
            bUpper = true;
            continue;
        }
        s += (bUpper && c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        bUpper = false;
    }
    return s;
}

inline std::string Lowered(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// What the analysis reads of a page text: the letters of the first alignment and the query's
// first number, from the text lowered as the desktop program stores it.
struct ReadBack {
    std::string strQuery;
    std::string strSbjct;
    int nQueryStart = 0; // stays 0 without a query line
};

inline ReadBack ReadPageBack(const std::string& strPageText)
{
    const CCharz page(Lowered(strPageText).c_str());
    ReadBack back;
    back.strQuery = ReadAlignmentLetters(page, "query:", &back.nQueryStart).m_str;
    back.strSbjct = ReadAlignmentLetters(page, "sbjct:", nullptr).m_str;
    return back;
}

// A form body as a browser posts it (application/x-www-form-urlencoded).
inline std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty())
            body += '&';
        for (const std::string* pText : {&name, &value}) {
            for (const char c : *pText) {
                const bool bPlain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                    c == '-' || c == '.' || c == '_' || c == '*';
                if (bPlain) {
                    body += c;
                } else if (c == ' ') {
                    body += '+';
                } else {
                    static const char kHex[] = "0123456789ABCDEF";
                    body += '%';
                    body += kHex[static_cast<unsigned char>(c) >> 4];
                    body += kHex[static_cast<unsigned char>(c) & 15];
                }
            }
            if (pText == &name)
                body += '=';
        }
    }
    return body;
}

// The text inside the page's pre element, character references decoded: what a browser shows.
inline std::string PreText(const std::string& strHtml)
{
    const std::size_t nStart = strHtml.find("<pre>\n");
    const std::size_t nEnd = strHtml.find("</pre>");
    if (nStart == std::string::npos || nEnd == std::string::npos || nEnd < nStart)
        return "<no pre element>";
    const std::string strInner = strHtml.substr(nStart + 6, nEnd - nStart - 6);
    std::string s;
    for (std::size_t i = 0; i < strInner.size(); ++i) {
        bool bDecoded = false;
        for (const auto& [pszRef, c] : {std::pair{"&amp;", '&'}, std::pair{"&lt;", '<'}, std::pair{"&gt;", '>'},
                                        std::pair{"&quot;", '"'}, std::pair{"&#39;", '\''}}) {
            if (strInner.compare(i, std::char_traits<char>::length(pszRef), pszRef) == 0) {
                s += c;
                i += std::char_traits<char>::length(pszRef) - 1;
                bDecoded = true;
                break;
            }
        }
        if (!bDecoded)
            s += strInner[i];
    }
    return s;
}
