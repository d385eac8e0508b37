#pragma once
// The Expect of the first alignment on a BLAST two-sequence output page.

#include <string_view>

#include "text/charz.h"

// The value behind the first "Expect = " of the page (any case; "Expect(2) = " of a sum
// statistic too, blanks around the '=' as they come): " Score = 38.2 bits (19), Expect =
// 0.34" of the classic page and of BLAST+, "e-100" as the classic page writes 1e-100. The
// first such line belongs to the first alignment, which the analysis reads. Negative when
// the page holds no such value.
double ReadFirstExpect(std::string_view page);
double ReadFirstExpect(const CCharz& page);
