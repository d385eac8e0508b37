/*
 * Reduces a batch result to what a comparison of two batches needs: counts per site, paired by
 * index from the batch's sites and SummariseSites, the percentages of the summary's clones that
 * have calls, and the batch's context mode.
 */
#include "batch/comparison_sites.h"

std::vector<SiteCounts> CountSites(const BatchResult& result)
{
    const std::vector<SiteSummary> summary = SummariseSites(result);
    std::vector<SiteCounts> sites;
    // Entry i pairs the batch's site i with summary entry i. If the two lists differ in length,
    // the shorter one sets the count.
    for (std::size_t i = 0; i < result.sites.size() && i < summary.size(); ++i)
        sites.push_back({result.sites[i].nPosition, SiteContextName(result.sites[i].context), summary[i].nM,
                         summary[i].nN});
    return sites;
}

std::vector<double> ClonePercentages(const BatchResult& result, bool bAccessibility)
{
    std::vector<double> percentages;
    for (const CloneResult& clone : result.clones)
        if (clone.InSummary(result.parameters.bKeepDuplicates) && clone.Evaluated(bAccessibility) > 0)
            percentages.push_back(clone.Methylation(bAccessibility));
    return percentages;
}

std::string BatchContextModeName(const BatchResult& result)
{
    return ContextModeName(result.parameters.context);
}

bool IsNomeBatch(const BatchResult& result)
{
    return result.parameters.context == ContextMode::NOMe;
}
