// The figures a batch's outputs share: the failing clones counted per kind of reason and the
// methylation over the clones in the summary.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/batch_result.h"
#include "tests/batch/batch_output_support.h"

namespace {

// bPassed is left as CloneResult initialises it; the test sets it only for the clone it wants
// passed.
CloneResult Failed(const char* pszName, std::vector<std::string> reasons, std::vector<std::string> kinds)
{
    CloneResult clone;
    clone.strName = pszName;
    clone.reasons = std::move(reasons);
    clone.reasonKinds = std::move(kinds);
    return clone;
}

TEST(BatchResult, CountsTheFailingClonesPerKindOfReasonMostFrequentFirst)
{
    BatchResult result;
    result.clones = {
        Failed("a", {"Umwandlung 80,0 % unter 95,0 %"}, {"Umwandlung unter 95,0 %"}),
        Failed("b", {"keine Ausrichtung mit der Referenz"}, {"keine Ausrichtung"}),
        Failed("c", {"Umwandlung 12,5 % unter 95,0 %", "Identit\xC3\xA4t 50,0 % unter 90,0 %"},
               {"Umwandlung unter 95,0 %", "Identit\xC3\xA4t unter 90,0 %"}),
        Failed("d", {"keine Ausrichtung mit der Referenz"}, {"keine Ausrichtung"}),
        Failed("e", {"Umwandlung 94,9 % unter 95,0 %"}, {"Umwandlung unter 95,0 %"}),
        Failed("f", {"\xC2\xBBJ\xC2\xAB ist keine Base"}, {kUnusableReadKind}),
        Failed("g", {"ohne Art"}, {}), // a reason without a kind is its own kind
    };
    CloneResult passed = Failed("h", {}, {});
    passed.bPassed = true;
    result.clones.push_back(passed);

    // Clone c counts once under each of its two kinds, and the passed clone h counts under none.
    // That makes Umwandlung 3 (a, c, e), keine Ausrichtung 2 (b, d), and one each for the
    // remaining three kinds.
    const std::vector<ReasonCount> counts = CountReasons(result);
    ASSERT_EQ(counts.size(), 5u);
    EXPECT_EQ(counts[0].strKind, "Umwandlung unter 95,0 %");
    EXPECT_EQ(counts[0].nClones, 3);
    EXPECT_EQ(counts[1].strKind, "keine Ausrichtung");
    EXPECT_EQ(counts[1].nClones, 2);
    // The kind kUnusableReadKind is expected to appear as "Lesung nicht verwertbar", with counts
    // joined by ", ".
    EXPECT_EQ(ReasonCountsText(result), "3 \xC3\x97 Umwandlung unter 95,0 %, 2 \xC3\x97 keine Ausrichtung, "
                                        "1 \xC3\x97 Identit\xC3\xA4t unter 90,0 %, 1 \xC3\x97 Lesung nicht verwertbar, "
                                        "1 \xC3\x97 ohne Art");
    result.clones = {passed};
    // With only a passed clone there are no kinds, and the text is empty.
    EXPECT_EQ(ReasonCountsText(result), "");
}

TEST(BatchResult, MethylationOverTheClonesInTheSummary)
{
    // klon1 M n ? M and the second clone M ? n count; klon3 failed, klon4 is a duplicate.
    BatchResult result = SampleBatch();
    // klon1 has 3 evaluated calls with 2 M (66.67 %) and the second clone has 2 with 1 M (50 %).
    // That gives nM 3 and nEvaluated 5, so 3 / 5 = 60 % of calls.
    MethylationSummary summary = SummariseMethylation(result);
    EXPECT_EQ(summary.nClones, 2);
    EXPECT_DOUBLE_EQ(summary.dMeanOfClones, (200.0 / 3 + 50.0) / 2);
    EXPECT_EQ(summary.nM, 3);
    EXPECT_EQ(summary.nEvaluated, 5);
    EXPECT_DOUBLE_EQ(summary.dOfCalls, 60.0);
    EXPECT_DOUBLE_EQ(result.clones[0].Methylation(), 200.0 / 3);
    EXPECT_EQ(result.clones[0].Evaluated(), 3);
    EXPECT_LT(result.clones[4].Methylation(), 0) << "no call";

    // Keeping duplicates adds klon4, a copy of klon1: 3 clones and 5 + 3 = 8 evaluated calls.
    result.parameters.bKeepDuplicates = true;
    summary = SummariseMethylation(result);
    EXPECT_EQ(summary.nClones, 3);
    EXPECT_EQ(summary.nEvaluated, 8);

    // The first three clones are kept and the two passed ones are failed, so no clone counts and
    // both means come back negative.
    result.clones.resize(3);
    result.clones[0].bPassed = result.clones[1].bPassed = false;
    summary = SummariseMethylation(result);
    EXPECT_EQ(summary.nClones, 0);
    EXPECT_LT(summary.dMeanOfClones, 0);
    EXPECT_LT(summary.dOfCalls, 0);
}

} // namespace
