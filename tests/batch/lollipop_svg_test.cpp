// The lollipop diagram, read back with a strict XML reader: which marks it draws, where its
// columns stand, and that any batch gives a well-formed document.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "batch/lollipop_svg.h"
#include "tests/align/alignment_test_support.h"
#include "tests/batch/batch_output_support.h"

namespace {

// Parses with the strict reader. A failure is recorded with its message and the whole SVG, and the
// test goes on with whatever elements came back, so ExpectSvgRoot's check for an empty list is
// what stops it.
std::vector<XmlElement> ReadSvg(const std::string& svg)
{
    std::vector<XmlElement> elements;
    std::string strError;
    EXPECT_TRUE(ReadXml(svg, &elements, &strError)) << strError << "\n" << svg;
    return elements;
}

// A missing attribute is recorded as a failure and gives NAN rather than throwing from std::stod,
// so any comparison with it fails as well.
double Number(const XmlElement& element, const char* pszAttribute)
{
    const auto it = element.attributes.find(pszAttribute);
    EXPECT_NE(it, element.attributes.end()) << element.strName << " without " << pszAttribute;
    return it == element.attributes.end() ? NAN : std::stod(it->second);
}

// An element without a class gives "", so it matches no class name that a test asks for.
std::string Class(const XmlElement& element)
{
    const auto it = element.attributes.find("class");
    return it == element.attributes.end() ? "" : it->second;
}

// Returns pointers into elements in document order; they stay valid only while that vector lives
// unchanged.
std::vector<const XmlElement*> OfClass(const std::vector<XmlElement>& elements, const std::string& strClass)
{
    std::vector<const XmlElement*> found;
    for (const XmlElement& element : elements)
        if (Class(element) == strClass)
            found.push_back(&element);
    return found;
}

// The marks of the calls in document order, that is by row and then by CpG.
std::vector<const XmlElement*> Marks(const std::vector<XmlElement>& elements)
{
    // Only circles of the three call classes are taken; "u" is the class of the ? marks that the
    // rows count as nUnclear.
    std::vector<const XmlElement*> found;
    for (const XmlElement& element : elements)
        if (element.strName == "circle" && (Class(element) == "M" || Class(element) == "n" || Class(element) == "u"))
            found.push_back(&element);
    return found;
}

// The title of a drawn element: the title that opens the "tip" group around it; nullptr when
// it stands in none.
const XmlElement* TitleOf(const std::vector<XmlElement>& elements, const XmlElement& drawn)
{
    // A negative parent index stands for the root, which has no group around it.
    if (drawn.nParent < 0)
        return nullptr;
    const XmlElement& group = elements[static_cast<std::size_t>(drawn.nParent)];
    if (group.strName != "g" || Class(group) != "tip")
        return nullptr;
    // The title is any title element with the mark's parent, that is, a sibling in the same tip
    // group; whether it comes first is checked in the rows test.
    for (const XmlElement& element : elements)
        if (element.strName == "title" && element.nParent == drawn.nParent)
            return &element;
    return nullptr;
}

std::vector<std::string> Texts(const std::vector<const XmlElement*>& elements)
{
    std::vector<std::string> texts;
    for (const XmlElement* pElement : elements)
        texts.push_back(pElement->strText);
    return texts;
}

// The root is an SVG 1.1 document whose viewBox matches its size.
void ExpectSvgRoot(const std::vector<XmlElement>& elements)
{
    // ASSERT returns only from this helper; the calling test carries on after the failure.
    ASSERT_FALSE(elements.empty());
    const XmlElement& root = elements.front();
    EXPECT_EQ(root.strName, "svg");
    EXPECT_EQ(root.attributes.at("xmlns"), "http://www.w3.org/2000/svg");
    EXPECT_EQ(root.attributes.at("version"), "1.1");
    // With viewBox "0 0 width height", one user unit is one unit of the size, so coordinates can
    // be compared with width and height directly.
    EXPECT_EQ(root.attributes.at("viewBox"),
              "0 0 " + root.attributes.at("width") + " " + root.attributes.at("height"));
}

// The expected number of M, n and u marks, the row labels, and the bottom row's entries, one per
// CpG.
struct SummaryRow {
    bool bKeepDuplicates;
    int nM, nN, nUnclear;
    std::vector<std::string> names; // the rows
    std::vector<std::string> percents; // the bottom row
};

// Google Test prints the parameter through this, instead of as raw bytes, when a row fails.
void PrintTo(const SummaryRow& row, std::ostream* os)
{
    *os << (row.bKeepDuplicates ? "duplicates kept" : "duplicates left out");
}

class LollipopRows : public testing::TestWithParam<SummaryRow> {};

TEST_P(LollipopRows, DrawEveryCallOfTheClonesInTheSummaryWithATitle)
{
    const SummaryRow& row = GetParam();
    BatchResult result = SampleBatch();
    // With duplicates kept, klon4 joins the summary. It adds two M, one n and one u, so the marks
    // go from 3, 2, 2 to 5, 3, 3.
    result.parameters.bKeepDuplicates = row.bKeepDuplicates;
    const std::vector<XmlElement> elements = ReadSvg(LollipopSvg(result));
    ExpectSvgRoot(elements);

    EXPECT_EQ(OfClass(elements, "M").size(), static_cast<std::size_t>(row.nM));
    EXPECT_EQ(OfClass(elements, "n").size(), static_cast<std::size_t>(row.nN));
    EXPECT_EQ(OfClass(elements, "u").size(), static_cast<std::size_t>(row.nUnclear));
    EXPECT_EQ(Texts(OfClass(elements, "name")), row.names);
    EXPECT_EQ(Texts(OfClass(elements, "pct")), row.percents);

    const std::vector<const XmlElement*> marks = Marks(elements);
    std::vector<std::string> titles;
    for (const XmlElement* pMark : marks) {
        const XmlElement* pTitle = TitleOf(elements, *pMark);
        if (pTitle)
            titles.push_back(pTitle->strText);
    }
    // Each mark must stand in a tip group that holds a title.
    EXPECT_EQ(titles.size(), marks.size()) << "a title for every mark";
    // No title inside a drawn element: each opens the group it names.
    for (const XmlElement& element : elements) {
        // Titles whose parent is the root (index 0), or that have no parent, are left out of this
        // check.
        if (element.strName != "title" || element.nParent <= 0)
            continue;
        const XmlElement& parent = elements[static_cast<std::size_t>(element.nParent)];
        EXPECT_EQ(parent.strName, "g") << element.strText;
        // Elements come in document order, so a group's first child sits at the group's index plus
        // one.
        EXPECT_EQ(&element, &elements[static_cast<std::size_t>(element.nParent) + 1]) << "the group's first child";
    }
    // The reader resolves entities, so names holding <, & and ' are compared as plain text.
    EXPECT_NE(std::find(titles.begin(), titles.end(), "klon1 \xE2\x80\x93 CpG 3, Position 14: ? (nicht auswertbar)"),
              titles.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "klon<2> x & 'y' \xE2\x80\x93 CpG 2, Position 12: M (methyliert)"),
              titles.end());
}

// The bottom row's entry for a CpG that has no call among the counted clones.
const char kNone[] = "\xE2\x80\x93";

// Bottom rows: with two clones CpG 2 is 1 of 2 M, so 50. With klon4 it is 1 of 3, so 33, and CpG 4
// goes from 1 of 2 to 2 of 3, so 67.
INSTANTIATE_TEST_SUITE_P(
    Rows, LollipopRows,
    testing::Values(SummaryRow{false, 3, 2, 2, {"klon1", "klon<2> x & 'y'"}, {"100", "50", kNone, "50"}},
                    SummaryRow{true, 5, 3, 3, {"klon1", "klon<2> x & 'y'", "klon4"}, {"100", "33", kNone, "67"}}),
    [](const testing::TestParamInfo<SummaryRow>& info) {
        return info.param.bKeepDuplicates ? std::string("DuplicatesKept") : std::string("DuplicatesLeftOut");
    });

TEST(LollipopSvg, ColumnsStandAtTheirReferencePositionsWhereThereIsRoom)
{
    const BatchResult result = SampleBatch();
    const std::vector<XmlElement> elements = ReadSvg(LollipopSvg(result));
    // One bar stands for the whole reference, and there is one link per CpG site.
    const std::vector<const XmlElement*> bars = OfClass(elements, "bar");
    const std::vector<const XmlElement*> links = OfClass(elements, "link");
    ASSERT_EQ(bars.size(), 1u);
    ASSERT_EQ(links.size(), result.sites.size());
    const double dBarLeft = Number(*bars[0], "x");
    // Position 1 lies on the bar's left edge and position nReferenceLength on its right, so a step
    // of one letter is width / (length − 1). With length 60, a CpG at 14 lies 13/59 of the width
    // in.
    const double dPerLetter = Number(*bars[0], "width") / (result.nReferenceLength - 1);
    std::vector<double> columns;
    for (std::size_t i = 0; i < links.size(); ++i) {
        EXPECT_NEAR(Number(*links[i], "x1"), dBarLeft + (result.sites[i].nPosition - 1) * dPerLetter, 0.1);
        // Exact equality: where there is room, the column's lower end (x2) stands straight under
        // its place on the bar (x1).
        EXPECT_EQ(Number(*links[i], "x2"), Number(*links[i], "x1")) << "CpG " << i + 1 << " moved";
        columns.push_back(Number(*links[i], "x2"));
    }
    for (const XmlElement* pMark : Marks(elements)) {
        const XmlElement* pTitle = TitleOf(elements, *pMark);
        ASSERT_NE(pTitle, nullptr);
        const std::string strTitle = pTitle->strText;
        // The CpG number is read from the title: "…CpG 3, Position 14…" gives 3, and the mark must
        // stand in column 3.
        const std::size_t nCpG = std::stoul(strTitle.substr(strTitle.find("CpG ") + 4));
        EXPECT_EQ(Number(*pMark, "cx"), columns[nCpG - 1]) << strTitle;
    }

    // klon1 covers 1..60, the whole reference; the second clone 10..45, from between CpG 1 and
    // 2 to beyond CpG 4.
    const std::vector<const XmlElement*> covers = OfClass(elements, "cover");
    // One cover line per clone in the summary; the duplicate is left out by default.
    ASSERT_EQ(covers.size(), 2u);
    EXPECT_NEAR(Number(*covers[0], "x1"), dBarLeft, 0.1);
    EXPECT_NEAR(Number(*covers[0], "x2"), dBarLeft + Number(*bars[0], "width"), 0.1);
    // The second clone's cover starts between the first two columns and ends past the fourth.
    EXPECT_GT(Number(*covers[1], "x1"), columns[0]);
    EXPECT_LT(Number(*covers[1], "x1"), columns[1]);
    EXPECT_GT(Number(*covers[1], "x2"), columns[3]);
}

// The CpG positions are nFirst, nFirst + nStep, …, nCount of them.
struct CrowdRow {
    const char* name;
    int nReferenceLength;
    int nFirst, nStep, nCount; // the CpGs' positions
};

void PrintTo(const CrowdRow& row, std::ostream* os)
{
    *os << row.name;
}

class LollipopCrowd : public testing::TestWithParam<CrowdRow> {};

TEST_P(LollipopCrowd, ColumnsKeepTheirOrderAndNeverOverlap)
{
    const CrowdRow& row = GetParam();
    BatchResult result;
    result.strReferenceName = "crowded";
    result.nReferenceLength = row.nReferenceLength;
    std::vector<int> positions;
    for (int i = 0; i < row.nCount; ++i)
        positions.push_back(row.nFirst + i * row.nStep);
    // "island at the end" reaches 2952 + 24 × 2 = 3000, the last letter; "island at the start"
    // begins at 1.
    result.sites = CpGSites(positions);
    // The clone covers the first to the last CpG, no more.
    result.clones.push_back(MadeClone("all", "a.fa", CloneStrand::Top, positions.front(), positions.back(),
                                      std::string(static_cast<std::size_t>(row.nCount), 'M'), 1, positions));
    const std::vector<XmlElement> elements = ReadSvg(LollipopSvg(result));
    ExpectSvgRoot(elements);
    // The root's width is the right limit that every mark must stay within.
    const double dWidth = Number(elements.front(), "width");

    const std::vector<const XmlElement*> marks = Marks(elements);
    ASSERT_EQ(marks.size(), static_cast<std::size_t>(row.nCount));
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const double r = Number(*marks[i], "r");
        EXPECT_GE(Number(*marks[i], "cx") - r, 0);
        EXPECT_LE(Number(*marks[i], "cx") + r, dWidth);
        if (i > 0) {
            // Adjacent centres at least a diameter apart, so no two disks overlap. Twelve CpGs one
            // letter apart in 10000 letters stand far closer than that on the bar and must be
            // spread out.
            EXPECT_GE(Number(*marks[i], "cx") - Number(*marks[i - 1], "cx"), 2 * r) << "CpG " << i << " and " << i + 1;
        }
    }
    const std::vector<const XmlElement*> covers = OfClass(elements, "cover");
    ASSERT_EQ(covers.size(), 1u);
    // The clone covers exactly the first to the last CpG, so its cover runs from the first mark's
    // centre to the last's.
    EXPECT_EQ(Number(*covers[0], "x1"), Number(*marks.front(), "cx"));
    EXPECT_EQ(Number(*covers[0], "x2"), Number(*marks.back(), "cx"));
    const std::vector<const XmlElement*> links = OfClass(elements, "link");
    ASSERT_EQ(links.size(), marks.size());
    for (std::size_t i = 0; i < links.size(); ++i) {
        EXPECT_EQ(Number(*links[i], "x2"), Number(*marks[i], "cx"));
        if (i > 0) {
            // The upper ends on the bar keep their order, so the spread columns keep the CpGs'
            // order.
            EXPECT_GE(Number(*links[i], "x1"), Number(*links[i - 1], "x1"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, LollipopCrowd,
                         testing::Values(CrowdRow{"one letter apart mid reference", 10000, 5000, 1, 12},
                                         CrowdRow{"island at the start", 3000, 1, 2, 25},
                                         CrowdRow{"island at the end", 3000, 2952, 2, 25},
                                         CrowdRow{"more CpGs than the least width holds", 500, 2, 3, 160},
                                         CrowdRow{"a reference that is one CpG", 2, 1, 2, 1}),
                         [](const testing::TestParamInfo<CrowdRow>& info) { return RowName(info.param.name); });

struct SizeRow {
    const char* name;
    int nClones;
    bool bCpGs;
};

void PrintTo(const SizeRow& row, std::ostream* os)
{
    *os << row.name;
}

class LollipopSize : public testing::TestWithParam<SizeRow> {};

TEST_P(LollipopSize, StaysWellFormedAndReadable)
{
    const SizeRow& row = GetParam();
    BatchResult result = SampleBatch();
    // The sample's clones are replaced by nClones made clones, each covering 1..60 with the
    // statuses "Mn?M". With bCpGs off, the sites are cleared and no status is given.
    result.clones.clear();
    if (!row.bCpGs)
        result.sites.clear();
    const std::vector<int> positions = SitePositions(result.sites);
    for (int i = 0; i < row.nClones; ++i)
        result.clones.push_back(MadeClone(("Klon " + std::to_string(i + 1)).c_str(), "a.fa", CloneStrand::Top, 1, 60,
                                          row.bCpGs ? "Mn?M" : "", 1, positions));
    const std::vector<XmlElement> elements = ReadSvg(LollipopSvg(result));
    ExpectSvgRoot(elements);

    // One mark per clone and site: 1000 × 4 gives 4000; without sites, none.
    EXPECT_EQ(Marks(elements).size(), static_cast<std::size_t>(row.nClones) * result.sites.size());
    const std::vector<const XmlElement*> names = OfClass(elements, "name");
    ASSERT_EQ(names.size(), static_cast<std::size_t>(row.nClones));
    for (std::size_t i = 1; i < names.size(); ++i)
        ASSERT_GE(Number(*names[i], "y") - Number(*names[i - 1], "y"), 14) << "rows " << i << " and " << i + 1;
    if (!names.empty()) {
        EXPECT_LT(Number(*names.back(), "y"), Number(elements.front(), "height"));
    }
    EXPECT_EQ(OfClass(elements, "bar").size(), 1u);
    // The note appears exactly when there is no clone.
    EXPECT_EQ(OfClass(elements, "note").size(), row.nClones == 0 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Rows, LollipopSize,
                         testing::Values(SizeRow{"no clone", 0, true}, SizeRow{"a thousand clones", 1000, true},
                                         SizeRow{"reference without CpG", 3, false}),
                         [](const testing::TestParamInfo<SizeRow>& info) { return RowName(info.param.name); });

TEST(LollipopSvg, LongNamesAreCutInTheRowAndWholeInItsTitle)
{
    BatchResult result = SampleBatch();
    // 40 x's and one two-byte letter.
    const std::string strLong = std::string(40, 'x') + "\xC3\xA4";
    result.clones[0].strName = strLong;
    const std::vector<XmlElement> elements = ReadSvg(LollipopSvg(result));
    const std::vector<const XmlElement*> names = OfClass(elements, "name");
    ASSERT_FALSE(names.empty());
    // The row shows the first 29 x's followed by a three-byte mark that closes the cut name.
    EXPECT_EQ(names[0]->strText, std::string(29, 'x') + "\xE2\x80\xA6");
    // Name labels also stand in tip groups, and their title keeps the whole name with its
    // non-ASCII letter.
    const XmlElement* pTitle = TitleOf(elements, *names[0]);
    ASSERT_NE(pTitle, nullptr);
    EXPECT_EQ(pTitle->strText, strLong);
}

// The reader above is what makes "well formed" mean something: it refuses what a parser refuses.
TEST(XmlReader, RefusesDocumentsThatAreNotWellFormed)
{
    // Among them: no root, unclosed or crossed tags, two roots, text before the root, an unquoted
    // value, attributes without a space between them, a repeated attribute, < inside a value, a
    // bare &, an entity XML does not define, and a control byte.
    for (const std::string strXml : {"", "<a>", "<a></b>", "<a><b></a></b>", "<a/><b/>", "x<a/>", "<a x=1/>",
                                     "<a x=\"1\"y=\"2\"/>", "<a x=\"1\" x=\"2\"/>", "<a x=\"<\"/>", "<a>&</a>",
                                     "<a>&nbsp;</a>", "<a>1 < 2</a>", "<a>\x01</a>", "<!-- c --><a/>"}) {
        std::vector<XmlElement> elements;
        std::string strError;
        EXPECT_FALSE(ReadXml(strXml, &elements, &strError)) << strXml;
    }
}

struct EscapeRow {
    const char* name;
    std::string text;
    std::string escaped;
};

void PrintTo(const EscapeRow& row, std::ostream* os)
{
    *os << row.name;
}

class EscapeMarkupTable : public testing::TestWithParam<EscapeRow> {};

// The escaped text must hold both inside a quoted attribute and as element text.
TEST_P(EscapeMarkupTable, LeavesNothingThatBreaksTheDocument)
{
    const EscapeRow& row = GetParam();
    const std::string strEscaped = EscapeMarkup(row.text);
    EXPECT_EQ(strEscaped, row.escaped);
    std::vector<XmlElement> elements;
    std::string strError;
    EXPECT_TRUE(ReadXml("<t a=\"" + strEscaped + "\">" + strEscaped + "</t>", &elements, &strError)) << strError;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EscapeMarkupTable,
    testing::Values(EscapeRow{"markup", "<b>&\"x\"'", "&lt;b&gt;&amp;&quot;x&quot;&#39;"},
                    EscapeRow{"a reference stays text", "&amp;", "&amp;amp;"},
                    EscapeRow{"control characters", std::string("a\tb\r\nc\0d\x1f", 9), "a b  c d "},
                    EscapeRow{"UTF-8 kept", "\xC3\xA4\xE2\x80\x93\xF0\x9F\x98\x80", "\xC3\xA4\xE2\x80\x93\xF0\x9F\x98\x80"},
                    EscapeRow{"Latin-1 byte", "M\xFCller", "M\xEF\xBF\xBDller"},
                    EscapeRow{"cut sequence", "a\xE2\x80", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
                    EscapeRow{"overlong and surrogate", "\xC0\xAF\xED\xA0\x80",
                              "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const testing::TestParamInfo<EscapeRow>& info) { return RowName(info.param.name); });

} // namespace

// Methylation marks (HCG) still carry the classes that Marks counts, while accessibility (GCH)
// marks carry the classes GM and Gn.
TEST(LollipopSvg, NomeClonesGetARowOfMethylationAboveOneOfAccessibilityInItsOwnColour)
{
    BatchResult result = NomeSampleBatch();
    const std::string svg = LollipopSvg(result);
    const std::vector<XmlElement> elements = ReadSvg(svg);
    ExpectSvgRoot(elements);
    // klon1 (M n ? M) and klon2 (M ? n, from the second site) are counted.
    EXPECT_EQ(Marks(elements).size(), 3u); // HCG: klon1 M at 5 and ? at 14, klon2 ? at 14
    EXPECT_EQ(OfClass(elements, "GM").size(), 2u); // GCH: klon1 at 40, klon2 at 12
    EXPECT_EQ(OfClass(elements, "Gn").size(), 2u); // GCH: klon1 at 12, klon2 at 40
    for (const XmlElement* pMark : OfClass(elements, "GM"))
        EXPECT_EQ(pMark->attributes.at("fill"), "#c0392b");
    // Within a clone the accessibility lies below the methylation.
    const XmlElement* pMethylated = Marks(elements).front();
    const XmlElement* pAccessible = OfClass(elements, "GM").front();
    // A larger cy lies lower, so the clone's accessibility row is drawn under its methylation row.
    EXPECT_LT(Number(*pMethylated, "cy"), Number(*pAccessible, "cy"));
    EXPECT_NE(svg.find("2 HCG, 2 GCH"), std::string::npos);
    EXPECT_NE(svg.find("zug\xC3\xA4nglich (GCH)"), std::string::npos);
    EXPECT_NE(svg.find("GCH 2, Position 12: M (zug\xC3\xA4nglich)"), std::string::npos);
}
