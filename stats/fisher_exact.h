#pragma once
// Fisher's exact test on a 2x2 table of counts.

#include <optional>

// The table [[a, b], [c, d]]: two groups (rows), two outcomes (columns).
struct TwoByTwoTable {
    unsigned a = 0;
    unsigned b = 0;
    unsigned c = 0;
    unsigned d = 0;
};

// The two-sided p value: the probability, under fixed margins, of every table no more probable
// than the observed one (within a relative 1e-7, as the common statistics packages allow for
// rounding). In [0, 1]; nullopt when the total exceeds an unsigned count.
std::optional<double> FisherExactTwoSided(const TwoByTwoTable& table);

// The sample odds ratio a·d / (b·c): infinite when only b·c is 0, nullopt when both products
// are 0 (a row or a column without counts on one side).
std::optional<double> SampleOddsRatio(const TwoByTwoTable& table);
