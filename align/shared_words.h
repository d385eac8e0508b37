#pragma once
// How much two sequences look alike at a glance: the words (runs of eleven bases) of one that
// occur in the other, counted from a table of the words of the first. It tells which of two
// sequences a read most likely aligns with, cheaply and without aligning.

#include <cstddef>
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
    std::vector<bool> m_present; // indexed by a word's bases, two bits each
};
