// Clones of random letters against the example reference through the real blastn: aligned in
// three-letter form they find short chance hits, whose Expect must say how likely chance gives
// them, so that the quality check fails them; clones of the reference pass by a wide margin.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "batch/batch_run.h"
#include "reads/clone_reads.h"
#include "tests/support/dna_letters.h"
#include "tests/support/temp_folder.h"

namespace {

std::string ExampleReference()
{
    return Letters(ReadBytes(std::string(CORVINA_SOURCE_DIR) + "/examples/reference.txt"));
}

bool RunOn(const std::string& reference, const std::vector<std::pair<std::string, std::string>>& clones,
           double dMaxEvalue, BatchResult* pResult, std::string* pstrError)
{
    std::string strFasta;
    for (const auto& [name, letters] : clones)
        strFasta += ">" + name + "\n" + letters + "\n";
    std::vector<CloneRecord> records;
    if (!ReadCloneRecords(strFasta, "klone.fa", &records, pstrError))
        return false;
    const OptionenData options{};
    CloneAnalysisSettings settings;
    settings.pOptions = &options;
    pResult->parameters.dMaxEvalue = dMaxEvalue;
    return RunBatch(CCharz(reference.c_str()), records, AlignmentParameters(), settings, 1, "", nullptr, pResult,
                    pstrError);
}

TEST(ChanceClones, RandomClonesFailAsBeforeTheThreeLetterAlignment)
{
    // 200 reads of 300 random letters: with blastn's Expect for four equal letters about one in
    // 17 passed (a 13- to 20-letter hit of Expect 0.001 to 0.01); aligned in four letters 4 of
    // 500 did.
    std::mt19937 random(20261213);
    std::vector<std::pair<std::string, std::string>> clones;
    for (int i = 0; i < 200; ++i) {
        std::string letters;
        while (letters.size() < 300)
            letters += "acgt"[random() % 4];
        clones.emplace_back("zufall" + std::to_string(i), letters);
    }
    BatchResult result;
    std::string strError;
    ASSERT_TRUE(RunOn(ExampleReference(), clones, 0.01, &result, &strError)) << strError;
    ASSERT_EQ(result.clones.size(), clones.size());
    int nPassed = 0;
    int nAligned = 0;
    for (const CloneResult& clone : result.clones) {
        nPassed += clone.bPassed;
        nAligned += clone.HasAlignment();
    }
    EXPECT_LE(nPassed, 2);
    EXPECT_GT(nAligned, 150) << "blastn finds chance hits for most of them";
}

TEST(ChanceClones, ClonesOfTheReferencePassWithAWideMargin)
{
    const std::string reference = ExampleReference();
    std::string unmethylated = reference;
    for (char& c : unmethylated)
        c = c == 'c' ? 't' : c;
    const std::string bottom = ReverseComplement(reference);
    // A stretch of 150 letters with two bases read wrong.
    std::string piece = Converted(reference).substr(60, 150);
    piece[40] = piece[40] == 'a' ? 'g' : 'a';
    piece[100] = piece[100] == 'a' ? 'g' : 'a';
    const std::vector<std::pair<std::string, std::string>> clones = {
        {"methyliert", Converted(reference)},
        {"unmethyliert", unmethylated},
        {"umgekehrt", ReverseComplement(Converted(reference))},
        {"gegenstrang", Converted(bottom)},
        {"stueck", piece},
    };
    BatchResult result;
    std::string strError;
    ASSERT_TRUE(RunOn(reference, clones, 1e-30, &result, &strError)) << strError;
    ASSERT_EQ(result.clones.size(), clones.size());
    for (const CloneResult& clone : result.clones)
        EXPECT_TRUE(clone.bPassed) << clone.strName << ": " << (clone.reasons.empty() ? "" : clone.reasons[0]);
}

} // namespace
