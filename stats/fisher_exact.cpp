#include "stats/fisher_exact.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <boost/math/distributions/hypergeometric.hpp>

namespace {

// The probabilities of the first cell over the tables with the table's margins. Boost's pdf is
// exact to a few ulps at any size, but slow for large totals, so the sum below calls it only
// where it matters.
class FirstCell {
public:
    FirstCell(unsigned nRow1, unsigned nColumn1, unsigned nTotal)
        : m_distribution(nColumn1, nRow1, nTotal),
          // In 64 bits: the two margins together may exceed an unsigned count.
          m_nLow(static_cast<unsigned>(std::max<std::int64_t>(std::int64_t{nRow1} + nColumn1 - nTotal, 0))),
          m_nHigh(std::min(nRow1, nColumn1))
    {
    }

    double Pdf(unsigned k) const { return boost::math::pdf(m_distribution, k); }
    unsigned Low() const { return m_nLow; }
    unsigned High() const { return m_nHigh; }
    // The most probable first cell: floor((row1 + 1)(column1 + 1) / (total + 2)).
    unsigned Mode() const
    {
        const std::uint64_t n = (static_cast<std::uint64_t>(m_distribution.sample_count()) + 1) *
                                (static_cast<std::uint64_t>(m_distribution.defective()) + 1) /
                                (static_cast<std::uint64_t>(m_distribution.total()) + 2);
        return std::clamp(static_cast<unsigned>(n), m_nLow, m_nHigh);
    }

private:
    boost::math::hypergeometric_distribution<double> m_distribution;
    unsigned m_nLow;
    unsigned m_nHigh;
};

// The sum of the probabilities at or below dLimit on one side of the mode, from nStart (the
// mode or its neighbour) outward to nEnd. The distribution falls monotonically away from its mode, so
// the terms at or below the limit are one run out to the end: its start is found by bisection,
// and the sum stops once the terms left cannot change it in the last digit.
double TailSum(const FirstCell& cell, unsigned nStart, unsigned nEnd, double dLimit)
{
    const bool bUp = nEnd >= nStart;
    const auto distance = [&](unsigned k) { return bUp ? k - nStart : nStart - k; };
    const auto at = [&](std::uint64_t nStep) {
        return static_cast<unsigned>(bUp ? nStart + nStep : nStart - nStep);
    };
    if (cell.Pdf(nEnd) > dLimit)
        return 0.0;
    // The first step away from the mode whose term is at or below the limit.
    std::uint64_t nFirst = 0;
    if (cell.Pdf(nStart) > dLimit) {
        std::uint64_t nAbove = 0;
        nFirst = distance(nEnd);
        while (nFirst - nAbove > 1) {
            const std::uint64_t nMiddle = nAbove + (nFirst - nAbove) / 2;
            (cell.Pdf(at(nMiddle)) > dLimit ? nAbove : nFirst) = nMiddle;
        }
    }
    double dSum = 0;
    const std::uint64_t nLast = distance(nEnd);
    for (std::uint64_t nStep = nFirst; nStep <= nLast; ++nStep) {
        const double dTerm = cell.Pdf(at(nStep));
        dSum += dTerm;
        // No further term is larger than this one.
        if (dTerm * static_cast<double>(nLast - nStep) <= dSum * 1e-17)
            break;
    }
    return dSum;
}

} // namespace

std::optional<double> FisherExactTwoSided(const TwoByTwoTable& table)
{
    const std::uint64_t nTotal = std::uint64_t{table.a} + table.b + table.c + table.d;
    if (nTotal > std::numeric_limits<unsigned>::max())
        return std::nullopt;
    const FirstCell cell(table.a + table.b, table.a + table.c, static_cast<unsigned>(nTotal));
    if (cell.Low() == cell.High())
        return 1.0;
    const double dLimit = cell.Pdf(table.a) * (1 + 1e-7);
    const unsigned nMode = cell.Mode();
    double dP = TailSum(cell, nMode, cell.Low(), dLimit);
    if (nMode < cell.High())
        dP += TailSum(cell, nMode + 1, cell.High(), dLimit);
    return std::min(dP, 1.0);
}

std::optional<double> SampleOddsRatio(const TwoByTwoTable& table)
{
    const double dNumerator = static_cast<double>(table.a) * table.d;
    const double dDenominator = static_cast<double>(table.b) * table.c;
    if (dDenominator == 0)
        return dNumerator == 0 ? std::nullopt : std::optional<double>(std::numeric_limits<double>::infinity());
    return dNumerator / dDenominator;
}
