#pragma once
// Helpers for the HTML page tests: the page text, the fragment an operation added, and the
// list of every HTML operation for the checks that hold for all of them.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/ctime.h"
#include "tests/support/charz_text.h"
#include "text/charz.h"

// The page as m_len counts it (see Text).
inline std::string PageText(const CCharz& z)
{
    return Text(z);
}

// What an operation leaves behind besides the text: the search record, the table counter,
// the page's own case setting.
inline std::string PageState(const CCharz& z)
{
    return "kind " + std::to_string(z.m_nLastFind) + ", start " + std::to_string(z.m_nLastStart) + ", char " +
           std::to_string(static_cast<int>(z.m_chLastFind)) + ", text '" +
           (z.m_pszLastFind ? z.m_pszLastFind : "<null>") + "', flag " + std::to_string(z.m_bLastFlag) +
           ", result " + std::to_string(z.m_nLastPos) + ", tables " + std::to_string(z.m_nTableCount) +
           ", no case " + std::to_string(z.m_bNoCase);
}

inline constexpr const char* kInsertMarker = "[$INSERT$]";

// Runs op on the page and returns the text it put directly before the insertion marker.
// Fails the test when op returned false or touched anything else.
inline std::string AddedBeforeMarker(CCharz& page, const std::function<bool(CCharz&)>& op)
{
    const std::string before = PageText(page);
    const std::size_t nMarker = before.find(kInsertMarker);
    EXPECT_NE(nMarker, std::string::npos) << "no marker before the operation";
    EXPECT_TRUE(op(page));
    const std::string after = PageText(page);
    const std::size_t nNewMarker = after.find(kInsertMarker);
    if (nMarker == std::string::npos || nNewMarker == std::string::npos || nNewMarker < nMarker) {
        ADD_FAILURE() << "marker lost or moved back:\n" << after;
        return after;
    }
    EXPECT_EQ(after.substr(0, nMarker), before.substr(0, nMarker)) << "text before the marker changed";
    EXPECT_EQ(after.substr(nNewMarker), before.substr(nMarker)) << "text from the marker on changed";
    return after.substr(nMarker, nNewMarker - nMarker);
}

// A page with one 2 x 2 table (number 0), on which every HTML operation can succeed.
inline void MakePageWithTable(CCharz& page)
{
    ASSERT_TRUE(page.HtmlNew());
    ASSERT_EQ(page.HtmlTable(2, 2, false, true), 0);
}

// Every HTML operation with arguments that succeed on MakePageWithTable's page. The result
// is the operation's own, bool as 0 or 1; refused is what it returns when it refuses.
struct HtmlOperation {
    const char* name;
    std::function<int(CCharz&)> run;
    int refused;
    bool bNeedsMarker; // works only while the page is under construction
};

inline std::vector<HtmlOperation> AllHtmlOperations()
{
    const CTime moment(2002, 10, 26, 14, 3, 59);
    return {
        {"HtmlNew", [](CCharz& z) { return int(z.HtmlNew()); }, 0, false},
        {"HtmlSetTitle", [](CCharz& z) { return int(z.HtmlSetTitle("t")); }, 0, false},
        {"HtmlSetAuthor", [](CCharz& z) { return int(z.HtmlSetAuthor("a")); }, 0, false},
        {"HtmlSetKeywords", [](CCharz& z) { return int(z.HtmlSetKeywords("k")); }, 0, false},
        {"HtmlSetDate", [moment](CCharz& z) { return int(z.HtmlSetDate(moment, true, 1)); }, 0, false},
        {"HtmlSetTextColor", [](CCharz& z) { return int(z.HtmlSetTextColor(1, 2, 3)); }, 0, false},
        {"HtmlSetBackColor", [](CCharz& z) { return int(z.HtmlSetBackColor(0x123456)); }, 0, false},
        {"HtmlFinish", [](CCharz& z) { return int(z.HtmlFinish()); }, 0, true},
        {"HtmlHeading", [](CCharz& z) { return int(z.HtmlHeading("h", 2)); }, 0, true},
        {"HtmlText", [](CCharz& z) { return int(z.HtmlText(CCharz("a\r\nb"))); }, 0, true},
        {"HtmlColoredText", [](CCharz& z) { return int(z.HtmlColoredText("c", 0xFF, 1)); }, 0, true},
        {"HtmlPre", [](CCharz& z) { return int(z.HtmlPre(true)); }, 0, true},
        {"HtmlParagraph", [](CCharz& z) { return int(z.HtmlParagraph()); }, 0, true},
        {"HtmlLineBreak", [](CCharz& z) { return int(z.HtmlLineBreak()); }, 0, true},
        {"HtmlSetStyles", [](CCharz& z) { return int(z.HtmlSetStyles(3)); }, 0, true},
        {"HtmlFontColor", [](CCharz& z) { return int(z.HtmlFontColor(0xFF0000)); }, 0, true},
        {"HtmlFontFace", [](CCharz& z) { return int(z.HtmlFontFace("Courier New")); }, 0, true},
        {"HtmlFontSize", [](CCharz& z) { return int(z.HtmlFontSize(2)); }, 0, true},
        {"HtmlBeginOrderedList", [](CCharz& z) { return int(z.HtmlBeginOrderedList('a', 1)); }, 0, true},
        {"HtmlEndOrderedList", [](CCharz& z) { return int(z.HtmlEndOrderedList()); }, 0, true},
        {"HtmlBeginBulletList", [](CCharz& z) { return int(z.HtmlBeginBulletList(1)); }, 0, true},
        {"HtmlEndBulletList", [](CCharz& z) { return int(z.HtmlEndBulletList()); }, 0, true},
        {"HtmlRule", [](CCharz& z) { return int(z.HtmlRule(50, 2, 0xFF, 1, true)); }, 0, true},
        {"HtmlLink", [](CCharz& z) { return int(z.HtmlLink("l", "u")); }, 0, true},
        {"HtmlMailLink", [](CCharz& z) { return int(z.HtmlMailLink("m", "a@b", "s", nullptr, nullptr)); }, 0, true},
        {"HtmlSpan", [](CCharz& z) { return int(z.HtmlSpan("Normal", "s")); }, 0, true},
        {"HtmlSymbol", [](CCharz& z) { return int(z.HtmlSymbol("Normal", 'a')); }, 0, true},
        {"HtmlStyleRule", [](CCharz& z) { return int(z.HtmlStyleRule("Normal", nullptr, 10, 0, 0, 0xFFFFFF)); }, 0, true},
        {"HtmlTable", [](CCharz& z) { return z.HtmlTable(1, 1, true, true); }, -1, true},
        {"HtmlTableBorder", [](CCharz& z) { return int(z.HtmlTableBorder(0, 2)); }, 0, false},
        {"HtmlTableSpacing", [](CCharz& z) { return int(z.HtmlTableSpacing(0, 3)); }, 0, false},
        {"HtmlTableBorderColor", [](CCharz& z) { return int(z.HtmlTableBorderColor(0, 1, 2, 3)); }, 0, false},
        {"HtmlTableBackColor", [](CCharz& z) { return int(z.HtmlTableBackColor(0, 0xFFFF00)); }, 0, false},
        {"HtmlTableColumn", [](CCharz& z) { return int(z.HtmlTableColumn(0, 0, 40, 1)); }, 0, false},
        {"HtmlTableHeader", [](CCharz& z) { return int(z.HtmlTableHeader(0, 0, "H")); }, 0, false},
        {"HtmlTableCell", [](CCharz& z) { return int(z.HtmlTableCell(0, 1, 1, CString("c"), 3, 0, 1)); }, 0, false},
        {"HtmlTableCellSpan", [](CCharz& z) { return int(z.HtmlTableCellSpan(0, 0, 1, "Normal", "x")); }, 0, false},
        {"HtmlTableCells", [](CCharz& z) {
             const CCharz::HtmlCell cells[2] = {{0, 0, "a", 3, 0, 0}, {1, 1, "b", 2, 0xFF, 1}};
             return z.HtmlTableCells(0, cells, 2, nullptr);
         }, -1, false},
    };
}

inline std::string OperationName(const testing::TestParamInfo<HtmlOperation>& info)
{
    return info.param.name;
}
