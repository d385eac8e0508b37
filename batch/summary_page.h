#pragma once
// The German summary page of a batch (summary.htm).

#include <string>
#include <string_view>

#include "batch/batch_result.h"

// An HTML5 page in UTF-8 without scripts: the run's parameters, a line with the number of clones
// (all, passed, failed, duplicates, counted) and, when no clone passed, the failing clones
// counted per kind of reason; the methylation over the clones in the summary (the mean of the
// clones and that of all their calls), the diagram strSvg inline (its XML declaration left
// out), a table per CpG (Nr., Position, M, n, ?, Methylierung %) over the clones in the
// summary and a table per clone, one row a line, with its reasons, its methylation and its
// count of evaluable calls, its name linking to its report in kCloneReportsFolder where it has
// one. Numbers in German form ("97,5"), "–" where nothing was measured; every text from
// outside escaped.
std::string SummaryPage(const BatchResult& result, const std::string& strSvg);

// The page without its diagram: the text before it and the text behind it. The page is
// before + the diagram (its XML declaration left out) + after, so that a diagram of many
// clones is written where it stands without being copied into the page.
struct SummaryPageParts {
    std::string before;
    std::string after;
};
SummaryPageParts SummaryPageAround(const BatchResult& result);
