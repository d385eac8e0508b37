// The words two sequences share: every run of eleven bases counted, in either case, none across
// a letter that is no base.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "align/local_score_bound.h"
#include "align/shared_words.h"

namespace {

TEST(SharedWords, CountsEveryWordOfElevenBasesFoundInTheTable)
{
    const WordTable table("acgtacgtacgtTTTT");
    struct Case {
        const char* letters;
        std::size_t nShared;
    };
    const Case cases[] = {
        {"acgtacgtacg", 1},          // one word
        {"ACGTACGTACGTT", 3},        // upper case, three words in a row
        {"acgtacgtac", 0},           // ten bases make no word
        {"acgtacgtacgacgtacgtacg", 2}, // the same word twice, counted twice
        {"acgtanacgtacgtacg", 1},    // an n ends the word before it
        {"tttttttttttt", 0},         // words the table does not hold
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.CountShared(c.letters), c.nShared) << c.letters;
    EXPECT_EQ(WordTable("acgtacgtac").CountShared("acgtacgtacgt"), 0u) << "too short for a word";
}

// Mutated copies of a three-letter query (every pair's best local score is known from the exact
// Smith-Waterman bound): the words they share are never fewer than WordsForScore asks for that
// score, so a pairing is never ruled out that could reach it.
TEST(SharedWords, NeverRuleOutAScoreThatAnAlignmentReaches)
{
    std::mt19937 random(7);
    const auto letters = [&random](std::size_t n) {
        std::string s;
        while (s.size() < n)
            s += "agt"[random() % 3];
        return s;
    };
    const std::string query = letters(400);
    std::vector<std::string> subjects;
    for (const unsigned nChangesIn1000 : {0u, 10u, 30u, 60u, 120u, 250u}) {
        for (int n = 0; n < 12; ++n) {
            const std::size_t nStart = random() % 150;
            std::string s = query.substr(nStart, 100 + random() % 250);
            std::string mutated;
            for (const char c : s) {
                const unsigned nRoll = random() % 1000;
                if (nRoll < nChangesIn1000 / 3)
                    continue; // a letter lost
                if (nRoll < 2 * nChangesIn1000 / 3)
                    mutated += "agt"[random() % 3]; // a letter put in
                mutated += nRoll < nChangesIn1000 ? "agt"[random() % 3] : c;
            }
            subjects.push_back(mutated);
        }
    }
    for (int n = 0; n < 20; ++n)
        subjects.push_back(letters(50 + random() % 300)); // alike by chance only
    const std::vector<std::string_view> views(subjects.begin(), subjects.end());
    const WordTable table(query);
    AlignmentParameters other;
    other.nReward = 2;
    other.nPenalty = -3;
    other.nGapOpen = 2;
    other.nGapExtend = 1;
    std::size_t nRuledOut = 0;
    for (const AlignmentParameters& params : {AlignmentParameters(), other}) {
        const std::vector<int> best = LocalScoreBounds(query, views, params);
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            const std::size_t nShorter = std::min(query.size(), subjects[i].size());
            const double dShared = static_cast<double>(table.CountShared(subjects[i]));
            EXPECT_GE(dShared, WordsForScore(best[i], nShorter, params)) << "subject " << i << ", score " << best[i];
            // Unrelated letters share too few words for the score of a close copy.
            nRuledOut += dShared < WordsForScore(params.nReward * static_cast<int>(nShorter) * 9 / 10, nShorter, params);
        }
    }
    EXPECT_GE(nRuledOut, 2u * 20u);
}

TEST(SharedWords, AScoreBeyondTheShorterSequenceIsRuledOutWhateverIsShared)
{
    const AlignmentParameters params;
    EXPECT_GT(WordsForScore(101, 100, params), 1e9);
    EXPECT_EQ(WordsForScore(0, 100, params), 0.0);
    AlignmentParameters free;
    free.nGapOpen = 0;
    free.nGapExtend = 0; // gaps cost nothing: words tell nothing
    EXPECT_EQ(WordsForScore(90, 100, free), 0.0);
}

} // namespace
