#pragma once
// Only the core library's own sources may use this header.
#ifndef CORVINA_CORE_INTERNAL
#error "an internal header of corvina_core"
#endif
// The search for a table's empty cell and the contents HtmlTableCell writes into it, shared
// by the cell operations. (Not part of the public interface.)

#include "html/internal/charz_html_build.h"
#include "text/charz.h"

// What an empty cell holds, and how the empty cell reads up to its end.
inline constexpr char kHtmlCellPlaceholder[] = "&#160";
inline constexpr int kHtmlCellPlaceholderLength = sizeof kHtmlCellPlaceholder - 1;
inline constexpr char kHtmlEmptyCellEnd[] = "&#160</td>";
inline constexpr int kHtmlEmptyCellEndLength = sizeof kHtmlEmptyCellEnd - 1;

// Position just after the table's marker line, or with bTag just after the "<table" that
// follows it; -1 when the page has no such table.
int HtmlFindTable(CCharz& page, int table, bool bTag);

// Where the table whose marker line ends at nTable ends: at the next table's marker, or at
// the end of the page.
int HtmlTableEnd(CCharz& page, int nTable);

// Position of the placeholder of cell (row, col) when the cell still holds only it; -1 when
// the table, the row in it, the cell in that row or the empty cell is missing. It leaves the
// search record that HtmlTableCell's search for the cell leaves.
int HtmlFindEmptyCell(CCharz& page, int table, int row, int col);

// The contents of HtmlTableCell: the text in a font element, inside the style tags; the
// opening (font tag and style tags) and the closing are also written on their own.
void HtmlAppendCellText(HtmlFragment& fragment, const char* text, int size, int rgb, int styles);
void HtmlAppendCellOpening(HtmlFragment& fragment, int size, int rgb, int styles);
void HtmlAppendCellClosing(HtmlFragment& fragment, int styles);
