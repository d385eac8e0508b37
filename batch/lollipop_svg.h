#pragma once
// The classic bisulfite "lollipop" diagram of a batch, as a standalone SVG 1.1 document.

#include <string>
#include <string_view>

#include "batch/batch_result.h"

// The diagram, UTF-8 with an XML declaration: a reference bar with the CpGs' true positions at
// the top; one row per clone in the summary (CloneResult::InSummary), in input order, named at
// the left, with a line over the stretch it covers; one column per CpG in reference order,
// spread apart where CpGs lie closer than a mark and linked to their position on the bar; a
// black circle for M, a white one for n, a small grey one for ?; a bottom row with the
// methylation percentage of each CpG ("–" when none is evaluable); a legend. Every mark is a
// circle of class "M", "n" or "u" in a group of class "tip" whose first child, a <title>,
// names clone, CpG number, position and status (no title stands inside a drawn element, so
// browsers, librsvg and ImageMagick draw the same); the row names are texts of class "name"
// (a cut name in a "tip" group with the whole name as title), the percentages texts of class
// "pct" (in "tip" groups titled with the counts), the links
// lines of class "link" (x1 on the bar, x2 at the column), the covered stretches lines of
// class "cover". The same result always gives the same text.
std::string LollipopSvg(const BatchResult& result);

// Text from outside as XML or HTML character data or attribute value: & < > " ' as character
// references, control characters as blanks, bytes that are no UTF-8 as U+FFFD, so that any
// name keeps the document well formed.
std::string EscapeMarkup(std::string_view text);
