// The comparison's diagram and page: both groups on one axis, the differences marked by q.

#include <gtest/gtest.h>

#include <regex>

#include "batch/batch_comparison.h"
#include "batch/comparison_page.h"
#include "batch/comparison_svg.h"
#include "batch/lollipop_svg.h"
#include "batch/page_markup.h"
#include "tests/batch/batch_output_support.h"
#include "tests/batch/comparison_groups.h"

namespace {

std::size_t Count(const std::string& text, const std::string& piece)
{
    std::size_t n = 0;
    for (std::size_t nPos = text.find(piece); nPos != std::string::npos; nPos = text.find(piece, nPos + 1))
        ++n;
    return n;
}

// Twelve clones each: CpG 1 methylated in every clone of A and in none of B, the others alike.
struct DifferentGroups {
    DifferentGroups()
        : a(ComparisonGroupResult("tumor-klon-mit-langem-namen-", std::vector<std::string>(12, "MMn?"))),
          b(ComparisonGroupResult("n", std::vector<std::string>(12, "nMn?")))
    {
        std::string strError;
        EXPECT_TRUE(CompareBatches({&a, "Tumor <T>", "t"}, {&b, "Normal", "n"}, &comparison, &strError)) << strError;
    }
    BatchResult a;
    BatchResult b;
    BatchComparison comparison;
};

TEST(ComparisonSvg, BothGroupsOnOneAxisAndTheDifferenceMarked)
{
    const DifferentGroups groups;
    const std::string svg = ComparisonSvg(groups.comparison, groups.a, groups.b);
    std::vector<XmlElement> elements;
    std::string strError;
    ASSERT_TRUE(ReadXml(svg, &elements, &strError)) << strError;

    // Both lollipop diagrams inside, whole.
    EXPECT_NE(svg.find(std::string(SvgWithoutDeclaration(LollipopSvg(groups.a)))), std::string::npos);
    EXPECT_NE(svg.find(std::string(SvgWithoutDeclaration(LollipopSvg(groups.b)))), std::string::npos);
    EXPECT_NE(svg.find("A: Tumor &lt;T&gt;"), std::string::npos);

    // The groups' columns meet: each link's x2 plus its panel's shift is the same for A and B.
    std::vector<double> shifts, columns;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].strName == "g" && elements[i].attributes.count("transform") &&
            elements[i].attributes.at("transform").starts_with("translate(") && elements[i].nParent == 0)
            shifts.push_back(std::stod(elements[i].attributes.at("transform").substr(10)));
        if (elements[i].strName == "line" && elements[i].attributes["class"] == "link")
            columns.push_back(std::stod(elements[i].attributes["x2"]));
    }
    ASSERT_EQ(shifts.size(), 2u);
    ASSERT_EQ(columns.size(), 8u);
    EXPECT_EQ(shifts[0], 0);
    EXPECT_GT(shifts[1], 0) << "B's names are shorter: its diagram moves right";
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(columns[i] + shifts[0], columns[i + 4] + shifts[1], 0.11) << i;

    // Three sites with calls in both groups; only CpG 1 differs (q of 12:0 against 0:12).
    EXPECT_EQ(Count(svg, "<rect class=\"diff"), 3u);
    EXPECT_EQ(Count(svg, "<rect class=\"diff sig\""), 1u);
    EXPECT_EQ(Count(svg, "<text class=\"sig\""), 1u);
    const std::regex sigBar("<rect class=\"diff sig\" x=\"([0-9.]+)\"");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(svg, match, sigBar));
    EXPECT_NEAR(std::stod(match[1]) + 3, columns[0] + shifts[0], 0.11) << "under the first CpG";
}

TEST(ComparisonPage, NamesTheGroupsTheTestsAndTheSites)
{
    const DifferentGroups groups;
    const std::string svg = ComparisonSvg(groups.comparison, groups.a, groups.b);
    const std::string page = ComparisonPage(groups.comparison, svg, {"../t/summary.htm", ""});
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"de\">"));
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_NE(page.find("<td>Tumor &lt;T&gt;</td>"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"../t/summary.htm\">Zusammenfassung</a>"), std::string::npos);
    EXPECT_EQ(Count(page, "Zusammenfassung</a>"), 1u) << "B has no link";
    EXPECT_NE(page.find(std::string(SvgWithoutDeclaration(svg))), std::string::npos);
    EXPECT_EQ(page.find("<?xml"), std::string::npos);
    // Twelve clones of one value each: ties, so the normal approximation; A's clones are all at
    // 66,67 %, B's at 33,33 %.
    EXPECT_NE(page.find("Normalverteilung als N\xC3\xA4herung"), std::string::npos);
    EXPECT_NE(page.find("<td>66,67 %</td>"), std::string::npos);
    EXPECT_NE(page.find("<td>0,00 %</td>"), std::string::npos) << "the standard deviation of equal values";
    // One row per site, the different one marked; p = 2 / comb(24, 12) = 7,4·10^-7.
    EXPECT_EQ(Count(page, "<tr class=\"sig\">"), 1u);
    EXPECT_NE(page.find("<tr class=\"sig\"><td>3</td><td>12</td><td>0</td><td>0</td><td>12</td><td>100</td><td>0</td>"
                        "<td>100</td><td>7,4\xC2\xB7" "10<sup>\xE2\x88\x92" "7</sup></td>"),
              std::string::npos)
        << page;
}

TEST(ComparisonPage, TheExactMannWhitneyIsNamed)
{
    const BatchResult a = ComparisonGroupResult("a", {"MMMM", "MMMn", "MMnn"});
    const BatchResult b = ComparisonGroupResult("b", {"Mnnn", "nnnn"});
    BatchComparison comparison;
    std::string strError;
    ASSERT_TRUE(CompareBatches({&a, "A", ""}, {&b, "B", ""}, &comparison, &strError));
    ASSERT_EQ(comparison.tests[1].method, MannWhitneyMethod::Exact);
    const std::string page = ComparisonPage(comparison, ComparisonSvg(comparison, a, b), {});
    EXPECT_NE(page.find("mit der exakten Verteilung von U"), std::string::npos);
    // U = 6 of 3 × 2 pairs: P(U >= 6) = 1 / comb(5, 2), p = 0,2.
    EXPECT_NE(page.find("U von A = 6; p = 0,2."), std::string::npos);
}

} // namespace
