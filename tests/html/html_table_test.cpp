// Tables: the skeleton, the table tag, columns, header and cells, addressed through the
// numbered comments; and a small whole page compared with its golden file.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/ctime.h"
#include "tests/html/html_test_support.h"
#include "text/charz.h"

namespace {

// The part of text between the first start after from and the next end (both excluded).
std::string Between(const std::string& text, const std::string& from, const std::string& start,
                    const std::string& end)
{
    // Each search starts where the one before it stopped: start is looked for from the first from,
    // and end only after the whole of start. So start and end may be the same text, as in
    // TableTag. Example: text "M\r\nabc\r\n", from "M", start "\r\n" found at 1, end found at 6,
    // gives substr(3, 3), which is "abc".
    const std::size_t nFrom = text.find(from);
    // A missing piece comes back as a text naming it, so a failed comparison shows which piece was
    // not found instead of an empty string.
    if (nFrom == std::string::npos)
        return "<no " + from + ">";
    const std::size_t nStart = text.find(start, nFrom);
    if (nStart == std::string::npos)
        return "<no " + start + ">";
    const std::size_t nEnd = text.find(end, nStart + start.size());
    if (nEnd == std::string::npos)
        return "<no " + end + ">";
    // The length leaves out both start and end: nEnd - (nStart + start.size()).
    return text.substr(nStart + start.size(), nEnd - nStart - start.size());
}

std::string TableTag(const CCharz& page, int table)
{
    // The table's marker comment is followed directly by "\r\n", so this returns the next line,
    // the table tag, such as "<table border frame=void>".
    return Between(PageText(page), "<!--[$TABELLE" + std::to_string(table) + "$]-->", "\r\n", "\r\n");
}

std::string ColumnGroup(const CCharz& page, int table)
{
    // Each column line ends in "\r\n", so the result keeps that ending on every line; a table
    // without columns gives "".
    return Between(PageText(page), "<!--[$TABELLE" + std::to_string(table) + "$]-->", "<colgroup>\r\n",
                   "</colgroup>");
}

// From the end of the column group to the start of the data rows.
std::string HeaderPart(const CCharz& page, int table)
{
    // The skeleton writes "</colgroup>\r\n<!--[$DATEN$]-->" with nothing between them, so a table
    // without a header gives "".
    return Between(PageText(page), "<!--[$TABELLE" + std::to_string(table) + "$]-->", "</colgroup>\r\n",
                   "<!--[$DATEN$]-->");
}

std::string DataRows(const CCharz& page, int table)
{
    // The rows run from the line after the data marker up to the first "</table>" after the
    // table's marker, each row ending in "</tr>\r\n".
    return Between(PageText(page), "<!--[$TABELLE" + std::to_string(table) + "$]-->", "<!--[$DATEN$]-->\r\n",
                   "</table>");
}

// ---- the skeleton --------------------------------------------------------------------------------

TEST(HtmlTableSkeleton, EveryRowAndCellIsWrittenWithItsComment)
{
    CCharz page;
    page.HtmlNew();
    int nTable = -2;
    // The lambda stores the table number and reports success as a number of zero or more. With
    // border and frame both false, the tag gets "frame=void". Each of the 3 rows and each of its 2
    // cells comes after its own numbered comment, and every cell starts out holding "&#160".
    EXPECT_EQ(AddedBeforeMarker(page, [&](CCharz& z) { return (nTable = z.HtmlTable(3, 2, false, false)) >= 0; }),
              "\r\n<!--[$TABELLE0$]-->\r\n"
              "<table frame=void>\r\n"
              "<colgroup>\r\n"
              "</colgroup>\r\n"
              "<!--[$DATEN$]-->\r\n"
              "<!--ZEILE:0;--><tr>\r\n"
              "<!--SPALTE:0;--><td>&#160</td>\r\n"
              "<!--SPALTE:1;--><td>&#160</td>\r\n"
              "</tr>\r\n"
              "<!--ZEILE:1;--><tr>\r\n"
              "<!--SPALTE:0;--><td>&#160</td>\r\n"
              "<!--SPALTE:1;--><td>&#160</td>\r\n"
              "</tr>\r\n"
              "<!--ZEILE:2;--><tr>\r\n"
              "<!--SPALTE:0;--><td>&#160</td>\r\n"
              "<!--SPALTE:1;--><td>&#160</td>\r\n"
              "</tr>\r\n"
              "</table>\r\n\r\n");
    // The first table on a fresh page gets number 0.
    EXPECT_EQ(nTable, 0);
}

// tag is the expected line after the table's marker, and rows_text is the expected text between
// the data marker and "</table>".
struct SkeletonCase {
    const char* name;
    int rows, cols;
    bool border, frame;
    const char* tag;
    const char* rows_text;
};

class HtmlTableShapes : public testing::TestWithParam<SkeletonCase> {};

TEST_P(HtmlTableShapes, WritesTagAndRows)
{
    const SkeletonCase& c = GetParam();
    CCharz page;
    page.HtmlNew();
    // On a fresh page the only table is number 0, which the helpers then address.
    ASSERT_EQ(page.HtmlTable(c.rows, c.cols, c.border, c.frame), 0);
    EXPECT_EQ(TableTag(page, 0), c.tag);
    EXPECT_EQ(DataRows(page, 0), c.rows_text);
}

// A border alone writes "border" and a missing frame writes "frame=void". A row with zero columns
// still gets its comment and "</tr>". Zero or negative rows give no rows at all, whatever the
// columns.
INSTANTIATE_TEST_SUITE_P(
    Shapes, HtmlTableShapes,
    testing::Values(
        SkeletonCase{"BorderAndFrame", 1, 1, true, true, "<table border>",
                     "<!--ZEILE:0;--><tr>\r\n<!--SPALTE:0;--><td>&#160</td>\r\n</tr>\r\n"},
        SkeletonCase{"BorderNoFrame", 1, 0, true, false, "<table border frame=void>",
                     "<!--ZEILE:0;--><tr>\r\n</tr>\r\n"},
        SkeletonCase{"FrameOnly", 0, 4, false, true, "<table>", ""},
        SkeletonCase{"NegativeSizes", -1, -3, false, true, "<table>", ""}),
    [](const testing::TestParamInfo<SkeletonCase>& info) { return std::string(info.param.name); });

TEST(HtmlTableSkeleton, TablesAreNumberedAndAFailedOneUsesNoNumber)
{
    CCharz page;
    page.HtmlNew();
    EXPECT_EQ(page.HtmlTable(1, 1, false, true), 0);
    EXPECT_EQ(page.HtmlTable(1, 1, false, true), 1);

    // Without the insertion marker, HtmlTable has no place for a new table. It then returns -1 and
    // leaves the page as it was.
    ASSERT_GE(page.Replace(0, "[$INSERT$]", "[$ELSEWHERE$]"), 0);
    const std::string without = PageText(page);
    EXPECT_EQ(page.HtmlTable(1, 1, false, true), -1);
    EXPECT_EQ(PageText(page), without);
    // The failed call leaves m_nTableCount at the 1 it had after tables 0 and 1.
    EXPECT_EQ(page.m_nTableCount, 1);

    ASSERT_GE(page.Replace(0, "[$ELSEWHERE$]", "[$INSERT$]"), 0);
    // With the marker back, the next table gets 2, so the failed call used up no number.
    EXPECT_EQ(page.HtmlTable(1, 1, false, true), 2);
    EXPECT_NE(PageText(page).find("<!--[$TABELLE2$]-->"), std::string::npos);

    // HtmlNew starts the page again, and table numbering restarts at 0.
    EXPECT_TRUE(page.HtmlNew());
    EXPECT_EQ(page.HtmlTable(1, 1, false, true), 0);
}

// ---- the table tag -------------------------------------------------------------------------------

struct TagCase {
    const char* name;
    bool border, frame;
    // The call must return true; tag is the line expected for table 0 afterwards.
    std::function<bool(CCharz&)> change; // on table 0
    const char* tag;
};

class HtmlTableTag : public testing::TestWithParam<TagCase> {};

TEST_P(HtmlTableTag, ChangesOnlyTheAddressedTag)
{
    CCharz page;
    page.HtmlNew();
    ASSERT_EQ(page.HtmlTable(1, 1, GetParam().border, GetParam().frame), 0);
    // A later table whose tag holds every word the searches look for.
    ASSERT_EQ(page.HtmlTable(1, 1, true, false), 1);
    // Table 1's tag then holds border, frame=void, bordercolor and cellspacing, so a change that
    // reached past table 0's own tag would show in it.
    ASSERT_TRUE(page.HtmlTableBorderColor(1, 0x111111));
    ASSERT_TRUE(page.HtmlTableSpacing(1, 9));
    const std::string later = TableTag(page, 1);

    ASSERT_TRUE(GetParam().change(page));
    EXPECT_EQ(TableTag(page, 0), GetParam().tag);
    // The later tag must come through unchanged.
    EXPECT_EQ(TableTag(page, 1), later);
}

// A border goes before "frame=void", and cellspacing, bordercolor and bgcolor go at the end in
// call order. A repeated call replaces its earlier value. Colours are written as "#RRGGBB" from
// 0xRRGGBB. In the three-value form each value gives two hex digits, so (1, 0x102, 3) gives
// "#010203".
INSTANTIATE_TEST_SUITE_P(
    Attributes, HtmlTableTag,
    testing::Values(
        TagCase{"BorderBeforeFrameVoid", false, false, [](CCharz& z) { return z.HtmlTableBorder(0, 2); },
                "<table border=2 frame=void>"},
        TagCase{"BareBorderGetsItsWidth", true, true, [](CCharz& z) { return z.HtmlTableBorder(0, 2); },
                "<table border=2>"},
        TagCase{"BorderMinusOneAsPassed", false, true, [](CCharz& z) { return z.HtmlTableBorder(0, -1); },
                "<table border=-1>"},
        TagCase{"SecondBorderReplacesTheFirst", true, false,
                [](CCharz& z) { return z.HtmlTableBorder(0, 3) && z.HtmlTableBorder(0, 12); },
                "<table border=12 frame=void>"},
        TagCase{"BorderColorIsNotABorder", false, true,
                [](CCharz& z) { return z.HtmlTableBorderColor(0, 0xFF) && z.HtmlTableBorder(0, 1); },
                "<table border=1 bordercolor=\"#0000FF\">"},
        TagCase{"SpacingBeforeTheEnd", true, false, [](CCharz& z) { return z.HtmlTableSpacing(0, 4); },
                "<table border frame=void cellspacing=4>"},
        TagCase{"SecondSpacingReplacesTheFirst", false, true,
                [](CCharz& z) { return z.HtmlTableSpacing(0, 4) && z.HtmlTableSpacing(0, 0); },
                "<table cellspacing=0>"},
        TagCase{"BorderColorFromThreeValues", false, true,
                [](CCharz& z) { return z.HtmlTableBorderColor(0, 1, 0x102, 3); }, "<table bordercolor=\"#010203\">"},
        TagCase{"BackColor", false, true, [](CCharz& z) { return z.HtmlTableBackColor(0, 0xFFFF00); },
                "<table bgcolor=\"#FFFF00\">"},
        TagCase{"SecondBackColorReplacesTheFirst", false, true,
                [](CCharz& z) { return z.HtmlTableBackColor(0, 0x1000000) && z.HtmlTableBackColor(0, 0, 0, 0xFF); },
                "<table bgcolor=\"#0000FF\">"},
        TagCase{"EverythingInCallOrder", true, false,
                [](CCharz& z) {
                    // The expected tag lists the attributes in the order of these calls.
                    return z.HtmlTableBorder(0, 1) && z.HtmlTableSpacing(0, 0) && z.HtmlTableBorderColor(0, 0x808080)
                        && z.HtmlTableBackColor(0, 0xFFFFFF);
                },
                "<table border=1 frame=void cellspacing=0 bordercolor=\"#808080\" bgcolor=\"#FFFFFF\">"}),
    [](const testing::TestParamInfo<TagCase>& info) { return std::string(info.param.name); });

// Only table 0 exists, so tables 1, 2 and -1 are unknown. Every call returns false and the page
// text stays exactly as it was.
TEST(HtmlTableTagMissing, UnknownTableChangesNothing)
{
    CCharz page;
    page.HtmlNew();
    page.HtmlTable(1, 1, false, true);
    const std::string before = PageText(page);
    EXPECT_FALSE(page.HtmlTableBorder(1, 2));
    EXPECT_FALSE(page.HtmlTableSpacing(-1, 2));
    EXPECT_FALSE(page.HtmlTableBorderColor(2, 0));
    EXPECT_FALSE(page.HtmlTableBackColor(1, 0));
    EXPECT_FALSE(page.HtmlTableColumn(1, 0, 10, 0));
    EXPECT_FALSE(page.HtmlTableHeader(1, 0, "h"));
    EXPECT_FALSE(page.HtmlTableCell(1, 0, 0, "c", 3, 0, 0));
    EXPECT_FALSE(page.HtmlTableCellSpan(1, 0, 0, "Normal", "c"));
    EXPECT_EQ(PageText(page), before);
}

// ---- columns ------------------------------------------------------------------------------------

TEST(HtmlTableColumns, EachColumnFollowsThePreviousOne)
{
    CCharz page;
    page.HtmlNew();
    page.HtmlTable(1, 4, false, true);
    // Align 0, 1 and 2 give left, center and right, and 7 gives left. A width of -5 is written as
    // passed. Each column line starts with its own "<!--;n;-->" comment.
    ASSERT_TRUE(page.HtmlTableColumn(0, 0, 40, 0));
    ASSERT_TRUE(page.HtmlTableColumn(0, 1, 80, 1));
    ASSERT_TRUE(page.HtmlTableColumn(0, 2, 100, 2));
    ASSERT_TRUE(page.HtmlTableColumn(0, 3, -5, 7));
    EXPECT_EQ(ColumnGroup(page, 0), "<!--;0;--><col width=40 align=left>\r\n"
                                    "<!--;1;--><col width=80 align=center>\r\n"
                                    "<!--;2;--><col width=100 align=right>\r\n"
                                    "<!--;3;--><col width=-5 align=left>\r\n");
}

TEST(HtmlTableColumns, WithoutItsPredecessorAColumnGoesFirst)
{
    CCharz page;
    page.HtmlNew();
    page.HtmlTable(1, 2, false, true);
    page.HtmlTable(1, 2, false, true);
    // Column 0 exists only in table 1, so the later calls must not take it as table 0's column 0.
    ASSERT_TRUE(page.HtmlTableColumn(1, 0, 11, 0)); // only in the later table
    // Table 0 has no column 0 yet, so column 1 goes first in its group; column 0, having no
    // predecessor, then goes first as well, before column 1.
    ASSERT_TRUE(page.HtmlTableColumn(0, 1, 20, 1));
    ASSERT_TRUE(page.HtmlTableColumn(0, 0, 10, 0));
    EXPECT_EQ(ColumnGroup(page, 0), "<!--;0;--><col width=10 align=left>\r\n"
                                    "<!--;1;--><col width=20 align=center>\r\n");
    EXPECT_EQ(ColumnGroup(page, 1), "<!--;0;--><col width=11 align=left>\r\n");
}

// A negative column, or a negative row for a cell, returns false and leaves the page unchanged.
TEST(HtmlTableColumns, NegativeColumnIsRefusedSilently)
{
    CCharz page;
    page.HtmlNew();
    page.HtmlTable(1, 1, false, true);
    const std::string before = PageText(page);
    EXPECT_FALSE(page.HtmlTableColumn(0, -1, 10, 0));
    EXPECT_FALSE(page.HtmlTableHeader(0, -1, "h"));
    EXPECT_FALSE(page.HtmlTableCell(0, 0, -1, "c", 3, 0, 0));
    EXPECT_FALSE(page.HtmlTableCellSpan(0, 0, -1, "Normal", "c"));
    EXPECT_FALSE(page.HtmlTableCell(0, -1, 0, "c", 3, 0, 0));
    EXPECT_EQ(PageText(page), before);
}

// ---- header --------------------------------------------------------------------------------------

TEST(HtmlTableHeaders, FirstCellMakesTheRowAndLaterCellsJoinIt)
{
    CCharz page;
    page.HtmlNew();
    page.HtmlTable(1, 3, false, true);
    ASSERT_TRUE(page.HtmlTableHeader(0, 1, "Status"));        // no column 0 yet: first in the row
    // The first header cell writes the header marker and a row of its own, with the cell inside
    // it.
    EXPECT_EQ(HeaderPart(page, 0), "<!--[$HEADER$]-->\r\n<tr>\r\n<!--SPALTE:1;--><th>Status</th>\r\n</tr>\r\n");
    // The CCharz form of the text gives the same result as the plain text.
    ASSERT_TRUE(page.HtmlTableHeader(0, 0, CCharz("Pos<br>")));
    ASSERT_TRUE(page.HtmlTableHeader(0, 2, "Art"));
    EXPECT_EQ(HeaderPart(page, 0), "<!--[$HEADER$]-->\r\n<tr>\r\n"
                                   "<!--SPALTE:0;--><th>Pos<br></th>\r\n"
                                   "<!--SPALTE:1;--><th>Status</th>\r\n"
                                   "<!--SPALTE:2;--><th>Art</th>\r\n"
                                   "</tr>\r\n");
    // Header cells leave the data rows as the skeleton wrote them.
    EXPECT_EQ(DataRows(page, 0), "<!--ZEILE:0;--><tr>\r\n"
                                 "<!--SPALTE:0;--><td>&#160</td>\r\n"
                                 "<!--SPALTE:1;--><td>&#160</td>\r\n"
                                 "<!--SPALTE:2;--><td>&#160</td>\r\n"
                                 "</tr>\r\n");
}

TEST(HtmlTableHeaders, ATableGetsItsOwnHeaderRowWhenALaterOneHasOne)
{
    CCharz page;
    page.HtmlNew();
    // Table 1 gets its header first, so table 0's header must get its own marker and row and not
    // join the later table's row.
    page.HtmlTable(1, 2, false, true);
    page.HtmlTable(1, 2, false, true);
    ASSERT_TRUE(page.HtmlTableHeader(1, 0, "later"));
    ASSERT_TRUE(page.HtmlTableHeader(0, 1, "first"));
    EXPECT_EQ(HeaderPart(page, 0), "<!--[$HEADER$]-->\r\n<tr>\r\n<!--SPALTE:1;--><th>first</th>\r\n</tr>\r\n");
    EXPECT_EQ(HeaderPart(page, 1), "<!--[$HEADER$]-->\r\n<tr>\r\n<!--SPALTE:0;--><th>later</th>\r\n</tr>\r\n");
}

// ---- cells ----------------------------------------------------------------------------------------

struct CellCase {
    const char* name;
    // The call must return true; rows is the expected data part of table 0.
    std::function<bool(CCharz&)> fill; // on table 0, a 2 x 2 table
    const char* rows;
};

class HtmlTableCells : public testing::TestWithParam<CellCase> {};

TEST_P(HtmlTableCells, FillsTheAddressedCell)
{
    CCharz page;
    page.HtmlNew();
    page.HtmlTable(2, 2, false, true);
    ASSERT_TRUE(GetParam().fill(page));
    EXPECT_EQ(DataRows(page, 0), GetParam().rows);
}

// A cell is written as a font tag with the colour as "#RRGGBB" and the size as passed, -1
// included. Style bit 0x001 wraps the text in "<B>". Styles 0x0C0 give "<big><small>" before the
// text and "</big></small>" after it. A "\r\n" in the text is kept as it is. A span cell uses the
// style name as its id.
INSTANTIATE_TEST_SUITE_P(
    Contents, HtmlTableCells,
    testing::Values(
        CellCase{"BoldBlackSizeThree", [](CCharz& z) { return z.HtmlTableCell(0, 1, 0, "text", 3, 0, 0x001); },
                 "<!--ZEILE:0;--><tr>\r\n<!--SPALTE:0;--><td>&#160</td>\r\n<!--SPALTE:1;--><td>&#160</td>\r\n</tr>\r\n"
                 "<!--ZEILE:1;--><tr>\r\n<!--SPALTE:0;--><td><font color=\"#000000\" size=3><B>text</B></font></td>\r\n"
                 "<!--SPALTE:1;--><td>&#160</td>\r\n</tr>\r\n"},
        CellCase{"StylesInBitOrderTextUnconverted",
                 [](CCharz& z) { return z.HtmlTableCell(0, 0, 1, CCharz("a\r\nb"), -1, 0xFF0000, 0x0C0); },
                 "<!--ZEILE:0;--><tr>\r\n<!--SPALTE:0;--><td>&#160</td>\r\n"
                 "<!--SPALTE:1;--><td><font color=\"#FF0000\" size=-1><big><small>a\r\nb</big></small></font></td>\r\n"
                 "</tr>\r\n<!--ZEILE:1;--><tr>\r\n<!--SPALTE:0;--><td>&#160</td>\r\n<!--SPALTE:1;--><td>&#160</td>\r\n"
                 "</tr>\r\n"},
        CellCase{"FromCString", [](CCharz& z) { return z.HtmlTableCell(0, 0, 0, CString("7"), 2, 0xFF, 0); },
                 "<!--ZEILE:0;--><tr>\r\n<!--SPALTE:0;--><td><font color=\"#0000FF\" size=2>7</font></td>\r\n"
                 "<!--SPALTE:1;--><td>&#160</td>\r\n</tr>\r\n"
                 "<!--ZEILE:1;--><tr>\r\n<!--SPALTE:0;--><td>&#160</td>\r\n<!--SPALTE:1;--><td>&#160</td>\r\n</tr>\r\n"},
        CellCase{"Span", [](CCharz& z) { return z.HtmlTableCellSpan(0, 1, 1, "CinC", "C"); },
                 "<!--ZEILE:0;--><tr>\r\n<!--SPALTE:0;--><td>&#160</td>\r\n<!--SPALTE:1;--><td>&#160</td>\r\n</tr>\r\n"
                 "<!--ZEILE:1;--><tr>\r\n<!--SPALTE:0;--><td>&#160</td>\r\n"
                 "<!--SPALTE:1;--><td><span id=\"CinC\">C</span></td>\r\n</tr>\r\n"}),
    [](const testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

TEST(HtmlTableCellsOutside, CellsTheTableLacksAreNotFoundInLaterTables)
{
    CCharz page;
    page.HtmlNew();
    page.HtmlTable(2, 2, false, true);
    // Table 1 holds row 2 and column 2, so a search that ran past table 0 would find a cell there.
    page.HtmlTable(3, 3, false, true); // holds row 2 and column 2
    const std::string before = PageText(page);
    // Table 0 has only rows and columns 0 and 1. The calls return false and leave the later table
    // untouched.
    EXPECT_FALSE(page.HtmlTableCell(0, 2, 0, "row", 3, 0, 0));
    EXPECT_FALSE(page.HtmlTableCell(0, 0, 2, "column", 3, 0, 0));
    EXPECT_FALSE(page.HtmlTableCellSpan(0, 2, 1, "Normal", "row"));
    EXPECT_EQ(PageText(page), before);
}

TEST(HtmlTableCellsOutside, AFilledCellIsNotFilledAgain)
{
    CCharz page;
    page.HtmlNew();
    page.HtmlTable(1, 2, false, true);
    ASSERT_TRUE(page.HtmlTableCellSpan(0, 0, 0, "Normal", "first"));
    const std::string before = PageText(page);
    // A filled cell no longer holds "&#160", so neither call finds it again. The neighbouring cell
    // keeps "&#160", as the last check shows.
    EXPECT_FALSE(page.HtmlTableCellSpan(0, 0, 0, "Normal", "second"));
    EXPECT_FALSE(page.HtmlTableCell(0, 0, 0, "second", 3, 0, 0));
    EXPECT_EQ(PageText(page), before);
    EXPECT_NE(before.find("<!--SPALTE:1;--><td>&#160</td>"), std::string::npos);
}

TEST(HtmlTableCellsOutside, NumbersAreMatchedWhole)
{
    CCharz page;
    page.HtmlNew();
    for (int i = 0; i <= 10; ++i)
        ASSERT_EQ(page.HtmlTable(11, 11, false, true), i);
    ASSERT_TRUE(page.HtmlTableCellSpan(1, 1, 1, "a", "x"));
    ASSERT_TRUE(page.HtmlTableCellSpan(10, 10, 10, "b", "y"));
    // Table 1, row 1, column 1 must be filled, and not table 10 or row or column 10.
    const std::string table1 = Between(PageText(page), "<!--[$TABELLE1$]-->", "<!--ZEILE:1;-->", "</tr>");
    EXPECT_NE(table1.find("<!--SPALTE:1;--><td><span id=\"a\">x</span></td>"), std::string::npos) << table1;
    const std::string table10 = Between(PageText(page), "<!--[$TABELLE10$]-->", "<!--ZEILE:10;-->", "</tr>");
    EXPECT_NE(table10.find("<!--SPALTE:10;--><td><span id=\"b\">y</span></td>"), std::string::npos) << table10;
    // find and rfind agree only when span "a" appears exactly once on the page.
    EXPECT_EQ(PageText(page).find("<span id=\"a\">"), PageText(page).rfind("<span id=\"a\">"));
}

// A cell is found as the page is searched: the table's marker, its row's marker, the cell's
// marker. What an earlier cell holds (HTML of its own, a whole table) does not hide it.
class HtmlTableCellAfterHtml : public testing::TestWithParam<const char*> {};

TEST_P(HtmlTableCellAfterHtml, LaterCellsOfTheRowAndLaterRowsAreStillFound)
{
    CCharz page;
    page.HtmlNew();
    ASSERT_EQ(page.HtmlTable(2, 2, false, true), 0);
    ASSERT_EQ(page.HtmlTable(1, 1, false, true), 1);
    // The skeleton is kept before any fill, so the expected page can be built from it.
    const std::string skeleton = PageText(page);
    const std::string content = GetParam();

    ASSERT_TRUE(page.HtmlTableCellSpan(0, 0, 0, "a", content.c_str()));
    EXPECT_TRUE(page.HtmlTableCellSpan(0, 0, 1, "b", "second"));
    EXPECT_TRUE(page.HtmlTableCell(0, 1, 0, "third", 3, 0, 0));
    EXPECT_TRUE(page.HtmlTableCellSpan(0, 1, 1, "d", "fourth"));
    EXPECT_TRUE(page.HtmlTableCellSpan(1, 0, 0, "e", "next table"));

    std::string expected = skeleton;
    // Replaces the five characters of "&#160" right after the cell's prefix with the text, leaving
    // the "</td>" after it.
    const auto fill = [&](const std::string& cell, const std::string& text) {
        const std::size_t n = expected.find(cell + "&#160</td>");
        ASSERT_NE(n, std::string::npos) << cell;
        expected.replace(n + cell.size(), 5, text);
    };
    // Each fill takes the first empty cell of its kind from the start of the page.
    fill("<!--ZEILE:0;--><tr>\r\n<!--SPALTE:0;--><td>", "<span id=\"a\">" + content + "</span>");
    // Once cell (0, 0) is filled, the first empty column-1 cell on the page is row 0's.
    fill("<!--SPALTE:1;--><td>", "<span id=\"b\">second</span>");
    fill("<!--ZEILE:1;--><tr>\r\n<!--SPALTE:0;--><td>", "<font color=\"#000000\" size=3>third</font>");
    fill("<!--SPALTE:1;--><td>", "<span id=\"d\">fourth</span>");
    // By now every cell of table 0 is filled, so the first empty column-0 cell is table 1's.
    fill("<!--SPALTE:0;--><td>", "<span id=\"e\">next table</span>");
    EXPECT_EQ(PageText(page), expected);
}

// Each value looks like the end of a cell, a row or a table, so a search for the next row or cell
// that stopped at such text would miss the later cells.
INSTANTIATE_TEST_SUITE_P(EarlierCellHolds, HtmlTableCellAfterHtml,
                         testing::Values("a</tr>b", "</tr>\r\n", "</TR>", "</table>", "</td>\r\n</tr>\r\n",
                                         "<table><tr><td>x</td></tr></table>"));

TEST(HtmlTableCellsOutside, AFilledCellWithATableInsideIsStillNotFilledAgain)
{
    CCharz page;
    page.HtmlNew();
    page.HtmlTable(1, 2, false, true);
    // The nested table holds "&#160</td>" of its own, which looks like an empty cell.
    ASSERT_TRUE(page.HtmlTableCellSpan(0, 0, 0, "a", "<table><tr><td>&#160</td></tr></table>"));
    const std::string before = PageText(page);
    // The nested "&#160" must not make cell (0, 0) look empty again.
    EXPECT_FALSE(page.HtmlTableCellSpan(0, 0, 0, "a", "again"));
    EXPECT_EQ(PageText(page), before);
    EXPECT_TRUE(page.HtmlTableCellSpan(0, 0, 1, "b", "second"));
    // Column 1 is filled in its own place, still followed by the row's real "</tr>".
    EXPECT_NE(PageText(page).find("<!--SPALTE:1;--><td><span id=\"b\">second</span></td>\r\n</tr>"),
              std::string::npos);
}

TEST(HtmlTableHeaders, ALaterHeaderCellFollowsOneHoldingHtml)
{
    CCharz page;
    page.HtmlNew();
    page.HtmlTable(1, 3, false, true);
    // The header text holds "</tr>\r\n". The later header cells must still go before the row's
    // real end.
    ASSERT_TRUE(page.HtmlTableHeader(0, 0, "a</tr>\r\nb"));
    ASSERT_TRUE(page.HtmlTableHeader(0, 1, "H1"));
    ASSERT_TRUE(page.HtmlTableHeader(0, 2, CCharz("H2")));
    EXPECT_EQ(HeaderPart(page, 0),
              "<!--[$HEADER$]-->\r\n<tr>\r\n<!--SPALTE:0;--><th>a</tr>\r\nb</th>\r\n"
              "<!--SPALTE:1;--><th>H1</th>\r\n<!--SPALTE:2;--><th>H2</th>\r\n</tr>\r\n");
}

// ---- a whole page -----------------------------------------------------------------------------------

std::string ReadFile(const std::string& path)
{
    // Reading in binary keeps "\r\n" as it is on every platform. A missing file gives "", which
    // the ASSERT_FALSE on the golden text catches.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HtmlWholePage, SmallPageWithATableMatchesTheGoldenFile)
{
    CCharz page;
    ASSERT_TRUE(page.HtmlNew());
    ASSERT_TRUE(page.HtmlSetAuthor("Corvina"));
    ASSERT_TRUE(page.HtmlSetDate(CTime(2002, 10, 26, 14, 3, 59), false, 1));
    ASSERT_TRUE(page.HtmlSetKeywords("Methylierungsstatus, Analyse"));
    ASSERT_TRUE(page.HtmlSetTitle("Corvina : Ergebnis"));
    ASSERT_TRUE(page.HtmlStyleRule("CinC", "Courier New", 10, 0x001, 0x0000FF, 0xFFFFFF));
    ASSERT_TRUE(page.HtmlStyleRule("Normal", "Courier New", 10, 0, 0, 0xFFFFFF));
    ASSERT_TRUE(page.HtmlHeading("Ergebnis", 2));
    ASSERT_TRUE(page.HtmlFontSize(2));
    ASSERT_TRUE(page.HtmlText("Sequenz: Probe 1\r\nCpG: 2"));
    ASSERT_TRUE(page.HtmlParagraph());
    // Neither border nor frame is set, so the tag starts with "frame=void". Border -1 then goes
    // before it, as in BorderMinusOneAsPassed.
    const int t = page.HtmlTable(2, 2, false, false);
    ASSERT_EQ(t, 0);
    ASSERT_TRUE(page.HtmlTableBorder(t, -1));
    ASSERT_TRUE(page.HtmlTableSpacing(t, 0));
    // Widths 40 and 80 with align left and center.
    ASSERT_TRUE(page.HtmlTableColumn(t, 0, 40, 0));
    ASSERT_TRUE(page.HtmlTableColumn(t, 1, 80, 1));
    ASSERT_TRUE(page.HtmlTableHeader(t, 0, "Position"));
    ASSERT_TRUE(page.HtmlTableHeader(t, 1, "Status"));
    // Each of the four cells of the 2 x 2 table is filled once, by position or by style name.
    ASSERT_TRUE(page.HtmlTableCell(t, 0, 0, "12", 3, 0, 0));
    ASSERT_TRUE(page.HtmlTableCellSpan(t, 0, 1, "CinC", "C"));
    ASSERT_TRUE(page.HtmlTableCell(t, 1, 0, "27", 3, 0, 0));
    ASSERT_TRUE(page.HtmlTableCellSpan(t, 1, 1, "Normal", "T"));
    ASSERT_TRUE(page.HtmlPre(true));
    ASSERT_TRUE(page.HtmlSpan("Normal", "ACGT"));
    ASSERT_TRUE(page.HtmlFinish());

    const std::string golden = ReadFile(CORVINA_TEST_DATA_DIR "/html/small_page.htm");
    ASSERT_FALSE(golden.empty());
    // The comparison is byte for byte, so every "\r\n" and every attribute order on the page must
    // match the file.
    EXPECT_EQ(PageText(page), golden);
}

} // namespace
