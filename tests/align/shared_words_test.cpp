// The words two sequences share: every run of eleven bases counted, in either case, none across
// a letter that is no base.

#include <gtest/gtest.h>

#include <string>

#include "align/shared_words.h"

namespace {

TEST(SharedWords, CountsEveryWordOfElevenBasesFoundInTheTable)
{
    const WordTable table("acgtacgtacgtTTTT");
    struct Case {
        const char* letters;
        std::size_t nShared;
    };
    const Case cases[] = {
        {"acgtacgtacg", 1},          // one word
        {"ACGTACGTACGTT", 3},        // upper case, three words in a row
        {"acgtacgtac", 0},           // ten bases make no word
        {"acgtacgtacgacgtacgtacg", 2}, // the same word twice, counted twice
        {"acgtanacgtacgtacg", 1},    // an n ends the word before it
        {"tttttttttttt", 0},         // words the table does not hold
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.CountShared(c.letters), c.nShared) << c.letters;
    EXPECT_EQ(WordTable("acgtacgtac").CountShared("acgtacgtacgt"), 0u) << "too short for a word";
}

} // namespace
