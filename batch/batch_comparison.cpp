/*
 * Compares two batch results that share reference letters and context mode. CompareBatches checks
 * both conditions, then builds each group's figures and merges both batches' sites by position and
 * context. It tests each site with Fisher's exact test and corrects per context with
 * Benjamini-Hochberg. It then adds group-wide tests: pooled Fisher over the methylation context
 * and Mann-Whitney on per-clone percentages, repeated for accessibility in NOMe mode.
 */
#include "batch/batch_comparison.h"

#include <map>
#include <utility>

#include "batch/comparison_sites.h"
#include "stats/benjamini_hochberg.h"
#include "stats/fisher_exact.h"

namespace {

// Quote marks set around group and reference names in the error messages, kept as UTF-8 bytes.
const std::string kOpen = "\xC2\xBB";
const std::string kClose = "\xC2\xAB";

std::optional<double> Percent(int nM, int nN)
{
    // For example, 3 M and 1 n give 75.0; with no calls the result is nullopt rather than a
    // division by zero.
    return nM + nN > 0 ? std::optional<double>(100.0 * nM / (nM + nN)) : std::nullopt;
}

TwoByTwoTable Table(int nMA, int nNA, int nMB, int nNB)
{
    // The order matches [[M A, n A], [M B, n B]], A's calls in the first row.
    return {static_cast<unsigned>(nMA), static_cast<unsigned>(nNA), static_cast<unsigned>(nMB),
            static_cast<unsigned>(nNB)};
}

GroupFigures Figures(const ComparisonGroup& group, bool bNome)
{
    GroupFigures figures;
    figures.strName = group.strName;
    figures.strFolder = group.strFolder;
    const BatchResult& result = *group.pResult;
    for (const CloneResult& clone : result.clones)
        figures.nClonesCounted += clone.InSummary(result.parameters.bKeepDuplicates);
    figures.methylation = ClonePercentages(result, false);
    figures.methylationDescription = DescribeSample(figures.methylation);
    // Outside NOMe mode, accessibility stays empty with a default description.
    if (bNome) {
        figures.accessibility = ClonePercentages(result, true);
        figures.accessibilityDescription = DescribeSample(figures.accessibility);
    }
    return figures;
}

// Both batches' sites, keyed by position and context, in the order the batches give them.
// The same reference in the same mode gives the same sites; a site of B alone still shows.
std::vector<ComparedSite> MergeSites(const BatchResult& a, const BatchResult& b)
{
    std::vector<ComparedSite> sites;
    std::map<std::pair<int, std::string>, std::size_t> index;
    const auto add = [&](const SiteCounts& counts, bool bGroupA) {
        // try_emplace keeps a key's first index, so sites appear in A's order, followed by sites
        // only B has, in B's order. For example, A giving 10 and 20 and B giving 20 and 30 yields
        // 10, 20, 30.
        const auto [it, bNew] = index.try_emplace({counts.nPosition, counts.strContext}, sites.size());
        if (bNew) {
            sites.emplace_back();
            sites.back().nPosition = counts.nPosition;
            sites.back().strContext = counts.strContext;
        }
        // A second count with the same key from the same batch overwrites the first.
        ComparedSite& site = sites[it->second];
        (bGroupA ? site.nMA : site.nMB) = counts.nM;
        (bGroupA ? site.nNA : site.nNB) = counts.nN;
    };
    for (const SiteCounts& counts : CountSites(a))
        add(counts, true);
    for (const SiteCounts& counts : CountSites(b))
        add(counts, false);
    return sites;
}

// Fisher at every site with calls in both groups, then Benjamini-Hochberg over those of each
// context: methylation and accessibility are separate families of questions.
void TestSites(std::vector<ComparedSite>* pSites)
{
    std::map<std::string, std::vector<ComparedSite*>> tested;
    for (ComparedSite& site : *pSites) {
        // A site without calls in one group gets neither p nor q.
        if (site.nMA + site.nNA == 0 || site.nMB + site.nNB == 0)
            continue;
        site.p = FisherExactTwoSided(Table(site.nMA, site.nNA, site.nMB, site.nNB));
        // A Fisher result of nullopt leaves the site out of its context's family.
        if (site.p)
            tested[site.strContext].push_back(&site);
    }
    for (auto& [strContext, sites] : tested) {
        std::vector<double> p;
        for (const ComparedSite* pSite : sites)
            p.push_back(*pSite->p);
        // q comes back in the order of p, so q[i] belongs to sites[i].
        const std::vector<double> q = BenjaminiHochbergQ(p);
        for (std::size_t i = 0; i < sites.size(); ++i)
            sites[i]->q = q[i];
    }
}

GroupTest PooledFisher(const std::vector<ComparedSite>& sites, const std::string& strContext, bool bAccessibility)
{
    GroupTest test;
    test.strTest = bAccessibility ? "fisher_pooled_accessibility" : "fisher_pooled";
    test.bAccessibility = bAccessibility;
    for (const ComparedSite& site : sites) {
        if (site.strContext != strContext)
            continue;
        test.nMA += site.nMA;
        test.nNA += site.nNA;
        test.nMB += site.nMB;
        test.nNB += site.nNB;
    }
    const TwoByTwoTable table = Table(test.nMA, test.nNA, test.nMB, test.nNB);
    test.statistic = SampleOddsRatio(table);
    // The odds ratio is always set; p is set only when both groups have calls in that context.
    if (test.nMA + test.nNA > 0 && test.nMB + test.nNB > 0)
        test.p = FisherExactTwoSided(table);
    return test;
}

GroupTest MannWhitney(const std::vector<double>& a, const std::vector<double>& b, bool bAccessibility)
{
    GroupTest test;
    test.strTest = bAccessibility ? "mann_whitney_accessibility" : "mann_whitney";
    test.bAccessibility = bAccessibility;
    const MannWhitneyResult result = MannWhitneyTest(a, b);
    test.method = result.method;
    // U is kept only when both groups have percentages, and p only when the method was testable.
    if (!a.empty() && !b.empty())
        test.statistic = result.dU;
    if (result.method != MannWhitneyMethod::NotTestable)
        test.p = result.dP;
    return test;
}

} // namespace

std::optional<double> ComparedSite::PercentA() const
{
    return Percent(nMA, nNA);
}

std::optional<double> ComparedSite::PercentB() const
{
    return Percent(nMB, nNB);
}

bool CompareBatches(const ComparisonGroup& a, const ComparisonGroup& b, BatchComparison* pComparison,
                    std::string* pstrError)
{
    const BatchResult& resultA = *a.pResult;
    const BatchResult& resultB = *b.pResult;
    // References are compared by their letters rather than by name; the names appear only in the
    // message.
    if (resultA.strReferenceLetters != resultB.strReferenceLetters) {
        *pstrError = "Die Gruppen " + kOpen + a.strName + kClose + " und " + kOpen + b.strName + kClose +
                     " wurden gegen verschiedene Referenzen ausgewertet (" + kOpen + resultA.strReferenceName +
                     kClose + " und " + kOpen + resultB.strReferenceName + kClose +
                     "); verglichen werden nur Klone derselben Referenz.";
        return false;
    }
    if (BatchContextModeName(resultA) != BatchContextModeName(resultB)) {
        *pstrError = "Die Gruppen " + kOpen + a.strName + kClose + " und " + kOpen + b.strName + kClose +
                     " wurden in verschiedenen Kontexten ausgewertet (" + BatchContextModeName(resultA) + " und " +
                     BatchContextModeName(resultB) + "); verglichen werden nur Auswertungen desselben Kontexts.";
        return false;
    }
    // Built locally and moved into *pComparison only on success, so a refused comparison leaves
    // the output untouched.
    BatchComparison comparison;
    comparison.bNome = IsNomeBatch(resultA);
    comparison.strReferenceName = resultA.strReferenceName;
    comparison.a = Figures(a, comparison.bNome);
    comparison.b = Figures(b, comparison.bNome);
    comparison.sites = MergeSites(resultA, resultB);
    TestSites(&comparison.sites);
    // The methylation family is HCG-type in NOMe mode and CpG otherwise, as the two context
    // constants give.
    const std::string strMethylationContext = comparison.bNome ? kMethylationContextNome : kMethylationContextCpG;
    comparison.tests.push_back(PooledFisher(comparison.sites, strMethylationContext, false));
    comparison.tests.push_back(MannWhitney(comparison.a.methylation, comparison.b.methylation, false));
    if (comparison.bNome) {
        comparison.tests.push_back(PooledFisher(comparison.sites, kAccessibilityContext, true));
        comparison.tests.push_back(MannWhitney(comparison.a.accessibility, comparison.b.accessibility, true));
    }
    *pComparison = std::move(comparison);
    return true;
}
