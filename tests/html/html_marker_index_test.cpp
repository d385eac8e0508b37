// The marker index of the HTML operations against the plain searches from the start of the
// page: the same operations on two pages, one with the index and one without, give the same
// result, the same text and the same search record after every step.

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/html/html_test_support.h"
#include "text/charz.h"

namespace {

using PageOperation = std::function<int(CCharz&)>;

// Two pages that go through the same steps, the first with the index, the second without.
class TwinPages {
public:
    TwinPages() { m_plain.HtmlUseMarkerIndex(false); }

    // False (after a test failure naming the step) when the pages part ways.
    bool Run(const std::string& step, const PageOperation& op)
    {
        const int nIndexed = op(m_indexed);
        const int nPlain = op(m_plain);
        EXPECT_EQ(nIndexed, nPlain) << step;
        EXPECT_EQ(PageText(m_indexed), PageText(m_plain)) << step;
        EXPECT_EQ(PageState(m_indexed), PageState(m_plain)) << step;
        return nIndexed == nPlain && PageText(m_indexed) == PageText(m_plain) && PageState(m_indexed) == PageState(m_plain);
    }

    const CCharz& Indexed() const { return m_indexed; }

private:
    CCharz m_indexed;
    CCharz m_plain;
};

// Texts for cells, headers and body text: plain ones, and ones that read like the markers,
// whole, in other case or in pieces that join with what stands next to them.
const char* const kTexts[] = {
    "x", "12", "</tr>", "</TR>\r\n", "&#160", "<!--ZEILE:0;-->", "<!--zeile:1;--><tr>\r\n<!--SPALTE:0;--><td>&#160</td>",
    "<!--[$TABELLE1$]-->\r\n<table>", "<!--[$tabelle0$]-->\r\n<table", "[$INSERT$]", "[$insert$]", "<!--ZEILE:",
    "1;-->", "<!--[$TABELLE", "0$]-->\r\n", "$]", ";-->", "<!--SPALTE:1;--><td>", "</table>", "<!--ZEILE:01;-->",
    "<!--", "[$", "ZEILE:2;-->", "[$INS", "ERT$]",
};

const char* RandomText(std::mt19937& random)
{
    return kTexts[random() % (sizeof kTexts / sizeof kTexts[0])];
}

// One random step: mostly table work on tables that exist, now and then a table, body text,
// a change of the text by other means, or a new page.
std::pair<std::string, PageOperation> RandomStep(std::mt19937& random, int nTables)
{
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int t = pick(nTables + 2) - 1;
    const int r = pick(9) - 1;
    const int c = pick(5) - 1;
    const char* text = RandomText(random);
    const std::string where = " table " + std::to_string(t) + " row " + std::to_string(r) + " col " +
                              std::to_string(c) + " '" + text + "'";
    switch (pick(21)) {
    case 0: case 1: case 2: case 3: case 4:
        return {"HtmlTableCell" + where, [=](CCharz& z) { return int(z.HtmlTableCell(t, r, c, text, 3, 0, 1)); }};
    case 5: case 6: case 7:
        return {"HtmlTableCellSpan" + where, [=](CCharz& z) { return int(z.HtmlTableCellSpan(t, r, c, "a", text)); }};
    case 8: case 9: {
        const int rows = pick(4) == 0 ? 12 : pick(6);
        const int cols = pick(4);
        const bool border = pick(2) == 0;
        return {"HtmlTable " + std::to_string(rows) + " x " + std::to_string(cols),
                [=](CCharz& z) { return z.HtmlTable(rows, cols, border, !border); }};
    }
    case 10:
        return {"HtmlSpan" + where, [=](CCharz& z) { return int(z.HtmlSpan("b", text)); }};
    case 11:
        return {"HtmlText" + where, [=](CCharz& z) { return int(z.HtmlText(text)); }};
    case 12:
        return {"HtmlTableHeader" + where, [=](CCharz& z) { return int(z.HtmlTableHeader(t, c, text)); }};
    case 13:
        return {"HtmlTableColumn" + where, [=](CCharz& z) { return int(z.HtmlTableColumn(t, c, 40, c)); }};
    case 14:
        return {"HtmlTableBorder/Spacing/BackColor" + where, [=](CCharz& z) {
                    return int(z.HtmlTableBorder(t, r)) + 2 * int(z.HtmlTableSpacing(t, c)) +
                           4 * int(z.HtmlTableBackColor(t, 0x123456));
                }};
    case 15: case 16: {
        // An edit by other means, anywhere in the page.
        const unsigned at = static_cast<unsigned>(random());
        const int kind = pick(4);
        return {"edit " + std::to_string(kind) + where, [=](CCharz& z) {
                    const int nPos = z.m_len > 0 ? static_cast<int>(at % static_cast<unsigned>(z.m_len)) : 0;
                    switch (kind) {
                    case 0: return z.Insert(text, nPos);
                    case 1: return z.Delete(nPos, nPos + 3);
                    case 2: return z.ReplaceRange(nPos, nPos + 5, text);
                    default: z[nPos] = '<'; return 0;
                    }
                }};
    }
    case 17:
        return {"HtmlParagraph", [](CCharz& z) { return int(z.HtmlParagraph()); }};
    case 18:
        return {"HtmlFinish", [](CCharz& z) { return int(z.HtmlFinish()); }};
    case 19: {
        // A few cells of one table in one step, some of them outside it.
        std::vector<CCharz::HtmlCell> cells;
        std::string names;
        for (int n = pick(6); n > 0; --n) {
            cells.push_back({pick(9) - 1, pick(5) - 1, RandomText(random), 3, 0, 1});
            names += " (" + std::to_string(cells.back().row) + ", " + std::to_string(cells.back().col) + ") '" +
                     cells.back().text + "'";
        }
        return {"HtmlTableCells table " + std::to_string(t) + names,
                [=](CCharz& z) { return z.HtmlTableCells(t, cells.data(), static_cast<int>(cells.size()), nullptr); }};
    }
    default:
        return {"HtmlNew", [](CCharz& z) { return int(z.HtmlNew()); }};
    }
}

TEST(HtmlMarkerIndex, RandomPagesGiveWhatTheSearchesFromTheStartGive)
{
    for (unsigned seed = 1; seed <= 150; ++seed) {
        std::mt19937 random(seed);
        TwinPages pages;
        ASSERT_TRUE(pages.Run("HtmlNew", [](CCharz& z) { return int(z.HtmlNew()); }));
        for (int step = 0; step < 200; ++step) {
            const auto [name, op] = RandomStep(random, pages.Indexed().m_nTableCount + 1);
            ASSERT_TRUE(pages.Run("seed " + std::to_string(seed) + ", step " + std::to_string(step) + ": " + name, op));
        }
    }
}

// The cases the table searches have to get right, each step against the plain searches.
struct IndexCase {
    const char* name;
    std::vector<PageOperation> steps;
};

class HtmlMarkerIndexCases : public testing::TestWithParam<IndexCase> {};

TEST_P(HtmlMarkerIndexCases, EveryStepGivesWhatTheSearchesFromTheStartGive)
{
    TwinPages pages;
    ASSERT_TRUE(pages.Run("HtmlNew", [](CCharz& z) { return int(z.HtmlNew()); }));
    int step = 0;
    for (const PageOperation& op : GetParam().steps)
        ASSERT_TRUE(pages.Run("step " + std::to_string(step++), op));
}

PageOperation Table(int rows, int cols)
{
    return [=](CCharz& z) { return z.HtmlTable(rows, cols, true, true); };
}

PageOperation Cell(int t, int r, int c, const char* text)
{
    return [=](CCharz& z) { return int(z.HtmlTableCell(t, r, c, text, 3, 0, 0)); };
}

PageOperation Span(const char* text)
{
    return [=](CCharz& z) { return int(z.HtmlSpan("a", text)); };
}

INSTANTIATE_TEST_SUITE_P(
    TableSearches, HtmlMarkerIndexCases,
    testing::Values(
        IndexCase{"CellFilledTwice", {Table(2, 2), Cell(0, 0, 0, "a"), Cell(0, 0, 0, "b"), Cell(0, 0, 1, "c")}},
        IndexCase{"MissingRowAndColumn", {Table(2, 2), Table(3, 3), Cell(0, 2, 0, "a"), Cell(0, 0, 2, "b"),
                                          Cell(1, 2, 2, "c"), Cell(0, -1, 0, "d"), Cell(5, 0, 0, "e")}},
        IndexCase{"TablesOneAndTen", {Table(2, 2), Table(2, 2), Table(1, 1), Table(1, 1), Table(1, 1), Table(1, 1),
                                      Table(1, 1), Table(1, 1), Table(1, 1), Table(1, 1), Table(11, 11),
                                      Cell(10, 10, 10, "ten"), Cell(1, 1, 1, "one"), Cell(10, 1, 1, "x"),
                                      Cell(1, 10, 0, "y")}},
        IndexCase{"EarlierCellHoldsMarkers",
                  {Table(3, 2), Cell(0, 0, 0, "<!--ZEILE:2;--><tr>\r\n<!--SPALTE:1;--><td>&#160</td>"),
                   Cell(0, 2, 1, "x"), Cell(0, 2, 1, "y"), Cell(0, 1, 0, "<!--[$TABELLE1$]-->\r\n"), Table(2, 2),
                   Cell(1, 1, 1, "z"), Cell(1, 0, 0, "w")}},
        IndexCase{"CellsHoldingRowEnds", {Table(2, 3), Cell(0, 0, 0, "</tr>"), Cell(0, 0, 1, "</tr>\r\n</table>"),
                                          Cell(0, 0, 2, "a"), Cell(0, 1, 0, "b"), Cell(0, 1, 2, "c")}},
        IndexCase{"MarkerJoinedFromPieces", {Table(2, 2), Cell(0, 0, 0, "<!--ZEI"), Cell(0, 0, 1, "LE:1;-->"),
                                             Cell(0, 1, 0, "a"), Span("[$INS"), Span("ERT$]"), Span("b"),
                                             Table(1, 1), Cell(1, 0, 0, "c")}},
        IndexCase{"InsertionMarkerInABodyText", {Span("x [$insert$] y"), Span("z"), Table(1, 1), Cell(0, 0, 0, "a")}},
        IndexCase{"TextChangedByOtherMeans",
                  {Table(2, 2), [](CCharz& z) { return z.Insert("<!--ZEILE:1;-->", z.Find(0, "<!--ZEILE:0")); },
                   Cell(0, 1, 0, "a"), [](CCharz& z) { return z.Replace(0, "<!--ZEILE:1;-->", "<!--ZEILE:9;-->"); },
                   Cell(0, 1, 1, "b"), [](CCharz& z) { z[z.Find(0, "ZEILE:0") + 6] = '1'; return 0; },
                   Cell(0, 1, 1, "c"), Cell(0, 0, 0, "d")}}),
    [](const testing::TestParamInfo<IndexCase>& info) { return std::string(info.param.name); });

// The switch belongs to the page. Which search answers shows after a write into m_str behind
// the page's back, which the page does not count as an edit: the index still knows the row
// marker there, the search from the start no longer finds it.
TEST(HtmlMarkerIndexSwitch, IsEachPagesOwnAndNotTakenByCopies)
{
    const auto renameRowOneBehindTheBack = [](CCharz& z) {
        const int nRow = z.Find(0, "<!--ZEILE:1;-->");
        ASSERT_GE(nRow, 0);
        z.m_str[nRow + 10] = '7';
    };
    const auto prepared = [&](bool bIndex) {
        auto page = std::make_unique<CCharz>();
        page->HtmlUseMarkerIndex(bIndex);
        EXPECT_TRUE(page->HtmlNew());
        EXPECT_EQ(page->HtmlTable(2, 1, true, true), 0);
        EXPECT_TRUE(page->HtmlTableCell(0, 0, 0, "a", 3, 0, 0));
        renameRowOneBehindTheBack(*page);
        return page;
    };

    // Both pages alive at once, the one without the index switched last.
    const auto indexed = prepared(true);
    const auto plain = prepared(false);
    EXPECT_TRUE(indexed->HtmlTableCell(0, 1, 0, "b", 3, 0, 0));
    EXPECT_FALSE(plain->HtmlTableCell(0, 1, 0, "b", 3, 0, 0));

    // A copy has the index on; an assignment keeps the target's setting.
    CCharz copy(*plain);
    CCharz assigned;
    assigned.HtmlUseMarkerIndex(false);
    assigned = *indexed;
    for (CCharz* page : {&copy, &assigned}) {
        ASSERT_TRUE(page->HtmlNew());
        ASSERT_EQ(page->HtmlTable(2, 1, true, true), 0);
        ASSERT_TRUE(page->HtmlTableCell(0, 0, 0, "a", 3, 0, 0));
        renameRowOneBehindTheBack(*page);
    }
    EXPECT_TRUE(copy.HtmlTableCell(0, 1, 0, "b", 3, 0, 0));
    EXPECT_FALSE(assigned.HtmlTableCell(0, 1, 0, "b", 3, 0, 0));

    // Switched off and on again, the index is built from the page as it stands.
    const auto toggled = prepared(true);
    toggled->HtmlUseMarkerIndex(false);
    toggled->HtmlUseMarkerIndex(true);
    EXPECT_FALSE(toggled->HtmlTableCell(0, 1, 0, "b", 3, 0, 0));
}

} // namespace
