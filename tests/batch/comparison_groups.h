#pragma once
// Two small groups of clones made by hand, for the tests of the comparison.

#include <string>
#include <vector>

#include "batch/batch_result.h"

// Letters with CpGs at 3, 7, 11 and 15.
inline constexpr char kComparisonLetters[] = "ttcgaacgttcgaacg";

// A passed clone with one status a CpG from the first ('-' for no call).
inline CloneResult ComparisonClone(const std::string& strName, const std::string& strStatuses,
                                   const std::vector<int>& positions)
{
    CloneResult clone;
    clone.strName = strName;
    clone.strFile = strName + ".fa";
    clone.bPassed = true;
    clone.strand = CloneStrand::Top;
    clone.nFrom = 1;
    clone.nTo = 16;
    for (std::size_t i = 0; i < strStatuses.size(); ++i)
        if (strStatuses[i] != '-')
            clone.calls.push_back({static_cast<int>(i) + 1, positions[i], strStatuses[i], SiteContext::CpG});
    return clone;
}

// A group of clones of the statuses, named PREFIX1, PREFIX2, ...
inline BatchResult ComparisonGroupResult(const std::string& strPrefix, const std::vector<std::string>& statuses)
{
    BatchResult result;
    result.strReferenceName = "ref";
    result.strReferenceLetters = kComparisonLetters;
    result.nReferenceLength = 16;
    const std::vector<int> positions = {3, 7, 11, 15};
    result.sites = CpGSites(positions);
    for (std::size_t i = 0; i < statuses.size(); ++i)
        result.clones.push_back(ComparisonClone(strPrefix + std::to_string(i + 1), statuses[i], positions));
    return result;
}

// Group A: four clones in the summary, a failed one and a duplicate of the first; group B:
// four clones. Per CpG (M/n): A 3/1, 4/0, 2/2, 0/1; B 1/3, 1/3, 2/1, none.
inline BatchResult TumourGroup()
{
    BatchResult result = ComparisonGroupResult("t", {"MMMn", "MMM?", "MMn?", "nMn?", "nnnn", "MMMM"});
    result.clones[4].bPassed = false;
    result.clones[4].reasons = {"Umwandlung 80,00 % unter 95 %"};
    result.clones[5].strDuplicateOf = "t1";
    return result;
}

inline BatchResult NormalGroup()
{
    return ComparisonGroupResult("n", {"nnM?", "nnM?", "nMn?", "Mn??"});
}
