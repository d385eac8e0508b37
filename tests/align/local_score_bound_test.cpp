// The bound of a local alignment's score: the vector lanes give exactly what a plain
// Smith-Waterman table with affine gaps gives, for subjects of every length beside each other
// in one group of lanes, letters that match anything, and other scores.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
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

AlignmentParameters Scores(int nReward, int nPenalty, int nGapOpen, int nGapExtend)
{
    AlignmentParameters params;
    params.nReward = nReward;
    params.nPenalty = nPenalty;
    params.nGapOpen = nGapOpen;
    params.nGapExtend = nGapExtend;
    return params;
}

std::string RandomLetters(std::size_t n, std::string_view letters, std::mt19937& random)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += letters[random() % letters.size()];
    return s;
}

// The subject made from the query's first n letters (wrapping round where n exceeds it): with
// reward r it scores n·r, so lengths near (255 - r) / r put the best just below, at and beyond
// what a byte can hold.
std::string QueryPiece(const std::string& query, std::size_t n)
{
    std::string s;
    while (s.size() < n)
        s += query.substr(0, n - s.size());
    return s;
}

struct BoundCase {
    const char* pszName;
    AlignmentParameters params;
    std::size_t nQuery;
    std::string_view queryLetters;
    std::function<std::vector<std::string>(const std::string& query, std::mt19937& random)> subjects;
};

// Subjects in their dozens, so that they fill more than one group of lanes of every width and
// the high scorers share their group with low ones.
TEST(LocalScoreBound, EqualsThePlainTableOnEveryPathOfTheLanes)
{
    const std::vector<BoundCase> cases = {
        {"lengths from empty to longer than the query", AlignmentParameters(), 300, "acgt",
         [](const std::string& query, std::mt19937& random) {
             std::vector<std::string> subjects = {"", "a", "n", "G", query.substr(0, 1), query.substr(299)};
             for (int k = 0; k < 50; ++k)
                 subjects.push_back(k % 2 ? Subject(query, random)
                                          : RandomLetters(random() % 700, "acgt", random));
             subjects.push_back(query.substr(40, 200) + RandomLetters(400, "acgt", random));
             return subjects;
         }},
        {"letters that match anything in query and subjects", AlignmentParameters(), 200, "acgtnNx-ACGT",
         [](const std::string& query, std::mt19937& random) {
             std::vector<std::string> subjects = {std::string(150, 'n'), std::string(240, 'N'), "ry*"};
             for (int k = 0; k < 40; ++k)
                 subjects.push_back(k % 2 ? Subject(query, random)
                                          : RandomLetters(random() % 300, "acgtNnR.", random));
             return subjects;
         }},
        // 253 and 254 are the last scores a byte is trusted with under reward 1.
        {"scores on both sides of a byte's top", AlignmentParameters(), 300, "acgt",
         [](const std::string& query, std::mt19937& random) {
             std::vector<std::string> subjects = {query};
             for (std::size_t n = 250; n <= 258; ++n)
                 subjects.push_back(QueryPiece(query, n));
             for (int k = 0; k < 40; ++k)
                 subjects.push_back(RandomLetters(random() % 320, "acgt", random));
             subjects.push_back(query + query);
             std::shuffle(subjects.begin(), subjects.end(), random);
             return subjects;
         }},
        {"reward 2, penalty -3, gaps free to open", Scores(2, -3, 0, 1), 300, "acgt",
         [](const std::string& query, std::mt19937& random) {
             std::vector<std::string> subjects = {query};
             for (std::size_t n = 124; n <= 130; ++n)
                 subjects.push_back(QueryPiece(query, n));
             for (int k = 0; k < 40; ++k)
                 subjects.push_back(Subject(query, random));
             std::shuffle(subjects.begin(), subjects.end(), random);
             return subjects;
         }},
        // Both gap costs beyond a byte; two runs of 16 matches either side of a gap would score
        // more together than apart if a byte cut the costs short, and still fit in one.
        {"gap costs beyond a byte and a large reward", Scores(10, -10, 50, 300), 120, "acgt",
         [](const std::string& query, std::mt19937& random) {
             std::vector<std::string> subjects;
             for (std::size_t n = 20; n <= 30; ++n)
                 subjects.push_back(QueryPiece(query, n));
             for (std::size_t nFrom = 0; nFrom < 60; nFrom += 20) {
                 subjects.push_back(query.substr(nFrom, 16) + "n" + query.substr(nFrom + 16, 16));
                 subjects.push_back(query.substr(nFrom, 16) + query.substr(nFrom + 18, 16));
             }
             for (int k = 0; k < 30; ++k)
                 subjects.push_back(Subject(query, random));
             std::shuffle(subjects.begin(), subjects.end(), random);
             return subjects;
         }},
        {"gaps that cost nothing", Scores(3, -1, 0, 0), 250, "acgtn",
         [](const std::string& query, std::mt19937& random) {
             std::vector<std::string> subjects;
             for (int k = 0; k < 45; ++k)
                 subjects.push_back(k % 3 ? RandomLetters(random() % 400, "acgt", random) : Subject(query, random));
             return subjects;
         }},
        {"the largest reward and penalty", Scores(100, -100, 5, 2), 60, "acgt",
         [](const std::string& query, std::mt19937& random) {
             std::vector<std::string> subjects = {"", "c", query.substr(0, 1), query.substr(0, 2),
                                                  query.substr(0, 3)};
             for (int k = 0; k < 35; ++k)
                 subjects.push_back(Subject(query, random));
             return subjects;
         }},
    };
    std::mt19937 random(11);
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::string query = RandomLetters(c.nQuery, c.queryLetters, random);
        const std::vector<std::string> subjects = c.subjects(query, random);
        const std::vector<std::string_view> views(subjects.begin(), subjects.end());
        const std::vector<int> bounds = LocalScoreBounds(query, views, c.params);
        ASSERT_EQ(bounds.size(), subjects.size());
        for (std::size_t k = 0; k < subjects.size(); ++k)
            EXPECT_EQ(bounds[k], PlainSmithWaterman(query, subjects[k], c.params))
                << "subject " << k << ": " << subjects[k];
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
