#include "batch/batch_result.h"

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
