#pragma once
// The highest raw score any local alignment of two sequences can reach under blastn's scores:
// Smith and Waterman's alignment with affine gap costs, a gap of k letters costing
// open + k·extend as blastn counts it. Every hit blastn reports is one such alignment, so none
// scores above this bound: where the bound of one pair lies below a score already found
// elsewhere, blastn's run for that pair cannot change which one wins and may be spared.

#include <climits>
#include <string_view>
#include <vector>

#include "align/alignment_parameters.h"

// What LocalScoreBounds gives for a subject whose scores could outgrow its counting (reward
// times the shorter length beyond 16 bits): no bound at all.
inline constexpr int kNoScoreBound = INT_MAX;

// For each subject the best local alignment score of query against it, both as given (no
// reverse strand), with params' reward, penalty and gap costs. Letters other than a, c, g and
// t (in either case) count as matching anything, so that the value bounds blastn's score
// whatever it makes of them.
std::vector<int> LocalScoreBounds(std::string_view query, const std::vector<std::string_view>& subjects,
                                  const AlignmentParameters& params);
