// λ of Karlin and Altschul for the letters aligned, and the Expect counted again with it.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "align/three_letter_statistics.h"

namespace {

// The three-letter form of a random strand: a quarter a, a quarter g, half t.
constexpr LetterFrequencies kThreeLetters{0.25, 0, 0.25, 0.5};

// Each row's λ is ln y for the root y > 1 of p·y^reward + (1 − p)·y^penalty = 1 with y = e^λ. For
// 1/−2 this becomes p·y³ − y² + (1 − p) = 0 once multiplied by y². The root y = 1 always solves it
// and is factored out in the row comments. The 1/−3 row has no neat root, so it uses blastn's
// printed figure.
TEST(ThreeLetterStatistics, SolvesLambdaAsByHand)
{
    const struct {
        const char* what;
        double dMatchChance;
        int nReward;
        int nPenalty;
        double dLambda;
    } rows[] = {
        // 0.25 y³ − y² + 0.75 = (y − 1)(0.25 y² − 0.75 y − 0.75): y = (0.75 + √1.3125) / 0.5
        {"four letters, 1/-2", 0.25, 1, -2, std::log((0.75 + std::sqrt(1.3125)) / 0.5)},
        // 0.25 y² − y + 0.75 = 0: y = 3
        {"four letters, 1/-1", 0.25, 1, -1, std::log(3.0)},
        // 0.375 y³ − y² + 0.625 = (y − 1)(0.375 y² − 0.625 y − 0.625)
        {"three letters, 1/-2", 0.375, 1, -2, std::log((0.625 + std::sqrt(0.625 * 0.625 + 4 * 0.375 * 0.625)) / 0.75)},
        // y³ − 3y² − 3y − 3 = 0, as blastn prints it: 1.37
        {"four letters, 1/-3", 0.25, 1, -3, 1.37406},
    };
    for (const auto& row : rows) {
        // ScoreLambda gives an empty optional where no λ exists; each row here must have one,
        // within 1e-5 of the hand value.
        const std::optional<double> lambda = ScoreLambda(row.dMatchChance, row.nReward, row.nPenalty);
        ASSERT_TRUE(lambda.has_value()) << row.what;
        EXPECT_NEAR(*lambda, row.dLambda, 1e-5) << row.what;
    }
    // The four-letter 1/−2 λ, 1.3327, is the λ₄ that the three-letter Expect test divides by.
    EXPECT_NEAR(*ScoreLambda(0.25, 1, -2), 1.3327, 1e-4);
}

// No positive λ exists where the expected score p·reward + (1 − p)·penalty is not negative (0.5 −
// 0.5 = 0; 0.9 − 0.2 = 0.7), where no column can agree, or where reward or penalty is 0. Each such
// row must return no value.
TEST(ThreeLetterStatistics, HasNoLambdaWhereChanceScoresAsWellAsAHit)
{
    const struct {
        const char* what;
        double dMatchChance;
        int nReward;
        int nPenalty;
    } rows[] = {
        {"expected score 0", 0.5, 1, -1},
        {"expected score above 0", 0.9, 1, -2},
        {"no column agrees", 0.0, 1, -2},
        {"no penalty", 0.25, 1, 0},
        {"no reward", 0.25, 0, -2},
    };
    for (const auto& row : rows)
        EXPECT_FALSE(ScoreLambda(row.dMatchChance, row.nReward, row.nPenalty).has_value()) << row.what;
}

// Only the six letters a, A, c, g, T and u are counted, with u as t, so a = t = 2/6. '-', N and x
// take no share. A string with no letter gives all four at 0. Complemented swaps a with t and c
// with g. The match chance of the three-letter form with itself is 0.25² + 0.25² + 0.5² = 0.375.
TEST(ThreeLetterStatistics, CountsLettersAndTheirComplement)
{
    const LetterFrequencies f = CountLetterFrequencies("aAcgTu-Nx");
    EXPECT_DOUBLE_EQ(f.a, 2.0 / 6);
    EXPECT_DOUBLE_EQ(f.c, 1.0 / 6);
    EXPECT_DOUBLE_EQ(f.g, 1.0 / 6);
    EXPECT_DOUBLE_EQ(f.t, 2.0 / 6);
    const LetterFrequencies none = CountLetterFrequencies("NN-");
    EXPECT_EQ(none.a + none.c + none.g + none.t, 0.0);
    const LetterFrequencies opposite = Complemented(CountLetterFrequencies("aaag"));
    EXPECT_DOUBLE_EQ(opposite.t, 0.75);
    EXPECT_DOUBLE_EQ(opposite.c, 0.25);
    EXPECT_DOUBLE_EQ(opposite.a + opposite.g, 0.0);
    EXPECT_DOUBLE_EQ(MatchChance(kThreeLetters, kThreeLetters), 0.375);
}

// All rows score 1/−2. Three letters give the λ of match chance 0.375 over the four-letter
// 1.33271. The crossed frequencies agree with chance 2·0.04 + 2·0.04 = 0.16, below 0.25, and still
// give 1. A single letter has no λ and gives 0.
TEST(ThreeLetterStatistics, RatioOfLambdasNeverAboveOne)
{
    const struct {
        const char* what;
        LetterFrequencies p;
        LetterFrequencies q;
        double dRatio;
    } rows[] = {
        {"four equal letters", kUniformLetters, kUniformLetters, 1.0},
        {"three letters", kThreeLetters, kThreeLetters, 0.86286 / 1.33271},
        {"letters agreeing less often than four equal ones", {0.4, 0.4, 0.1, 0.1}, {0.1, 0.1, 0.4, 0.4}, 1.0},
        {"one letter only: chance scores as well as a hit", {0, 0, 0, 1}, {0, 0, 0, 1}, 0.0},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(LambdaRatio(row.p, row.q, 1, -2), row.dRatio, 1e-5) << row.what;
}

// The rows fit E′ = K·m·n·(E / K·m·n)^ratio. For example, 1e-4 over 1e4 is 1e-8; its square root
// is 1e-4, times 1e4 is 1. An Expect already at or above K·m·n (2e4 against 1e4) is kept. So is 0.
// The 1e-300 row must still give √(E·K·m·n) rather than underflow.
TEST(ThreeLetterStatistics, CountsTheExpectAgainWithTheRatio)
{
    const struct {
        const char* what;
        double dBlastExpect;
        double dKSearchSpace;
        double dRatio;
        double dExpect;
    } rows[] = {
        {"ratio 1 keeps it", 2e-7, 1e5, 1.0, 2e-7},
        {"half the λ: the square root of its share of K·m·n", 1e-4, 1e4, 0.5, 1.0},
        {"ratio 0: chance anywhere", 1e-20, 1e4, 0.0, 1e4},
        {"as likely as the whole space", 2e4, 1e4, 0.5, 2e4},
        {"0 stays", 0.0, 1e4, 0.5, 0.0},
        {"far below a double's reach once multiplied out", 1e-300, 1e5, 0.5, std::sqrt(1e-300 * 1e5)},
    };
    // Dividing by the expected value plus 1e-300 makes the check relative; where 0 is expected the
    // quotient itself must be 0.
    for (const auto& row : rows)
        EXPECT_NEAR(ThreeLetterExpect(row.dBlastExpect, row.dKSearchSpace, row.dRatio) / (row.dExpect + 1e-300),
                    row.dExpect == 0 ? 0.0 : 1.0, 1e-9)
            << row.what;
}

} // namespace
