// Reading the c of a clone by their context, as NOMe-seq needs, and telling a GpC
// methyltransferase's footprint in the default mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/site_context.h"

namespace {

TEST(SiteContext, ContextOfEveryC)
{
    struct Row {
        const char* pszLetters;
        std::size_t nIndex;
        CytosineContext context;
    };
    const Row rows[] = {
        {"acga", 1, CytosineContext::HCG}, {"gcga", 1, CytosineContext::GCG}, {"gcaa", 1, CytosineContext::GCH},
        {"acaa", 1, CytosineContext::HCH}, {"cg", 0, CytosineContext::HCG},   {"gc", 1, CytosineContext::GCH},
        {"c", 0, CytosineContext::HCH},    {"ccgg", 1, CytosineContext::HCG}, {"ggcc", 2, CytosineContext::GCH},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ContextOfC(row.pszLetters, row.nIndex), row.context) << row.pszLetters << " at " << row.nIndex;
}

TEST(SiteContext, ModeNamesRoundTripAndOthersAreRefused)
{
    ContextMode mode = ContextMode::CpG;
    ASSERT_TRUE(ParseContextMode("nome", &mode));
    EXPECT_EQ(mode, ContextMode::NOMe);
    EXPECT_STREQ(ContextModeName(mode), "nome");
    ASSERT_TRUE(ParseContextMode("cpg", &mode));
    EXPECT_EQ(mode, ContextMode::CpG);
    for (const char* psz : {"CpG", "NOMe", "", "gpc"})
        EXPECT_FALSE(ParseContextMode(psz, &mode)) << psz;
}

// Strand "ttgcatacgtgcgacacatt": a GCH at 4, an HCG at 8, a GCG at 12, HCH at 15 and 17.
const char kStrand[] = "ttgcatacgtgcgacacatt";

TEST(SiteContext, NomeSitesAreReadByTheirContextOnTheWholeStrand)
{
    // The section starts at position 3 (the g of the GpC lies before it): the GCH at 4 still
    // knows its g. The read kept the GCH (accessible), converted the HCG (not methylated),
    // kept the GCG (left out whatever it shows) and converted one HCH of two, kept the other.
    const CCharz section("gcatacgtgcgacacatt");
    const CCharz read("gcatatgtgcgacatatt");
    const NomeReading reading = ReadNomeSites(kStrand, section, read, 3);
    ASSERT_EQ(reading.calls.size(), 2u);
    EXPECT_EQ(reading.calls[0].nRefPos, 4);
    EXPECT_EQ(reading.calls[0].context, SiteContext::GCH);
    EXPECT_EQ(reading.calls[0].cStatus, 'M');
    EXPECT_EQ(reading.calls[1].nRefPos, 8);
    EXPECT_EQ(reading.calls[1].context, SiteContext::HCG);
    EXPECT_EQ(reading.calls[1].cStatus, 'n');
    EXPECT_EQ(reading.excludedGcg, std::vector<int>{12});
    EXPECT_EQ(reading.nConverted, 1);    // the c at 17 read as t
    EXPECT_EQ(reading.nNotConverted, 1); // the c at 15 read as c
    EXPECT_EQ(reading.nUnclearC, 0);
}

TEST(SiteContext, AnHcgWhoseGIsNotReadIsUnclearAndAGapIsNoCall)
{
    const CCharz section("acgtgca");
    const CCharz read("actt-ca"); // the g of the CpG read as t; a gap where the GpC's g stands
    const NomeReading reading = ReadNomeSites("acgtgca", section, read, 1);
    ASSERT_EQ(reading.calls.size(), 2u);
    EXPECT_EQ(reading.calls[0].cStatus, '?'); // HCG at 2: c read, g not
    EXPECT_EQ(reading.calls[1].nRefPos, 6);
    EXPECT_EQ(reading.calls[1].context, SiteContext::GCH);
    EXPECT_EQ(reading.calls[1].cStatus, 'M'); // its c was read as c; the g before it is the strand's
}

TEST(SiteContext, TheGpcFootprintNeedsFourUnconvertedCMostlyInGpC)
{
    struct Row {
        int nUnconverted;
        int nInGpC;
        bool bFootprint;
    };
    const Row rows[] = {{4, 3, true}, {4, 2, false}, {3, 3, false}, {8, 6, true}, {8, 5, false}, {0, 0, false}};
    for (const Row& row : rows)
        EXPECT_EQ(LooksLikeGpcMethylation({row.nUnconverted, row.nInGpC}), row.bFootprint)
            << row.nUnconverted << " of which " << row.nInGpC;
}

TEST(SiteContext, UnconvertedCAreCountedOutsideCpGWithThoseInGpC)
{
    // c at 2 (HCH), 5 (GCH), 9 (GCH), 12 (CpG, not counted), 16 (GCH): the read keeps them all.
    const char* pszStrand = "acagcttgcaacgagcat";
    const CCharz section(pszStrand);
    const CCharz read(pszStrand);
    const UnconvertedPattern pattern = CountUnconvertedC(pszStrand, section, read, 1);
    EXPECT_EQ(pattern.nUnconverted, 4);
    EXPECT_EQ(pattern.nInGpC, 3);
}

} // namespace
