// Clones aligned blind to their methylation: a CpG at either end of a clone is kept whether it
// is methylated or not, and a gap beside a CpG goes to the same place either way, on both
// strands and with the read either way round.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "reads/clone_reads.h"
#include "tests/support/dna_letters.h"
#include "tests/support/end_cpg_amplicon.h"

namespace {

struct CloneRow {
    const char* name;
    bool bBottom;     // from the opposite strand
    bool bReversed;   // read the other way round
    char cPattern;    // 'n' all unmethylated, 'M' all methylated, 'x' in turn
    std::size_t nFlank; // letters of vector on either side
    bool bDeleteT;    // the t before the CpG at nAfterT missing (top strand only)
};

std::string Statuses(const EndCpGAmplicon& amplicon, char cPattern)
{
    std::string s;
    for (std::size_t k = 0; k < amplicon.cpgs.size(); ++k)
        s += cPattern == 'x' ? (k % 2 ? 'n' : 'M') : cPattern;
    return s;
}

std::string VectorLetters(std::size_t nLength, unsigned nSeed)
{
    std::mt19937 random(nSeed);
    std::string s;
    while (s.size() < nLength)
        s += "acgt"[random() % 4];
    return s;
}

std::string Read(const EndCpGAmplicon& amplicon, const CloneRow& row)
{
    std::string strand = Bisulfite(amplicon, Statuses(amplicon, row.cPattern), row.bBottom);
    if (row.bDeleteT)
        strand.erase(static_cast<std::size_t>(amplicon.nAfterT) - 2, 1);
    std::string read = VectorLetters(row.nFlank, 1) + strand + VectorLetters(row.nFlank, 2);
    return row.bReversed ? ReverseComplement(read) : read;
}

TEST(CloneAlignment, KeepsTheCpGsAtTheEndsAndBesideAGapWhateverTheirMethylation)
{
    const EndCpGAmplicon amplicon = MakeEndCpGAmplicon();
    ASSERT_EQ(amplicon.reference.size(), 233u);
    ASSERT_EQ(amplicon.cpgs.front(), 3);
    ASSERT_EQ(amplicon.cpgs.back(), 232);
    ASSERT_EQ(amplicon.reference.substr(static_cast<std::size_t>(amplicon.nAfterT) - 2, 3), "tcg");

    const CloneRow rows[] = {
        {"unmethylated", false, false, 'n', 0, false},
        {"unmethylated_reversed", false, true, 'n', 0, false},
        {"unmethylated_bottom", true, false, 'n', 0, false},
        {"unmethylated_bottom_reversed", true, true, 'n', 0, false},
        {"methylated", false, false, 'M', 0, false},
        {"methylated_bottom_reversed", true, true, 'M', 0, false},
        {"unmethylated_in_vector", false, false, 'n', 40, false},
        {"unmethylated_bottom_in_vector", true, true, 'n', 40, false},
        {"in_turn_in_vector", false, true, 'x', 40, false},
        {"t_missing_unmethylated", false, false, 'n', 0, true},
        {"t_missing_methylated", false, false, 'M', 0, true},
    };
    std::string fasta;
    for (const CloneRow& row : rows)
        fasta += ">" + std::string(row.name) + "\n" + Read(amplicon, row) + "\n";
    std::vector<CloneRecord> records;
    std::string strError;
    ASSERT_TRUE(ReadCloneRecords(fasta, "klone.fa", &records, &strError)) << strError;
    const OptionenData options{};
    CloneAnalysisSettings settings;
    settings.pOptions = &options;
    BatchResult result;
    ASSERT_TRUE(RunBatch(CCharz(amplicon.reference.c_str()), records, AlignmentParameters(), settings, 1, "",
                         nullptr, &result, &strError))
        << strError;
    ASSERT_EQ(result.clones.size(), std::size(rows));

    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const CloneRow& row = rows[i];
        const CloneResult& clone = result.clones[i];
        EXPECT_TRUE(clone.bPassed) << row.name << ": " << (clone.reasons.empty() ? "" : clone.reasons[0]);
        EXPECT_EQ(clone.strand, row.bBottom ? CloneStrand::Bottom : CloneStrand::Top) << row.name;
        EXPECT_EQ(clone.nFrom, 1) << row.name;
        EXPECT_EQ(clone.nTo, 233) << row.name;
        const std::string statuses = Statuses(amplicon, row.cPattern);
        std::string calls;
        for (const CpGCall& call : clone.calls)
            calls += call.cStatus;
        EXPECT_EQ(calls, statuses) << row.name;
    }
}

} // namespace
