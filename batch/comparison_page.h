#pragma once
// The German page of a comparison of two batches (compare.htm).

#include <string>

#include "batch/batch_comparison.h"

// Where the page links each group's summary page; "" for no link.
struct ComparisonLinks {
    std::string strSummaryA;
    std::string strSummaryB;
};

// An HTML5 page in UTF-8 without scripts, in the style of summary.htm: the groups (name,
// folder, clones counted, a link to each summary page), the methylation of each group (mean,
// standard deviation and standard error of the clones' percentages; in NOMe mode also the
// accessibility), the group tests with a sentence each on what they say (Mann-Whitney naming
// the exact or the approximate form used), the diagram strSvg inline (its XML declaration left
// out) and a table per site. Numbers in German form; every text from outside escaped.
std::string ComparisonPage(const BatchComparison& comparison, const std::string& strSvg, const ComparisonLinks& links);
