// The quality verdict on measured figures: every rule with its German reason and its kind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/quality_check.h"

namespace {

// An aligned clone that passes every rule: 20 of 20 isolated c converted, 98 of 100 columns
// agreeing, Expect 1e-30, three CpG covered.
QualityFigures GoodFigures()
{
    // Fields left unset keep their defaults. The rows rely on nNotConverted starting so that 20
    // converted give a full conversion rate.
    QualityFigures figures;
    figures.bAligned = true;
    figures.nConverted = 20;
    figures.nColumns = 100;
    figures.nAgreeing = 98;
    figures.dExpect = 1e-30;
    figures.nCpGCovered = 3;
    return figures;
}

TEST(QualityCheck, NamesEveryFailedRuleWithItsKind)
{
    // Copies the passing figures and applies one change, so each row fails only for the figures it
    // names.
    const auto with = [](auto change) {
        QualityFigures figures = GoodFigures();
        change(figures);
        return figures;
    };
    const struct {
        const char* what;
        QualityFigures figures;
        std::vector<std::string> reasons;
        std::vector<std::string> kinds;
    } rows[] = {
        {"good", GoodFigures(), {}, {}},
        {"no alignment", QualityFigures(),
         {"keine Ausrichtung mit der Referenz (auf keinem der beiden Str\xC3\xA4nge)"}, {"keine Ausrichtung"}},
        {"short chance hit", with([](QualityFigures& f) { f.dExpect = 0.344; }),
         {"Expect 0,34 \xC3\xBC" "ber 0,01"}, {"Expect \xC3\xBC" "ber 0,01"}},
        {"at the limit", with([](QualityFigures& f) { f.dExpect = 0.01; }), {}, {}},
        {"page without Expect", with([](QualityFigures& f) { f.dExpect = -1; }), {}, {}},
        {"no CpG", with([](QualityFigures& f) { f.nCpGCovered = 0; }),
         {"kein CpG der Referenz im Alignment"}, {"kein CpG der Referenz im Alignment"}},
        {"poor conversion", with([](QualityFigures& f) { f.nNotConverted = 5; }),
         {"Umwandlung 80,0 % unter 95,0 %"}, {"Umwandlung unter 95,0 %"}},
        {"no isolated c", with([](QualityFigures& f) { f.nConverted = 0; }),
         {"Umwandlung nicht messbar: kein einzelstehendes c auswertbar"}, {"Umwandlung nicht messbar"}},
        {"poor identity", with([](QualityFigures& f) { f.nAgreeing = 80; }),
         {"Identit\xC3\xA4t 80,0 % unter 90,0 %"}, {"Identit\xC3\xA4t unter 90,0 %"}},
        {"vector-only hit", with([](QualityFigures& f) {
             // Several failures are all reported, in a fixed order: Expect, then CpG, then
             // conversion.
             f.dExpect = 3e-2;
             f.nCpGCovered = 0;
             f.nConverted = 0;
         }),
         {"Expect 0,03 \xC3\xBC" "ber 0,01", "kein CpG der Referenz im Alignment",
          "Umwandlung nicht messbar: kein einzelstehendes c auswertbar"},
         {"Expect \xC3\xBC" "ber 0,01", "kein CpG der Referenz im Alignment", "Umwandlung nicht messbar"}},
    };
    for (const auto& row : rows) {
        // Default thresholds, as the rows show them: Expect at most 0.01, conversion at least 95,0
        // %, identity at least 90,0 %.
        const QualityCheck check = JudgeQuality(row.figures, QualityThresholds());
        // The check passes exactly when no reason was given, and kinds run parallel to reasons.
        EXPECT_EQ(check.bPassed, row.reasons.empty()) << row.what;
        EXPECT_EQ(check.reasons, row.reasons) << row.what;
        EXPECT_EQ(check.kinds, row.kinds) << row.what;
    }
}

TEST(QualityCheck, TakesTheHighestExpectGiven)
{
    QualityFigures figures = GoodFigures();
    figures.dExpect = 3e-7;
    QualityThresholds thresholds;
    thresholds.dMaxEvalue = 1e-8;
    // With the limit at 1e-8, 3e-7 fails, and both figures are printed in exponent form rather
    // than as 0,00.
    const QualityCheck check = JudgeQuality(figures, thresholds);
    ASSERT_EQ(check.reasons.size(), 1u);
    EXPECT_EQ(check.reasons[0], "Expect 3e-07 \xC3\xBC" "ber 1e-08");
    // Raising the limit to 1e-6 lets the same Expect pass, so the limit is taken from the
    // thresholds passed in.
    thresholds.dMaxEvalue = 1e-6;
    EXPECT_TRUE(JudgeQuality(figures, thresholds).bPassed);
}

} // namespace
