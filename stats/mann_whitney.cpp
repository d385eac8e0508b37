#include "stats/mann_whitney.h"

#include <algorithm>
#include <cmath>

#include <boost/math/distributions/normal.hpp>

namespace {

struct RankFigures {
    double dU = 0;
    bool bTies = false;
    double dTieSum = 0; // the sum of t^3 - t over the groups of t equal values
};

RankFigures Rank(const std::vector<double>& a, const std::vector<double>& b)
{
    struct Value {
        double d;
        bool bA;
    };
    std::vector<Value> pooled;
    for (const double d : a)
        pooled.push_back({d, true});
    for (const double d : b)
        pooled.push_back({d, false});
    std::sort(pooled.begin(), pooled.end(), [](const Value& x, const Value& y) { return x.d < y.d; });
    RankFigures figures;
    double dBelow = 0; // values of B below the current group of equal values
    for (std::size_t i = 0; i < pooled.size();) {
        std::size_t j = i;
        double nA = 0, nB = 0;
        for (; j < pooled.size() && pooled[j].d == pooled[i].d; ++j)
            (pooled[j].bA ? nA : nB) += 1;
        figures.dU += nA * (dBelow + nB / 2);
        dBelow += nB;
        const double t = static_cast<double>(j - i);
        figures.bTies = figures.bTies || t > 1;
        figures.dTieSum += t * t * t - t;
        i = j;
    }
    return figures;
}

// Twice the smaller tail of U at u, P(U <= u) and P(U >= u), at most 1.
double ExactP(std::size_t nA, std::size_t nB, double dU)
{
    const std::vector<double> counts = MannWhitneyArrangements(nA, nB);
    const auto u = static_cast<std::size_t>(dU);
    double dAll = 0, dLower = 0, dUpper = 0;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        dAll += counts[k];
        dLower += k <= u ? counts[k] : 0;
        dUpper += k >= u ? counts[k] : 0;
    }
    return std::min(1.0, 2 * std::min(dLower, dUpper) / dAll);
}

double NormalP(double nA, double nB, const RankFigures& figures)
{
    const double nAll = nA + nB;
    const double dVariance = nA * nB / 12 * ((nAll + 1) - figures.dTieSum / (nAll * (nAll - 1)));
    const double dShift = figures.dU - nA * nB / 2;
    // Half a step towards the mean for the steps of U; none when U is the mean.
    const double dCorrected = dShift > 0 ? dShift - 0.5 : dShift < 0 ? dShift + 0.5 : 0.0;
    const double z = std::abs(dCorrected) / std::sqrt(dVariance);
    // The upper tail as the complement, which keeps its digits far out.
    const boost::math::normal_distribution<double> normal;
    return std::min(1.0, 2 * boost::math::cdf(boost::math::complement(normal, z)));
}

} // namespace

std::vector<double> MannWhitneyArrangements(std::size_t nA, std::size_t nB)
{
    // counts[j][u] for i values of A and j of B: the largest value is either one of A, above
    // all j of B (U grows by j), or one of B (U unchanged). Counts stay below 2^53 for
    // C(40, 20), so doubles hold them exactly.
    std::vector<std::vector<double>> counts(nB + 1);
    for (std::size_t j = 0; j <= nB; ++j)
        counts[j].assign(1, 1.0); // no value of A: U is 0, in one way
    for (std::size_t i = 1; i <= nA; ++i) {
        std::vector<std::vector<double>> next(nB + 1);
        next[0].assign(1, 1.0);
        for (std::size_t j = 1; j <= nB; ++j) {
            next[j].assign(i * j + 1, 0.0);
            for (std::size_t u = 0; u < counts[j].size(); ++u)
                next[j][u + j] += counts[j][u]; // the largest is of A
            for (std::size_t u = 0; u < next[j - 1].size(); ++u)
                next[j][u] += next[j - 1][u]; // the largest is of B
        }
        counts = std::move(next);
    }
    return counts[nB];
}

MannWhitneyResult MannWhitneyTest(const std::vector<double>& a, const std::vector<double>& b)
{
    MannWhitneyResult result;
    if (a.empty() || b.empty())
        return result;
    const RankFigures figures = Rank(a, b);
    result.dU = figures.dU;
    const auto nA = static_cast<double>(a.size()), nB = static_cast<double>(b.size());
    if (a.size() <= kMannWhitneyExactLimit && b.size() <= kMannWhitneyExactLimit && !figures.bTies) {
        result.method = MannWhitneyMethod::Exact;
        result.dP = ExactP(a.size(), b.size(), figures.dU);
        return result;
    }
    // All values equal leave no variance: nothing to order.
    const double nAll = nA + nB;
    if (figures.dTieSum >= nAll * nAll * nAll - nAll)
        return result;
    result.method = MannWhitneyMethod::Normal;
    result.dP = NormalP(nA, nB, figures);
    return result;
}
