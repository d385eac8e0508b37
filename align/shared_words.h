#pragma once
// How much two sequences look alike at a glance: the words (runs of eleven bases) of one that
// occur in the other, counted from a table of the words of the first. It tells which of two
// sequences a read most likely aligns with, cheaply and without aligning.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class WordTable {
public:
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
