/*
 * Scores each base as dErrorLimit minus its Phred error probability. It then takes the stretch
 * with the highest total, averages the quality over a stretch, and masks poor bases inside it.
 * With the limit at 0.05, a Q30 base scores +0.049 and a Q5 base about -0.266, so one bad base
 * outweighs several good ones.
 */
#include "reads/quality_trimming.h"

#include <cmath>

double ErrorProbability(int nQuality)
{
    // Q20 gives 0.01, Q0 gives 1. The division is by 10.0, so odd qualities are not rounded.
    return std::pow(10.0, -nQuality / 10.0);
}

ReadStretch MottStretch(const std::vector<unsigned char>& qualities, double dErrorLimit)
{
    // Kadane's maximum-sum stretch; a running sum that falls to 0 or below starts afresh,
    // and only a strictly higher sum replaces the best, so the first of equals stays.
    ReadStretch best;
    double dBest = 0.0;
    double dRunning = 0.0;
    std::size_t nRunningBegin = 0;
    for (std::size_t i = 0; i < qualities.size(); ++i) {
        if (dRunning <= 0.0) {
            dRunning = 0.0;
            nRunningBegin = i;
        }
        // Qualities [5, 30, 30, 5] at limit 0.05: the first base drives the sum below 0, so the
        // second restarts it at index 1. The best grows to [1, 2) and then [1, 3), and the last Q5
        // lowers the sum without replacing it.
        dRunning += dErrorLimit - ErrorProbability(qualities[i]);
        if (dRunning > dBest) {
            dBest = dRunning;
            best = {nRunningBegin, i + 1};
        }
    }
    return best;
}

double MeanQuality(const std::vector<unsigned char>& qualities, ReadStretch stretch)
{
    // A stretch running past the qualities gives 0 rather than reading beyond the vector.
    if (stretch.Empty() || stretch.nEnd > qualities.size())
        return 0.0;
    double dSum = 0.0;
    for (std::size_t i = stretch.nBegin; i < stretch.nEnd; ++i)
        dSum += qualities[i];
    return dSum / static_cast<double>(stretch.nEnd - stretch.nBegin);
}

std::string MaskedLetters(const std::string& strLetters, const std::vector<unsigned char>& qualities,
                          ReadStretch stretch, int nMinBaseQuality)
{
    std::string strKept;
    if (stretch.Empty())
        return strKept;
    strKept.reserve(stretch.nEnd - stretch.nBegin);
    for (std::size_t i = stretch.nBegin; i < stretch.nEnd && i < strLetters.size(); ++i) {
        const char c = strLetters[i];
        // Letters beyond the qualities are kept unmasked.
        const bool bPoor = i < qualities.size() && qualities[i] < nMinBaseQuality;
        // Only a-z becomes 'n'; any other masked character, upper case or not a letter, becomes
        // 'N'.
        strKept += bPoor ? (c >= 'a' && c <= 'z' ? 'n' : 'N') : c;
    }
    return strKept;
}
