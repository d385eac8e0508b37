#include "align/three_letter_statistics.h"

#include <algorithm>
#include <cmath>

LetterFrequencies CountLetterFrequencies(std::string_view letters)
{
    double a = 0;
    double c = 0;
    double g = 0;
    double t = 0;
    for (const char letter : letters) {
        switch (letter) {
        case 'a': case 'A': ++a; break;
        case 'c': case 'C': ++c; break;
        case 'g': case 'G': ++g; break;
        case 't': case 'T': case 'u': case 'U': ++t; break;
        default: break;
        }
    }
    const double dTotal = a + c + g + t;
    if (dTotal == 0)
        return {};
    return {a / dTotal, c / dTotal, g / dTotal, t / dTotal};
}

LetterFrequencies Complemented(const LetterFrequencies& frequencies)
{
    return {frequencies.t, frequencies.g, frequencies.c, frequencies.a};
}

double MatchChance(const LetterFrequencies& p, const LetterFrequencies& q)
{
    return p.a * q.a + p.c * q.c + p.g * q.g + p.t * q.t;
}

std::optional<double> ScoreLambda(double dMatchChance, int nReward, int nPenalty)
{
    if (nReward <= 0 || nPenalty >= 0 || dMatchChance <= 0 ||
        dMatchChance * nReward + (1 - dMatchChance) * nPenalty >= 0)
        return std::nullopt;
    // f(λ) = P e^(λ·reward) + (1 − P) e^(λ·penalty) − 1 is convex with f(0) = 0 and a negative
    // slope there: below 0 up to its root, above it behind.
    const auto below = [&](double dLambda) {
        return dMatchChance * std::exp(dLambda * nReward) + (1 - dMatchChance) * std::exp(dLambda * nPenalty) < 1;
    };
    double dLow = 0;
    double dHigh = 1;
    while (below(dHigh))
        dHigh *= 2;
    for (int i = 0; i < 100; ++i) {
        const double dMiddle = (dLow + dHigh) / 2;
        (below(dMiddle) ? dLow : dHigh) = dMiddle;
    }
    return (dLow + dHigh) / 2;
}

double LambdaRatio(const LetterFrequencies& p, const LetterFrequencies& q, int nReward, int nPenalty)
{
    const std::optional<double> lambda = ScoreLambda(MatchChance(p, q), nReward, nPenalty);
    const std::optional<double> uniform = ScoreLambda(MatchChance(kUniformLetters, kUniformLetters), nReward, nPenalty);
    if (!uniform)
        return 1; // scores blastn refuses: nothing to compare with
    if (!lambda)
        return 0;
    // Letters agreeing less often than four equal ones would make a hit rarer than blastn
    // says; the Expect is never made more optimistic than blastn's own.
    return std::min(1.0, *lambda / *uniform);
}

double ThreeLetterExpect(double dBlastExpect, double dKSearchSpace, double dLambdaRatio)
{
    // A hit as likely as the whole search space's chance stays as blastn counted it.
    if (dKSearchSpace <= 0 || dBlastExpect <= 0 || dBlastExpect >= dKSearchSpace)
        return dBlastExpect;
    // log space: E₄/(K·m·n) can lie far below the smallest double's reach once raised.
    return std::exp(std::log(dKSearchSpace) + dLambdaRatio * (std::log(dBlastExpect) - std::log(dKSearchSpace)));
}
