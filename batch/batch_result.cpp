/*
 * Derives the figures a batch reports from its BatchResult. Per clone these are the conversion,
 * identity and call counts and percentage; per site they are the status counts; over the batch
 * they are the methylation means and the reasons given by failed clones. Only clones for which
 * InSummary holds under the run's bKeepDuplicates enter the site and methylation figures, while
 * the reason counts take every failed clone.
 */
#include "batch/batch_result.h"

#include <algorithm>

#include "analysis/quality_check.h"

const char* StrandName(CloneStrand strand)
{
    // CloneStrand::None breaks out to the empty name, as would any value outside the enumeration.
    switch (strand) {
    case CloneStrand::Top:
        return "top";
    case CloneStrand::Bottom:
        return "bottom";
    case CloneStrand::None:
        break;
    }
    return "";
}

double CloneResult::Conversion() const
{
    return ConversionPercent(nConverted, nNotConverted);
}

double CloneResult::Identity() const
{
    return IdentityPercent(HasAlignment(), nAgreeing, nColumns);
}

std::vector<Site> CpGSites(const std::vector<int>& positions)
{
    std::vector<Site> sites;
    sites.reserve(positions.size());
    for (const int nPosition : positions)
        sites.push_back({nPosition, SiteContext::CpG});
    return sites;
}

std::vector<int> SitePositions(const std::vector<Site>& sites)
{
    std::vector<int> positions;
    positions.reserve(sites.size());
    for (const Site& site : sites)
        positions.push_back(site.nPosition);
    return positions;
}

// A call counts when its status matches and it is on the requested side: with bAccessibility only
// GCH calls, without it every other context.
int CloneResult::Count(char cStatus, bool bAccessibility) const
{
    int n = 0;
    for (const CpGCall& call : calls)
        n += call.cStatus == cStatus && (call.context == SiteContext::GCH) == bAccessibility;
    return n;
}

double CloneResult::Methylation(bool bAccessibility) const
{
    const int nEvaluated = Evaluated(bAccessibility);
    // With 3 M and 1 n the result is 75; a clone with no M or n gives -1 rather than dividing by
    // zero.
    return nEvaluated > 0 ? 100.0 * Count('M', bAccessibility) / nEvaluated : -1.0;
}

std::vector<SiteSummary> SummariseSites(const BatchResult& result)
{
    std::vector<SiteSummary> summary(result.sites.size());
    for (const CloneResult& clone : result.clones) {
        if (!clone.InSummary(result.parameters.bKeepDuplicates))
            continue;
        for (const CpGCall& call : clone.calls) {
            // Calls whose site number lies outside 1 to the number of sites are skipped.
            if (call.nSite < 1 || call.nSite > static_cast<int>(summary.size()))
                continue;
            SiteSummary& cpg = summary[static_cast<std::size_t>(call.nSite - 1)];
            // Any status other than 'M' or 'n' counts as unclear.
            if (call.cStatus == 'M')
                ++cpg.nM;
            else if (call.cStatus == 'n')
                ++cpg.nN;
            else
                ++cpg.nUnclear;
        }
    }
    return summary;
}

MethylationSummary SummariseMethylation(const BatchResult& result, bool bAccessibility)
{
    MethylationSummary summary;
    double dSum = 0;
    for (const CloneResult& clone : result.clones) {
        // Clones without an evaluable call count neither in the mean nor in the totals.
        if (!clone.InSummary(result.parameters.bKeepDuplicates) || clone.Evaluated(bAccessibility) == 0)
            continue;
        ++summary.nClones;
        dSum += clone.Methylation(bAccessibility);
        summary.nM += clone.Count('M', bAccessibility);
        summary.nEvaluated += clone.Evaluated(bAccessibility);
    }
    // nClones > 0 implies nEvaluated > 0, since each counted clone added at least one. For
    // example, a clone with 1 of 1 M and one with 0 of 3 give a mean of clones of 50 and a share
    // of calls of 25.
    if (summary.nClones > 0) {
        summary.dMeanOfClones = dSum / summary.nClones;
        summary.dOfCalls = 100.0 * summary.nM / summary.nEvaluated;
    }
    return summary;
}

std::vector<ReasonCount> CountReasons(const BatchResult& result)
{
    std::vector<ReasonCount> counts;
    for (const CloneResult& clone : result.clones) {
        if (clone.bPassed)
            continue;
        // Kinds already counted for this clone, so a clone with two reasons of one kind adds only
        // once to that kind.
        std::vector<std::string> seen;
        for (std::size_t i = 0; i < clone.reasons.size(); ++i) {
            // A reason without a kind is its own kind.
            const std::string& strKind =
                i < clone.reasonKinds.size() && !clone.reasonKinds[i].empty() ? clone.reasonKinds[i] : clone.reasons[i];
            if (std::find(seen.begin(), seen.end(), strKind) != seen.end())
                continue;
            seen.push_back(strKind);
            const auto it = std::find_if(counts.begin(), counts.end(),
                                         [&strKind](const ReasonCount& count) { return count.strKind == strKind; });
            if (it == counts.end())
                counts.push_back({strKind, 1});
            else
                ++it->nClones;
        }
    }
    // Stable, so kinds with equal counts keep the order in which they were first met.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const ReasonCount& a, const ReasonCount& b) { return a.nClones > b.nClones; });
    return counts;
}

std::string ReasonCountsText(const BatchResult& result)
{
    std::string s;
    for (const ReasonCount& count : CountReasons(result))
        s += (s.empty() ? "" : ", ") + std::to_string(count.nClones) + " \xC3\x97 " + count.strKind;
    return s;
}
