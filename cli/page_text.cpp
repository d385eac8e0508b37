/*
 * Turns an HTML page into plain text. Tags are dropped and comments skipped; script and style
 * elements are skipped with their contents. Tags that end a line of the page become '\n', and
 * entity and numeric references are decoded into UTF-8. LooksLikeHtml and LooksLikeBlastOutput are
 * cheap sniffs of a text's kind. HtmlToPageText walks the text once, using TagName, TagEnd,
 * BreaksLine and DecodeReference at each '<' or '&'.
 */
#include "cli/page_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>

#include "analysis/blast_reader.h"
#include "platform/encoding.h"
#include "platform/strings.h"

namespace {

// The tag name of the tag that starts at text[0] == '<': "br", "/pre", "!--", ...
std::string TagName(std::string_view tag)
{
    // Examples: "<BR/>" gives "br", "</Pre>" gives "/pre". The name is lowered so matches ignore
    // case.
    std::size_t i = 1;
    std::string name;
    if (tag.substr(0, 4) == "<!--")
        return "!--";
    if (i < tag.size() && (tag[i] == '/' || tag[i] == '!'))
        name += tag[i++];
    // "<br/>" is "br": the name ends at the first character that is no letter or digit.
    while (i < tag.size() && std::isalnum(static_cast<unsigned char>(tag[i])))
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(tag[i++])));
    return name;
}

// The '>' that ends the tag starting at text[i]; a '>' inside a quoted attribute value
// (title="a>b") does not.
std::size_t TagEnd(std::string_view text, std::size_t i)
{
    char quote = 0;
    char previous = 0; // the last character outside blanks, to see a value begin after '='
    for (std::size_t k = i + 1; k < text.size(); ++k) {
        const char c = text[k];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if ((c == '"' || c == '\'') && previous == '=') {
            quote = c;
        } else if (c == '>') {
            return k;
        }
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            previous = c;
    }
    // npos for a tag that never closes.
    return std::string_view::npos;
}

bool BreaksLine(const std::string& name)
{
    // Both "pre" and "/pre" break, so preformatted text starts and ends on its own line.
    static const char* const kBreaking[] = {"br", "p", "/p", "/tr", "/h1", "/h2", "/h3", "/h4", "/h5", "/h6",
                                            "/div", "/li", "/pre", "pre", "hr", "/table", "/title"};
    return std::find_if(std::begin(kBreaking), std::end(kBreaking),
                        [&](const char* n) { return name == n; }) != std::end(kBreaking);
}

// Decodes the reference at text[i] == '&', appends the character as UTF-8 and returns the
// length read, or 0 when it is none of the known ones.
std::size_t DecodeReference(std::string_view text, std::size_t i, std::string& out)
{
    static const struct {
        const char* name;
        char value;
    } kNamed[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&nbsp;", ' '}};
    for (const auto& named : kNamed) {
        const std::string_view n(named.name);
        if (text.substr(i, n.size()) == n) {
            out += named.value;
            return n.size();
        }
    }
    if (text.substr(i, 2) != "&#")
        return 0;
    std::size_t j = i + 2;
    const bool bHex = j < text.size() && (text[j] == 'x' || text[j] == 'X');
    if (bHex)
        ++j;
    const std::size_t digitsStart = j;
    while (j < text.size() && (bHex ? std::isxdigit(static_cast<unsigned char>(text[j])) : std::isdigit(static_cast<unsigned char>(text[j]))))
        ++j;
    // One to six digits: enough for any hexadecimal code point, and strtol cannot overflow.
    if (j == digitsStart || j - digitsStart > 6)
        return 0;
    const long code = std::strtol(std::string(text.substr(digitsStart, j - digitsStart)).c_str(), nullptr, bHex ? 16 : 10);
    // Zero, values beyond Unicode and surrogate halves are refused; the '&' is then copied as a
    // plain character.
    if (code <= 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    // The closing ';' is optional and is consumed when present.
    if (j < text.size() && text[j] == ';')
        ++j;
    AppendUtf8(out, code == 0xA0 ? U' ' : static_cast<char32_t>(code));
    return j - i;
}

} // namespace

bool LooksLikeHtml(std::string_view text)
{
    // Only the first 4096 bytes are looked at, lowered so that "<HTML" matches too.
    const std::string lower = AsciiLowered(text.substr(0, 4096));
    return lower.find("<html") != std::string::npos || lower.find("<!doctype html") != std::string::npos ||
           lower.find("<pre") != std::string::npos || lower.find("<body") != std::string::npos;
}

std::string HtmlToPageText(std::string_view html)
{
    std::string out;
    out.reserve(html.size());
    std::string lowered; // made once, on the first script or style element
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            // Sixteen bytes hold every name this function tests.
            const std::string name = TagName(html.substr(i, 16));
            if (name == "!--") {
                const std::size_t end = html.find("-->", i + 4);
                // An unclosed comment drops the rest of the text.
                i = end == std::string_view::npos ? html.size() : end + 3;
                continue;
            }
            std::size_t end = TagEnd(html, i);
            // An unclosed tag drops the rest of the text.
            if (end == std::string_view::npos)
                end = html.size() - 1;
            // The contents are skipped up to the matching closing tag. lowered is made once, and
            // its offsets are used on html, so the lowering must keep the length. Without a
            // closing tag the rest is dropped.
            if (name == "script" || name == "style") {
                const std::string closing = "</" + name;
                if (lowered.empty())
                    lowered = AsciiLowered(html);
                const std::size_t close = lowered.find(closing, end);
                end = close == std::string::npos ? html.size() - 1 : html.find('>', close);
                if (end == std::string_view::npos)
                    end = html.size() - 1;
            }
            if (BreaksLine(name))
                out += '\n';
            i = end + 1;
            continue;
        }
        if (c == '&') {
            const std::size_t n = DecodeReference(html, i, out);
            // A '&' that starts no known reference falls through and is copied as it is.
            if (n > 0) {
                i += n;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

bool LooksLikeBlastOutput(std::string_view text)
{
    // The whole text is lowered. Any one of three signs suffices: "query:", a Query alignment
    // line, or one of the no-similarity notices.
    const std::string lower = AsciiLowered(text);
    const auto holds = [&lower](std::string_view words) { return lower.find(words) != std::string::npos; };
    return holds("query:") || FindAlignmentLine(lower, "query", 0) != std::string_view::npos ||
           std::any_of(std::begin(kNoSimilarityNotices), std::end(kNoSimilarityNotices), holds);
}

