// The page-text rules of corvina-cli: a BLAST page saved as HTML becomes the text a browser
// shows of it, as the desktop program copies it from its browser pane.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "analysis/sequence_field.h"
#include "cli/page_text.h"

namespace {

struct TextRow {
    const char* name;
    std::string input;
    std::string output;
};

// Prints only the name, so failure output stays readable when the bytes are long or hold tags.
void PrintTo(const TextRow& row, std::ostream* os)
{
    *os << row.name;
}

// Shared by both suites; each row's name becomes its test's name.
std::string RowName(const testing::TestParamInfo<TextRow>& info)
{
    return info.param.name;
}

class HtmlToPageTextTest : public testing::TestWithParam<TextRow> {};

TEST_P(HtmlToPageTextTest, GivesTheTextABrowserShows)
{
    // From the rows: <pre>, </pre>, <br> and block ends each give a line break while inline tags
    // vanish; a > inside a quoted value does not end the tag; a reference that is unknown or names
    // no valid character stays as written; comments, scripts and styles are left out, even when
    // unclosed to the end.
    EXPECT_EQ(HtmlToPageText(GetParam().input), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HtmlToPageTextTest,
    testing::Values(
        TextRow{"PreAndBreaks", "<pre>Query: 1 a<br>b</pre>x", "\nQuery: 1 a\nb\nx"},
        TextRow{"SelfClosingBreaks", "a<br/>b<BR />c", "a\nb\nc"},
        TextRow{"BlockEndsBreak", "<p>a</p><table><tr><td>b</td></tr></table><h2>c</h2><div>d</div><hr>",
                "\na\nb\n\nc\nd\n\n"},
        TextRow{"InlineTagsVanish", "<b>fett</b> <i>kursiv</i> <a href=\"x\">Verweis</a>", "fett kursiv Verweis"},
        TextRow{"GreaterSignInAQuotedValue", "<a title=\"a>b\" href='c>d'>Verweis</a>!", "Verweis!"},
        TextRow{"ApostropheOutsideAValue", "<p don't>x", "\nx"},
        TextRow{"NamedReferences", "&lt;a&gt; &amp; &quot;b&quot;&nbsp;c", "<a> & \"b\" c"},
        TextRow{"NumericReferences", "&#65;&#x42;&#X43;&#252;", "ABC\xC3\xBC"},
        TextRow{"NoBreakSpaceAsBlank", "a&#160;b&#xA0;c", "a b c"},
        TextRow{"ReferenceWithoutSemicolon", "&#65b", "Ab"},
        TextRow{"UnknownReferencesStay", "&auml; &#0; &#x110000; &#xD800; &#1234567; &#; &", "&auml; &#0; &#x110000; &#xD800; &#1234567; &#; &"},
        TextRow{"CommentsLeftOut", "a<!-- <br> Query: -->b<!-- open", "ab"},
        TextRow{"ScriptsAndStylesLeftOut", "a<script>x<br>y</script>b<STYLE>p{}</Style>c<script>unclosed", "abc"},
        TextRow{"UnclosedTagAtTheEnd", "a<b", "a"},
        TextRow{"TextWithoutTagsUnchanged", "Query: 1 acgt 4\r\n", "Query: 1 acgt 4\r\n"}),
    RowName);

class FieldLineEndsTest : public testing::TestWithParam<TextRow> {};

TEST_P(FieldLineEndsTest, MakesEveryLineEndCrLf)
{
    // Each lone CR, LF and CRLF becomes one CRLF: "\r\r\n\n\n\r" holds a lone CR, a CRLF, two LFs
    // and a CR, so five CRLFs come out.
    EXPECT_EQ(FieldLineEnds(GetParam().input), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(Rows, FieldLineEndsTest,
                         testing::Values(TextRow{"Empty", "", ""}, TextRow{"Lf", "a\nb\n", "a\r\nb\r\n"},
                                         TextRow{"CrLfKept", "a\r\nb", "a\r\nb"}, TextRow{"LoneCr", "a\rb\r", "a\r\nb\r\n"},
                                         TextRow{"Mixed", "\r\r\n\n\n\r", "\r\n\r\n\r\n\r\n\r\n"}),
                         RowName);

// A text and whether the check must accept it.
struct MatchRow {
    const char* name;
    std::string text;
    bool bMatches;
};

// Only the start of the page counts: a marker after 5000 letters is not found, upper case matches,
// and a < in plain text is not enough.
TEST(PageText, LooksLikeHtmlByTheStartOfThePage)
{
    const MatchRow rows[] = {
        {"document", "<!DOCTYPE html>\n<html lang=\"de\">", true},
        {"upper case", "<HTML><BODY>", true},
        {"pre only", "<PRE>Query: 1 acgt 4</PRE>", true},
        {"body only", "<body>", true},
        {"copied page text", "BLAST 2 SEQUENCES RESULTS\nQuery: 1 acgt 4\n", false},
        {"a less-than sign in text", "Score <3 bits", false},
        {"marker far down", std::string(5000, 'a') + "<html>", false},
    };
    for (const MatchRow& row : rows)
        EXPECT_EQ(LooksLikeHtml(row.text), row.bMatches) << row.name;
}

// Alignment lines of either BLAST layout, lowered or not, and no-hit notices count; a query word
// must open a line or follow a <br>, and a BLAST+ head alone is not enough.
TEST(PageText, LooksLikeBlastOutputWhenTheAnalysisFindsSomethingToRead)
{
    const MatchRow rows[] = {
        {"alignment", " Score = 14.4 bits\nQuery: 2 tcgac 6\n", true},
        {"lowered by the field", "query: 2 tcgac 6", true},
        {"alignment of today's BLAST+", "Query= seq_1\n\n Strand=Plus/Plus\n\nQuery  2  TCGAC  6\nSbjct  1  TCGAC  5\n", true},
        {"BLAST+ lowered, behind a <br>", "length=60<br>query  2  tcgac  6", true},
        {"no hit", "***** No significant similarity was found *****", true},
        {"no hit, lowered", "no significant similarity was found", true},
        {"no hit of BLAST+", "Query= seq_1\n\nLength=60\n\n\n***** No hits found *****\n", true},
        {"a read", ">klon 1\nagaggtttcgg\n", false},
        {"BLAST+ head without alignment lines", "Query= seq_1\nQuery #1: seq_1\nLength=60\n", false},
        {"query word inside a line", ">klon Query 2 tcgac", false},
        {"empty", "", false},
    };
    for (const MatchRow& row : rows)
        EXPECT_EQ(LooksLikeBlastOutput(row.text), row.bMatches) << row.name;
}

} // namespace
