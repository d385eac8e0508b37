#pragma once
// The pieces of markup the batch's HTML pages share: cells and rows of a table, and an SVG
// document to stand inside a page or another SVG.

#include <initializer_list>
#include <string>
#include <string_view>

// "<td>markup</td>" (or another tag); markup is written as it is.
std::string Cell(const char* pszTag, std::string_view markup);

// A table row on a line of its own, the cells markup; with pszClass the row has that class.
std::string Row(std::initializer_list<std::string_view> cells, const char* pszTag = "td", const char* pszClass = "");

// The document element of an SVG file and what follows it, without the XML declaration before
// it; a text without "<svg " as it is.
std::string_view SvgWithoutDeclaration(std::string_view svg);
