// Expect values carried to another search space (written as align/expect_text.h writes them).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/expect_scaling.h"

namespace {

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
