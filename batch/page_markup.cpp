/*
 * Joins table cells and rows by plain concatenation, with the markup left unescaped, and trims an
 * SVG to its root element so it can be embedded.
 */
#include "batch/page_markup.h"

std::string Cell(const char* pszTag, std::string_view markup)
{
    return std::string("<") + pszTag + ">" + std::string(markup) + "</" + pszTag + ">";
}

std::string Row(std::initializer_list<std::string_view> cells, const char* pszTag, const char* pszClass)
{
    // An empty pszClass, the default, gives a bare <tr>.
    std::string s = *pszClass ? std::string("<tr class=\"") + pszClass + "\">" : "<tr>";
    for (const std::string_view cell : cells)
        s += Cell(pszTag, cell);
    return s + "</tr>\n";
}

std::string_view SvgWithoutDeclaration(std::string_view svg)
{
    const std::size_t nRoot = svg.find("<svg ");
    return nRoot == std::string_view::npos ? svg : svg.substr(nRoot);
}
