// The alignment as the command-line tool calls it: the real blastn, its temporary files, and
// how refusals and failures come back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "align/two_sequence_alignment.h"
#include "analysis/expect_reader.h"
#include "tests/align/alignment_test_support.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {

// Our German words for settings blastn refuses, with blastn's own after them.
const char kBlastnSays[] = "blastn meldet: ";
MATCHER(IsSettingsRefusal, "is the German refusal of the settings, quoting blastn")
{
    const std::string head = "blastn lehnt diese Einstellungen ab: nicht jede Kombination von Match, Mismatch und "
                             "L\xC3\xBC" "ckenkosten ist erlaubt";
    const std::size_t nQuoted = arg.find(kBlastnSays);
    return arg.rfind(head, 0) == 0 && nQuoted != std::string::npos && arg.size() > nQuoted + std::strlen(kBlastnSays);
}

TEST(AlignTwoSequences, LeavesNoTemporaryFilesAfterARunOrARefusal)
{
    TempFolder temp;
    const ScopedEnv tmpdir("TMPDIR", temp.path());
    const std::string strReference = RandomBases(11, 100);

    AlignmentParameters params;
    params.bFilter = true; // dustmasker runs too
    const AlignmentResult found = AlignTwoSequences(">ref\n" + strReference, strReference, params);
    ASSERT_TRUE(found.Ok()) << found.strText;
    EXPECT_EQ(ReadPageBack(found.strText).strQuery, strReference);
    EXPECT_TRUE(temp.names().empty());

    // In range, but not a pair of scores blastn has statistics for; it says so on standard
    // error with exit status 0.
    params.nReward = 2;
    params.nPenalty = -1;
    const AlignmentResult refused = AlignTwoSequences(strReference, strReference, params);
    EXPECT_EQ(refused.status, AlignmentStatus::BadParameters);
    EXPECT_THAT(refused.strText, IsSettingsRefusal());
    EXPECT_TRUE(temp.names().empty());
}

TEST(AlignTwoSequences, RefusesGapCostsBlastnCannotUseAndPassesOnWhatItWouldTake)
{
    const std::string strReference = RandomBases(12, 60);
    AlignmentParameters params;
    params.bFilter = false;
    params.nPenalty = -1;
    params.nGapOpen = 1;
    params.nGapExtend = 1;
    const AlignmentResult unsupported = AlignTwoSequences(strReference, strReference, params);
    EXPECT_EQ(unsupported.status, AlignmentStatus::BadParameters) << unsupported.strText;
    EXPECT_THAT(unsupported.strText, IsSettingsRefusal());
    // blastn's own words follow, with the lines of what it would take joined to the first.
    const std::size_t nQuoted = unsupported.strText.find(kBlastnSays);
    ASSERT_NE(nQuoted, std::string::npos);
    EXPECT_NE(unsupported.strText.find("; ", nQuoted), std::string::npos) << unsupported.strText;

    // Refused by blastn's option check rather than its statistics, with exit status 1.
    params.nPenalty = -2;
    params.nGapOpen = 0;
    params.nGapExtend = 0;
    const AlignmentResult noGapCost = AlignTwoSequences(strReference, strReference, params);
    EXPECT_EQ(noGapCost.status, AlignmentStatus::BadParameters) << noGapCost.strText;
}

TEST(AlignTwoSequences, NamesTheSequenceAndTheSettingAtFault)
{
    const AlignmentResult first = AlignTwoSequences("ac;gt", "acgt", AlignmentParameters());
    EXPECT_EQ(first.status, AlignmentStatus::BadInput);
    EXPECT_EQ(first.strText.rfind("Die erste Sequenz (umgewandelte Referenz) enth\xC3\xA4lt", 0), 0u) << first.strText;

    const AlignmentResult second = AlignTwoSequences("acgt", ">only a name", AlignmentParameters());
    EXPECT_EQ(second.status, AlignmentStatus::BadInput);
    EXPECT_EQ(second.strText.rfind("Die zweite Sequenz (eigene Sequenz) ist leer", 0), 0u) << second.strText;

    AlignmentParameters params;
    params.nWordSize = 2;
    const AlignmentResult setting = AlignTwoSequences("acgt", "acgt", params);
    EXPECT_EQ(setting.status, AlignmentStatus::BadParameters);
    EXPECT_NE(setting.strText.find("Wortl\xC3\xA4nge"), std::string::npos) << setting.strText;
}

TEST(AlignTwoSequences, SaysWhichProgramIsMissing)
{
    TempFolder emptyPath;
    const ScopedEnv path("PATH", emptyPath.path());
    AlignmentParameters params;
    params.bFilter = true;
    const AlignmentResult withFilter = AlignTwoSequences("acgtacgt", "acgtacgt", params);
    EXPECT_EQ(withFilter.status, AlignmentStatus::BlastFailed);
    EXPECT_EQ(withFilter.strText.rfind("dustmasker wurde nicht gefunden", 0), 0u) << withFilter.strText;

    params.bFilter = false;
    const AlignmentResult withoutFilter = AlignTwoSequences("acgtacgt", "acgtacgt", params);
    EXPECT_EQ(withoutFilter.status, AlignmentStatus::BlastFailed);
    EXPECT_EQ(withoutFilter.strText.rfind("blastn wurde nicht gefunden", 0), 0u) << withoutFilter.strText;
}

// The page's Expect is counted for the three-letter forms aligned: random reads find short
// chance hits with the converted example reference, none of them with an Expect that would
// pass the quality check (with blastn's Expect for four equal letters about one read in 17
// did); the converted reference itself keeps an Expect far below it.
TEST(AlignTwoSequences, CountsTheExpectForTheThreeLetterForms)
{
    const std::string reference = Lowered(ReadBytes(std::string(CORVINA_SOURCE_DIR) + "/examples/reference.txt"));
    std::string converted;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        const char c = reference[i];
        if (c >= 'a' && c <= 'z')
            converted += c == 'c' && (i + 1 >= reference.size() || reference[i + 1] != 'g') ? 't' : c;
    }
    std::mt19937 random(20261213);
    int nWithHit = 0;
    for (int i = 0; i < 20; ++i) {
        std::string read;
        while (read.size() < 300)
            read += "acgt"[random() % 4];
        const AlignmentResult result = AlignTwoSequences(converted, read, AlignmentParameters());
        ASSERT_TRUE(result.Ok()) << result.strText;
        const double dExpect = ReadFirstExpect(result.strText);
        nWithHit += dExpect >= 0;
        EXPECT_TRUE(dExpect < 0 || dExpect > 0.01) << read << ": " << dExpect;
    }
    EXPECT_GT(nWithHit, 10) << "blastn finds chance hits for most reads";

    const AlignmentResult clone = AlignTwoSequences(converted, converted, AlignmentParameters());
    ASSERT_TRUE(clone.Ok()) << clone.strText;
    const double dExpect = ReadFirstExpect(clone.strText);
    EXPECT_GE(dExpect, 0);
    EXPECT_LT(dExpect, 1e-30);
}

} // namespace
