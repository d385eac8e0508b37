#pragma once
// Quality trimming of a read with a quality per base: the noisy start and tail cut away by
// the modified Mott algorithm, the poor bases inside masked as N, so that no call rests on
// a base the sequencer was unsure of.

#include <cstddef>
#include <string>
#include <vector>

struct TrimmingSettings {
    bool bTrim = true;          // off: the read is taken whole, nothing masked
    double dErrorLimit = 0.05;  // the error probability a kept base may have on average
    int nMinBaseQuality = 20;   // bases below it inside the kept stretch become N
};

// A stretch of a read, [nBegin, nEnd) from 0.
struct ReadStretch {
    std::size_t nBegin = 0;
    std::size_t nEnd = 0;
    bool Empty() const { return nEnd <= nBegin; }
};

// 10^(-Q/10): the chance that a base of Phred quality Q is called wrong.
double ErrorProbability(int nQuality);

// The modified Mott algorithm: the stretch with the highest sum of (dErrorLimit - error
// probability) over its bases; of equal sums the first. Empty when no base scores above 0.
ReadStretch MottStretch(const std::vector<unsigned char>& qualities, double dErrorLimit);

// The mean quality of a stretch; 0 for an empty one.
double MeanQuality(const std::vector<unsigned char>& qualities, ReadStretch stretch);

// The letters of the stretch with every base below nMinBaseQuality replaced by N ('n' where
// the letter is lower case).
std::string MaskedLetters(const std::string& strLetters, const std::vector<unsigned char>& qualities,
                          ReadStretch stretch, int nMinBaseQuality);
