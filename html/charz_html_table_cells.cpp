// CCharz as an HTML page: many cells of one table filled in one step.
//
// HtmlTableCell replaces one placeholder in the middle of the page, and with it moves
// everything behind it; cell after cell that makes filling a table grow with the square of
// its size. HtmlTableCells looks every cell up on the page as it stands before the first
// fill, writes the filled stretch of the table anew in a text of its own and puts that into
// the page once.
//
// That gives what the HtmlTableCell calls in list order give as long as no cell text holds
// "<!--": every marker the cell searches look for begins so, and a text without one can
// neither make a marker nor join one with the text around it (contents begin with "<font"
// and end with "</font>", between "<td>" and "</td>"). So no fill adds, removes or reorders a
// marker, and each cell's lookup on the unfilled page finds the cell its call would find,
// only that a cell an earlier entry filled is no longer empty. A list with a text holding
// "<!--" goes through HtmlTableCell entry by entry.

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "html/internal/charz_html_build.h"
#include "html/internal/charz_html_cells.h"
#include "html/internal/charz_html_index.h"
#include "text/charz.h"
#include "text/internal/charz_checks.h"
#include "text/internal/charz_search_core.h"

namespace {

constexpr char kCommentStart[] = "<!--";
constexpr int kCommentStartLength = sizeof kCommentStart - 1;
constexpr char kRowWord[] = "ZEILE:";   // after "<!--": "<!--ZEILE:" n ";-->"
constexpr char kRowEnd[] = ";-->";
constexpr char kCellWord[] = "SPALTE:"; // after "<!--": "<!--SPALTE:" n ";--><td>"
constexpr char kCellEnd[] = ";--><td>";

// A row or cell marker in the table: where it starts, where its whole text ends, and its
// number; nEnd is -1 when the text after the word is no number as "%d" writes it followed by
// the marker's end (no search for a marker of a number matches it there).
struct Marker {
    int nStart;
    int nEnd;
    int nNumber;
};

// Reads "%d"'s text of a number at nPos (a minus sign, digits without a leading zero) and
// then ending; the position after ending, or -1. Letters match in either case, as the
// marker searches of the HTML operations match them.
int ReadNumberedEnd(const CharzSearchView& view, int nPos, const char* ending, int& nNumber)
{
    int i = nPos;
    const bool bNegative = i < view.len && view.str[i] == '-';
    if (bNegative)
        ++i;
    const int nDigits = i;
    long long n = 0;
    while (i < view.len && view.str[i] >= '0' && view.str[i] <= '9' && i - nDigits < 11) {
        n = n * 10 + (view.str[i] - '0');
        ++i;
    }
    const int nCount = i - nDigits;
    if (nCount == 0 || nCount > 10 || (view.str[nDigits] == '0' && (nCount > 1 || bNegative)))
        return -1;
    if (bNegative)
        n = -n;
    if (n > INT_MAX || n < INT_MIN)
        return -1;
    const int nEndingLength = static_cast<int>(std::strlen(ending));
    if (!CharzMatchesAt(view, i, ending, nEndingLength))
        return -1;
    nNumber = static_cast<int>(n);
    return i + nEndingLength;
}

// The row and cell markers of one table, [nTable, nTableEnd) of the page, in page order.
class TableMarkers {
public:
    TableMarkers(const CCharz& page, int nTable, int nTableEnd) : m_nTableEnd(nTableEnd)
    {
        const CharzSearchView view{page.m_str, nTableEnd, true};
        const auto read = [&view](int nPos, const char* word, const char* ending, std::vector<Marker>& markers) {
            const int nWord = static_cast<int>(std::strlen(word));
            if (!CharzMatchesAt(view, nPos + kCommentStartLength, word, nWord))
                return false;
            int nNumber = 0;
            const int nEnd = ReadNumberedEnd(view, nPos + kCommentStartLength + nWord, ending, nNumber);
            markers.push_back({nPos, nEnd, nNumber});
            return true;
        };
        for (int p = CharzScanFirstText(view, nTable, kCommentStart, kCommentStartLength); p >= 0;
             p = CharzScanFirstText(view, p + 1, kCommentStart, kCommentStartLength))
            if (!read(p, kRowWord, kRowEnd, m_rows))
                read(p, kCellWord, kCellEnd, m_cells);
        for (std::size_t k = 0; k < m_rows.size(); ++k)
            if (m_rows[k].nEnd >= 0)
                m_firstRow.emplace(m_rows[k].nNumber, k); // keeps the first of each number
        m_filled.assign(m_cells.size(), false);
    }

    // The marker entry of the empty cell (row, col) that HtmlFindEmptyCell finds on the page
    // as it was, and that no earlier fill here took; -1 when there is none.
    int EmptyCell(const CCharz& page, int row, int col)
    {
        if (!SelectRow(row))
            return -1;
        const auto it = std::lower_bound(m_rowCells.begin(), m_rowCells.end(), std::make_pair(col, 0));
        if (it == m_rowCells.end() || it->first != col)
            return -1;
        const int k = it->second;
        const int nCell = m_cells[static_cast<std::size_t>(k)].nEnd;
        if (m_filled[static_cast<std::size_t>(k)] || page.m_len - nCell < kHtmlEmptyCellEndLength ||
            std::memcmp(page.m_str + nCell, kHtmlEmptyCellEnd, kHtmlEmptyCellEndLength) != 0)
            return -1;
        return k;
    }

    // Where the cell of a marker entry holds its placeholder.
    int CellPlaceholder(int k) const { return m_cells[static_cast<std::size_t>(k)].nEnd; }
    void MarkFilled(int k) { m_filled[static_cast<std::size_t>(k)] = true; }

private:
    // Makes m_rowCells the cells of the row the page's search for the row's marker finds: the
    // first marker of the row's number, up to the next row's marker or the table's end. For
    // each column its first cell marker there, as the page's search from the row finds it.
    bool SelectRow(int row)
    {
        if (m_bRowSelected && row == m_nSelectedRow)
            return m_nSelectedEntry >= 0;
        m_bRowSelected = true;
        m_nSelectedRow = row;
        m_rowCells.clear();
        const auto found = m_firstRow.find(row);
        m_nSelectedEntry = found == m_firstRow.end() ? -1 : static_cast<int>(found->second);
        if (m_nSelectedEntry < 0)
            return false;
        const std::size_t k = static_cast<std::size_t>(m_nSelectedEntry);
        const int nRow = m_rows[k].nEnd;
        const int nRowEnd = k + 1 < m_rows.size() ? m_rows[k + 1].nStart : m_nTableEnd;
        auto cell = std::lower_bound(m_cells.begin(), m_cells.end(), nRow,
                                     [](const Marker& m, int nPos) { return m.nStart < nPos; });
        for (; cell != m_cells.end() && cell->nStart < nRowEnd; ++cell)
            if (cell->nEnd >= 0 && cell->nEnd <= nRowEnd)
                m_rowCells.emplace_back(cell->nNumber, static_cast<int>(cell - m_cells.begin()));
        // By column, and of one column the first in the page.
        std::stable_sort(m_rowCells.begin(), m_rowCells.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        m_rowCells.erase(std::unique(m_rowCells.begin(), m_rowCells.end(),
                                     [](const auto& a, const auto& b) { return a.first == b.first; }),
                         m_rowCells.end());
        return true;
    }

    int m_nTableEnd;
    std::vector<Marker> m_rows;
    std::vector<Marker> m_cells;
    std::unordered_map<int, std::size_t> m_firstRow;
    std::vector<bool> m_filled;
    bool m_bRowSelected = false;
    int m_nSelectedRow = 0;
    int m_nSelectedEntry = -1;
    std::vector<std::pair<int, int>> m_rowCells; // column, cell marker entry
};

// What HtmlTableCell writes around a cell's text, made once for each run of cells of the
// same size, colour and styles.
struct CellFrame {
    int size;
    int rgb;
    int styles;
    std::string opening;
    std::string closing;
};

// One cell to fill: where its placeholder stands, its text and the frame around it.
struct Fill {
    int nPlaceholder;
    const char* text;
    std::size_t nTextLength;
    std::size_t nFrame;
};

// The frame of the cell at the end of frames; false when memory ran short (silently: the
// cells then go one by one, which fails or not as HtmlTableCell does).
bool AddFrame(std::vector<CellFrame>& frames, const CCharz::HtmlCell& c)
{
    if (!frames.empty() && frames.back().size == c.size && frames.back().rgb == c.rgb &&
        frames.back().styles == c.styles)
        return true;
    CCharz silent;
    silent.m_bMsgBox = false;
    HtmlFragment opening(silent);
    HtmlFragment closing(silent);
    HtmlAppendCellOpening(opening, c.size, c.rgb, c.styles);
    HtmlAppendCellClosing(closing, c.styles);
    if (opening.Failed() || closing.Failed())
        return false;
    frames.push_back({c.size, c.rgb, c.styles,
                      std::string(opening.Text().m_str, static_cast<std::size_t>(opening.Text().m_len)),
                      std::string(closing.Text().m_str, static_cast<std::size_t>(closing.Text().m_len))});
    return true;
}

// The page's text from the first placeholder to the end of the last, with the cells filled;
// false (and nothing in stretch) when memory ran short.
bool WriteStretch(const CCharz& page, std::vector<Fill>& fills, const std::vector<CellFrame>& frames,
                  CCharz& stretch, int& nStart, int& nEnd)
{
    std::sort(fills.begin(), fills.end(), [](const Fill& a, const Fill& b) { return a.nPlaceholder < b.nPlaceholder; });
    nStart = fills.front().nPlaceholder;
    nEnd = fills.back().nPlaceholder + kHtmlCellPlaceholderLength;
    std::size_t nLength = static_cast<std::size_t>(nEnd - nStart);
    for (const Fill& f : fills) {
        const CellFrame& frame = frames[f.nFrame];
        nLength += frame.opening.size() + f.nTextLength + frame.closing.size() - kHtmlCellPlaceholderLength;
    }
    stretch.m_bMsgBox = false;
    char* out = nLength <= static_cast<std::size_t>(INT_MAX - page.m_len) ? stretch.GetBuffer(static_cast<int>(nLength))
                                                                         : nullptr;
    if (!out) {
        stretch.ReleaseBuffer();
        return false;
    }
    const auto put = [&out](const char* text, std::size_t n) {
        std::memcpy(out, text, n);
        out += n;
    };
    int nFrom = nStart;
    for (const Fill& f : fills) {
        const CellFrame& frame = frames[f.nFrame];
        put(page.m_str + nFrom, static_cast<std::size_t>(f.nPlaceholder - nFrom));
        put(frame.opening.data(), frame.opening.size());
        put(f.text, f.nTextLength);
        put(frame.closing.data(), frame.closing.size());
        nFrom = f.nPlaceholder + kHtmlCellPlaceholderLength;
    }
    stretch.ReleaseBuffer();
    return true;
}

bool HoldsComment(const char* text)
{
    return text && std::strstr(text, kCommentStart);
}

} // namespace

int CCharz::HtmlTableCells(int table, const HtmlCell* cells, int count, bool* filled)
{
    const auto clearResults = [filled, count]() {
        if (filled && count > 0)
            std::fill(filled, filled + count, false);
    };
    clearResults();
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(cells || count <= 0, "cells != NULL", -1);

    // A cell in a negative column is refused before any search; the last cell searched for
    // leaves the search record behind.
    int nLastSearched = -1;
    bool bComment = false;
    for (int i = 0; i < count; ++i) {
        if (cells[i].col >= 0)
            nLastSearched = i;
        bComment = bComment || HoldsComment(cells[i].text);
    }
    if (nLastSearched < 0)
        return 0;

    const auto oneByOne = [&]() {
        int nFilled = 0;
        for (int i = 0; i < count; ++i) {
            const HtmlCell& c = cells[i];
            const bool bFilled = HtmlTableCell(table, c.row, c.col, c.text, c.size, c.rgb, c.styles);
            if (filled)
                filled[i] = bFilled;
            nFilled += bFilled ? 1 : 0;
        }
        return m_bError ? -1 : nFilled;
    };
    if (bComment)
        return oneByOne();

    HtmlNoCase noCase(*this);
    std::vector<Fill> fills;
    const int nTable = HtmlFindTable(*this, table, false);
    if (nTable >= 0) {
        TableMarkers markers(*this, nTable, HtmlTableEnd(*this, nTable));
        std::vector<CellFrame> frames;
        for (int i = 0; i < count; ++i) {
            const HtmlCell& c = cells[i];
            const int k = c.col < 0 ? -1 : markers.EmptyCell(*this, c.row, c.col);
            if (k < 0)
                continue;
            if (!AddFrame(frames, c))
                return oneByOne();
            markers.MarkFilled(k);
            fills.push_back({markers.CellPlaceholder(k), c.text ? c.text : "", c.text ? std::strlen(c.text) : 0,
                             frames.size() - 1});
            if (filled)
                filled[i] = true;
        }

        if (!fills.empty()) {
            CCharz stretch;
            int nStart = 0;
            int nEnd = 0;
            if (!WriteStretch(*this, fills, frames, stretch, nStart, nEnd))
                return oneByOne();
            if (HtmlPageIndex::ReplaceRange(*this, nStart, nEnd, stretch) < 0) {
                clearResults();
                return -1;
            }
        }
    }

    // The search record as the last call leaves it: its searches find on the filled page what
    // they found before its own fill, which lies behind all of them.
    const HtmlCell& last = cells[nLastSearched];
    HtmlFindEmptyCell(*this, table, last.row, last.col);
    return static_cast<int>(fills.size());
}
