#include "align/local_score_bound.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

constexpr std::int16_t LetterCode(char c)
{
    switch (c) {
    case 'a': case 'A': return 0;
    case 'c': case 'C': return 1;
    case 'g': case 'G': return 2;
    case 't': case 'T': return 3;
    default: return kAnyLetter;
    }
}

// The codes of all 256 characters, looked up where letters are laid out in lanes: clang calls
// the switch above for every letter instead of inlining it.
constexpr auto kByteCodes = [] {
    std::array<std::uint8_t, 256> codes{};
    for (int n = 0; n < 256; ++n)
        codes[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(LetterCode(static_cast<char>(n)));
    return codes;
}();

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

#if defined(__x86_64__)
// Most subjects go through unsigned bytes first, twice as many lanes as the 16-bit vectors
// hold. Local scores never fall below 0, and a saturating subtraction clamps at 0, which
// commutes with every step of the recurrences (max(x, 0) - c clamped is max(x - c, 0) for
// c >= 0): each byte holds max(true value, 0) and the best equals the 16-bit one, as long as
// nothing reaches the top of the byte. A lane whose best comes within a reward of 255 may have
// been cut off there; its subject is counted again in 16 bits.

// Gap costs beyond a byte clamp any score to 0 just as they would unclamped, so they are cut
// to 255 to fit a lane.
struct ByteScores {
    std::uint8_t nReward;
    std::uint8_t nMismatch; // the penalty, as a cost
    std::uint8_t nOpenExtend;
    std::uint8_t nExtend;
};

// The operations of the byte kernel, for SSE2 (part of every x86-64) and for AVX2. Each
// helper carries its own target: an AVX2 intrinsic may only be inlined into an AVX2 function.
struct Sse2Bytes {
    using V = __m128i;
    static constexpr std::size_t kLanes = 16;
    static LANES_INLINE V Load(const std::uint8_t* p)
    {
        return _mm_loadu_si128(reinterpret_cast<const V*>(p));
    }
    static LANES_INLINE void Store(std::uint8_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
    static LANES_INLINE V Splat(std::uint8_t n) { return _mm_set1_epi8(static_cast<char>(n)); }
    static LANES_INLINE V Max(V a, V b) { return _mm_max_epu8(a, b); }
    static LANES_INLINE V AddS(V a, V b) { return _mm_adds_epu8(a, b); }
    static LANES_INLINE V SubS(V a, V b) { return _mm_subs_epu8(a, b); }
    static LANES_INLINE V Equal(V a, V b) { return _mm_cmpeq_epi8(a, b); }
    static LANES_INLINE V Or(V a, V b) { return _mm_or_si128(a, b); }
    static LANES_INLINE V And(V a, V b) { return _mm_and_si128(a, b); }
    static LANES_INLINE V AndNot(V notThis, V b) { return _mm_andnot_si128(notThis, b); }
};

#define AVX2_INLINE inline __attribute__((always_inline, target("avx2")))
struct Avx2Bytes {
    using V = __m256i;
    static constexpr std::size_t kLanes = 32;
    static AVX2_INLINE V Load(const std::uint8_t* p)
    {
        return _mm256_loadu_si256(reinterpret_cast<const V*>(p));
    }
    static AVX2_INLINE void Store(std::uint8_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
    static AVX2_INLINE V Splat(std::uint8_t n) { return _mm256_set1_epi8(static_cast<char>(n)); }
    static AVX2_INLINE V Max(V a, V b) { return _mm256_max_epu8(a, b); }
    static AVX2_INLINE V AddS(V a, V b) { return _mm256_adds_epu8(a, b); }
    static AVX2_INLINE V SubS(V a, V b) { return _mm256_subs_epu8(a, b); }
    static AVX2_INLINE V Equal(V a, V b) { return _mm256_cmpeq_epi8(a, b); }
    static AVX2_INLINE V Or(V a, V b) { return _mm256_or_si256(a, b); }
    static AVX2_INLINE V And(V a, V b) { return _mm256_and_si256(a, b); }
    static AVX2_INLINE V AndNot(V notThis, V b) { return _mm256_andnot_si256(notThis, b); }
};

// The byte kernel: as BestInLanes, with H and F of a column side by side in hf (2 * kLanes
// bytes per column, zero on entry). A match adds the reward and a mismatch subtracts its cost,
// both saturating: a profile shifted up by the cost would take that much room from every lane.
// The body is a macro because the AVX2 copy must be defined with its target: one template
// instantiated from a plain function would carry none, and compilers refuse to inline AVX2
// intrinsics into it.
#define BYTE_LANES_KERNEL(Ops)                                                                        \
    {                                                                                                 \
        using V = Ops::V;                                                                             \
        constexpr std::size_t kL = Ops::kLanes;                                                       \
        const V reward = Ops::Splat(scores.nReward);                                                  \
        const V mismatch = Ops::Splat(scores.nMismatch);                                              \
        const V openExtend = Ops::Splat(scores.nOpenExtend);                                          \
        const V extend = Ops::Splat(scores.nExtend);                                                  \
        const V zero = Ops::Splat(0);                                                                 \
        V best = zero;                                                                                \
        /* Per query code what a cell adds and what it then subtracts: (reward, 0) or (0, cost). */   \
        V profile[2 * kQueryCodes];                                                                   \
        for (std::size_t nRow = 0; nRow < nRows; ++nRow) {                                            \
            const V row = Ops::Load(pRows + nRow * kL);                                               \
            const V anyInRow = Ops::Equal(row, Ops::Splat(kAnyLetter));                               \
            const V padInRow = Ops::Equal(row, Ops::Splat(kPadding));                                 \
            for (int c = 0; c < kAnyLetter; ++c) {                                                    \
                const V match = Ops::Or(Ops::Equal(row, Ops::Splat(static_cast<std::uint8_t>(c))),    \
                                        anyInRow);                                                    \
                profile[2 * c] = Ops::And(match, reward);                                             \
                profile[2 * c + 1] = Ops::AndNot(match, mismatch);                                    \
            }                                                                                         \
            profile[2 * kAnyLetter] = Ops::AndNot(padInRow, reward);                                  \
            profile[2 * kAnyLetter + 1] = Ops::And(padInRow, mismatch);                               \
            V diagonal = zero;                                                                        \
            V left = zero;                                                                            \
            V e = zero;                                                                               \
            std::uint8_t* pCell = pHF;                                                                \
            /* E alone waits for the cell to its left; taking it last keeps that chain, which */      \
            /* bounds the speed, at three steps from cell to cell. */                                 \
            for (std::size_t j = 0; j < nColumns; ++j, pCell += 2 * kL) {                             \
                const V* pProfile = &profile[2 * pQuery[j]];                                          \
                const V up = Ops::Load(pCell);                                                        \
                const V f = Ops::Max(Ops::SubS(Ops::Load(pCell + kL), extend), Ops::SubS(up, openExtend)); \
                e = Ops::Max(Ops::SubS(e, extend), Ops::SubS(left, openExtend));                      \
                const V aligned = Ops::SubS(Ops::AddS(diagonal, pProfile[0]), pProfile[1]);           \
                V alignedOrF = Ops::Max(aligned, f);                                                  \
                /* clang would take max(e, f) first again and lengthen the chain; it cannot look */   \
                /* through an empty asm. */                                                           \
                __asm__("" : "+x"(alignedOrF));                                                       \
                const V cell = Ops::Max(alignedOrF, e);                                               \
                best = Ops::Max(best, cell);                                                          \
                Ops::Store(pCell, cell);                                                              \
                Ops::Store(pCell + kL, f);                                                            \
                diagonal = up;                                                                        \
                left = cell;                                                                          \
            }                                                                                         \
        }                                                                                             \
        Ops::Store(pBest, best);                                                                      \
    }

#define BYTE_LANES_PARAMETERS                                                                         \
    const std::uint8_t *pQuery, std::size_t nColumns, const std::uint8_t *pRows, std::size_t nRows,   \
        const ByteScores &scores, std::uint8_t *pHF, std::uint8_t *pBest

// The first argument picks the copy, so that the lanes of the kernel and of its caller agree.
void BestInBytes(Sse2Bytes, BYTE_LANES_PARAMETERS) BYTE_LANES_KERNEL(Sse2Bytes)

__attribute__((target("avx2"))) void BestInBytes(Avx2Bytes, BYTE_LANES_PARAMETERS)
    BYTE_LANES_KERNEL(Avx2Bytes)

// Counts the subjects numbered in which in bytes, a vector's lanes at a time; the bound of each
// that fits goes into bounds, the others are left in pWide for the 16-bit lanes.
template <class Ops>
void BoundsInBytes(const std::vector<std::uint8_t>& queryCodes, const std::vector<std::string_view>& subjects,
                   const std::vector<std::size_t>& which, const AlignmentParameters& params,
                   std::vector<int>& bounds, std::vector<std::size_t>* pWide)
{
    constexpr std::size_t kL = Ops::kLanes;
    const auto toByte = [](int n) { return static_cast<std::uint8_t>(std::min(n, 255)); };
    const ByteScores scores{toByte(params.nReward), toByte(-params.nPenalty),
                            toByte(params.nGapOpen + params.nGapExtend), toByte(params.nGapExtend)};
    // The first cell that saturates adds the reward to a value below 255 - reward or fits
    // exactly; a best below 255 - reward shows that none did.
    const int nTrusted = 255 - params.nReward;
    std::vector<std::uint8_t> hf(queryCodes.size() * 2 * kL);
    std::vector<std::uint8_t> rows;
    for (std::size_t nFirst = 0; nFirst < which.size(); nFirst += kL) {
        const std::size_t nCount = std::min(kL, which.size() - nFirst);
        std::size_t nLongest = 0;
        for (std::size_t k = 0; k < nCount; ++k)
            nLongest = std::max(nLongest, subjects[which[nFirst + k]].size());
        rows.assign(nLongest * kL, kPadding);
        for (std::size_t k = 0; k < nCount; ++k) {
            const std::string_view subject = subjects[which[nFirst + k]];
            for (std::size_t i = 0; i < subject.size(); ++i)
                rows[i * kL + k] = kByteCodes[static_cast<unsigned char>(subject[i])];
        }
        std::fill(hf.begin(), hf.end(), 0);
        std::uint8_t best[kL];
        BestInBytes(Ops(), queryCodes.data(), queryCodes.size(), rows.data(), nLongest, scores, hf.data(),
                    best);
        for (std::size_t k = 0; k < nCount; ++k) {
            if (best[k] < nTrusted)
                bounds[which[nFirst + k]] = best[k];
            else
                pWide->push_back(which[nFirst + k]);
        }
    }
}
#endif

} // namespace

std::vector<int> LocalScoreBounds(std::string_view query, const std::vector<std::string_view>& subjects,
                                  const AlignmentParameters& params)
{
    std::vector<int> bounds(subjects.size(), kNoScoreBound);
    const bool bScoresFit = params.nReward > 0 && params.nReward <= 100 && params.nPenalty >= -100 &&
                            params.nPenalty < 0 && params.nGapOpen >= 0 && params.nGapExtend >= 0 &&
                            params.nGapOpen + params.nGapExtend <= 1000;
    if (!bScoresFit)
        return bounds;
    // A subject keeps no bound when any subject of its group of 16-bit lanes (kLanes in a row)
    // could outgrow them, as the 16-bit lanes always gave; the rest are counted.
    std::vector<std::size_t> counted;
    counted.reserve(subjects.size());
    for (std::size_t nFirst = 0; nFirst < subjects.size(); nFirst += kLanes) {
        const std::size_t nCount = std::min(kLanes, subjects.size() - nFirst);
        std::size_t nLongest = 0;
        for (std::size_t k = 0; k < nCount; ++k)
            nLongest = std::max(nLongest, subjects[nFirst + k].size());
        const long nShorter = static_cast<long>(std::min(nLongest, query.size()));
        if (nShorter * params.nReward > kLargestScore)
            continue;
        for (std::size_t k = 0; k < nCount; ++k)
            counted.push_back(nFirst + k);
    }

    std::vector<std::size_t> wide;
#if defined(__x86_64__)
    std::vector<std::uint8_t> byteCodes;
    byteCodes.reserve(query.size());
    for (const char c : query)
        byteCodes.push_back(kByteCodes[static_cast<unsigned char>(c)]);
    if (__builtin_cpu_supports("avx2"))
        BoundsInBytes<Avx2Bytes>(byteCodes, subjects, counted, params, bounds, &wide);
    else
        BoundsInBytes<Sse2Bytes>(byteCodes, subjects, counted, params, bounds, &wide);
#else
    wide = counted;
#endif
    if (wide.empty())
        return bounds;

    // What the bytes could not hold (everything off x86-64) goes through the 16-bit lanes.
    std::vector<std::int16_t> queryCodes;
    queryCodes.reserve(query.size());
    for (const char c : query)
        queryCodes.push_back(kByteCodes[static_cast<unsigned char>(c)]);
    const Scores scores{params.nReward, params.nPenalty, params.nGapOpen + params.nGapExtend, params.nGapExtend};
    for (std::size_t nFirst = 0; nFirst < wide.size(); nFirst += kLanes) {
        const std::size_t nCount = std::min(kLanes, wide.size() - nFirst);
        std::size_t nLongest = 0;
        for (std::size_t k = 0; k < nCount; ++k)
            nLongest = std::max(nLongest, subjects[wide[nFirst + k]].size());
        std::vector<std::int16_t> rows(nLongest * kLanes, kPadding);
        for (std::size_t k = 0; k < nCount; ++k) {
            const std::string_view subject = subjects[wide[nFirst + k]];
            for (std::size_t i = 0; i < subject.size(); ++i)
                rows[i * kLanes + k] = kByteCodes[static_cast<unsigned char>(subject[i])];
        }
        std::int16_t best[kLanes];
        BestInLanes(queryCodes, rows, scores, best);
        for (std::size_t k = 0; k < nCount; ++k)
            bounds[wide[nFirst + k]] = best[k];
    }
    return bounds;
}
