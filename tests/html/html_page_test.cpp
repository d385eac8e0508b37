// The page template, the head, the BODY colours, the closing step, and the rules every HTML
// operation keeps: refusal, no work after the finish, the case setting put back.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/allocation.h"
#include "platform/ctime.h"
#include "tests/html/html_test_support.h"
#include "tests/support/message_recorder.h"
#include "text/charz.h"

namespace {

// The 17 lines HtmlNew writes, each ended by "\r\n" in TemplateWithLine. [$...$] placeholders are
// filled by the head setters, [$STYLESHEET$] takes style rules and body content goes in front of
// [$INSERT$].
const char* const kTemplateLines[17] = {
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\"",
    "<HTML>",
    "<HEAD>",
    "<meta http-equiv=\"content type\" content=\"text/html; charset=iso-8859-1\">",
    "<meta name=\"author\" content=\"[$AUTOR$]\">",
    "<meta name=\"keywords\" content=\"[$KEYWORDS$]\">",
    "<meta name=\"date\" content=\"[$DATUM$]\">",
    "<TITLE>[$TITEL$]</TITLE>",
    "<!--StyleSheet Definitionen-->",
    "<style type=\"text/css\">",
    "[$STYLESHEET$]</style>",
    "</HEAD>",
    "<BODY text=\"#000000\" bgcolor=\"#FFFFFF\">",
    "",
    "[$INSERT$]",
    "</BODY>",
    "</HTML>",
};

// The template with line nLine (1-based) replaced; 0 replaces none.
std::string TemplateWithLine(int nLine, const std::string& line)
{
    std::string text;
    // i + 1 turns the 0-based index into the 1-based line number, so nLine 0 never matches and
    // gives the whole template.
    for (int i = 0; i < 17; ++i)
        text += (i + 1 == nLine ? line : std::string(kTemplateLines[i])) + "\r\n";
    return text;
}

std::string TemplateText()
{
    return TemplateWithLine(0, "");
}

// Removes the first occurrence only. A failed ASSERT here returns from this helper, not from the
// calling test.
void Erase(std::string& text, const std::string& piece)
{
    const std::size_t n = text.find(piece);
    ASSERT_NE(n, std::string::npos) << piece;
    text.erase(n, piece.size());
}

// ---- the template ------------------------------------------------------------------------------

TEST(HtmlPage, NewReplacesAnyTextByTheTemplateAndResetsTheBuilder)
{
    CCharz page("some earlier text");
    // Every builder field is set away from its default, so each reset done by HtmlNew shows in the
    // checks below.
    page.m_bFontColor = page.m_bFontFace = page.m_bFontSize = true;
    page.m_nFontColor = 0x123456;
    std::strcpy(page.m_szFontFace, "Symbol");
    page.m_nFontSize = 7;
    page.m_nStyles = 0x3FF;
    page.m_bPre = page.m_bOrderedList = page.m_bBulletList = true;
    page.m_nTableCount = 4;

    ASSERT_TRUE(page.HtmlNew());

    EXPECT_EQ(PageText(page), TemplateText());
    // The length field has to agree with the template text just compared.
    EXPECT_EQ(page.m_len, 458);
    EXPECT_FALSE(page.m_bFontColor);
    EXPECT_EQ(page.m_nFontColor, 0);
    EXPECT_FALSE(page.m_bFontFace);
    EXPECT_STREQ(page.m_szFontFace, "Arial");
    EXPECT_FALSE(page.m_bFontSize);
    EXPECT_EQ(page.m_nFontSize, 3);
    EXPECT_EQ(page.m_nStyles, 0);
    EXPECT_FALSE(page.m_bPre);
    EXPECT_FALSE(page.m_bOrderedList);
    EXPECT_FALSE(page.m_bBulletList);
    // -1 means no table yet: after one HtmlTable the count is 0, as the finish test further down
    // shows.
    EXPECT_EQ(page.m_nTableCount, -1);
}

TEST(HtmlPage, FinishRightAfterNewDeletesOnlyTheTwoMarkers)
{
    CCharz page;
    ASSERT_TRUE(page.HtmlNew());
    ASSERT_TRUE(page.HtmlFinish());

    std::string expected = TemplateText();
    Erase(expected, "[$STYLESHEET$]");
    Erase(expected, "[$INSERT$]");
    EXPECT_EQ(PageText(page), expected);
    // The head placeholders such as [$TITEL$] survive the finish. Only the two markers go.
    EXPECT_NE(PageText(page).find("<TITLE>[$TITEL$]</TITLE>\r\n"), std::string::npos);
    // Removing [$STYLESHEET$] leaves "</style>" alone on its line, after the line break that ends
    // the preceding line.
    EXPECT_NE(PageText(page).find("\r\n</style>\r\n</HEAD>"), std::string::npos);
}

TEST(HtmlPage, BodyContentComesOutInCallOrderBeforeTheBodyEnd)
{
    CCharz page;
    ASSERT_TRUE(page.HtmlNew());
    ASSERT_TRUE(page.HtmlText("first"));
    ASSERT_TRUE(page.HtmlLineBreak());
    ASSERT_TRUE(page.HtmlText("second"));
    EXPECT_EQ(PageText(page), TemplateWithLine(15, "first<br>second[$INSERT$]"));
}

TEST(HtmlPage, MarkerIsFoundWhateverItsLetterCase)
{
    CCharz page("<body>\r\n[$insert$]\r\n</body>");
    ASSERT_TRUE(page.HtmlLineBreak());
    EXPECT_EQ(PageText(page), "<body>\r\n<br>[$insert$]\r\n</body>");
    // The case-free search does not leave m_bNoCase set afterwards.
    EXPECT_FALSE(page.m_bNoCase);
}

// ---- head --------------------------------------------------------------------------------------

struct HeadCase {
    const char* name;
    std::function<bool(CCharz&)> set;
    // The 1-based template line the setter is expected to change, and line is its new text.
    int nLine;
    const char* line;
};

class HtmlHead : public testing::TestWithParam<HeadCase> {};

TEST_P(HtmlHead, FillsItsPlaceholderOnce)
{
    CCharz page;
    ASSERT_TRUE(page.HtmlNew());
    ASSERT_TRUE(GetParam().set(page));
    const std::string expected = TemplateWithLine(GetParam().nLine, GetParam().line);
    EXPECT_EQ(PageText(page), expected);

    // The placeholder is gone: a second call finds nothing and changes nothing.
    EXPECT_FALSE(GetParam().set(page));
    EXPECT_EQ(PageText(page), expected);
}

// One fixed moment, so every date string below can be written out in full.
const CTime kMoment(2002, 10, 26, 14, 3, 59);

// With time, the date is followed by "T", hours, minutes and seconds, then a sign and the zone in
// two-digit hours with ":00". Zone 1 gives "+01:00", -5 gives "-05:00", and 0 gets a minus sign,
// so only zones above 0 are "+". Without time the zone is ignored.
INSTANTIATE_TEST_SUITE_P(
    Setters, HtmlHead,
    testing::Values(
        HeadCase{"Title", [](CCharz& z) { return z.HtmlSetTitle("Corvina : Ergebnis"); }, 8,
                 "<TITLE>Corvina : Ergebnis</TITLE>"},
        HeadCase{"Author", [](CCharz& z) { return z.HtmlSetAuthor("Corvina"); }, 5,
                 "<meta name=\"author\" content=\"Corvina\">"},
        HeadCase{"Keywords", [](CCharz& z) { return z.HtmlSetKeywords("Methylierungsstatus, Analyse"); }, 6,
                 "<meta name=\"keywords\" content=\"Methylierungsstatus, Analyse\">"},
        HeadCase{"EmptyTitle", [](CCharz& z) { return z.HtmlSetTitle(""); }, 8, "<TITLE></TITLE>"},
        HeadCase{"DateWithoutTimeIgnoresTheZone", [](CCharz& z) { return z.HtmlSetDate(kMoment, false, 5); }, 7,
                 "<meta name=\"date\" content=\"2002-Oct-26\">"},
        HeadCase{"DateEastOfGreenwich", [](CCharz& z) { return z.HtmlSetDate(kMoment, true, 1); }, 7,
                 "<meta name=\"date\" content=\"2002-Oct-26T14:03:59+01:00\">"},
        HeadCase{"DateZoneZeroIsMinus", [](CCharz& z) { return z.HtmlSetDate(kMoment, true, 0); }, 7,
                 "<meta name=\"date\" content=\"2002-Oct-26T14:03:59-00:00\">"},
        HeadCase{"DateWestOfGreenwich", [](CCharz& z) { return z.HtmlSetDate(kMoment, true, -5); }, 7,
                 "<meta name=\"date\" content=\"2002-Oct-26T14:03:59-05:00\">"},
        HeadCase{"DateTwoDigitZone", [](CCharz& z) { return z.HtmlSetDate(kMoment, true, 12); }, 7,
                 "<meta name=\"date\" content=\"2002-Oct-26T14:03:59+12:00\">"},
        HeadCase{"DateMidnightPadded",
                 [](CCharz& z) { return z.HtmlSetDate(CTime(2003, 1, 2, 0, 0, 7), true, -10); }, 7,
                 "<meta name=\"date\" content=\"2003-Jan-02T00:00:07-10:00\">"}),
    [](const testing::TestParamInfo<HeadCase>& info) { return std::string(info.param.name); });

TEST(HtmlPage, DateMonthsAreTheEnglishAbbreviations)
{
    const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Month m selects entry m - 1. Day 15 and midday keep the date away from any month edge.
    for (int m = 1; m <= 12; ++m) {
        CCharz page;
        ASSERT_TRUE(page.HtmlNew());
        ASSERT_TRUE(page.HtmlSetDate(CTime(1999, m, 15, 12, 0, 0), false, 0));
        EXPECT_NE(PageText(page).find(std::string("content=\"1999-") + months[m - 1] + "-15\""), std::string::npos)
            << "month " << m;
    }
}

TEST(HtmlPage, NullHeadTextIsRefusedWithTheArgumentMessage)
{
    CCharz page;
    ASSERT_TRUE(page.HtmlNew());
    MessageRecorder boxes;
    EXPECT_FALSE(page.HtmlSetTitle(nullptr));
    ASSERT_EQ(boxes.count(), 1u);
    // rfind(text, 0) == 0 checks that the message begins with the argument text. The page is
    // unchanged afterwards.
    EXPECT_EQ(boxes.last().rfind("Argument : creplace != NULL\r\n", 0), 0u) << boxes.last();
    EXPECT_EQ(PageText(page), TemplateText());
}

// ---- BODY colours ------------------------------------------------------------------------------

struct BodyColorCase {
    const char* name;
    std::string start; // empty: the template
    // Replaces the template line with the setter's result, so each case has its expected text next
    // to it.
    std::function<bool(CCharz&)> set;
    std::string expected;
};

class HtmlBodyColor : public testing::TestWithParam<BodyColorCase> {};

TEST_P(HtmlBodyColor, SetsTheAttributeOfTheBodyTag)
{
    // An empty start builds the template with HtmlNew. Otherwise the raw text is assigned, for
    // pages without the usual attributes.
    CCharz page;
    if (GetParam().start.empty())
        ASSERT_TRUE(page.HtmlNew());
    else
        page = GetParam().start.c_str();
    ASSERT_TRUE(GetParam().set(page));
    EXPECT_EQ(PageText(page), GetParam().expected);
}

std::string Body(const char* attributes)
{
    return TemplateWithLine(13, std::string("<BODY") + attributes + ">");
}

// From three values, only the low byte of each is used: 0x1AB gives AB, -1 gives FF and 0x305
// gives 05. A single value is written in uppercase hex with at least six digits (0xFF gives
// 0000FF) and keeps extra digits. A later call replaces the whole old value. A missing attribute
// goes directly after "<body". Only the BODY tag is searched.
INSTANTIATE_TEST_SUITE_P(
    Colors, HtmlBodyColor,
    testing::Values(
        BodyColorCase{"TextFromThreeValues", "", [](CCharz& z) { return z.HtmlSetTextColor(255, 0, 0); },
                      Body(" text=\"#FF0000\" bgcolor=\"#FFFFFF\"")},
        BodyColorCase{"OnlyTheLowByteOfEachValue", "",
                      [](CCharz& z) { return z.HtmlSetTextColor(0x1AB, -1, 0x305); },
                      Body(" text=\"#ABFF05\" bgcolor=\"#FFFFFF\"")},
        BodyColorCase{"BackPaddedToSixDigits", "", [](CCharz& z) { return z.HtmlSetBackColor(0xFF); },
                      Body(" text=\"#000000\" bgcolor=\"#0000FF\"")},
        BodyColorCase{"BackFromThreeValues", "", [](CCharz& z) { return z.HtmlSetBackColor(0, 0x80, 0); },
                      Body(" text=\"#000000\" bgcolor=\"#008000\"")},
        BodyColorCase{"LongValueKeepsAllDigits", "", [](CCharz& z) { return z.HtmlSetTextColor(0x1ABCDEF); },
                      Body(" text=\"#1ABCDEF\" bgcolor=\"#FFFFFF\"")},
        BodyColorCase{"LongValueIsReplacedWhole", "",
                      [](CCharz& z) { return z.HtmlSetBackColor(0x1ABCDEF) && z.HtmlSetBackColor(0xC0C0C0); },
                      Body(" text=\"#000000\" bgcolor=\"#C0C0C0\"")},
        BodyColorCase{"MissingAttributeGoesRightAfterBody", "<body>\r\nx",
                      [](CCharz& z) { return z.HtmlSetBackColor(0x102030); },
                      "<body bgcolor=\"#102030\">\r\nx"},
        BodyColorCase{"SameWordsInTheBodyAreText", "<BODY bgcolor=\"#FFFFFF\">\r\n<font text=\"#123456\">",
                      [](CCharz& z) { return z.HtmlSetTextColor(0xFF); },
                      "<BODY text=\"#0000FF\" bgcolor=\"#FFFFFF\">\r\n<font text=\"#123456\">"}),
    [](const testing::TestParamInfo<BodyColorCase>& info) { return std::string(info.param.name); });

TEST(HtmlPage, BodyColorWithoutBodyTagChangesNothing)
{
    // The attribute text outside a BODY tag is not a target. Without a BODY tag both setters
    // return false and the page stays as it was.
    CCharz page("<html>text=\"#000000\"</html>");
    EXPECT_FALSE(page.HtmlSetTextColor(0xFF));
    EXPECT_FALSE(page.HtmlSetBackColor(0xFF));
    EXPECT_EQ(PageText(page), "<html>text=\"#000000\"</html>");
}

// ---- the closing step ------------------------------------------------------------------------

struct FinishCase {
    const char* name;
    std::function<void(CCharz&)> build;
    const char* closing;
};

class HtmlFinishing : public testing::TestWithParam<FinishCase> {};

TEST_P(HtmlFinishing, ClosesWhatIsOpenThenDeletesTheMarkers)
{
    CCharz page;
    page.HtmlNew();
    GetParam().build(page);
    // The expected text is taken after the build step, so text written by the build, such as a
    // style rule, is already in it. Only the closing tags and the two removed markers differ.
    std::string expected = PageText(page);
    expected.insert(expected.find(kInsertMarker), GetParam().closing);
    Erase(expected, "[$INSERT$]");
    Erase(expected, "[$STYLESHEET$]");

    ASSERT_TRUE(page.HtmlFinish());
    EXPECT_EQ(PageText(page), expected);

    // The finish also resets the builder state to the values HtmlNew sets.
    EXPECT_FALSE(page.m_bFontColor || page.m_bFontFace || page.m_bFontSize);
    EXPECT_STREQ(page.m_szFontFace, "Arial");
    EXPECT_EQ(page.m_nFontSize, 3);
    EXPECT_EQ(page.m_nFontColor, 0);
    EXPECT_EQ(page.m_nStyles, 0);
    EXPECT_FALSE(page.m_bPre || page.m_bOrderedList || page.m_bBulletList);
}

// Closing order: style tags in bit order (0x3FF closes all ten, 0x201 closes bits 0 and 9 as
// </B></TT>), then the font, then pre, then the lists with the one opened last closed first.
// Elements closed before the finish add nothing.
INSTANTIATE_TEST_SUITE_P(
    OpenElements, HtmlFinishing,
    testing::Values(
        FinishCase{"NothingOpen", [](CCharz& z) { z.HtmlText("x"); }, ""},
        FinishCase{"StylesInBitOrder", [](CCharz& z) { z.HtmlSetStyles(0x3FF); },
                   "</B></U></I></S></sup></sub></big></small></blink></TT>"},
        FinishCase{"FontThenPre",
                   [](CCharz& z) {
                       z.HtmlPre(true);
                       z.HtmlFontSize(2);
                   },
                   "</font>\r\n</pre>\r\n"},
        FinishCase{"FaceOnly", [](CCharz& z) { z.HtmlFontFace("Courier"); }, "</font>\r\n"},
        FinishCase{"BothLists",
                   [](CCharz& z) {
                       z.HtmlBeginBulletList(1);
                       z.HtmlBeginOrderedList('1', 1);
                   },
                   "</ol>\r\n\r\n</ul>\r\n\r\n"},
        FinishCase{"Everything",
                   [](CCharz& z) {
                       z.HtmlBeginOrderedList('z', 1);
                       z.HtmlBeginBulletList(0);
                       z.HtmlPre(true);
                       z.HtmlFontColor(0xFF);
                       z.HtmlSetStyles(0x201);
                       z.HtmlStyleRule("Normal", nullptr, -1, 0, 0, 0xFFFFFF);
                   },
                   "</B></TT></font>\r\n</pre>\r\n</ol>\r\n\r\n</ul>\r\n\r\n"},
        FinishCase{"ClosedBeforeTheFinish",
                   [](CCharz& z) {
                       z.HtmlPre(true);
                       z.HtmlPre(false);
                       z.HtmlSetStyles(1);
                       z.HtmlSetStyles(0);
                       z.HtmlBeginBulletList(2);
                       z.HtmlEndBulletList();
                   },
                   ""}),
    [](const testing::TestParamInfo<FinishCase>& info) { return std::string(info.param.name); });

// The finish keeps the table counter at 0, and cells can still be filled afterwards, so table
// operations do not need the insertion marker.
TEST(HtmlPage, FinishKeepsTheTableCounterAndTheTables)
{
    CCharz page;
    page.HtmlNew();
    ASSERT_EQ(page.HtmlTable(1, 1, false, true), 0);
    ASSERT_TRUE(page.HtmlFinish());
    EXPECT_EQ(page.m_nTableCount, 0);
    EXPECT_TRUE(page.HtmlTableCellSpan(0, 0, 0, "Normal", "late"));
    EXPECT_NE(PageText(page).find("<td><span id=\"Normal\">late</span></td>"), std::string::npos);
}

TEST(HtmlPage, FinishWithoutMarkerChangesNothing)
{
    // Without [$INSERT$], the finish refuses before changing anything: [$STYLESHEET$] stays and
    // m_nStyles keeps its open style.
    CCharz page("<html>[$STYLESHEET$]</html>");
    page.m_nStyles = 1;
    EXPECT_FALSE(page.HtmlFinish());
    EXPECT_EQ(PageText(page), "<html>[$STYLESHEET$]</html>");
    EXPECT_EQ(page.m_nStyles, 1);
}

// ---- text that reads like a marker --------------------------------------------------------------

// Text is copied into the page unchanged, also when it reads like the insertion marker; the
// next body operation then finds that text first, as the first marker from the start of the
// page. (Text from outside is escaped before it comes here, so it never reads like one.)
TEST(HtmlPage, TextReadingLikeTheInsertionMarkerIsTakenForItByTheNextOperation)
{
    CCharz page;
    ASSERT_TRUE(page.HtmlNew());
    ASSERT_TRUE(page.HtmlText("[$INSERT$]"));
    // The first "[$INSERT$]" from the start is now the written text, so "next" is placed in front
    // of it.
    ASSERT_TRUE(page.HtmlText("next"));
    const std::string text = PageText(page);
    EXPECT_NE(text.find("next[$INSERT$]"), std::string::npos) << text;
}

// ---- rules that hold for every operation ---------------------------------------------------------

class HtmlEveryOperation : public testing::TestWithParam<HtmlOperation> {};

// The error is caused while message boxes are off, so the only recorded box is the operation's
// own. m_bNoCase is set false afterwards to show the refusal keeps it. The box must begin with
// "Fehler : charz_html_" and use the warning icon.
TEST_P(HtmlEveryOperation, RefusesInErrorStateWithTheStateMessage)
{
    CCharz page;
    MakePageWithTable(page);
    page.m_bMsgBox = false;
    {
        AllocationFailureScope fail(0);
        page.SetString("lost");
    }
    ASSERT_TRUE(page.m_bError);
    page.m_bMsgBox = true;
    page.m_bNoCase = false;

    MessageRecorder boxes;
    EXPECT_EQ(GetParam().run(page), GetParam().refused);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().rfind("Fehler : charz_html_", 0), 0u) << boxes.last();
    EXPECT_EQ(boxes.messages()[0].type, unsigned(MB_ICONWARNING));
    EXPECT_TRUE(page.m_bError);
    EXPECT_FALSE(page.m_bNoCase);

    // Silenced, the result is the same without a box.
    page.m_bMsgBox = false;
    // With boxes off, the refusal returns the same value, and the count stays at the one box from
    // before.
    EXPECT_EQ(GetParam().run(page), GetParam().refused);
    EXPECT_EQ(boxes.count(), 1u);
}

// GetBuffer locks the page. The operation is refused with one box and writes nothing, so after
// ReleaseBuffer the text is just the "abc" written through the buffer.
TEST_P(HtmlEveryOperation, RefusesWhileLocked)
{
    CCharz page;
    MakePageWithTable(page);
    std::strcpy(page.GetBuffer(3), "abc");
    MessageRecorder boxes;
    EXPECT_EQ(GetParam().run(page), GetParam().refused);
    EXPECT_EQ(boxes.count(), 1u);
    page.ReleaseBuffer();
    EXPECT_EQ(PageText(page), "abc");
}

// Both case settings are tried, once on a page the operation succeeds on and once on text without
// markers, where it leaves early. Every way out has to put the setting back.
TEST_P(HtmlEveryOperation, PutsTheCaseSettingBack)
{
    for (const bool bNoCase : {false, true}) {
        CCharz page;
        MakePageWithTable(page);
        page.m_bNoCase = bNoCase;
        EXPECT_NE(GetParam().run(page), GetParam().refused);
        EXPECT_EQ(page.m_bNoCase, bNoCase) << "after success";

        // The ways out without a page to work on.
        CCharz plain("no page here");
        plain.m_bNoCase = bNoCase;
        GetParam().run(plain);
        EXPECT_EQ(plain.m_bNoCase, bNoCase) << "without markers";
    }
}

class HtmlMarkerOperation : public testing::TestWithParam<HtmlOperation> {};

// After the finish the markers are gone, so each operation that needs one is refused and changes
// neither the text nor the table count.
TEST_P(HtmlMarkerOperation, DoesNothingAfterTheFinish)
{
    CCharz page;
    MakePageWithTable(page);
    ASSERT_TRUE(page.HtmlFinish());
    const std::string finished = PageText(page);
    const int nTables = page.m_nTableCount;

    EXPECT_EQ(GetParam().run(page), GetParam().refused);
    EXPECT_EQ(PageText(page), finished);
    EXPECT_EQ(page.m_nTableCount, nTables);
}

INSTANTIATE_TEST_SUITE_P(All, HtmlEveryOperation, testing::ValuesIn(AllHtmlOperations()), OperationName);

// Keeps only the operations flagged bNeedsMarker, because table operations still work after the
// finish.
std::vector<HtmlOperation> MarkerOperations()
{
    std::vector<HtmlOperation> operations;
    for (const HtmlOperation& operation : AllHtmlOperations())
        if (operation.bNeedsMarker)
            operations.push_back(operation);
    return operations;
}

INSTANTIATE_TEST_SUITE_P(WithMarker, HtmlMarkerOperation, testing::ValuesIn(MarkerOperations()), OperationName);

// A failed allocation anywhere in an operation leaves either the whole change or none of it,
// or the page in error state; never a half-written page that looks finished.
TEST(HtmlPage, FailedAllocationsNeverLeaveHalfAFragment)
{
    // The scope's argument runs from 0 to 39 so allocation fails at different points inside
    // HtmlText. Both flags must end up true, which shows the range covered a failure and a
    // success.
    bool bSawFailure = false;
    bool bSawSuccess = false;
    for (int nSucceeding = 0; nSucceeding < 40; ++nSucceeding) {
        CCharz page;
        page.HtmlNew();
        page.HtmlBeginBulletList(3);
        page.m_bMsgBox = false;
        const std::string before = PageText(page);
        bool bDone = false;
        {
            AllocationFailureScope fail(nSucceeding);
            bDone = page.HtmlText("one\r\ntwo");
        }
        (bDone ? bSawSuccess : bSawFailure) = true;
        if (bDone) {
            // Inside the bullet list each line of the text becomes its own item: "one\r\ntwo"
            // gives <li>one</li><li>two</li>.
            EXPECT_EQ(PageText(page), TemplateWithLine(15, "<ul type=disc>\r\n<li>one</li><li>two</li>[$INSERT$]"));
        } else if (!page.m_bError) {
            EXPECT_EQ(PageText(page), before) << nSucceeding;
        }
        // The open list stays recorded whether the text went in or not.
        EXPECT_TRUE(page.m_bBulletList);
    }
    EXPECT_TRUE(bSawFailure);
    EXPECT_TRUE(bSawSuccess);
}

} // namespace
