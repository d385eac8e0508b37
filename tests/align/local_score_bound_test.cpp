// The bound of a local alignment's score: the vector lanes give exactly what a plain
// Smith-Waterman table with affine gaps gives, for subjects of every length beside each other
// in one group of lanes, letters that match anything, and other scores.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "align/local_score_bound.h"

namespace {

bool IsBase(char c)
{
    return std::string_view("acgtACGT").find(c) != std::string_view::npos;
}

// The best local score, one cell at a time: H, E (gap in the subject's row) and F (gap in the
// query's column) as the textbook writes them.
int PlainSmithWaterman(const std::string& query, const std::string& subject, const AlignmentParameters& params)
{
    const int nOpen = params.nGapOpen + params.nGapExtend;
    const int nNone = -1000000;
    std::vector<int> h(query.size() + 1, 0);
    std::vector<int> f(query.size() + 1, nNone);
    int nBest = 0;
    for (const char s : subject) {
        int nDiagonal = 0;
        int nLeft = 0;
        int e = nNone;
        for (std::size_t j = 1; j <= query.size(); ++j) {
            const char q = query[j - 1];
            const bool bMatch = !IsBase(q) || !IsBase(s) || std::tolower(q) == std::tolower(s);
            f[j] = std::max(f[j] - params.nGapExtend, h[j] - nOpen);
            e = std::max(e - params.nGapExtend, nLeft - nOpen);
            const int nCell = std::max({0, nDiagonal + (bMatch ? params.nReward : params.nPenalty), e, f[j]});
            nDiagonal = h[j];
            h[j] = nCell;
            nLeft = nCell;
            nBest = std::max(nBest, nCell);
        }
    }
    return nBest;
}

// A subject made from a piece of the query with some letters changed and a few deleted or
// inserted, or else random letters.
std::string Subject(const std::string& query, std::mt19937& random)
{
    std::string s;
    if (random() % 3 == 0) {
        const std::size_t n = random() % 90;
        for (std::size_t i = 0; i < n; ++i)
            s += "acgtTn"[random() % 6];
        return s;
    }
    const std::size_t nFrom = random() % query.size();
    s = query.substr(nFrom, random() % (query.size() - nFrom + 1));
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (random() % 12 == 0)
            s[i] = "acgt"[random() % 4];
        else if (random() % 30 == 0)
            s.erase(i, 1 + random() % 3);
        else if (random() % 30 == 0)
            s.insert(i, std::string(1 + random() % 4, 'a'));
    }
    return s;
}

TEST(LocalScoreBound, IsTheBestLocalScoreForEveryScoresAndSubjectLength)
{
    AlignmentParameters blastnDefaults;
    AlignmentParameters cheapGaps;
    cheapGaps.nReward = 2;
    cheapGaps.nPenalty = -3;
    cheapGaps.nGapOpen = 0;
    cheapGaps.nGapExtend = 1;
    AlignmentParameters dearGaps;
    dearGaps.nReward = 4;
    dearGaps.nPenalty = -5;
    dearGaps.nGapOpen = 12;
    dearGaps.nGapExtend = 8;
    std::mt19937 random(7);
    for (const AlignmentParameters& params : {blastnDefaults, cheapGaps, dearGaps}) {
        for (int nRound = 0; nRound < 12; ++nRound) {
            std::string query;
            const std::size_t nQuery = 1 + random() % 150;
            for (std::size_t i = 0; i < nQuery; ++i)
                query += "acgtAGTn"[random() % 8];
            // Up to 40 subjects: more than one group of lanes, the last one partly empty.
            std::vector<std::string> subjects(1 + random() % 40);
            for (std::string& subject : subjects)
                subject = Subject(query, random);
            const std::vector<std::string_view> views(subjects.begin(), subjects.end());
            const std::vector<int> bounds = LocalScoreBounds(query, views, params);
            ASSERT_EQ(bounds.size(), subjects.size());
            for (std::size_t k = 0; k < subjects.size(); ++k)
                EXPECT_EQ(bounds[k], PlainSmithWaterman(query, subjects[k], params))
                    << query << " / " << subjects[k] << " reward " << params.nReward;
        }
    }
}

TEST(LocalScoreBound, EdgesGiveZeroOrNoBound)
{
    const AlignmentParameters params;
    const std::string longQuery(40000, 'a');
    const std::vector<std::string_view> subjects = {"", "acgt", std::string_view(longQuery)};
    // An empty sequence aligns nothing; a score that could outgrow 16 bits gets no bound, and
    // neither does the small subject that shares its group of lanes.
    EXPECT_EQ(LocalScoreBounds("", {"acgt"}, params), std::vector<int>{0});
    EXPECT_EQ(LocalScoreBounds("acgt", {""}, params), std::vector<int>{0});
    EXPECT_EQ(LocalScoreBounds(longQuery, subjects, params),
              (std::vector<int>{kNoScoreBound, kNoScoreBound, kNoScoreBound}));
    EXPECT_EQ(LocalScoreBounds("ttagg", {"TTAGG", "nnnnn"}, params), (std::vector<int>{5, 5}));
}

} // namespace
