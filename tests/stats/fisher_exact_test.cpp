// Fisher's exact test against p values computed apart from this code.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "stats/fisher_exact.h"

namespace {

// Where not said otherwise, the expected p values were computed in Python with exact integers:
// every table with the margins as comb(r, k) * comb(N - r, n - k), those at most the observed
// one times (1 + 1e-7) (as Fractions) summed and divided by comb(N, n).
struct FisherCase {
    TwoByTwoTable table;
    double dExpected;
    const char* what;
};

const FisherCase kCases[] = {
    {{3, 1, 1, 3}, 0.48571428571428571, "small symmetric table: 34/70"},
    {{1, 9, 11, 3}, 0.0027594561852200836, "the textbook table (R's fisher.test gives 0.002759)"},
    {{12, 5, 3, 10}, 0.025327687033676143, "unequal rows"},
    {{7, 0, 0, 7}, 0.00058275058275058275, "complete separation: 2 / comb(14, 7)"},
    {{10, 10, 10, 11}, 1.0, "the observed table is the most probable one"},
    {{0, 0, 0, 5}, 1.0, "a single table has these margins"},
    {{0, 0, 0, 0}, 1.0, "no counts"},
    {{0, 500, 500, 0}, 7.399507995628054e-300, "far tail: 2 / comb(1000, 500), no underflow"},
    {{1000, 2000, 1500, 1400}, 1.5499776314985049e-46, "thousands of counts"},
    // A total above the prime table of Boost, where it takes the Lanczos approximation. Python:
    // the observed probability from exact integers, the others by the ratio of neighbours
    // p(k+1)/p(k) = (n-k)(r-k) / ((k+1)(N-r-n+k+1)) in 60-digit decimals.
    {{50300, 49700, 49700, 50300}, 0.0073882908230996649, "a total of 200000"},
};

TEST(FisherExact, TwoSidedPAgreesWithExactEnumerationToNineDigits)
{
    for (const FisherCase& row : kCases) {
        const std::optional<double> p = FisherExactTwoSided(row.table);
        ASSERT_TRUE(p.has_value()) << row.what;
        EXPECT_NEAR(*p, row.dExpected, row.dExpected * 1e-9) << row.what;
        EXPECT_LE(*p, 1.0) << row.what;
    }
}

TEST(FisherExact, TheTestIsTheSameForTransposedAndSwappedTables)
{
    for (const FisherCase& row : kCases) {
        const TwoByTwoTable t = row.table;
        for (const TwoByTwoTable& other :
             {TwoByTwoTable{t.a, t.c, t.b, t.d}, TwoByTwoTable{t.c, t.d, t.a, t.b}, TwoByTwoTable{t.b, t.a, t.d, t.c}})
            EXPECT_NEAR(*FisherExactTwoSided(other), row.dExpected, row.dExpected * 1e-9) << row.what;
    }
}

TEST(FisherExact, ATotalBeyondAnUnsignedCountIsRefused)
{
    const unsigned nMax = std::numeric_limits<unsigned>::max();
    EXPECT_FALSE(FisherExactTwoSided({nMax, 1, 0, 0}).has_value());
    EXPECT_TRUE(FisherExactTwoSided({nMax - 1, 1, 0, 0}).has_value());
}

TEST(FisherExact, SampleOddsRatio)
{
    EXPECT_DOUBLE_EQ(*SampleOddsRatio({3, 1, 1, 3}), 9.0);
    EXPECT_DOUBLE_EQ(*SampleOddsRatio({1, 9, 11, 3}), 3.0 / 99.0);
    EXPECT_EQ(*SampleOddsRatio({2, 0, 1, 3}), std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(*SampleOddsRatio({0, 2, 1, 3}), 0.0);
    EXPECT_FALSE(SampleOddsRatio({0, 0, 3, 4}).has_value()) << "a group without counts";
    EXPECT_FALSE(SampleOddsRatio({4, 0, 3, 0}).has_value()) << "no n in either group";
}

} // namespace
