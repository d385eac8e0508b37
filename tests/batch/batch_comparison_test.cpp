// Two groups of clones compared: the figures per site and per group, and the tables.

#include <gtest/gtest.h>

#include "batch/batch_comparison.h"
#include "batch/comparison_tables.h"
#include "tests/batch/comparison_groups.h"

namespace {

BatchComparison Compared(const BatchResult& a, const BatchResult& b)
{
    BatchComparison comparison;
    std::string strError;
    EXPECT_TRUE(CompareBatches({&a, "Tumor", "t/"}, {&b, "Normal", "n/"}, &comparison, &strError)) << strError;
    return comparison;
}

// Expected p, q and U from Python: Fisher by exact enumeration of the tables with the margins
// (Fractions), q by the definition min over p_j >= p_i of n p_j / rank_j, the Mann-Whitney U by
// counting pairs and its p from the normal approximation with tie and continuity correction
// (math.erfc); the clones' percentages 75, 100, 66.67, 33.33 against 33.33 (three times) and 50.
TEST(BatchComparison, TablesOfTwoSmallGroups)
{
    const BatchComparison comparison = Compared(TumourGroup(), NormalGroup());
    EXPECT_EQ(CompareTable(comparison),
              "position\tm_a\tn_a\tm_b\tn_b\tpercent_a\tpercent_b\tp\tq\n"
              "3\t3\t1\t1\t3\t75\t25\t0.4857142857\t0.7285714286\n"
              "7\t4\t0\t1\t3\t100\t25\t0.1428571429\t0.4285714286\n"
              "11\t2\t2\t2\t1\t50\t66.66666667\t1\t1\n"
              "15\t0\t1\t0\t0\t0\t\t\t\n");
    // Pooled: A 9 M, 4 n; B 4 M, 7 n; odds ratio 9 * 7 / (4 * 4).
    EXPECT_EQ(GroupsTable(comparison), "test\tstatistic\tp\n"
                                       "fisher_pooled\t3.9375\t0.2173264042\n"
                                       "mann_whitney\t13.5\t0.1240946588\n");
    EXPECT_EQ(comparison.tests[1].method, MannWhitneyMethod::Normal) << "33.33 is tied";
    EXPECT_EQ(comparison.a.nClonesCounted, 4);
    EXPECT_EQ(comparison.b.nClonesCounted, 4);
    ASSERT_TRUE(comparison.a.methylationDescription.mean.has_value());
    EXPECT_DOUBLE_EQ(*comparison.a.methylationDescription.mean, (75 + 100 + 200.0 / 3 + 100.0 / 3) / 4);
}

// A NOMe group: HCG at 3 and 9, GCH at 5 and 12; one status per site in that order.
BatchResult NomeGroup(const std::string& strPrefix, const std::vector<std::string>& statuses)
{
    BatchResult result = ComparisonGroupResult(strPrefix, {});
    result.parameters.context = ContextMode::NOMe;
    result.sites = {{3, SiteContext::HCG}, {5, SiteContext::GCH}, {9, SiteContext::HCG}, {12, SiteContext::GCH}};
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        CloneResult clone = ComparisonClone(strPrefix + std::to_string(i + 1), "", {});
        for (std::size_t j = 0; j < result.sites.size(); ++j)
            clone.calls.push_back(
                {static_cast<int>(j) + 1, result.sites[j].nPosition, statuses[i][j], result.sites[j].context});
        result.clones.push_back(clone);
    }
    return result;
}

// Expected values from Python as above. Benjamini-Hochberg runs over each context apart: over
// all four sites the two p of 0.4 would get q = 4 * 0.4 / 3.
TEST(BatchComparison, NomeSitesAreComparedPerContext)
{
    const BatchComparison comparison =
        Compared(NomeGroup("t", {"MMMn", "MnMn", "nMMM"}), NomeGroup("n", {"nnMM", "nnnM", "MnnM"}));
    EXPECT_EQ(CompareTable(comparison),
              "position\tm_a\tn_a\tm_b\tn_b\tpercent_a\tpercent_b\tp\tq\tcontext\n"
              "3\t2\t1\t1\t2\t66.66666667\t33.33333333\t1\t1\tHCG\n"
              "5\t2\t1\t0\t3\t66.66666667\t0\t0.4\t0.4\tGCH\n"
              "9\t3\t0\t1\t2\t100\t33.33333333\t0.4\t0.8\tHCG\n"
              "12\t1\t2\t3\t0\t33.33333333\t100\t0.4\t0.4\tGCH\n");
    // Methylation from the HCG (A 5 M 1 n, B 2 M 4 n; the clones 100, 100, 50 against 50, 0,
    // 50), accessibility from the GCH (3 and 3 in both; 50, 0, 100 against 50 three times).
    EXPECT_EQ(GroupsTable(comparison), "test\tstatistic\tp\n"
                                       "fisher_pooled\t10\t0.2424242424\n"
                                       "mann_whitney\t8\t0.1572992071\n"
                                       "fisher_pooled_accessibility\t1\t1\n"
                                       "mann_whitney_accessibility\t4.5\t1\n");
    EXPECT_EQ(comparison.a.accessibility, (std::vector<double>{50, 0, 100}));
}

TEST(BatchComparison, DifferentContextModesAreRefused)
{
    const BatchResult cpg = TumourGroup();
    const BatchResult nome = NomeGroup("n", {"nnMM"});
    BatchComparison comparison;
    std::string strError;
    EXPECT_FALSE(CompareBatches({&cpg, "Tumor", ""}, {&nome, "Normal", ""}, &comparison, &strError));
    EXPECT_NE(strError.find("in verschiedenen Kontexten ausgewertet (cpg und nome)"), std::string::npos) << strError;
}

TEST(BatchComparison, KeptDuplicatesAreCountedAsTheBatchCountedThem)
{
    BatchResult tumour = TumourGroup();
    tumour.parameters.bKeepDuplicates = true;
    const BatchComparison comparison = Compared(tumour, NormalGroup());
    EXPECT_EQ(comparison.a.nClonesCounted, 5);
    ASSERT_EQ(comparison.sites.size(), 4u);
    EXPECT_EQ(comparison.sites[3].nMA, 1);
    EXPECT_EQ(comparison.sites[3].nNA, 1);
    EXPECT_EQ(comparison.sites[0].nMA, 4);
}

TEST(BatchComparison, GroupsWithoutCallsAreNotTested)
{
    const BatchResult empty = ComparisonGroupResult("e", {"????", "----"});
    const BatchComparison comparison = Compared(TumourGroup(), empty);
    for (const ComparedSite& site : comparison.sites) {
        EXPECT_FALSE(site.p.has_value()) << site.nPosition;
        EXPECT_FALSE(site.q.has_value()) << site.nPosition;
    }
    EXPECT_EQ(GroupsTable(comparison), "test\tstatistic\tp\n"
                                       "fisher_pooled\t\t\n"
                                       "mann_whitney\t\t\n");
}

TEST(BatchComparison, DifferentReferencesAreRefused)
{
    const BatchResult tumour = TumourGroup();
    BatchResult other = NormalGroup();
    other.strReferenceLetters[0] = 'a';
    other.strReferenceName = "andere";
    BatchComparison comparison;
    comparison.strReferenceName = "unchanged";
    std::string strError;
    EXPECT_FALSE(CompareBatches({&tumour, "Tumor", "t/"}, {&other, "Normal", "n/"}, &comparison, &strError));
    EXPECT_EQ(strError, "Die Gruppen \xC2\xBBTumor\xC2\xAB und \xC2\xBBNormal\xC2\xAB wurden gegen verschiedene "
                        "Referenzen ausgewertet (\xC2\xBBref\xC2\xAB und \xC2\xBB" "andere\xC2\xAB); verglichen werden "
                        "nur Klone derselben Referenz.");
    EXPECT_EQ(comparison.strReferenceName, "unchanged");
}

TEST(ComparisonTables, NumbersKeepTenDigitsAndAPoint)
{
    EXPECT_EQ(TableNumber(std::nullopt), "");
    EXPECT_EQ(TableNumber(1.0 / 3), "0.3333333333");
    EXPECT_EQ(TableNumber(1.234567890123e-300), "1.23456789e-300");
    EXPECT_EQ(TableNumber(100.0), "100");
    EXPECT_EQ(TableNumber(std::numeric_limits<double>::infinity()), "inf");
}

} // namespace
