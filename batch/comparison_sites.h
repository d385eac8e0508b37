#pragma once
// What a comparison of two batches takes from each: its sites with their counts over the
// clones in the summary, the clones' percentages and its context mode. The one place that
// reads the batch model for the comparison.

#include <string>
#include <vector>

#include "batch/batch_result.h"

// A site of the batch: its c's position and its context ("CpG"; in NOMe mode "HCG" or "GCH"),
// with the M and n calls over the clones in the summary.
struct SiteCounts {
    int nPosition = 0;
    std::string strContext;
    int nM = 0;
    int nN = 0;
};

// One entry per site of the batch, in its order.
std::vector<SiteCounts> CountSites(const BatchResult& result);

// The methylation percentage (with bAccessibility: the accessibility at GCH sites) of every
// clone in the summary that has an M or n call there, in input order.
std::vector<double> ClonePercentages(const BatchResult& result, bool bAccessibility);

// "cpg" or "nome".
std::string BatchContextModeName(const BatchResult& result);

// True where the batch reads HCG and GCH sites (NOMe mode).
bool IsNomeBatch(const BatchResult& result);

// The context names of the sites that report methylation and accessibility.
inline constexpr char kMethylationContextCpG[] = "CpG";
inline constexpr char kMethylationContextNome[] = "HCG";
inline constexpr char kAccessibilityContext[] = "GCH";
