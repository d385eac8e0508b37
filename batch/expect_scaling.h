#pragma once
// Expect values carried from one search space to another. An Expect counts the chance hits
// as good as this one in the search space, so it grows linearly with the space.

#include <vector>

#include "align/expect_text.h"
#include "align/two_sequence_page.h"

// Every hit's Expect multiplied by dFactor (the new search space over the one blastn counted
// in) and written again as blastn writes it. A hit whose Expect is no number keeps it.
void ScaleExpects(std::vector<BlastHit>* pHits, double dFactor);
