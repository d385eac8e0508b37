#include "stats/benjamini_hochberg.h"

#include <algorithm>
#include <numeric>

std::vector<double> BenjaminiHochbergQ(const std::vector<double>& pValues)
{
    const std::size_t n = pValues.size();
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Equal p values share their rank's q whatever their order, so a stable sort suffices.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) { return pValues[i] < pValues[j]; });
    std::vector<double> q(n);
    // Stepping up from the largest p keeps the q values monotone in p.
    double dLeast = 1.0;
    for (std::size_t nRank = n; nRank >= 1; --nRank) {
        const std::size_t i = order[nRank - 1];
        dLeast = std::min(dLeast, pValues[i] * static_cast<double>(n) / static_cast<double>(nRank));
        q[i] = dLeast;
    }
    return q;
}
