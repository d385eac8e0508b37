// Body markup: the exact fragment each operation puts before the insertion marker, and the
// builder state it leaves behind.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/html/html_test_support.h"
#include "tests/support/message_recorder.h"
#include "text/charz.h"

namespace {

// One parameterized body-markup case. Setup runs after HtmlNew and shapes the builder state. Op
// must return true. Fragment is the exact text op must add before the insertion marker. Name
// becomes the test name suffix.
struct FragmentCase {
    const char* name;
    // Any markup setup writes counts as part of the page before op runs, so it never appears in
    // fragment.
    std::function<void(CCharz&)> setup; // may be null
    std::function<bool(CCharz&)> op;
    // Compared byte for byte; AddedBeforeMarker also fails the case if op changes any text on
    // either side of the marker.
    std::string fragment;
};

class HtmlMarkup : public testing::TestWithParam<FragmentCase> {};

// Every case starts from a fresh HtmlNew page, so pre, list, style and font state come only from
// setup.
TEST_P(HtmlMarkup, WritesItsFragmentBeforeTheMarker)
{
    CCharz page;
    ASSERT_TRUE(page.HtmlNew());
    if (GetParam().setup)
        GetParam().setup(page);
    EXPECT_EQ(AddedBeforeMarker(page, GetParam().op), GetParam().fragment);
}

// Shared setups: PreOn enters pre mode, BulletList opens a plain "<ul>" (type 0), and OrderedList
// opens a numbered list starting at 1. Their markup stays outside the compared fragment.
void PreOn(CCharz& z) { z.HtmlPre(true); }
void BulletList(CCharz& z) { z.HtmlBeginBulletList(0); }
void OrderedList(CCharz& z) { z.HtmlBeginOrderedList('1', 1); }

// Heading text goes in as given, across CRLF and with '<' or '&', and in pre too. There is no
// line-break conversion or escaping, unlike HtmlText below.
INSTANTIATE_TEST_SUITE_P(
    Headings, HtmlMarkup,
    testing::Values(
        FragmentCase{"Level2", nullptr, [](CCharz& z) { return z.HtmlHeading("Ergebnis", 2); }, "<H2>Ergebnis</H2>\r\n"},
        FragmentCase{"TextTakenUnchanged", PreOn, [](CCharz& z) { return z.HtmlHeading(CCharz("a\r\n<b>&"), 1); },
                     "<H1>a\r\n<b>&</H1>\r\n"}),
    [](const testing::TestParamInfo<FragmentCase>& info) { return std::string(info.param.name); });

// Outside pre and lists, CRLF and a lone LF each become "<br>", while a lone CR stays, so "\r\r\n"
// gives "\r<br>". In pre the text is copied unchanged. In a list every break ends an item,
// including a "<br>" the caller wrote in either case, and a trailing break leaves an empty item.
// Empty and null text add nothing yet still succeed.
INSTANTIATE_TEST_SUITE_P(
    Text, HtmlMarkup,
    testing::Values(
        FragmentCase{"LineBreak", nullptr, [](CCharz& z) { return z.HtmlText("one\r\ntwo"); }, "one<br>two"},
        FragmentCase{"LoneLfAndLoneCr", nullptr, [](CCharz& z) { return z.HtmlText("a\nb\rc\r\r\n"); },
                     "a<br>b\rc\r<br>"},
        FragmentCase{"InPreUnchanged", PreOn, [](CCharz& z) { return z.HtmlText("one\r\ntwo<br>"); },
                     "one\r\ntwo<br>"},
        FragmentCase{"BulletListItems", BulletList, [](CCharz& z) { return z.HtmlText("one\r\ntwo"); },
                     "<li>one</li><li>two</li>"},
        FragmentCase{"ListEndingInABreak", OrderedList, [](CCharz& z) { return z.HtmlText("one\r\n"); },
                     "<li>one</li><li></li>"},
        FragmentCase{"ListSplitsAtCallersBreaksToo", BulletList, [](CCharz& z) { return z.HtmlText("a<BR>b<br>c"); },
                     "<li>a</li><li>b</li><li>c</li>"},
        FragmentCase{"ListInPre",
                     [](CCharz& z) {
                         // Pre is turned on before the list opens, so both modes hold when op
                         // runs. CRLF and LF still split items, but a literal "<br>" stays inside
                         // its item, as "c<br>d" shows.
                         z.HtmlPre(true);
                         z.HtmlBeginOrderedList('a', 1);
                     },
                     [](CCharz& z) { return z.HtmlText("a\r\nb\nc<br>d"); }, "<li>a</li><li>b</li><li>c<br>d</li>"},
        FragmentCase{"Empty", nullptr, [](CCharz& z) { return z.HtmlText(""); }, ""},
        FragmentCase{"Null", nullptr, [](CCharz& z) { return z.HtmlText(static_cast<const char*>(nullptr)); }, ""},
        FragmentCase{"CCharzForm", nullptr, [](CCharz& z) { return z.HtmlText(CCharz("x\r\ny")); }, "x<br>y"},
        FragmentCase{"NoEscaping", nullptr, [](CCharz& z) { return z.HtmlText("<b>&amp;\"</b>"); },
                     "<b>&amp;\"</b>"}),
    [](const testing::TestParamInfo<FragmentCase>& info) { return std::string(info.param.name); });

// The color is written as six hex digits of the value as passed, so 0xFF gives "#0000FF". Style
// bits 0x001 to 0x200 open B, U, I, S, sup, sub, big, small, blink and TT, and close in that same
// bit order, not reversed. Bits 0x400 to 0x1000 write no tag. The text is converted like HtmlText,
// and the builder's own font tag stays open around it.
INSTANTIATE_TEST_SUITE_P(
    ColoredText, HtmlMarkup,
    testing::Values(
        FragmentCase{"BoldUnderlinedClosedInBitOrder", nullptr,
                     [](CCharz& z) { return z.HtmlColoredText("text", 0xFF0000, 0x003); },
                     "<font color=\"#FF0000\"><B><U>text</B></U></font>"},
        FragmentCase{"EveryStyle", nullptr, [](CCharz& z) { return z.HtmlColoredText("x", 0, 0x3FF); },
                     "<font color=\"#000000\"><B><U><I><S><sup><sub><big><small><blink><TT>x"
                     "</B></U></I></S></sup></sub></big></small></blink></TT></font>"},
        FragmentCase{"StyleRuleOnlyBitsWriteNoTag", nullptr,
                     [](CCharz& z) { return z.HtmlColoredText("x", 0xFF, 0x1C00); },
                     "<font color=\"#0000FF\">x</font>"},
        FragmentCase{"ConvertedLikeText", BulletList,
                     [](CCharz& z) { return z.HtmlColoredText(CCharz("a\r\nb"), 0x00FF00, 0x004); },
                     "<font color=\"#00FF00\"><I><li>a</li><li>b</li></I></font>"},
        FragmentCase{"InsideTheBuildersFont", [](CCharz& z) { z.HtmlFontSize(2); },
                     [](CCharz& z) { return z.HtmlColoredText("x", 0xABCDEF, 0); },
                     "<font color=\"#ABCDEF\">x</font>"}),
    [](const testing::TestParamInfo<FragmentCase>& info) { return std::string(info.param.name); });

// Pre on or off writes only when the mode changes. A paragraph inside pre closes pre, writes "<p>"
// and reopens pre, so the mode survives.
INSTANTIATE_TEST_SUITE_P(
    Blocks, HtmlMarkup,
    testing::Values(
        FragmentCase{"PreOn", nullptr, [](CCharz& z) { return z.HtmlPre(true); }, "<pre>\r\n"},
        FragmentCase{"PreOnTwice", PreOn, [](CCharz& z) { return z.HtmlPre(true); }, ""},
        FragmentCase{"PreOff", PreOn, [](CCharz& z) { return z.HtmlPre(false); }, "</pre>\r\n\r\n"},
        FragmentCase{"PreOffWhenOff", nullptr, [](CCharz& z) { return z.HtmlPre(false); }, ""},
        FragmentCase{"Paragraph", nullptr, [](CCharz& z) { return z.HtmlParagraph(); }, "<p>\r\n"},
        FragmentCase{"ParagraphInPre", PreOn, [](CCharz& z) { return z.HtmlParagraph(); },
                     "</pre>\r\n<p>\r\n<pre>\r\n"},
        FragmentCase{"LineBreak", nullptr, [](CCharz& z) { return z.HtmlLineBreak(); }, "<br>"}),
    [](const testing::TestParamInfo<FragmentCase>& info) { return std::string(info.param.name); });

// Only bits that change write a tag, walked from bit 0 upward, so opens and closes interleave. For
// example, 0x206 to 0x105 opens B (bit 0), closes U (bit 1), keeps I (bit 2), opens blink (bit 8)
// and closes TT (bit 9).
INSTANTIATE_TEST_SUITE_P(
    Styles, HtmlMarkup,
    testing::Values(
        FragmentCase{"OpenBold", nullptr, [](CCharz& z) { return z.HtmlSetStyles(0x001); }, "<B>"},
        FragmentCase{"BoldToUnderlined", [](CCharz& z) { z.HtmlSetStyles(0x001); },
                     [](CCharz& z) { return z.HtmlSetStyles(0x002); }, "</B><U>"},
        FragmentCase{"CloseAllInBitOrder", [](CCharz& z) { z.HtmlSetStyles(0x283); },
                     [](CCharz& z) { return z.HtmlSetStyles(0); }, "</B></U></small></TT>"},
        FragmentCase{"MixedInBitOrder", [](CCharz& z) { z.HtmlSetStyles(0x206); },
                     [](CCharz& z) { return z.HtmlSetStyles(0x105); }, "<B></U><blink></TT>"},
        FragmentCase{"Unchanged", [](CCharz& z) { z.HtmlSetStyles(0x030); },
                     [](CCharz& z) { return z.HtmlSetStyles(0x030); }, ""}),
    [](const testing::TestParamInfo<FragmentCase>& info) { return std::string(info.param.name); });

// The first font call opens a tag. Each later one closes it and writes a new tag repeating all
// recorded attributes in the order color, face, size. With three values, each keeps only its low
// byte: 0x134 gives 34, and -0xCC, whose low byte is also 0x34, gives 34, hence "#123434".
INSTANTIATE_TEST_SUITE_P(
    Fonts, HtmlMarkup,
    testing::Values(
        FragmentCase{"SizeFirst", nullptr, [](CCharz& z) { return z.HtmlFontSize(2); }, "<font size=\"2\">"},
        FragmentCase{"ColorAfterSize", [](CCharz& z) { z.HtmlFontSize(2); },
                     [](CCharz& z) { return z.HtmlFontColor(0xFF0000); }, "</font><font color=\"#FF0000\" size=\"2\">"},
        FragmentCase{"FaceBetweenColorAndSize",
                     [](CCharz& z) {
                         z.HtmlFontSize(4);
                         z.HtmlFontColor(0xFF);
                     },
                     [](CCharz& z) { return z.HtmlFontFace("Courier New"); },
                     "</font><font color=\"#0000FF\" face=\"Courier New\" size=\"4\">"},
        FragmentCase{"SizeAfterFace", [](CCharz& z) { z.HtmlFontFace("Arial Black"); },
                     [](CCharz& z) { return z.HtmlFontSize(-1); }, "</font><font face=\"Arial Black\" size=\"-1\">"},
        FragmentCase{"ColorFromThreeValues", nullptr, [](CCharz& z) { return z.HtmlFontColor(0x12, 0x134, -0xCC); },
                     "<font color=\"#123434\">"},
        FragmentCase{"NewColorReplacesOld", [](CCharz& z) { z.HtmlFontColor(0xFF); },
                     [](CCharz& z) { return z.HtmlFontColor(0x00FF00); }, "</font><font color=\"#00FF00\">"}),
    [](const testing::TestParamInfo<FragmentCase>& info) { return std::string(info.param.name); });

// Type 'z' writes no type attribute, while 'a' and 'I' are written as given. Opening a list of the
// kind already open closes that one first, but a bullet list inside an ordered one nests. Bullet
// types 1 to 3 name circle, square and disc; 0 or 4 write a plain "<ul>". Ending a kind that is
// not open writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Lists, HtmlMarkup,
    testing::Values(
        FragmentCase{"OrderedTypeZWritesNoType", nullptr, [](CCharz& z) { return z.HtmlBeginOrderedList('z', 1); },
                     "<ol start=1>\r\n"},
        FragmentCase{"OrderedWithType", nullptr, [](CCharz& z) { return z.HtmlBeginOrderedList('a', 3); },
                     "<ol type=a start=3>\r\n"},
        FragmentCase{"OrderedWhileOpen", OrderedList, [](CCharz& z) { return z.HtmlBeginOrderedList('I', 2); },
                     "</ol><ol type=I start=2>\r\n"},
        FragmentCase{"OrderedEnd", OrderedList, [](CCharz& z) { return z.HtmlEndOrderedList(); }, "</ol>\r\n"},
        FragmentCase{"OrderedEndWhenClosed", BulletList, [](CCharz& z) { return z.HtmlEndOrderedList(); }, ""},
        FragmentCase{"BulletPlain", nullptr, [](CCharz& z) { return z.HtmlBeginBulletList(0); }, "<ul>\r\n"},
        FragmentCase{"BulletCircle", nullptr, [](CCharz& z) { return z.HtmlBeginBulletList(1); },
                     "<ul type=circle>\r\n"},
        FragmentCase{"BulletSquare", nullptr, [](CCharz& z) { return z.HtmlBeginBulletList(2); },
                     "<ul type=square>\r\n"},
        FragmentCase{"BulletDisc", nullptr, [](CCharz& z) { return z.HtmlBeginBulletList(3); }, "<ul type=disc>\r\n"},
        FragmentCase{"BulletOtherValue", nullptr, [](CCharz& z) { return z.HtmlBeginBulletList(4); }, "<ul>\r\n"},
        FragmentCase{"BulletWhileOpen", BulletList, [](CCharz& z) { return z.HtmlBeginBulletList(2); },
                     "</ul><ul type=square>\r\n"},
        FragmentCase{"BulletInsideOrdered", OrderedList, [](CCharz& z) { return z.HtmlBeginBulletList(0); },
                     "<ul>\r\n"},
        FragmentCase{"BulletEnd", BulletList, [](CCharz& z) { return z.HtmlEndBulletList(); }, "</ul>\r\n\r\n"},
        FragmentCase{"BulletEndWhenClosed", OrderedList, [](CCharz& z) { return z.HtmlEndBulletList(); }, ""}),
    [](const testing::TestParamInfo<FragmentCase>& info) { return std::string(info.param.name); });

// A rule with color 0 has no color attribute. Align 1 is center, 2 is right, and 0 or -1 is left;
// shade false adds noshade. Link and mail targets are not escaped. In every mail case shown, '?'
// follows the address and the subject follows it directly, while cc and body each start with '&',
// so body alone gives "?&body=B". A symbol is taken as unsigned: 0xB1 gets a Symbol font span,
// while 128, also reached from signed -128, does not.
INSTANTIATE_TEST_SUITE_P(
    RulesLinksSpans, HtmlMarkup,
    testing::Values(
        FragmentCase{"RuleWithoutColor", nullptr, [](CCharz& z) { return z.HtmlRule(50, 2, 0, 1, true); },
                     "<hr width=50% size=2 align=center>\r\n"},
        FragmentCase{"RuleColoredNoShade", nullptr, [](CCharz& z) { return z.HtmlRule(100, 1, 0xFF, 2, false); },
                     "<hr width=100% size=1 color=#0000FF align=right noshade>\r\n"},
        FragmentCase{"RuleLeft", nullptr, [](CCharz& z) { return z.HtmlRule(10, 3, 0, 0, true); },
                     "<hr width=10% size=3 align=left>\r\n"},
        FragmentCase{"RuleOtherAlignIsLeft", nullptr, [](CCharz& z) { return z.HtmlRule(10, 3, 0, -1, true); },
                     "<hr width=10% size=3 align=left>\r\n"},
        FragmentCase{"Link", nullptr, [](CCharz& z) { return z.HtmlLink("NCBI", "http://x/?a=1&b"); },
                     "<a href=\"http://x/?a=1&b\">NCBI</a>"},
        FragmentCase{"LinkCCharzUrl", nullptr, [](CCharz& z) { return z.HtmlLink("T", CCharz("u.htm")); },
                     "<a href=\"u.htm\">T</a>"},
        FragmentCase{"MailEveryField", nullptr,
                     [](CCharz& z) { return z.HtmlMailLink("T", "a@b", "S", "c@d", "B"); },
                     "<a href=\"mailto: a@b?subject=S&cc=c@d&body=B\">T</a>"},
        FragmentCase{"MailOnlyBody", nullptr,
                     [](CCharz& z) { return z.HtmlMailLink("T", CCharz("a@b"), nullptr, nullptr, "B"); },
                     "<a href=\"mailto: a@b?&body=B\">T</a>"},
        FragmentCase{"MailNoField", nullptr,
                     [](CCharz& z) { return z.HtmlMailLink("T", "a@b", nullptr, nullptr, nullptr); },
                     "<a href=\"mailto: a@b?\">T</a>"},
        FragmentCase{"Span", nullptr, [](CCharz& z) { return z.HtmlSpan("CinC", "ACG"); },
                     "<span id=\"CinC\">ACG</span>"},
        FragmentCase{"SpanCCharzText", PreOn, [](CCharz& z) { return z.HtmlSpan("Normal", CCharz("a\r\nb")); },
                     "<span id=\"Normal\">a\r\nb</span>"},
        FragmentCase{"SymbolFont", nullptr, [](CCharz& z) { return z.HtmlSymbol("Normal", 0xB1); },
                     "<span id=\"Normal\"><span style=\"font-family:Symbol\">\xB1</span></span>"},
        FragmentCase{"Symbol128WithoutFont", nullptr, [](CCharz& z) { return z.HtmlSymbol("Hinweis", 128); },
                     "<span id=\"Hinweis\">\x80</span>"},
        FragmentCase{"Symbol128FromSignedChar", nullptr,
                     [](CCharz& z) { return z.HtmlSymbol("Hinweis", static_cast<signed char>(-128)); },
                     "<span id=\"Hinweis\">\x80</span>"}),
    [](const testing::TestParamInfo<FragmentCase>& info) { return std::string(info.param.name); });

// ---- builder state -------------------------------------------------------------------------------

TEST(HtmlMarkupState, FontOperationsRecordTheirValuesAndTheNextTagRepeatsThem)
{
    CCharz page;
    page.HtmlNew();
    ASSERT_TRUE(page.HtmlFontColor(0x0A0B0C));
    ASSERT_TRUE(page.HtmlFontFace("Courier New"));
    ASSERT_TRUE(page.HtmlFontSize(5));
    // Each font call sets its own flag and value, and the next tag repeats them. Changing the face
    // to Symbol therefore keeps color 0x0A0B0C and size 5.
    EXPECT_TRUE(page.m_bFontColor && page.m_bFontFace && page.m_bFontSize);
    EXPECT_EQ(page.m_nFontColor, 0x0A0B0C);
    EXPECT_STREQ(page.m_szFontFace, "Courier New");
    EXPECT_EQ(page.m_nFontSize, 5);
    EXPECT_EQ(AddedBeforeMarker(page, [](CCharz& z) { return z.HtmlFontFace("Symbol"); }),
              "</font><font color=\"#0A0B0C\" face=\"Symbol\" size=\"5\">");
}

// Colored text writes its own font and style tags without recording them. Neither its color nor
// its bold bit reaches the builder state, so the next size tag carries only the size.
TEST(HtmlMarkupState, ColoredTextLeavesTheBuildersFontAlone)
{
    CCharz page;
    page.HtmlNew();
    page.HtmlFontSize(2);
    page.HtmlColoredText("x", 0xFF, 0x001);
    EXPECT_FALSE(page.m_bFontColor);
    EXPECT_EQ(page.m_nStyles, 0);
    EXPECT_EQ(AddedBeforeMarker(page, [](CCharz& z) { return z.HtmlFontSize(3); }), "</font><font size=\"3\">");
}

TEST(HtmlMarkupState, StylesAreRecordedAsPassed)
{
    CCharz page;
    page.HtmlNew();
    ASSERT_TRUE(page.HtmlSetStyles(0x405));
    EXPECT_EQ(page.HtmlGetStyles(), 0x405);
    // Bit 0x400 is recorded but writes no tag, so going from 0x405 to 0x001 closes only I.
    EXPECT_EQ(AddedBeforeMarker(page, [](CCharz& z) { return z.HtmlSetStyles(0x001); }), "</I>");
    EXPECT_EQ(page.HtmlGetStyles(), 0x001);
}

// Both list kinds can be open at once, and each end call clears only its own flag.
TEST(HtmlMarkupState, ListsAndPreAreRecorded)
{
    CCharz page;
    page.HtmlNew();
    page.HtmlBeginOrderedList('1', 1);
    page.HtmlBeginBulletList(1);
    page.HtmlPre(true);
    EXPECT_TRUE(page.m_bOrderedList && page.m_bBulletList && page.m_bPre);
    page.HtmlEndOrderedList();
    EXPECT_FALSE(page.m_bOrderedList);
    EXPECT_TRUE(page.m_bBulletList);
    page.HtmlEndBulletList();
    page.HtmlPre(false);
    EXPECT_FALSE(page.m_bBulletList || page.m_bPre);
}

TEST(HtmlMarkupState, WithoutMarkerNothingIsWrittenAndNoStateChanges)
{
    // The page text has no markers at all, so every operation must refuse it. State is set by hand
    // because no HtmlNew ran, which makes any change detectable.
    CCharz page("<html></html>");
    page.m_nFontSize = 3;
    page.m_nStyles = 0;
    page.m_bPre = page.m_bOrderedList = page.m_bBulletList = false;
    page.m_bFontColor = page.m_bFontFace = page.m_bFontSize = false;
    EXPECT_FALSE(page.HtmlPre(true));
    EXPECT_FALSE(page.HtmlSetStyles(3));
    EXPECT_FALSE(page.HtmlFontSize(5));
    EXPECT_FALSE(page.HtmlFontColor(5));
    EXPECT_FALSE(page.HtmlFontFace("Courier"));
    EXPECT_FALSE(page.HtmlBeginOrderedList('a', 1));
    EXPECT_FALSE(page.HtmlBeginBulletList(1));
    // HtmlStyleRule is refused here too, since this page lacks the style sheet marker as well.
    EXPECT_FALSE(page.HtmlStyleRule("A", nullptr, 1, 0, 0, 0));
    EXPECT_EQ(PageText(page), "<html></html>");
    EXPECT_EQ(page.m_nStyles, 0);
    EXPECT_EQ(page.m_nFontSize, 3);
    EXPECT_FALSE(page.m_bPre || page.m_bOrderedList || page.m_bBulletList);
    EXPECT_FALSE(page.m_bFontColor || page.m_bFontFace || page.m_bFontSize);
}

TEST(HtmlMarkupState, FontFaceFillsTheFieldUpToNinetyNineCharacters)
{
    CCharz page;
    page.HtmlNew();
    const std::string longest(99, 'f');
    ASSERT_TRUE(page.HtmlFontFace(longest.c_str()));
    EXPECT_EQ(std::string(page.m_szFontFace), longest);

    // Ninety-nine characters fill the face field. One hundred are refused with exactly one message
    // box naming the failed condition and source file, leaving the text, the recorded face and
    // m_bError unchanged.
    const std::string tooLong(100, 'g');
    const std::string before = PageText(page);
    MessageRecorder boxes;
    EXPECT_FALSE(page.HtmlFontFace(tooLong.c_str()));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().rfind("Argument : strlen(face) < 100\r\nist falsch !\r\ncharz_html_font.cpp\r\n", 0), 0u)
        << boxes.last();
    EXPECT_EQ(PageText(page), before);
    EXPECT_EQ(std::string(page.m_szFontFace), longest);
    EXPECT_FALSE(page.m_bError);
}

// ---- style sheet rules ---------------------------------------------------------------------------

struct StyleRuleCase {
    // One style sheet rule case. A null family omits font-family. A negative sizePt writes
    // font-size:normal, while 0 writes 0pt. Rule is the exact line expected before
    // "[$STYLESHEET$]".
    const char* name;
    const char* id;
    const char* family;
    int sizePt;
    int styles;
    // Red is the low byte, so 0x102030 gives rgb(48,32,16). Text color 0 is written as black and
    // background 0xFFFFFF as white; other values are written as rgb(). Background 0 is therefore
    // rgb(0,0,0), and 0xFFFFFE is rgb(254,255,255).
    COLORREF color;
    COLORREF back;
    const char* rule;
};

class HtmlStyleRules : public testing::TestWithParam<StyleRuleCase> {};

// The rule must be inserted directly before the style sheet marker, with the rest of the page
// unchanged.
TEST_P(HtmlStyleRules, StandsBeforeTheStyleSheetMarker)
{
    const StyleRuleCase& c = GetParam();
    CCharz page;
    page.HtmlNew();
    const std::string before = PageText(page);
    ASSERT_TRUE(page.HtmlStyleRule(c.id, c.family, c.sizePt, c.styles, c.color, c.back));
    std::string expected = before;
    expected.insert(expected.find("[$STYLESHEET$]"), c.rule);
    EXPECT_EQ(PageText(page), expected);
}

// In rules, bit 0x001 is bold, 0x002 underline, 0x004 italic, 0x008 line-through, 0x010 super,
// 0x020 sub, 0x100 blink, 0x400 bolder, 0x800 lighter and 0x1000 a thin solid border. Bits 0x040,
// 0x080 and 0x200 are ignored. Properties follow the order the cases show: family, size, style,
// decoration, weight, alignment, border, color, background.
INSTANTIATE_TEST_SUITE_P(
    Rules, HtmlStyleRules,
    testing::Values(
        StyleRuleCase{"RedIsTheLowByte", "CinC", "Courier New", 10, 0x001, 0x0000FF, 0xFFFFFF,
                      "#CinC { font-family:\"Courier New\"; font-size:10pt; font-style:normal; "
                      "text-decoration:none; font-weight:bold; vertical-align:top; color:rgb(255,0,0); "
                      "background-color:white; }\r\n"},
        StyleRuleCase{"BorderBlackAndNoFamily", "Hinweis", nullptr, -1, 0x1000, 0, 0,
                      "#Hinweis { font-size:normal; font-style:normal; text-decoration:none; "
                      "font-weight:normal; vertical-align:top; border-style:solid; border-width:thin; "
                      "color:black; background-color:rgb(0,0,0); }\r\n"},
        StyleRuleCase{"ItalicUnderlinedSub", "a", "Arial", 8, 0x026, 0x102030, 0x00FF00,
                      "#a { font-family:\"Arial\"; font-size:8pt; font-style:italic; text-decoration:underline; "
                      "font-weight:normal; vertical-align:sub; color:rgb(48,32,16); "
                      "background-color:rgb(0,255,0); }\r\n"},
        StyleRuleCase{"LineThroughBolderSuper", "b", nullptr, 0, 0x418, 0xFF0000, 0xFFFFFE,
                      "#b { font-size:0pt; font-style:normal; text-decoration:line-through; "
                      "font-weight:bolder; vertical-align:super; color:rgb(0,0,255); "
                      "background-color:rgb(254,255,255); }\r\n"},
        StyleRuleCase{"BlinkLighter", "c", nullptr, 12, 0x900, 0x010101, 0xFFFFFF,
                      "#c { font-size:12pt; font-style:normal; text-decoration:blink; font-weight:lighter; "
                      "vertical-align:top; color:rgb(1,1,1); background-color:white; }\r\n"},
        // Bits of one group together: decorations combine, weight and alignment take the first.
        StyleRuleCase{"CombinedGroups", "d", nullptr, 9, 0xD3B, 0, 0xFFFFFF,
                      "#d { font-size:9pt; font-style:normal; text-decoration:underline line-through blink; "
                      "font-weight:bold; vertical-align:super; color:black; background-color:white; }\r\n"},
        StyleRuleCase{"InlineOnlyBitsIgnored", "e", nullptr, 9, 0x2C0, 0, 0xFFFFFF,
                      "#e { font-size:9pt; font-style:normal; text-decoration:none; font-weight:normal; "
                      "vertical-align:top; color:black; background-color:white; }\r\n"}),
    [](const testing::TestParamInfo<StyleRuleCase>& info) { return std::string(info.param.name); });

TEST(HtmlStyleRuleOrder, RulesStandInCallOrderAndLeaveTheBodyAlone)
{
    CCharz page;
    page.HtmlNew();
    page.HtmlText("body");
    ASSERT_TRUE(page.HtmlStyleRule("A", nullptr, 1, 0, 0, 0xFFFFFF));
    ASSERT_TRUE(page.HtmlStyleRule("B", nullptr, 2, 0, 0, 0xFFFFFF));
    const std::string text = PageText(page);
    const std::size_t a = text.find("#A { ");
    const std::size_t b = text.find("}\r\n#B { ");
    // Each rule ends in "}\r\n", and the last one stands directly before the marker and
    // "</style>". Body text written earlier stays before the insertion marker.
    const std::size_t marker = text.find("}\r\n[$STYLESHEET$]</style>\r\n");
    ASSERT_NE(a, std::string::npos);
    EXPECT_NE(b, std::string::npos);
    EXPECT_LT(a, b);
    EXPECT_LT(b, marker);
    EXPECT_NE(text.find("\r\nbody[$INSERT$]\r\n"), std::string::npos);
}

} // namespace
