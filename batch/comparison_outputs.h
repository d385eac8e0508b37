#pragma once
// The files a comparison of two batches leaves in its folder.

#include <string>

#include "batch/batch_comparison.h"
#include "batch/comparison_page.h"

// The files WriteComparisonOutputs writes, in the order it writes them.
inline constexpr const char* kComparisonOutputFiles[] = {"compare.tsv", "groups.tsv", "compare.svg", "compare.htm"};

// Writes compare.tsv, groups.tsv, compare.svg and compare.htm of the comparison of a with b
// into the existing folder strFolder, each whole in the place of an older one. False with a
// German message naming the file (UTF-8) at the first that cannot be written.
bool WriteComparisonOutputs(const BatchComparison& comparison, const BatchResult& a, const BatchResult& b,
                            const ComparisonLinks& links, const std::string& strFolder, std::string* pstrError);
