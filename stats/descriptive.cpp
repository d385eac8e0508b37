#include "stats/descriptive.h"

#include <cmath>

SampleDescription DescribeSample(const std::vector<double>& values)
{
    SampleDescription description;
    const std::size_t n = values.size();
    description.nValues = n;
    if (n == 0)
        return description;
    double dSum = 0;
    for (const double d : values)
        dSum += d;
    const double dMean = dSum / static_cast<double>(n);
    description.mean = dMean;
    if (n < 2)
        return description;
    // Deviations from the mean, not the difference of two large sums, so that close values
    // keep their digits.
    double dSquares = 0;
    for (const double d : values)
        dSquares += (d - dMean) * (d - dMean);
    description.standardDeviation = std::sqrt(dSquares / static_cast<double>(n - 1));
    description.standardError = *description.standardDeviation / std::sqrt(static_cast<double>(n));
    return description;
}
