/*
 * Scans a BLAST page for the first "expect" word that is followed by an optional parenthesised
 * count, an '=' and a non-negative number, and returns that number. A candidate that fails any
 * step is skipped, and the scan goes on from the next position.
 */
#include "analysis/expect_reader.h"

#include <charconv>
#include <string>

namespace {

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether "expect" (any case) begins at nPos.
bool ExpectWordAt(std::string_view page, std::size_t nPos)
{
    static constexpr std::string_view kWord = "expect";
    if (page.size() - nPos < kWord.size())
        return false;
    for (std::size_t i = 0; i < kWord.size(); ++i)
        if (Lower(page[nPos + i]) != kWord[i])
            return false;
    // The match must start a word, so "xexpect" is rejected while " Expect" and "(expect" are
    // accepted.
    return nPos == 0 || !((Lower(page[nPos - 1]) >= 'a' && Lower(page[nPos - 1]) <= 'z'));
}

// The number at nPos: digits, a point, an exponent; "e-100" read as 1e-100. Negative when
// none stands there.
double NumberAt(std::string_view page, std::size_t nPos)
{
    std::size_t nEnd = nPos;
    // Takes the longest run of number characters, which stops at the comma in "0.34," or at a
    // blank.
    while (nEnd < page.size() && (IsDigit(page[nEnd]) || page[nEnd] == '.' || Lower(page[nEnd]) == 'e' ||
                                  page[nEnd] == '-' || page[nEnd] == '+'))
        ++nEnd;
    std::string text(page.substr(nPos, nEnd - nPos));
    for (char& c : text)
        c = Lower(c);
    // "e-100" becomes "1e-100", which from_chars reads as 1e-100.
    if (!text.empty() && text[0] == 'e')
        text.insert(text.begin(), '1');
    double d = -1.0;
    const auto [pEnd, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    // An empty run, an unparsable one, or a negative value such as "-5" counts as no value, so the
    // caller tries the next occurrence.
    if (ec != std::errc() || pEnd == text.data() || d < 0)
        return -1.0;
    return d;
}

} // namespace

double ReadFirstExpect(std::string_view page)
{
    for (std::size_t nPos = 0; nPos < page.size(); ++nPos) {
        if (!ExpectWordAt(page, nPos))
            continue;
        // 6 is the length of "expect".
        std::size_t i = nPos + 6;
        // Skips a count such as "(2)"; a "(" that is not closed after its digits rejects this
        // occurrence.
        if (i < page.size() && page[i] == '(') {
            ++i;
            while (i < page.size() && IsDigit(page[i]))
                ++i;
            if (i >= page.size() || page[i] != ')')
                continue;
            ++i;
        }
        while (i < page.size() && IsBlank(page[i]))
            ++i;
        if (i >= page.size() || page[i] != '=')
            continue;
        ++i;
        while (i < page.size() && IsBlank(page[i]))
            ++i;
        const double d = NumberAt(page, i);
        if (d >= 0)
            return d;
    }
    return -1.0;
}

double ReadFirstExpect(const CCharz& page)
{
    // Text with no buffer reads as a page without a value.
    return page.m_str ? ReadFirstExpect(std::string_view(page.m_str, static_cast<std::size_t>(page.m_len))) : -1.0;
}
