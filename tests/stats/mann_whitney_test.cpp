// The Mann-Whitney U test against values computed apart from this code.

#include <gtest/gtest.h>

#include <vector>

#include "stats/mann_whitney.h"

namespace {

std::vector<double> Sequence(double dFirst, double dStep, int nCount)
{
    std::vector<double> values;
    for (int i = 0; i < nCount; ++i)
        values.push_back(dFirst + dStep * i);
    return values;
}

// The expected values come from Python: U counted over all pairs with Fractions; the exact
// distribution as the coefficients of the Gaussian binomial [m+n choose m]_q (the product of
// (1 - q^(n+i)) / (1 - q^i), i = 1..m, divided out as polynomials), a method other than the
// recursion under test; the normal tails with math.erfc(z / sqrt(2)), the variance
// m n / 12 ((N + 1) - sum(t^3 - t) / (N (N - 1))) and U moved half a step towards m n / 2.
struct MannWhitneyCase {
    std::vector<double> a;
    std::vector<double> b;
    MannWhitneyMethod method;
    double dU;
    double dP;
    const char* what;
};

TEST(MannWhitney, UAndTwoSidedP)
{
    const std::vector<double> evens = Sequence(0, 2, 20); // 0, 2, ..., 38
    const std::vector<double> odds = Sequence(9, 2, 20);  // 9, 11, ..., 47
    std::vector<double> evensAndOne = evens;
    evensAndOne.push_back(40);
    std::vector<double> evensWithATie = evens;
    evensWithATie.back() = 9; // 38 becomes 9, as one of B
    const MannWhitneyCase cases[] = {
        {{1, 2, 3}, {4, 5, 6}, MannWhitneyMethod::Exact, 0, 0.1, "2 / comb(6, 3)"},
        // Also by enumerating all 126 ways to choose A's ranks.
        {{1.5, 3, 7, 8.25}, {2, 4, 5, 6, 9}, MannWhitneyMethod::Exact, 9, 0.9047619047619048, "central U"},
        {{4, 5, 6}, {1, 2, 3}, MannWhitneyMethod::Exact, 9, 0.1, "the upper tail"},
        {evens, odds, MannWhitneyMethod::Exact, 120, 0.030411256038764864, "20 and 20 values: exact"},
        {evensAndOne, odds, MannWhitneyMethod::Normal, 136, 0.055234253718063869, "21 and 20 values: normal"},
        {evensWithATie, odds, MannWhitneyMethod::Normal, 105.5, 0.01099594551509417, "20 and 20 with a tie: normal"},
        {{0, 0, 25, 50, 50, 100, 100, 100}, {0, 0, 0, 0, 25, 25, 50, 100}, MannWhitneyMethod::Normal, 44.5,
         0.18937309460325985, "percentages with many ties"},
        {Sequence(100, 1, 30), Sequence(0, 1, 30), MannWhitneyMethod::Normal, 900, 3.0198593591621512e-11,
         "far tail, from the complement"},
    };
    for (const MannWhitneyCase& row : cases) {
        const MannWhitneyResult result = MannWhitneyTest(row.a, row.b);
        EXPECT_EQ(result.method, row.method) << row.what;
        EXPECT_EQ(result.dU, row.dU) << row.what;
        EXPECT_NEAR(result.dP, row.dP, row.dP * 1e-9) << row.what;
    }
}

TEST(MannWhitney, ArrangementsAreTheGaussianBinomialCoefficients)
{
    // The coefficients of [12 choose 5]_q, from the polynomial division described above.
    const std::vector<double> expected = {1,  1,  2,  3,  5,  7,  10, 13, 17, 21, 26, 30, 35, 39, 43, 46, 48, 49,
                                          49, 48, 46, 43, 39, 35, 30, 26, 21, 17, 13, 10, 7,  5,  3,  2,  1,  1};
    EXPECT_EQ(MannWhitneyArrangements(5, 7), expected);
    EXPECT_EQ(MannWhitneyArrangements(7, 5), expected);
    EXPECT_EQ(MannWhitneyArrangements(0, 4), std::vector<double>({1}));
}

TEST(MannWhitney, NoOrderToTest)
{
    for (const auto& [a, b] : {std::pair<std::vector<double>, std::vector<double>>{{}, {1, 2}},
                               {{1, 2}, {}},
                               {{}, {}},
                               {{50, 50, 50}, {50, 50}}}) {
        const MannWhitneyResult result = MannWhitneyTest(a, b);
        EXPECT_EQ(result.method, MannWhitneyMethod::NotTestable) << a.size() << " " << b.size();
        EXPECT_LT(result.dP, 0);
    }
}

} // namespace
