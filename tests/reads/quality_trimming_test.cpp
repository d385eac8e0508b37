// Quality trimming: the modified Mott stretch, masking inside it, and what a clone keeps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reads/clone_trimming.h"
#include "reads/quality_trimming.h"

namespace {

TEST(QualityTrimming, MottKeepsTheStretchWithTheHighestSum)
{
    // Scores at limit 0.05: Q0 -0.95, Q10 -0.05, Q30 +0.049, Q40 +0.0499, Q5 -0.266.
    // From the first Q30: 0.049, 0.098, 0.048, 0.0979: the two Q30 alone sum highest.
    const std::vector<unsigned char> qualities{0, 10, 30, 30, 10, 40, 5, 0};
    const ReadStretch kept = MottStretch(qualities, 0.05);
    EXPECT_EQ(kept.nBegin, 2U);
    // The stretch is half-open: [2, 4) holds exactly the two Q30 bases.
    EXPECT_EQ(kept.nEnd, 4U);
    // At a looser limit (0.2) the Q10 scores +0.1 and the stretch grows over it.
    const ReadStretch looser = MottStretch(qualities, 0.2);
    EXPECT_EQ(looser.nBegin, 1U);
    // At the looser limit, [1, 6) reaches from the first Q10 up to and including the Q40.
    EXPECT_EQ(looser.nEnd, 6U);
    // The mean is taken over the kept stretch only: (30 + 30) / 2.
    EXPECT_DOUBLE_EQ(MeanQuality(qualities, kept), 30.0);
}

TEST(QualityTrimming, NoStretchWhenNoBaseIsGoodEnough)
{
    EXPECT_TRUE(MottStretch({0, 0, 0, 0, 0}, 0.05).Empty());
    EXPECT_TRUE(MottStretch({13, 13}, 0.05).Empty()); // error 0.0501: just above the limit
    // No qualities at all also gives an empty stretch.
    EXPECT_TRUE(MottStretch({}, 0.05).Empty());
}

TEST(QualityTrimming, MasksPoorBasesInsideTheStretchKeepingCase)
{
    const std::vector<unsigned char> qualities{40, 40, 19, 20, 5, 40};
    // The stretch {1, 6} cuts "acgTCa" to "cgTCa". Below the limit of 20, the Q19 'g' becomes 'n'
    // and the Q5 'C' becomes 'N'. Q20 stays, so only qualities below the limit are masked. A limit
    // of 0 masks nothing.
    EXPECT_EQ(MaskedLetters("acgTCa", qualities, {1, 6}, 20), "cnTNa");
    EXPECT_EQ(MaskedLetters("acgTCa", qualities, {1, 6}, 0), "cgTCa");
}

// Builds a clone whose name and file show up in problem texts.
CloneRecord QualityClone(std::string strLetters, std::vector<unsigned char> qualities)
{
    CloneRecord clone;
    clone.strName = "k1";
    clone.strFile = "reads/k.fq";
    clone.sequence.strLetters = std::move(strLetters);
    clone.qualities = std::move(qualities);
    return clone;
}

TEST(QualityTrimming, CloneKeepsItsStretchAndRecordsWhere)
{
    CloneRecord clone = QualityClone("ttacgtaaga", {2, 3, 35, 35, 12, 35, 35, 35, 4, 2});
    TrimCloneRead(&clone, TrimmingSettings());
    // The default settings keep bases 3 to 8 of "ttacgtaaga", which is "acgtaa". Its Q12 'g' is
    // masked to 'n'.
    EXPECT_EQ(clone.sequence.strLetters, "acntaa");
    // nKeptFrom and nKeptTo count from 1 and include both ends.
    EXPECT_EQ(clone.nKeptFrom, 3);
    EXPECT_EQ(clone.nKeptTo, 8);
    // The masked Q12 base still counts toward the mean.
    EXPECT_NEAR(clone.dMeanQuality, (35 * 5 + 12) / 6.0, 1e-9);
    // The qualities are cut to the kept stretch along with the letters.
    EXPECT_EQ(clone.qualities.size(), 6U);
    EXPECT_TRUE(clone.strProblem.empty());

    CloneRecord whole = QualityClone("ttacgtaaga", {2, 3, 35, 35, 12, 35, 35, 35, 4, 2});
    TrimmingSettings off;
    off.bTrim = false;
    TrimCloneRead(&whole, off);
    EXPECT_EQ(whole.sequence.strLetters, "ttacgtaaga");
    // With trimming off, the whole read is kept and the stretch spans 1 to 10.
    EXPECT_EQ(whole.nKeptFrom, 1);
    EXPECT_EQ(whole.nKeptTo, 10);

    CloneRecord plain = QualityClone("ttacgtaaga", {});
    TrimCloneRead(&plain, TrimmingSettings());
    EXPECT_EQ(plain.sequence.strLetters, "ttacgtaaga");
    // Without qualities there is nothing to trim by, so the letters stay and no stretch is
    // recorded.
    EXPECT_FALSE(plain.HasKeptStretch());
}

TEST(QualityTrimming, CloneWithoutUsableStretchGetsAReasonNamingItsFile)
{
    CloneRecord clone = QualityClone("acgtacgt", std::vector<unsigned char>(8, 0));
    TrimCloneRead(&clone, TrimmingSettings());
    EXPECT_NE(clone.strProblem.find("\xC2\xBBk1\xC2\xAB in \xC2\xBBreads/k.fq\xC2\xAB"), std::string::npos)
        << clone.strProblem;
    // The limit appears in the text with a decimal comma.
    EXPECT_NE(clone.strProblem.find("0,05"), std::string::npos) << clone.strProblem;
    // Letters are cleared once a problem is set, keeping the rule that a clone has letters or a
    // problem.
    EXPECT_TRUE(clone.sequence.strLetters.empty());
}

} // namespace
