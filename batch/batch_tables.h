#pragma once
// The tables of a batch for spreadsheets and scripts: UTF-8, tab-separated, a header line,
// '\n' after every line. A TAB, CR or LF inside a text from outside becomes a blank, so that
// no name or reason can add a column or a row.

#include <string>

#include "batch/batch_result.h"

// calls.tsv, columns clone, cpg (the site's number), position, status (M, n or ?), qc (pass or
// fail), context (CpG; in NOMe mode HCG or GCH): one row per call of every clone, passed or
// not, in input order and each clone's calls in site order.
std::string CallsTable(const BatchResult& result);

// clones.tsv, one row per clone in input order, columns clone, file, qc (pass or fail), reason
// (reasons joined by "; ", empty when passed), conversion and identity (percent with two
// decimals and a point, empty when not measurable), strand (StrandName), from and to (empty
// without alignment), M, n, ? (calls of each status), duplicate_of, and for a read with
// qualities kept_from and kept_to (what trimming kept, 1-based in the read as given) and
// mean_quality (of the kept stretch, two decimals), empty for a read without, and warning (the
// clone's notes joined by "; "). In NOMe mode M, n and ? count the HCG calls, and gch_M, gch_n
// and gch_? the GCH calls follow.
std::string ClonesTable(const BatchResult& result);

// matrix.tsv, a clone by CpG table for spreadsheets and R: a first column clone, then one
// column per site headed by its position (as calls.tsv gives it; in NOMe mode followed by its
// context, "134:GCH"); one row per
// clone in input order, passed or not; each cell M, n or ? as the clone calls that CpG, "-"
// where the clone does not cover it.
std::string MatrixTable(const BatchResult& result);
