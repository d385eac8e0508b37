/*
 * Escapes five markup characters one by one and can insert line breaks. The breaks are counted
 * over the original characters, so a replaced character still counts as one.
 */
#include "analysis/html_escape.h"

#include <string>

namespace {

void AppendEscaped(std::string& out, char c)
{
    switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    case '[': out += "&#91;"; break;
    default: out += c; break;
    }
}

} // namespace

CCharz HtmlEscape(const CCharz& text)
{
    return HtmlEscapeWrapped(text, 0);
}

CCharz HtmlEscapeWrapped(const CCharz& text, int nWrap)
{
    std::string out;
    // Text with no buffer gives an empty result.
    const int n = text.m_str ? text.m_len : 0;
    out.reserve(static_cast<std::size_t>(n) + 16);
    for (int i = 0; i < n; ++i) {
        AppendEscaped(out, text.m_str[i]);
        // With nWrap 3 and "abcd&", a break follows the third character: "abc<br>d&amp;".
        if (nWrap > 0 && (i + 1) % nWrap == 0)
            out += "<br>";
    }
    return CCharz(out.c_str(), static_cast<int>(out.size()));
}
