#include "align/local_score_bound.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Many subjects are aligned at once, one in each lane; the query is the same for all, so
// the table is filled row by row of the subjects' letters with one vector per cell.
#if defined(__clang__)
// clang 14 refuses 32-byte vectors in the helpers of a function cloned for AVX2 (it calls
// their passing an ABI change); there the subjects go 8 at a time in 16-byte vectors.
constexpr std::size_t kLanes = 8;
#define LANES_TARGETS
#else
constexpr std::size_t kLanes = 16;
#define LANES_TARGETS __attribute__((target_clones("avx2", "default")))
#endif
using Lanes = std::int16_t __attribute__((vector_size(kLanes * sizeof(std::int16_t))));

// Letter codes: the four bases, a letter matching anything, and the padding behind a
// subject shorter than the others of its lanes, which matches nothing.
constexpr std::int16_t kAnyLetter = 4;
constexpr std::int16_t kPadding = 5;
constexpr int kQueryCodes = 5;

// The highest score the 16-bit lanes may hold with room to spare.
constexpr long kLargestScore = 30000;

std::int16_t LetterCode(char c)
{
    switch (c) {
    case 'a': case 'A': return 0;
    case 'c': case 'C': return 1;
    case 'g': case 'G': return 2;
    case 't': case 'T': return 3;
    default: return kAnyLetter;
    }
}

// Inlined everywhere, so that no 32-byte vector crosses a call: how one is passed depends on
// the instruction set the caller was built for, which is what the compiler warns about.
#define LANES_INLINE inline __attribute__((always_inline))
#pragma GCC diagnostic ignored "-Wpsabi"

LANES_INLINE Lanes Max(Lanes a, Lanes b)
{
    return a > b ? a : b;
}

// Vectors are kept in plain arrays of lanes (a container would lose their alignment) and
// loaded and stored unaligned.
LANES_INLINE Lanes Load(const std::int16_t* p)
{
    Lanes lanes;
    std::memcpy(&lanes, p, sizeof(lanes));
    return lanes;
}

LANES_INLINE void Store(std::int16_t* p, Lanes lanes)
{
    std::memcpy(p, &lanes, sizeof(lanes));
}

LANES_INLINE Lanes Splat(int n)
{
    Lanes lanes;
    for (std::size_t k = 0; k < kLanes; ++k)
        lanes[k] = static_cast<std::int16_t>(n);
    return lanes;
}

struct Scores {
    int nReward;
    int nPenalty;
    int nOpenExtend; // a gap's first letter
    int nExtend;     // every further letter
};

// The best local score of every lane into pBest: rows holds the subjects' letters, row by row
// (one code per lane), the query's letters are the columns. One row of H and F is kept; H of
// the row above is read before it is overwritten. Built for AVX2 too, chosen at run time where
// the processor has it.
LANES_TARGETS void BestInLanes(const std::vector<std::int16_t>& queryCodes,
                                                                   const std::vector<std::int16_t>& rows,
                                                                   const Scores& values, std::int16_t* pBest)
{
    const std::size_t nColumns = queryCodes.size();
    const Lanes zero = Splat(0);
    const Lanes reward = Splat(values.nReward);
    const Lanes penalty = Splat(values.nPenalty);
    const Lanes openExtend = Splat(values.nOpenExtend);
    const Lanes extend = Splat(values.nExtend);
    std::vector<std::int16_t> h(nColumns * kLanes, 0);
    std::vector<std::int16_t> f(nColumns * kLanes, static_cast<std::int16_t>(-values.nOpenExtend));
    Lanes best = zero;
    Lanes profile[kQueryCodes];
    for (std::size_t nRow = 0; nRow < rows.size(); nRow += kLanes) {
        const Lanes row = Load(&rows[nRow]);
        const Lanes anyInRow = row == Splat(kAnyLetter);
        const Lanes realInRow = row != Splat(kPadding);
        for (int c = 0; c < kQueryCodes; ++c) {
            const Lanes match = c == kAnyLetter ? realInRow : ((row == Splat(c)) | anyInRow);
            profile[c] = match ? reward : penalty;
        }
        Lanes diagonal = zero;
        Lanes left = zero;
        Lanes e = zero - openExtend;
        for (std::size_t j = 0; j < nColumns; ++j) {
            std::int16_t* pH = &h[j * kLanes];
            std::int16_t* pF = &f[j * kLanes];
            const Lanes up = Load(pH);
            const Lanes fCell = Max(Load(pF) - extend, up - openExtend);
            e = Max(e - extend, left - openExtend);
            const Lanes cell = Max(Max(diagonal + profile[queryCodes[j]], zero), Max(e, fCell));
            best = Max(best, cell);
            Store(pF, fCell);
            Store(pH, cell);
            diagonal = up;
            left = cell;
        }
    }
    Store(pBest, best);
}

} // namespace

std::vector<int> LocalScoreBounds(std::string_view query, const std::vector<std::string_view>& subjects,
                                  const AlignmentParameters& params)
{
    std::vector<int> bounds(subjects.size(), kNoScoreBound);
    std::vector<std::int16_t> queryCodes;
    queryCodes.reserve(query.size());
    for (const char c : query)
        queryCodes.push_back(LetterCode(c));
    const Scores scores{params.nReward, params.nPenalty, params.nGapOpen + params.nGapExtend, params.nGapExtend};
    const bool bScoresFit = params.nReward > 0 && params.nReward <= 100 && params.nPenalty >= -100 &&
                            params.nPenalty < 0 && params.nGapOpen >= 0 && params.nGapExtend >= 0 &&
                            params.nGapOpen + params.nGapExtend <= 1000;
    for (std::size_t nFirst = 0; bScoresFit && nFirst < subjects.size(); nFirst += kLanes) {
        const std::size_t nCount = std::min(kLanes, subjects.size() - nFirst);
        std::size_t nLongest = 0;
        for (std::size_t k = 0; k < nCount; ++k)
            nLongest = std::max(nLongest, subjects[nFirst + k].size());
        const long nShorter = static_cast<long>(std::min(nLongest, query.size()));
        if (nShorter * params.nReward > kLargestScore)
            continue;
        std::vector<std::int16_t> rows(nLongest * kLanes, kPadding);
        for (std::size_t k = 0; k < nCount; ++k) {
            const std::string_view subject = subjects[nFirst + k];
            for (std::size_t i = 0; i < subject.size(); ++i)
                rows[i * kLanes + k] = LetterCode(subject[i]);
        }
        std::int16_t best[kLanes];
        BestInLanes(queryCodes, rows, scores, best);
        for (std::size_t k = 0; k < nCount; ++k)
            bounds[nFirst + k] = best[k];
    }
    return bounds;
}
