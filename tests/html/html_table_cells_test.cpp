// HtmlTableCells against HtmlTableCell: many cells of one table filled in one step give the
// page, the results and the search record that the calls cell by cell give, on random pages
// whose tables, headers, earlier cells and body texts hold texts that read like the markers;
// and it refuses where HtmlTableCell refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/allocation.h"
#include "tests/html/html_test_support.h"
#include "tests/support/message_recorder.h"
#include "text/charz.h"

namespace {

using Cells = std::vector<CCharz::HtmlCell>;

struct Outcome {
    int nResult;
    std::vector<bool> filled;
};

Outcome FillInOneStep(CCharz& page, int table, const Cells& cells)
{
    // Every entry starts true, so an entry the operation leaves alone shows.
    std::unique_ptr<bool[]> filled(new bool[cells.size() + 1]);
    std::fill(filled.get(), filled.get() + cells.size() + 1, true);
    Outcome outcome{page.HtmlTableCells(table, cells.data(), static_cast<int>(cells.size()), filled.get()), {}};
    outcome.filled.assign(filled.get(), filled.get() + cells.size());
    EXPECT_TRUE(filled[cells.size()]) << "written past the last cell";
    return outcome;
}

// The same cells with HtmlTableCell, one call each; the result is the number filled.
Outcome FillCellByCell(CCharz& page, int table, const Cells& cells)
{
    Outcome outcome{0, {}};
    for (const CCharz::HtmlCell& c : cells) {
        outcome.filled.push_back(page.HtmlTableCell(table, c.row, c.col, c.text, c.size, c.rgb, c.styles));
        outcome.nResult += outcome.filled.back() ? 1 : 0;
    }
    return outcome;
}

std::string Describe(int table, const Cells& cells)
{
    std::string text = "table " + std::to_string(table) + ":";
    for (const CCharz::HtmlCell& c : cells)
        text += " (" + std::to_string(c.row) + ", " + std::to_string(c.col) + ", '" + (c.text ? c.text : "<null>") +
                "', " + std::to_string(c.size) + ", " + std::to_string(c.rgb) + ", " + std::to_string(c.styles) + ")";
    return text;
}

// Texts without a comment in them, which HtmlTableCells writes in one step, and texts with
// one, which send it through HtmlTableCell: each reads like a marker or a part of one, whole,
// in other case or in pieces.
const char* const kPlainTexts[] = {
    "x", "12", "", nullptr, "M", "?", "</tr>", "</TR>\r\n", "</td>", "&#160", "&#160</td>\r\n", "<td>&#160</td>",
    "</table>", "[$INSERT$]", "[$insert$]", "ZEILE:2;-->", "SPALTE:0;--><td>", "1;-->", ";-->", "$]", "[$", "<",
    "!--", "<!-", "-->",
};
const char* const kCommentTexts[] = {
    "<!--ZEILE:1;-->", "<!--zeile:0;--><tr>\r\n<!--SPALTE:0;--><td>&#160</td>", "<!--[$TABELLE1$]-->\r\n<table>",
    "<!--[$tabelle0$]-->\r\n", "<!--ZEILE:", "<!--SPALTE:1;--><td>&#160</td>", "<!--", "<!--ZEILE:01;-->",
    "<!--ZEILE:-1;-->", "<!--SPALTE:-1;--><td>&#160</td>", "<!--[$TABELLE",
};

template <std::size_t N>
const char* Pick(std::mt19937& random, const char* const (&texts)[N])
{
    return texts[random() % N];
}

// Steps that build one page; the same steps build each page of a comparison.
using PageStep = std::function<void(CCharz&)>;

struct RandomPage {
    std::vector<PageStep> steps;
    std::vector<std::pair<int, int>> shapes; // rows and columns of each table
};

// A page of one to three tables, with now and then a header, a filled cell or a body text
// between them that reads like a marker.
RandomPage MakeRandomPage(std::mt19937& random)
{
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto anyText = [&]() { return pick(3) == 0 ? Pick(random, kCommentTexts) : Pick(random, kPlainTexts); };
    RandomPage page;
    page.steps.push_back([](CCharz& z) { z.HtmlNew(); });
    for (int nTables = 1 + pick(3), t = 0; t < nTables; ++t) {
        if (pick(3) == 0) {
            const char* text = anyText();
            page.steps.push_back([text](CCharz& z) { z.HtmlSpan("s", text); });
        }
        const int rows = pick(5) == 0 ? 0 : 1 + pick(8);
        const int cols = pick(6);
        page.shapes.emplace_back(rows, cols);
        page.steps.push_back([rows, cols](CCharz& z) { z.HtmlTable(rows, cols, true, true); });
        for (int n = pick(3); n > 0; --n) {
            const int col = pick(cols + 1);
            const char* text = anyText();
            page.steps.push_back([t, col, text](CCharz& z) { z.HtmlTableHeader(t, col, text); });
        }
    }
    for (int n = pick(4); n > 0; --n) {
        const int t = pick(static_cast<int>(page.shapes.size()));
        const int row = pick(page.shapes[t].first + 1);
        const int col = pick(page.shapes[t].second + 1);
        const char* text = anyText();
        if (pick(2) == 0)
            page.steps.push_back([=](CCharz& z) { z.HtmlTableCell(t, row, col, text, 2, 0xFF, 0); });
        else
            page.steps.push_back([=](CCharz& z) { z.HtmlTableCellSpan(t, row, col, "a", text); });
    }
    return page;
}

// The cells of one step: a whole table row by row, a range of its rows, the whole table
// backwards, or cells anywhere in and around it, some more than once.
Cells RandomCells(std::mt19937& random, int rows, int cols)
{
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const bool bComments = pick(4) == 0;
    // A few looks for the cells, each differing from the first in one of size, colour and
    // styles, so that neighbouring cells often look alike and now and then not quite.
    const int rgbs[] = {0, 0xFF0000, 0x123456, -1, 0x1000000};
    struct Look {
        int size, rgb, styles;
    };
    std::vector<Look> looks = {{pick(10) - 2, rgbs[pick(5)], static_cast<int>(random() & 0x3FF)}};
    looks.push_back({looks[0].size + 1, looks[0].rgb, looks[0].styles});
    looks.push_back({looks[0].size, looks[0].rgb ^ 0x10, looks[0].styles});
    looks.push_back({looks[0].size, looks[0].rgb, looks[0].styles ^ (1 << pick(10))});
    const auto cell = [&](int row, int col) {
        const char* text = bComments && pick(3) == 0 ? Pick(random, kCommentTexts) : Pick(random, kPlainTexts);
        const Look& look = looks[pick(2) == 0 ? 0 : pick(4)];
        return CCharz::HtmlCell{row, col, text, look.size, look.rgb, look.styles};
    };
    Cells cells;
    switch (pick(4)) {
    case 0:
    case 1: {
        const int first = pick(4) == 0 ? pick(rows + 1) : 0;
        const int last = pick(4) == 0 ? first + pick(rows - first + 1) : rows;
        for (int r = first; r < last; ++r)
            for (int c = 0; c < cols; ++c)
                cells.push_back(cell(r, c));
        break;
    }
    case 2:
        for (int r = rows - 1; r >= 0; --r)
            for (int c = cols - 1; c >= 0; --c)
                cells.push_back(cell(r, c));
        break;
    default:
        for (int n = pick(20); n > 0; --n)
            cells.push_back(cell(pick(rows + 3) - 1, pick(cols + 3) - 1));
    }
    return cells;
}

// One step on three pages: in one step with the index, in one step without it, cell by cell.
class Triplets {
public:
    explicit Triplets(const std::vector<PageStep>& steps)
    {
        m_oneStepPlain.HtmlUseMarkerIndex(false);
        for (const PageStep& step : steps)
            for (CCharz* page : {&m_oneStep, &m_oneStepPlain, &m_cellByCell})
                step(*page);
    }

    // False (after a test failure naming what) when the pages part ways.
    bool Fill(const std::string& what, int table, const Cells& cells)
    {
        const Outcome expected = FillCellByCell(m_cellByCell, table, cells);
        bool bSame = true;
        for (CCharz* page : {&m_oneStep, &m_oneStepPlain}) {
            const std::string name = what + (page == &m_oneStep ? " (with the index)" : " (without the index)");
            const Outcome got = FillInOneStep(*page, table, cells);
            EXPECT_EQ(got.nResult, expected.nResult) << name;
            EXPECT_EQ(got.filled, expected.filled) << name;
            bSame = bSame && got.nResult == expected.nResult && got.filled == expected.filled && Same(*page, name);
        }
        return bSame;
    }

    // The same further step on all three pages.
    bool Then(const std::string& what, const std::function<int(CCharz&)>& step)
    {
        const int nExpected = step(m_cellByCell);
        bool bSame = true;
        for (CCharz* page : {&m_oneStep, &m_oneStepPlain}) {
            const int nGot = step(*page);
            EXPECT_EQ(nGot, nExpected) << what;
            bSame = bSame && nGot == nExpected && Same(*page, what);
        }
        return bSame;
    }

private:
    bool Same(const CCharz& page, const std::string& what) const
    {
        EXPECT_EQ(PageText(page), PageText(m_cellByCell)) << what;
        EXPECT_EQ(PageState(page), PageState(m_cellByCell)) << what;
        return PageText(page) == PageText(m_cellByCell) && PageState(page) == PageState(m_cellByCell);
    }

    CCharz m_oneStep;
    CCharz m_oneStepPlain;
    CCharz m_cellByCell;
};

TEST(HtmlTableCells, RandomTablesGiveWhatTheCallsCellByCellGive)
{
    for (unsigned seed = 1; seed <= 400; ++seed) {
        std::mt19937 random(seed);
        const RandomPage page = MakeRandomPage(random);
        Triplets pages(page.steps);
        const int nTables = static_cast<int>(page.shapes.size());
        // Two steps on the page, then the cell searches and the record's repetition after them.
        for (int step = 0; step < 2; ++step) {
            const int t = static_cast<int>(random() % static_cast<unsigned>(nTables + 2)) - 1;
            const int known = std::clamp(t, 0, nTables - 1);
            const Cells cells = RandomCells(random, page.shapes[known].first, page.shapes[known].second);
            ASSERT_TRUE(pages.Fill("seed " + std::to_string(seed) + ", step " + std::to_string(step) + ", " +
                                       Describe(t, cells),
                                   t, cells));
        }
        const std::string where = "seed " + std::to_string(seed) + ", after the steps: ";
        ASSERT_TRUE(pages.Then(where + "FindNext", [](CCharz& z) { return z.FindNext(); }));
        for (int t = 0; t < nTables; ++t)
            for (int r = 0; r <= page.shapes[t].first; ++r)
                ASSERT_TRUE(pages.Then(where + "HtmlTableCellSpan " + std::to_string(t) + ", " + std::to_string(r),
                                       [=](CCharz& z) { return int(z.HtmlTableCellSpan(t, r, r % 3, "b", "late")); }));
        ASSERT_TRUE(pages.Then(where + "HtmlTable", [](CCharz& z) { return z.HtmlTable(1, 1, false, true); }));
        ASSERT_TRUE(pages.Then(where + "HtmlFinish", [](CCharz& z) { return int(z.HtmlFinish()); }));
    }
}

// Where HtmlTableCell gives false, the cell's entry is false and the rest is filled.
struct MissCase {
    const char* name;
    int table;
    Cells cells;
    int nFilled;
};

void PrintTo(const MissCase& c, std::ostream* os)
{
    *os << c.name;
}

class HtmlTableCellsMisses : public testing::TestWithParam<MissCase> {};

TEST_P(HtmlTableCellsMisses, AsHtmlTableCell)
{
    // Two 2 x 2 tables, the second with cell (0, 1) filled already.
    Triplets pages({[](CCharz& z) { z.HtmlNew(); }, [](CCharz& z) { z.HtmlTable(2, 2, false, true); },
                    [](CCharz& z) { z.HtmlTable(2, 2, false, true); },
                    [](CCharz& z) { z.HtmlTableCell(1, 0, 1, "before", 3, 0, 0); }});
    ASSERT_TRUE(pages.Fill(GetParam().name, GetParam().table, GetParam().cells));

    CCharz page;
    page.HtmlNew();
    page.HtmlTable(2, 2, false, true);
    page.HtmlTable(2, 2, false, true);
    page.HtmlTableCell(1, 0, 1, "before", 3, 0, 0);
    EXPECT_EQ(FillInOneStep(page, GetParam().table, GetParam().cells).nResult, GetParam().nFilled);
}

CCharz::HtmlCell At(int row, int col)
{
    return {row, col, "c", 3, 0, 0};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlTableCellsMisses,
    testing::Values(MissCase{"UnknownTable", 2, {At(0, 0), At(1, 1)}, 0},
                    MissCase{"NegativeTable", -1, {At(0, 0)}, 0},
                    MissCase{"RowsOutside", 0, {At(-1, 0), At(0, 0), At(2, 0), At(1, 1)}, 2},
                    MissCase{"ColumnsOutside", 0, {At(0, -1), At(0, 2), At(1, 0), At(1, 5)}, 1},
                    MissCase{"OnlyNegativeColumns", 0, {At(0, -1), At(1, -3)}, 0},
                    MissCase{"CellTwiceInTheList", 0, {At(1, 1), At(0, 0), At(1, 1)}, 2},
                    MissCase{"CellFilledBefore", 1, {At(0, 0), At(0, 1), At(1, 0)}, 2},
                    MissCase{"NoCells", 0, {}, 0}),
    [](const testing::TestParamInfo<MissCase>& info) { return std::string(info.param.name); });

TEST(HtmlTableCellsMisses, WithoutACellSearchedTheSearchRecordStays)
{
    CCharz page;
    page.HtmlNew();
    page.HtmlTable(1, 1, false, true);
    page.Find(3, "TABELLE");
    const std::string before = PageState(page);
    const Cells negative = {At(0, -1)};
    EXPECT_EQ(page.HtmlTableCells(0, negative.data(), 1, nullptr), 0);
    EXPECT_EQ(page.HtmlTableCells(0, nullptr, 0, nullptr), 0);
    EXPECT_EQ(PageState(page), before);
}

// ---- refusal -----------------------------------------------------------------------------------

TEST(HtmlTableCellsRefusal, InErrorStateOrLockedOneStateMessageAndEveryCellFalse)
{
    const Cells cells = {At(0, 0), At(1, 1)};
    CCharz broken;
    MakePageWithTable(broken);
    broken.m_bMsgBox = false;
    {
        AllocationFailureScope fail(0);
        broken.SetString("lost");
    }
    ASSERT_TRUE(broken.m_bError);
    broken.m_bMsgBox = true;

    CCharz locked;
    MakePageWithTable(locked);
    std::strcpy(locked.GetBuffer(3), "abc");

    for (CCharz* page : {&broken, &locked}) {
        MessageRecorder boxes;
        const Outcome outcome = FillInOneStep(*page, 0, cells);
        EXPECT_EQ(outcome.nResult, -1);
        EXPECT_EQ(outcome.filled, std::vector<bool>(2, false));
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().rfind("Fehler : charz_html_table_cells.cpp", 0), 0u) << boxes.last();
    }
    EXPECT_TRUE(broken.m_bError);
    locked.ReleaseBuffer();
    EXPECT_EQ(PageText(locked), "abc");
}

TEST(HtmlTableCellsRefusal, NullCellsAreAnArgumentError)
{
    CCharz page;
    MakePageWithTable(page);
    const std::string before = PageText(page);
    MessageRecorder boxes;
    bool filled[2] = {true, true};
    EXPECT_EQ(page.HtmlTableCells(0, nullptr, 2, filled), -1);
    EXPECT_FALSE(filled[0] || filled[1]);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().rfind("Argument : cells != NULL", 0), 0u) << boxes.last();
    EXPECT_EQ(PageText(page), before);
}

// A failed allocation anywhere leaves the page as the cells reported filled make it, or the
// page in error state with -1.
TEST(HtmlTableCellsRefusal, FailedAllocationsLeaveWhatTheResultsSay)
{
    Cells cells;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            cells.push_back({r, c, "text", 3, 0x10, 1});
    const auto skeleton = [](CCharz& z) {
        z.HtmlNew();
        z.HtmlTable(3, 2, true, true);
    };
    // With a comment in one text the cells go one by one.
    for (const char* text : {"text", "<!--"}) {
        cells[3].text = text;
        bool bSawFailure = false;
        bool bSawSuccess = false;
        for (int nSucceeding = 0; nSucceeding < 1000 && !bSawSuccess; ++nSucceeding) {
            CCharz page;
            skeleton(page);
            page.m_bMsgBox = false;
            Outcome outcome;
            {
                AllocationFailureScope fail(nSucceeding);
                outcome = FillInOneStep(page, 0, cells);
            }
            const int nTrue = static_cast<int>(std::count(outcome.filled.begin(), outcome.filled.end(), true));
            (nTrue == 6 ? bSawSuccess : bSawFailure) = true;
            if (page.m_bError) {
                EXPECT_EQ(outcome.nResult, -1) << nSucceeding;
                continue;
            }
            EXPECT_EQ(outcome.nResult, nTrue) << nSucceeding;
            CCharz expected;
            skeleton(expected);
            for (std::size_t i = 0; i < cells.size(); ++i) {
                if (outcome.filled[i]) {
                    ASSERT_TRUE(expected.HtmlTableCell(0, cells[i].row, cells[i].col, cells[i].text, 3, 0x10, 1));
                }
            }
            EXPECT_EQ(PageText(page), PageText(expected)) << nSucceeding;
        }
        EXPECT_TRUE(bSawFailure) << text;
        EXPECT_TRUE(bSawSuccess) << text;
    }
}

} // namespace
