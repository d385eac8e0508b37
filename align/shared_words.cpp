#include "align/shared_words.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr int kWordLength = WordTable::kWordLength;
constexpr std::uint32_t kWordMask = (std::uint32_t(1) << (2 * kWordLength)) - 1;

// The base's two bits; -1 for any other letter.
int BaseBits(char c)
{
    switch (c) {
    case 'a': case 'A': return 0;
    case 'c': case 'C': return 1;
    case 'g': case 'G': return 2;
    case 't': case 'T': return 3;
    default: return -1;
    }
}

// Calls onWord with every word of letters, as its bits.
template <typename OnWord>
void ForEachWord(std::string_view letters, OnWord onWord)
{
    std::uint32_t word = 0;
    int nBases = 0;
    for (const char c : letters) {
        const int nBits = BaseBits(c);
        if (nBits < 0) {
            nBases = 0;
            continue;
        }
        word = ((word << 2) | static_cast<std::uint32_t>(nBits)) & kWordMask;
        if (++nBases >= kWordLength)
            onWord(word);
    }
}

} // namespace

// No word has all 32 bits set: an empty slot.
constexpr std::uint32_t kEmptySlot = ~std::uint32_t(0);

WordTable::WordTable(std::string_view letters)
{
    std::size_t nSlots = 64;
    while (nSlots < 2 * letters.size())
        nSlots *= 2;
    m_slots.assign(nSlots, kEmptySlot);
    m_nMask = static_cast<std::uint32_t>(nSlots - 1);
    ForEachWord(letters, [this](std::uint32_t word) { m_slots[SlotOf(word)] = word; });
}

// The slot that holds word, or the empty one where it would go.
std::size_t WordTable::SlotOf(std::uint32_t word) const
{
    std::uint32_t nSlot = (word * 0x9E3779B1u) >> 10 & m_nMask;
    while (m_slots[nSlot] != kEmptySlot && m_slots[nSlot] != word)
        nSlot = (nSlot + 1) & m_nMask;
    return nSlot;
}

std::size_t WordTable::CountShared(std::string_view letters) const
{
    std::size_t nShared = 0;
    ForEachWord(letters, [this, &nShared](std::uint32_t word) { nShared += m_slots[SlotOf(word)] == word; });
    return nShared;
}

bool HoldsOnlyBases(std::string_view letters)
{
    return std::all_of(letters.begin(), letters.end(), [](char c) { return BaseBits(c) >= 0; });
}

double WordsForScore(int nScore, std::size_t nShorter, const AlignmentParameters& params)
{
    const double dReward = params.nReward;
    const double dCost = std::min(-params.nPenalty, params.nGapOpen + params.nGapExtend);
    if (dReward <= 0 || dCost <= 0 || nScore <= 0)
        return 0;
    const double dScore = nScore;
    const double dFewest = std::ceil(dScore / dReward);
    const double dMost = static_cast<double>(nShorter);
    if (dMost < dFewest)
        return std::numeric_limits<double>::infinity(); // too short to score so much at all
    // The words the identities must hold, M − 10·(errors + 1), is linear in M: its least over
    // the identities possible lies at one of their ends. A hair less, for the rounding.
    const auto words = [&](double dIdentities) {
        return dIdentities - (kWordLength - 1) * ((dReward * dIdentities - dScore) / dCost + 1);
    };
    return std::max(0.0, std::min(words(dFewest), words(dMost)) - 1e-9);
}
