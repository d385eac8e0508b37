// Expect values carried to another search space and written as blastn writes them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/expect_scaling.h"

namespace {

TEST(ExpectScaling, WritesExpectsAsBlastnDoes)
{
    const struct {
        double dExpect;
        const char* text;
    } rows[] = {
        {0.0, "0.0"},       {1e-200, "0.0"},    {3e-120, "3e-120"}, {2.4e-07, "2e-07"}, {0.0004, "4e-04"},
        {0.0081, "0.008"},  {0.344, "0.34"},    {1.23, "1.2"},      {12.4, "12"},       {0.1, "0.10"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(BlastExpectText(row.dExpect), row.text) << row.dExpect;
}

TEST(ExpectScaling, ScalesEveryHitLinearlyAndKeepsWhatIsNoNumber)
{
    std::vector<BlastHit> hits(4);
    hits[0].strExpect = "0.008";
    hits[1].strExpect = "2e-07";
    hits[2].strExpect = "0.0";
    hits[3].strExpect = "n/a";
    ScaleExpects(&hits, 42.5);
    EXPECT_EQ(hits[0].strExpect, "0.34");
    EXPECT_EQ(hits[1].strExpect, "8e-06");
    EXPECT_EQ(hits[2].strExpect, "0.0");
    EXPECT_EQ(hits[3].strExpect, "n/a");
}

} // namespace
