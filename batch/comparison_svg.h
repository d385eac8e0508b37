#pragma once
// The diagram of a comparison of two batches (compare.svg), a standalone SVG 1.1 document.

#include <string>

#include "batch/batch_comparison.h"
#include "batch/batch_result.h"

// Both groups' lollipop diagrams (LollipopSvg, each as a nested svg element under a heading
// naming the group) moved sideways so that their sites share one axis, and below them a row
// of the differences A − B of the methylation percentage of each site with calls in both
// groups: a bar of class "diff" up for more in A, down for more in B, red and marked with an
// asterisk (class "sig") where q < kSignificantQ, each in a group of class "tip" whose title
// names position, context, both percentages and q; a legend. a and b are the groups'
// results, in the order of the comparison.
std::string ComparisonSvg(const BatchComparison& comparison, const BatchResult& a, const BatchResult& b);
