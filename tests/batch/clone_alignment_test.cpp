// Clones aligned blind to their methylation: a CpG at either end of a clone is kept whether it
// is methylated or not, and a gap beside a CpG goes to the same place either way, on both
// strands and with the read either way round.

#include <gtest/gtest.h>

#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "align/local_score_bound.h"
#include "align/three_letter_alignment.h"
#include "batch/batch_run.h"
#include "batch/clone_alignment.h"
#include "reads/clone_reads.h"
#include "tests/support/dna_letters.h"
#include "tests/support/end_cpg_amplicon.h"

namespace {

// One simulated clone: the strand it comes from, the direction it is read in, its methylation, its
// vector flanks and an optional deleted t.
struct CloneRow {
    const char* name;
    bool bBottom;     // from the opposite strand
    bool bReversed;   // read the other way round
    char cPattern;    // 'n' all unmethylated, 'M' all methylated, 'x' in turn
    std::size_t nFlank; // letters of vector on either side
    bool bDeleteT;    // the t before the CpG at nAfterT missing (top strand only)
};

// One status letter per CpG of the amplicon, in CpG order. For 'x' the even-numbered ones are 'M'
// and the odd ones 'n', so three CpGs give "MnM".
std::string Statuses(const EndCpGAmplicon& amplicon, char cPattern)
{
    std::string s;
    for (std::size_t k = 0; k < amplicon.cpgs.size(); ++k)
        s += cPattern == 'x' ? (k % 2 ? 'n' : 'M') : cPattern;
    return s;
}

// Letters drawn from a fixed seed, so a given seed always gives the same letters. Read uses seeds
// 1 and 2, so its two flanks differ.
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
    // Index nAfterT - 2 is the t that the assertion below shows standing before "cg". Removing it
    // shortens the strand by one letter just before a CpG, so the aligner has to place a gap
    // beside that CpG.
    if (row.bDeleteT)
        strand.erase(static_cast<std::size_t>(amplicon.nAfterT) - 2, 1);
    // Flanks are added after the deletion and before any reversal, so a reversed read carries its
    // vector reversed as well. An nFlank of 0 adds nothing.
    std::string read = VectorLetters(row.nFlank, 1) + strand + VectorLetters(row.nFlank, 2);
    return row.bReversed ? ReverseComplement(read) : read;
}

TEST(CloneAlignment, KeepsTheCpGsAtTheEndsAndBesideAGapWhateverTheirMethylation)
{
    const EndCpGAmplicon amplicon = MakeEndCpGAmplicon();
    // These checks pin the amplicon's shape that the test relies on. The first CpG's c is at 3,
    // and the last CpG's c is at 232 of 233, so its g is the very last letter.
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
    // One worker, an empty reports folder and no progress callback.
    ASSERT_TRUE(RunBatch(CCharz(amplicon.reference.c_str()), records, AlignmentParameters(), settings, 1, "",
                         nullptr, &result, &strError))
        << strError;
    // The results come back in input order, so result.clones[i] belongs to rows[i].
    ASSERT_EQ(result.clones.size(), std::size(rows));

    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const CloneRow& row = rows[i];
        const CloneResult& clone = result.clones[i];
        EXPECT_TRUE(clone.bPassed) << row.name << ": " << (clone.reasons.empty() ? "" : clone.reasons[0]);
        EXPECT_EQ(clone.strand, row.bBottom ? CloneStrand::Bottom : CloneStrand::Top) << row.name;
        // Every clone must span the whole reference, 1 to 233, whether it has 40 letters of vector
        // on each side or a missing t. Otherwise the CpGs at the ends would fall outside the
        // alignment.
        EXPECT_EQ(clone.nFrom, 1) << row.name;
        EXPECT_EQ(clone.nTo, 233) << row.name;
        const std::string statuses = Statuses(amplicon, row.cPattern);
        std::string calls;
        for (const CpGCall& call : clone.calls)
            calls += call.cStatus;
        // The calls string must equal the simulated statuses letter for letter. This covers both
        // end CpGs and the one beside the gap, methylated or not.
        EXPECT_EQ(calls, statuses) << row.name;
    }
}

// A hit as one line of its figures and letters, so that two lists of hits compare at once.
std::string HitLines(const std::vector<BlastHit>& hits)
{
    std::string s;
    for (const BlastHit& hit : hits)
        s += std::to_string(hit.nQueryStart) + "-" + std::to_string(hit.nQueryEnd) + " " +
             std::to_string(hit.nSubjectStart) + "-" + std::to_string(hit.nSubjectEnd) + " " + hit.strQueryLetters +
             " " + hit.strSubjectLetters + " " + hit.strBits + " " + std::to_string(hit.nScore) + " " +
             hit.strExpect + " " + std::to_string(hit.nIdentities) + "/" + std::to_string(hit.nLength) + " " +
             std::to_string(hit.nGaps) + (hit.bMinus ? " minus" : " plus") + "\n";
    return s;
}

// Clones of every kind a batch meets: of either strand, read either way, methylated or not,
// partly converted, with vector around them, cut short, and random letters that only chance
// aligns, some of them sharing more words with the strand they do not come from.
std::vector<std::string> MixedClones(const std::string& reference)
{
    std::mt19937 random(11);
    // A c is left as it is with chance nKeptInHundred in 100. When it is not kept, an isolated c
    // always becomes t, while the c of a CpG becomes t only when a second draw is odd, so CpGs
    // come out mixed. With 100 nothing is converted, because random() % 100 is never 100.
    const auto convert = [&random](const std::string& strand, unsigned nKeptInHundred) {
        std::string s = strand;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (s[i] == 'c' && random() % 100 >= nKeptInHundred &&
                (i + 1 >= s.size() || s[i + 1] != 'g' || random() % 2))
                s[i] = 't';
        return s;
    };
    std::vector<std::string> clones;
    // Odd i take the bottom strand. i % 9 == 4 keeps 60 in 100 c's, i % 9 == 7 keeps all of them,
    // and the rest keep none. i % 5 == 1 cuts 90 letters from 20 on and puts 30 letters of vector
    // on each side. i % 4 >= 2 reverse complements the clone. For example, i = 7 is a
    // bottom-strand clone, wholly unconverted, uncut and reversed.
    for (int i = 0; i < 36; ++i) {
        const std::string strand = i % 2 ? ReverseComplement(reference) : reference;
        std::string clone = convert(strand, i % 9 == 4 ? 60 : i % 9 == 7 ? 100 : 0);
        if (i % 5 == 1)
            clone = VectorLetters(30, static_cast<unsigned>(i)) + clone.substr(20, 90) +
                    VectorLetters(30, static_cast<unsigned>(i + 100));
        if (i % 4 >= 2)
            clone = ReverseComplement(clone);
        clones.push_back(clone);
    }
    // 16 random clones of 40 to 340 letters (40 + 20 × 15 for the last), each with its own seed.
    for (int i = 0; i < 16; ++i)
        clones.push_back(VectorLetters(40 + 20 * static_cast<std::size_t>(i), static_cast<unsigned>(500 + i)));
    return clones;
}

struct MixedBatch {
    SequenceInput top;
    SequenceInput bottom;
    std::vector<SequenceInput> clones;
    // Points into clones. It is filled only after the last push_back, because a later push could
    // reallocate the vector and leave earlier pointers dangling.
    std::vector<const SequenceInput*> subjects;
    long long nSearchSpace = 0;
};

MixedBatch MakeMixedBatch()
{
    MixedBatch batch;
    const EndCpGAmplicon amplicon = MakeEndCpGAmplicon();
    batch.top.strLetters = Converted(amplicon.reference);
    batch.bottom.strLetters = Converted(ReverseComplement(amplicon.reference));
    for (const std::string& letters : MixedClones(amplicon.reference)) {
        SequenceInput clone;
        clone.strLetters = letters;
        batch.clones.push_back(clone);
    }
    for (const SequenceInput& clone : batch.clones)
        batch.subjects.push_back(&clone);
    // One fixed search space, passed to every alignment call below. HitLines compares Expect
    // strings between two runs, so they must be computed alike.
    batch.nSearchSpace = static_cast<long long>(amplicon.reference.size()) * 230;
    return batch;
}

TEST(CloneAlignment, TheBatchSparesOnlyRunsThatCannotChangeTheStrandTaken)
{
    const MixedBatch batch = MakeMixedBatch();
    const AlignmentParameters params;
    // AlignClones gives the full hits of both strands and serves as the yardstick.
    // AlignBatchClones with ChosenStrand may drop hits, and both 1 and 3 workers must agree with
    // the yardstick.
    const CloneAlignment all = AlignClones(batch.top, batch.bottom, batch.subjects, params, batch.nSearchSpace);
    ASSERT_TRUE(all.bOk) << all.strError;
    std::size_t nSpared = 0;
    for (const std::size_t nWorkers : {1, 3}) {
        const CloneAlignment spared =
            AlignBatchClones(batch.top, batch.bottom, batch.subjects, params, batch.nSearchSpace, nWorkers,
                                 HitsKept::ChosenStrand);
        ASSERT_TRUE(spared.bOk) << spared.strError;
        ASSERT_EQ(spared.clones.size(), batch.subjects.size());
        for (std::size_t i = 0; i < batch.subjects.size(); ++i) {
            const StrandHits& expected = all.clones[i];
            const StrandHits& got = spared.clones[i];
            // Equal best scores go to the top strand.
            const bool bTop = BestScore(expected.top) >= BestScore(expected.bottom);
            EXPECT_EQ(BestScore(got.top) >= BestScore(got.bottom), bTop) << "clone " << i;
            const std::vector<BlastHit>& taken = bTop ? got.top : got.bottom;
            const std::vector<BlastHit>& other = bTop ? got.bottom : got.top;
            EXPECT_EQ(HitLines(taken), HitLines(bTop ? expected.top : expected.bottom)) << "clone " << i;
            const std::string strOther = HitLines(bTop ? expected.bottom : expected.top);
            // An empty list on the losing strand, where the full run had hits, counts as spared.
            // Any list that is not empty must equal the full run exactly.
            if (other.empty() && !strOther.empty())
                ++nSpared;
            else
                EXPECT_EQ(HitLines(other), strOther) << "clone " << i;
        }
    }
    // Most clones of the reference spare the other strand's runs.
    EXPECT_GE(nSpared, 2u * 24u);
}

// The hit a strand's page shows first: the highest score, the first of equal ones.
const BlastHit* FirstOnPage(const std::vector<BlastHit>& hits)
{
    // Returns null for no hits. The strict > keeps the first of equal scores.
    const BlastHit* pFirst = nullptr;
    for (const BlastHit& hit : hits)
        if (!pFirst || hit.nScore > pFirst->nScore)
            pFirst = &hit;
    return pFirst;
}

TEST(CloneAlignment, WithoutReportsTheBatchKeepsTheStrandAndTheFirstHitOfEveryClone)
{
    const MixedBatch batch = MakeMixedBatch();
    const AlignmentParameters params;
    const CloneAlignment all = AlignClones(batch.top, batch.bottom, batch.subjects, params, batch.nSearchSpace);
    ASSERT_TRUE(all.bOk) << all.strError;
    std::size_t nSpared = 0;
    for (const std::size_t nWorkers : {1, 3}) {
        std::vector<int> timesHanded(batch.subjects.size(), 0);
        std::vector<std::string> handed(batch.subjects.size());
        std::mutex handing;
        const CloneAlignment spared = AlignBatchClones(
            batch.top, batch.bottom, batch.subjects, params, batch.nSearchSpace, nWorkers, HitsKept::FirstHit,
            [&](std::size_t nSubject, StrandHits& hits) {
                const std::lock_guard<std::mutex> lock(handing);
                ++timesHanded[nSubject];
                handed[nSubject] = HitLines(hits.top) + "|" + HitLines(hits.bottom);
            });
        ASSERT_TRUE(spared.bOk) << spared.strError;
        ASSERT_EQ(spared.clones.size(), batch.subjects.size());
        for (std::size_t i = 0; i < batch.subjects.size(); ++i) {
            const StrandHits& expected = all.clones[i];
            const StrandHits& got = spared.clones[i];
            EXPECT_EQ(timesHanded[i], 1) << "clone " << i;
            EXPECT_EQ(handed[i], HitLines(got.top) + "|" + HitLines(got.bottom)) << "clone " << i;
            const bool bTop = BestScore(expected.top) >= BestScore(expected.bottom);
            ASSERT_EQ(BestScore(got.top) >= BestScore(got.bottom), bTop) << "clone " << i;
            const BlastHit* pExpected = FirstOnPage(bTop ? expected.top : expected.bottom);
            const BlastHit* pGot = FirstOnPage(bTop ? got.top : got.bottom);
            // Both strands' lists are empty together or not at all, before the first hits are
            // compared.
            ASSERT_EQ(pGot == nullptr, pExpected == nullptr) << "clone " << i;
            if (pExpected) {
                EXPECT_EQ(HitLines({*pGot}), HitLines({*pExpected})) << "clone " << i;
            }
            // Counts a clone as spared when fewer hits in total were kept than the full run found.
            nSpared += got.top.size() + got.bottom.size() < expected.top.size() + expected.bottom.size();
        }
    }
    // Most clones of the reference are aligned in one pairing only.
    EXPECT_GE(nSpared, 2u * 30u);
}

TEST(CloneAlignment, NoHitOfBlastnScoresAboveTheBound)
{
    const MixedBatch batch = MakeMixedBatch();
    const AlignmentParameters params;
    const CloneAlignment all = AlignClones(batch.top, batch.bottom, batch.subjects, params, batch.nSearchSpace);
    ASSERT_TRUE(all.bOk) << all.strError;
    // blastn pairs the query's c-as-t form with the subject's c-as-t form on the plus strand and
    // with the reverse complement of its g-as-a form on the minus strand.
    std::vector<std::string> forms;
    for (const SequenceInput* subject : batch.subjects) {
        forms.push_back(ThreeLetterForm(subject->strLetters, ThreeLetterReading::CAsT));
        // The two forms of clone i sit at 2i (plus strand) and 2i + 1 (minus strand), which is the
        // order the bounds are indexed in below.
        forms.push_back(ReverseComplement(ThreeLetterForm(subject->strLetters, ThreeLetterReading::GAsA)));
    }
    // The views point into forms, which must not change while they are in use.
    const std::vector<std::string_view> views(forms.begin(), forms.end());
    for (const bool bTop : {true, false}) {
        const std::string query = ThreeLetterForm((bTop ? batch.top : batch.bottom).strLetters, ThreeLetterReading::CAsT);
        const std::vector<int> bounds = LocalScoreBounds(query, views, params);
        for (std::size_t i = 0; i < batch.subjects.size(); ++i) {
            // Top-strand hits are checked against the bounds for the top query, and bottom-strand
            // hits against those for the bottom one.
            for (const BlastHit& hit : bTop ? all.clones[i].top : all.clones[i].bottom)
                EXPECT_LE(hit.nScore, bounds[2 * i + (hit.bMinus ? 1 : 0)]) << "clone " << i;
        }
    }
}

} // namespace
