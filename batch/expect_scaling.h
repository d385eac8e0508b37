#pragma once
// Expect values carried from one search space to another. An Expect counts the chance hits
// as good as this one in the search space, so it grows linearly with the space.

#include <string>
#include <vector>

#include "align/two_sequence_page.h"

// dExpect as blastn writes it in its tables: "0.0" below 1e-180, "3e-120", "2e-07", "0.004",
// "0.34", "1.2", "10".
std::string BlastExpectText(double dExpect);

// Every hit's Expect multiplied by dFactor (the new search space over the one blastn counted
// in) and written again as blastn writes it. A hit whose Expect is no number keeps it.
void ScaleExpects(std::vector<BlastHit>* pHits, double dFactor);
