#pragma once
// The Mann-Whitney U test (Wilcoxon rank-sum test) of two independent samples, two-sided.

#include <vector>

// Both samples at most this large and no value twice: the exact distribution of U is used.
inline constexpr std::size_t kMannWhitneyExactLimit = 20;

enum class MannWhitneyMethod {
    NotTestable, // a sample is empty, or every value is the same: no order to test
    Exact,       // the exact distribution of U
    Normal,      // the normal approximation, variance corrected for ties, continuity corrected
};

struct MannWhitneyResult {
    MannWhitneyMethod method = MannWhitneyMethod::NotTestable;
    double dU = 0;  // of sample A: pairs (a, b) with a > b, and half of those with a = b
    double dP = -1; // two-sided, in [0, 1]; negative when not testable
};

// Tests sample A against sample B: exact where both hold at most kMannWhitneyExactLimit
// values and no value occurs twice among all of them, else the normal approximation.
MannWhitneyResult MannWhitneyTest(const std::vector<double>& a, const std::vector<double>& b);

// The number of ways to order nA values of A and nB of B (all different) so that A's U is u,
// for u from 0 to nA·nB: the exact null distribution, up to the factor C(nA + nB, nA).
std::vector<double> MannWhitneyArrangements(std::size_t nA, std::size_t nB);
