// Mean, standard deviation and standard error of a sample.

#include <gtest/gtest.h>

#include <cmath>

#include "stats/descriptive.h"

namespace {

TEST(DescribeSample, MeanDeviationAndError)
{
    // Squared deviations from the mean 5 sum to 32: sd = sqrt(32 / 7).
    const SampleDescription d = DescribeSample({2, 4, 4, 4, 5, 5, 7, 9});
    EXPECT_EQ(d.nValues, 8u);
    EXPECT_DOUBLE_EQ(*d.mean, 5.0);
    EXPECT_DOUBLE_EQ(*d.standardDeviation, std::sqrt(32.0 / 7.0));
    EXPECT_DOUBLE_EQ(*d.standardError, std::sqrt(32.0 / 7.0) / std::sqrt(8.0));
}

TEST(DescribeSample, CloseLargeValuesKeepTheirSpread)
{
    // A sum of squares less the square of the sum would lose every digit here.
    const SampleDescription d = DescribeSample({1e9 + 1, 1e9 + 2, 1e9 + 3});
    EXPECT_DOUBLE_EQ(*d.mean, 1e9 + 2);
    EXPECT_DOUBLE_EQ(*d.standardDeviation, 1.0);
}

TEST(DescribeSample, TooFewValues)
{
    const SampleDescription none = DescribeSample({});
    EXPECT_FALSE(none.mean.has_value());
    EXPECT_FALSE(none.standardDeviation.has_value());
    const SampleDescription one = DescribeSample({42.5});
    EXPECT_DOUBLE_EQ(*one.mean, 42.5);
    EXPECT_FALSE(one.standardDeviation.has_value());
    EXPECT_FALSE(one.standardError.has_value());
}

} // namespace
