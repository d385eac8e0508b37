// CCharz as an HTML page: tables. The page is the only table store: every table, row and
// column carries a numbered comment, and each operation finds its place through them.
//
// After the table's own marker the searches stay inside the addressed table (its tag, its
// column group, its header row, its rows), so a row or column it lacks, or a cell already
// filled, gives false instead of changing a neighbouring table or cell. Those bounds are our
// numbered comments, which cell and header texts do not disturb the way HTML of their own
// (a "</tr>" in a cell) would.

#include <climits>
#include <cstdio>
#include <cstring>

#include "html/internal/charz_html_build.h"
#include "html/internal/charz_html_cells.h"
#include "html/internal/charz_html_index.h"
#include "text/charz.h"
#include "text/internal/charz_checks.h"

// ---- finding cells (see html/internal/charz_html_cells.h) --------------------------------------

int HtmlFindTable(CCharz& page, int table, bool bTag)
{
    char find[64];
    std::snprintf(find, sizeof find, "<!--[$TABELLE%d$]-->\r\n%s", table, bTag ? "<table" : "");
    return HtmlPageIndex::FindTableMarkerEnd(page, find);
}

int HtmlTableEnd(CCharz& page, int nTable)
{
    const int nNext = HtmlPageIndex::NextTableMarker(page, nTable);
    return nNext < 0 ? page.m_len : nNext;
}

// The cell is found as the page is searched everywhere: the table's marker, from there its
// row's marker, from there the cell's. Only our own numbered comments bound a row and a
// table, never the HTML around them: a cell may hold any text ("</tr>", "</table>", a whole
// table of its own), and a filled cell earlier in the row must not hide the later ones.
// The page's marker index answers the table and row searches where it can; the search for
// the cell itself always runs on the page, so the search record ends as the plain searches
// leave it.
int HtmlFindEmptyCell(CCharz& page, int table, int row, int col)
{
    const int nTable = HtmlFindTable(page, table, false);
    if (nTable < 0)
        return -1;
    const int nTableEnd = HtmlTableEnd(page, nTable);

    char find[64];
    std::snprintf(find, sizeof find, "<!--ZEILE:%d;-->", row);
    int nRow = HtmlPageIndex::RowMarkerEnd(page, nTable, nTableEnd, row);
    if (nRow < 0)
        nRow = page.FindEnd(nTable, find);
    if (nRow < 0 || nRow > nTableEnd)
        return -1;
    const int nNextRow = HtmlPageIndex::NextRowMarker(page, nRow);
    const int nRowEnd = nNextRow >= 0 && nNextRow < nTableEnd ? nNextRow : nTableEnd;

    std::snprintf(find, sizeof find, "<!--SPALTE:%d;--><td>", col);
    const int nCell = page.FindEnd(nRow, find);
    if (nCell < 0 || nCell > nRowEnd)
        return -1;
    // Filled once: a cell that holds more than its placeholder is not searched on from.
    if (page.m_len - nCell < kHtmlEmptyCellEndLength ||
        std::strncmp(page.m_str + nCell, kHtmlEmptyCellEnd, static_cast<std::size_t>(kHtmlEmptyCellEndLength)) != 0)
        return -1;
    return nCell;
}

void HtmlAppendCellOpening(HtmlFragment& f, int size, int rgb, int styles)
{
    f << "<font color=\"";
    HtmlAppendColor(f, rgb);
    f << "\" size=" << size << ">";
    HtmlAppendStyleTags(f, styles, false);
}

void HtmlAppendCellClosing(HtmlFragment& f, int styles)
{
    HtmlAppendStyleTags(f, styles, true);
    f << "</font>";
}

void HtmlAppendCellText(HtmlFragment& f, const char* text, int size, int rgb, int styles)
{
    HtmlAppendCellOpening(f, size, rgb, styles);
    f << text;
    HtmlAppendCellClosing(f, styles);
}

// ---- the table tag's attributes -------------------------------------------------------------------

namespace {

bool IsAttributeEnd(char ch)
{
    return ch == '=' || ch == '>' || ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

// Sets an attribute of the table tag that begins with "<table" just before nTag: a value
// already there is replaced, a bare name gets "=" and the value, a missing attribute is
// added at the start of the tag (bAtStart) or before its ">". Names match whole, so
// " border" is not the start of " bordercolor".
bool SetTableAttribute(CCharz& page, int nTag, const char* name, const char* value, bool bAtStart)
{
    const int nTagEnd = page.Find(nTag, '>');
    if (nTagEnd < 0)
        return false;

    char attribute[32];
    const int nNameLength = std::snprintf(attribute, sizeof attribute, " %s", name);
    int nFound = page.Find(nTag, attribute);
    while (nFound >= 0 && nFound < nTagEnd && !IsAttributeEnd(page.m_str[nFound + nNameLength]))
        nFound = page.Find(nFound + 1, attribute);

    if (nFound < 0 || nFound >= nTagEnd) {
        HtmlFragment added(page);
        added << attribute << "=" << value;
        return HtmlInsertFragment(page, bAtStart ? nTag : nTagEnd, added);
    }

    const int nAfterName = nFound + nNameLength;
    if (page.m_str[nAfterName] != '=') {
        HtmlFragment added(page);
        added << "=" << value;
        return HtmlInsertFragment(page, nAfterName, added);
    }

    const int nValue = nAfterName + 1;
    int nValueEnd = nValue;
    if (page.m_str[nValue] == '"') {
        const int nQuote = page.Find(nValue + 1, '"');
        nValueEnd = nQuote >= 0 && nQuote < nTagEnd ? nQuote + 1 : nTagEnd;
    } else {
        while (nValueEnd < nTagEnd && !IsAttributeEnd(page.m_str[nValueEnd]))
            ++nValueEnd;
    }
    return page.ReplaceRange(nValue, nValueEnd, value) >= 0;
}

bool SetTableAttributeNumber(CCharz& page, int table, const char* name, int n, bool bAtStart)
{
    HtmlNoCase noCase(page);
    const int nTag = HtmlFindTable(page, table, true);
    if (nTag < 0)
        return false;
    char value[16];
    std::snprintf(value, sizeof value, "%d", n);
    return SetTableAttribute(page, nTag, name, value, bAtStart);
}

bool SetTableAttributeColor(CCharz& page, int table, const char* name, int rgb)
{
    HtmlNoCase noCase(page);
    const int nTag = HtmlFindTable(page, table, true);
    if (nTag < 0)
        return false;
    HtmlFragment value(page);
    value << "\"";
    HtmlAppendColor(value, rgb);
    value << "\"";
    return !value.Failed() && SetTableAttribute(page, nTag, name, value.Text().m_str, false);
}

bool FillCell(CCharz& page, int table, int row, int col, const HtmlFragment& content)
{
    if (col < 0 || content.Failed())
        return false;
    const int nPlaceholder = HtmlFindEmptyCell(page, table, row, col);
    if (nPlaceholder < 0)
        return false;
    const int nPlaceholderEnd = nPlaceholder + kHtmlCellPlaceholderLength;
    return HtmlPageIndex::ReplaceRange(page, nPlaceholder, nPlaceholderEnd, content.Text()) >= 0;
}

} // namespace

// ---- the skeleton --------------------------------------------------------------------------------

int CCharz::HtmlTable(int rows, int cols, bool border, bool frame)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    if (m_nTableCount == INT_MAX)
        return -1;
    const int nTable = m_nTableCount + 1;
    // Every cell is written now, empty; the cell operations only fill them.
    if (!HtmlInsertBody(*this, [&](HtmlFragment& f) {
            f << "\r\n<!--[$TABELLE" << nTable << "$]-->\r\n<table";
            if (border)
                f << " border";
            if (!frame)
                f << " frame=void";
            f << ">\r\n<colgroup>\r\n</colgroup>\r\n<!--[$DATEN$]-->\r\n";
            for (int r = 0; r < rows && !f.Failed(); ++r) {
                f << "<!--ZEILE:" << r << ";--><tr>\r\n";
                for (int c = 0; c < cols && !f.Failed(); ++c)
                    f << "<!--SPALTE:" << c << ";--><td>" << kHtmlCellPlaceholder << "</td>\r\n";
                f << "</tr>\r\n";
            }
            f << "</table>\r\n\r\n";
        }))
        return -1;
    m_nTableCount = nTable;
    return nTable;
}

// ---- the table tag -----------------------------------------------------------------------------------

bool CCharz::HtmlTableBorder(int table, int width)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    return SetTableAttributeNumber(*this, table, "border", width, true);
}

bool CCharz::HtmlTableSpacing(int table, int spacing)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    return SetTableAttributeNumber(*this, table, "cellspacing", spacing, false);
}

bool CCharz::HtmlTableBorderColor(int table, int rgb)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    return SetTableAttributeColor(*this, table, "bordercolor", rgb);
}

bool CCharz::HtmlTableBorderColor(int table, int r, int g, int b)
{
    return HtmlTableBorderColor(table, HtmlRgb(r, g, b));
}

bool CCharz::HtmlTableBackColor(int table, int rgb)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    return SetTableAttributeColor(*this, table, "bgcolor", rgb);
}

bool CCharz::HtmlTableBackColor(int table, int r, int g, int b)
{
    return HtmlTableBackColor(table, HtmlRgb(r, g, b));
}

// ---- columns and header --------------------------------------------------------------------------

bool CCharz::HtmlTableColumn(int table, int col, int width, int align)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    if (col < 0)
        return false;
    HtmlNoCase noCase(*this);
    const int nTable = HtmlFindTable(*this, table, false);
    if (nTable < 0)
        return false;
    const int nGroup = FindEnd(nTable, "<colgroup>\r\n");
    const int nGroupEnd = nGroup < 0 ? -1 : Find(nGroup, "</colgroup>");
    if (nGroup < 0 || nGroupEnd < 0)
        return false;

    // After the line of the previous column if it has one, else first in the group.
    int nAt = nGroup;
    if (col > 0) {
        char find[32];
        std::snprintf(find, sizeof find, "<!--;%d;-->", col - 1);
        const int nPrevious = Find(nGroup, find);
        const int nLineEnd = nPrevious < 0 || nPrevious > nGroupEnd ? -1 : FindEnd(nPrevious, ">\r\n");
        if (nLineEnd >= 0 && nLineEnd <= nGroupEnd)
            nAt = nLineEnd;
    }

    const char* alignment = align == 1 ? "center" : align == 2 ? "right" : "left";
    HtmlFragment f(*this);
    f << "<!--;" << col << ";--><col width=" << width << " align=" << alignment << ">\r\n";
    return HtmlInsertFragment(*this, nAt, f);
}

bool CCharz::HtmlTableHeader(int table, int col, const char* text)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    if (col < 0)
        return false;
    HtmlNoCase noCase(*this);
    const int nTable = HtmlFindTable(*this, table, false);
    if (nTable < 0)
        return false;
    const int nGroupEnd = FindEnd(nTable, "</colgroup>\r\n");
    if (nGroupEnd < 0)
        return false;

    // The header row of this table stands right after its column group; one further on
    // would belong to another table.
    if (Find(nGroupEnd, "<!--[$HEADER$]-->") != nGroupEnd
        && HtmlPageIndex::Insert(*this, "<!--[$HEADER$]-->\r\n<tr>\r\n</tr>\r\n", nGroupEnd) < 0)
        return false;
    // The header row runs up to the data rows' marker; a "</tr>" in a header text does not
    // end it.
    const int nRow = FindEnd(nGroupEnd, "<tr>\r\n");
    const int nRowEnd = nRow < 0 ? -1 : Find(nRow, "<!--[$DATEN$]-->");
    if (nRowEnd < 0)
        return false;

    int nAt = nRow;
    if (col > 0) {
        char find[32];
        std::snprintf(find, sizeof find, "<!--SPALTE:%d;-->", col - 1);
        const int nPrevious = Find(nRow, find);
        const int nCellEnd = nPrevious < 0 || nPrevious > nRowEnd ? -1 : FindEnd(nPrevious, "</th>\r\n");
        if (nCellEnd >= 0 && nCellEnd <= nRowEnd)
            nAt = nCellEnd;
    }

    HtmlFragment f(*this);
    f << "<!--SPALTE:" << col << ";--><th>" << text << "</th>\r\n";
    return HtmlInsertFragment(*this, nAt, f);
}

bool CCharz::HtmlTableHeader(int table, int col, CCharz text)
{
    return HtmlTableHeader(table, col, text.m_str ? text.m_str : "");
}

// ---- cells -----------------------------------------------------------------------------------------

bool CCharz::HtmlTableCell(int table, int row, int col, const char* text, int size, int rgb, int styles)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    HtmlNoCase noCase(*this);
    HtmlFragment f(*this);
    HtmlAppendCellText(f, text, size, rgb, styles);
    return FillCell(*this, table, row, col, f);
}

bool CCharz::HtmlTableCell(int table, int row, int col, CCharz text, int size, int rgb, int styles)
{
    return HtmlTableCell(table, row, col, text.m_str ? text.m_str : "", size, rgb, styles);
}

bool CCharz::HtmlTableCell(int table, int row, int col, CString text, int size, int rgb, int styles)
{
    return HtmlTableCell(table, row, col, text.GetString(), size, rgb, styles);
}

bool CCharz::HtmlTableCellSpan(int table, int row, int col, const char* id, const char* text)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    HtmlNoCase noCase(*this);
    HtmlFragment f(*this);
    f << "<span id=\"" << id << "\">" << text << "</span>";
    return FillCell(*this, table, row, col, f);
}
