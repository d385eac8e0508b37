#pragma once
// How often three-letter forms match by chance. blastn counts an alignment's Expect as
// E = K·m·n·e^(−λS) (raw score S, search space m·n) with the λ of four equally likely letters.
// A three-letter form matches by chance far more often: a random read with every c as t is
// about a quarter a, a quarter g and half t, and so is a converted reference; two such letters
// agree with a chance of about 3/8 instead of 1/4. λ for the letters actually aligned is the
// positive root of Σ p_i q_j e^(λ s_ij) = 1 (s_ij the reward for i = j, the penalty
// otherwise), which reduces to P e^(λ·reward) + (1 − P) e^(λ·penalty) = 1 with P the chance of
// two letters agreeing; with three letters λ is smaller and the same score far less rare.

#include <optional>
#include <string_view>

// Shares of the letters a, c, g and t (u counted as t, case ignored) among those four; all 0
// when the letters hold none of them.
struct LetterFrequencies {
    double a = 0;
    double c = 0;
    double g = 0;
    double t = 0;
};

inline constexpr LetterFrequencies kUniformLetters{0.25, 0.25, 0.25, 0.25};

LetterFrequencies CountLetterFrequencies(std::string_view letters);

// The frequencies of the complementary strand: a and t, c and g swapped.
LetterFrequencies Complemented(const LetterFrequencies& frequencies);

// The chance that a letter drawn with p and one drawn with q are the same.
double MatchChance(const LetterFrequencies& p, const LetterFrequencies& q);

// The λ > 0 of scores nReward (> 0) and nPenalty (< 0) for letters agreeing with the chance
// dMatchChance; none when the expected score of a column is not below 0 or no column can
// agree, so that no λ exists.
std::optional<double> ScoreLambda(double dMatchChance, int nReward, int nPenalty);

// λ of the letters p and q over λ of four equally likely letters, at most 1: the factor by
// which a score counts less in a three-letter alignment. 0 when the letters have no λ (a
// column's expected score not below 0: any score is reached by chance).
double LambdaRatio(const LetterFrequencies& p, const LetterFrequencies& q, int nReward, int nPenalty);

// The Expect of a hit that blastn counted as dBlastExpect with four equally likely letters,
// counted again with λ scaled by dLambdaRatio: E = K·m·n·(E₄/(K·m·n))^ratio, dKSearchSpace
// being K·m·n. Never below dBlastExpect when the ratio is at most 1.
double ThreeLetterExpect(double dBlastExpect, double dKSearchSpace, double dLambdaRatio);
