#include "align/expect_text.h"

#include <charconv>
#include <cstdio>

namespace {

// printf's conversions without the blanks of their width, and with the point whatever locale
// the calling program has set.
std::string Printed(const char* pszFormat, double d)
{
    char sz[64];
    std::snprintf(sz, sizeof sz, pszFormat, d);
    std::string s;
    for (const char c : std::string_view(sz))
        if (c != ' ')
            s += c == ',' ? '.' : c;
    return s;
}

} // namespace

std::string BlastExpectText(double dExpect)
{
    // The steps of BLAST+'s tabular output.
    if (dExpect < 1.0e-180)
        return "0.0";
    if (dExpect < 1.0e-99)
        return Printed("%2.0le", dExpect);
    if (dExpect < 0.0009)
        return Printed("%3.0le", dExpect);
    if (dExpect < 0.1)
        return Printed("%4.3lf", dExpect);
    if (dExpect < 1.0)
        return Printed("%3.2lf", dExpect);
    if (dExpect < 10.0)
        return Printed("%2.1lf", dExpect);
    return Printed("%5.0lf", dExpect);
}

std::optional<double> ReadExpectText(std::string_view text)
{
    double d = 0;
    const auto [pEnd, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (text.empty() || ec != std::errc() || pEnd != text.data() + text.size())
        return std::nullopt;
    return d;
}
