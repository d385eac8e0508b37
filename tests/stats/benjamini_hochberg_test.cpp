// Benjamini-Hochberg q values against the definition, evaluated apart from this code.

#include <gtest/gtest.h>

#include "stats/benjamini_hochberg.h"

namespace {

TEST(BenjaminiHochberg, QValuesAsRDefinesThem)
{
    // Python with Fractions: q_i = min(1, min over p_j >= p_i of n p_j / rank_j), rank_j the
    // number of p values <= p_j. Ties (0.04 twice) share their q; q never falls as p grows.
    const std::vector<double> p = {0.01, 0.04, 0.03, 0.005, 0.5, 0.04, 0.9};
    const std::vector<double> expected = {0.035000000000000003, 0.056000000000000001, 0.056000000000000001,
                                          0.035000000000000003, 0.58333333333333337,  0.056000000000000001,
                                          0.90000000000000002};
    const std::vector<double> q = BenjaminiHochbergQ(p);
    ASSERT_EQ(q.size(), expected.size());
    for (std::size_t i = 0; i < q.size(); ++i)
        EXPECT_NEAR(q[i], expected[i], expected[i] * 1e-12) << i;
}

TEST(BenjaminiHochberg, EdgeCases)
{
    EXPECT_TRUE(BenjaminiHochbergQ({}).empty());
    EXPECT_EQ(BenjaminiHochbergQ({0.2}), std::vector<double>({0.2}));
    // n p / rank above 1 is capped.
    EXPECT_EQ(BenjaminiHochbergQ({0.6, 0.7, 1.0}), std::vector<double>({1.0, 1.0, 1.0}));
    EXPECT_EQ(BenjaminiHochbergQ({0.0, 0.5}), std::vector<double>({0.0, 0.5}));
}

} // namespace
