#include "batch/batch_result.h"

#include <algorithm>

#include "analysis/quality_check.h"

const char* StrandName(CloneStrand strand)
{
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

int CloneResult::Count(char cStatus) const
{
    int n = 0;
    for (const CpGCall& call : calls)
        n += call.cStatus == cStatus;
    return n;
}

double CloneResult::Methylation() const
{
    const int nEvaluated = Evaluated();
    return nEvaluated > 0 ? 100.0 * Count('M') / nEvaluated : -1.0;
}

std::vector<CpGSummary> SummariseCpGs(const BatchResult& result)
{
    std::vector<CpGSummary> summary(result.cpgPositions.size());
    for (const CloneResult& clone : result.clones) {
        if (!clone.InSummary(result.parameters.bKeepDuplicates))
            continue;
        for (const CpGCall& call : clone.calls) {
            if (call.nCpG < 1 || call.nCpG > static_cast<int>(summary.size()))
                continue;
            CpGSummary& cpg = summary[static_cast<std::size_t>(call.nCpG - 1)];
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

MethylationSummary SummariseMethylation(const BatchResult& result)
{
    MethylationSummary summary;
    double dSum = 0;
    for (const CloneResult& clone : result.clones) {
        if (!clone.InSummary(result.parameters.bKeepDuplicates) || clone.Evaluated() == 0)
            continue;
        ++summary.nClones;
        dSum += clone.Methylation();
        summary.nM += clone.Count('M');
        summary.nEvaluated += clone.Evaluated();
    }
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
