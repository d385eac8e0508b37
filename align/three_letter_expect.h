#pragma once
// The Expect of a three-letter alignment counted honestly: blastn counts it for four equally
// likely letters (see align/three_letter_statistics.h), so each hit's Expect is counted again
// with the λ of the letters the two three-letter forms actually hold.

#include <string>
#include <vector>

#include "align/alignment_parameters.h"
#include "align/two_sequence_page.h"

// K of Karlin and Altschul as blastn uses it for reward 1 and penalty −2 (0.621, the "K" that
// blastn -outfmt 0 prints under "Lambda K H", ungapped and gapped alike for the gap costs 5
// and 2). blastn's K for other scores lies between about 0.2 and 0.75; it enters the recounted
// Expect only as (K·m·n)^(1 − λ₃/λ₄), with λ₃/λ₄ about 0.65, so this one K stands for all of
// them: the Expect is off by less than a factor of 1.5 for the other scores.
inline constexpr double kKarlinK = 0.621;

// Every hit's Expect (blastn's, counted in the search space dSearchSpace = m·n) counted again for
// the three-letter forms aligned: the c-as-t form of strQuery against, on the plus strand, the
// c-as-t form of strSubject and, on the minus strand, the reverse complement of its g-as-a
// form; both as the original letters. A hit whose Expect is "0.0" is counted from its bit
// score (E = m·n·2^(−bits)). A hit whose Expect is no number keeps it.
void CountThreeLetterExpects(const std::string& strQuery, const std::string& strSubject, double dSearchSpace,
                             const AlignmentParameters& params, std::vector<BlastHit>* pHits);
