#pragma once
// Two batches of clones compared, group A against group B: site by site (Fisher's exact test,
// Benjamini-Hochberg over the sites tested) and as groups (the pooled calls, the clones'
// percentages).

#include <optional>
#include <string>
#include <vector>

#include "batch/batch_result.h"
#include "stats/descriptive.h"
#include "stats/mann_whitney.h"

// A batch as one group of the comparison.
struct ComparisonGroup {
    const BatchResult* pResult = nullptr;
    std::string strName;   // as the user calls the group
    std::string strFolder; // the result folder it was read from
};

// One site with the calls of both groups' clones in their summaries.
struct ComparedSite {
    int nPosition = 0;
    std::string strContext; // "CpG", "HCG" or "GCH"
    int nMA = 0, nNA = 0, nMB = 0, nNB = 0;
    std::optional<double> p; // Fisher two-sided on [[M A, n A], [M B, n B]]; only with calls in both groups
    std::optional<double> q; // Benjamini-Hochberg over the tested sites of the same context

    // Percent M of a group's calls; nullopt without any.
    std::optional<double> PercentA() const;
    std::optional<double> PercentB() const;
};

// A test of the groups as wholes, named as groups.tsv names it.
struct GroupTest {
    std::string strTest;                // "fisher_pooled", "mann_whitney", ... "_accessibility"
    std::optional<double> statistic;    // Fisher: the sample odds ratio (A over B); Mann-Whitney: U of A
    std::optional<double> p;            // nullopt when not testable
    MannWhitneyMethod method = MannWhitneyMethod::NotTestable; // Mann-Whitney only
    int nMA = 0, nNA = 0, nMB = 0, nNB = 0; // Fisher: the pooled calls
    bool bAccessibility = false;
};

// A group's clones: those in its summary, and the percentages of those with an M or n call.
struct GroupFigures {
    std::string strName;
    std::string strFolder;
    int nClonesCounted = 0;
    std::vector<double> methylation;   // per clone, percent
    SampleDescription methylationDescription;
    std::vector<double> accessibility; // NOMe mode: per clone, percent accessible at GCH
    SampleDescription accessibilityDescription;
};

struct BatchComparison {
    bool bNome = false;
    std::string strReferenceName;
    GroupFigures a;
    GroupFigures b;
    std::vector<ComparedSite> sites; // by position, as the batches order their sites
    std::vector<GroupTest> tests;    // fisher_pooled, mann_whitney (and their _accessibility in NOMe mode)
};

// Compares group A with group B. False with a German message (UTF-8), and nothing compared,
// when the two were run on different references or in different context modes.
bool CompareBatches(const ComparisonGroup& a, const ComparisonGroup& b, BatchComparison* pComparison,
                    std::string* pstrError);

// q below this marks a site as different.
inline constexpr double kSignificantQ = 0.05;
