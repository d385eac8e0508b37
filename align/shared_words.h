#pragma once
// How much two sequences look alike at a glance: the words (runs of eleven bases) of one that
// occur in the other, counted from a table of the words of the first. It tells which of two
// sequences a read most likely aligns with, cheaply and without aligning.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "align/alignment_parameters.h"

class WordTable {
public:
    static constexpr int kWordLength = 11;

    // The words of letters; a letter other than a, c, g or t (either case) ends every word
    // that holds it.
    explicit WordTable(std::string_view letters);

    // How many of the words of letters (counted with repeats) the table holds.
    std::size_t CountShared(std::string_view letters) const;

private:
    // The words (their bases, two bits each) in an open-addressed table of a power of two
    // slots, at most half full: a reference's few hundred words fit in a few kilobytes, where
    // a flag for every possible word would take half a megabyte to clear.
    std::vector<std::uint32_t> m_slots;
    std::uint32_t m_nMask = 0;

    std::size_t SlotOf(std::uint32_t word) const;
};

// True when letters hold only the bases a, c, g and t, in either case: what WordsForScore asks.
bool HoldsOnlyBases(std::string_view letters);

// A count of shared words below which no local alignment of two sequences scores nScore or
// more under params' scores, nShorter being the shorter one's letters; both must hold only the
// bases a, c, g and t. Such an alignment has M identities, M at most nShorter and at least
// nScore / reward, and its mismatches and gaps, each costing at least the smaller of the
// penalty and a gap's first letter, number at most (reward·M − nScore) / that cost; between
// them the identities run unbroken, and each run of ℓ of them holds ℓ − 10 words that the
// one sequence shares with the other at that place. 0 where the scores give no such count.
double WordsForScore(int nScore, std::size_t nShorter, const AlignmentParameters& params);
