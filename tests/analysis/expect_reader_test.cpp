// The Expect of the first alignment, read from the page texts BLAST gives.

#include <gtest/gtest.h>

#include <string>

#include "analysis/expect_reader.h"

namespace {

TEST(ExpectReader, ReadsTheFirstExpectOfEveryLayout)
{
    const struct {
        const char* page;
        double dExpect; // negative: none
    } rows[] = {
        {" Score = 38.2 bits (19), Expect = 0.34\nQuery: 1 acgt 4\n", 0.34},
        {" score = 14.4 bits (7), expect = 0.001\r\nquery: 2 tcgac-gtat 10\r\n", 0.001},
        {" Score = 24.3 bits (12),  Expect = 3e-07\n Identities = 12/12 (100%)\n", 3e-07},
        {" Score = 50 bits (25), Expect(2) = 2e-05\n", 2e-05},
        {" Score = 400 bits (200), Expect = e-100\n", 1e-100},
        {" Score = 900 bits (450), Expect = 0.0\n", 0.0},
        {" Score = 20 bits (10), Expect = 1.2\n Score = 30 bits (15), Expect = 0.005\n", 1.2},
        {"***** No significant similarity was found *****\n", -1},
        {"Query: 1 acgt 4\nSbjct: 1 acgt 4\n", -1},
        {"Expect: 10.0 (the parameters)\n", -1},
        {"unexpected = 5\n", -1},
        {" Expect = \n", -1},
        {"", -1},
    };
    for (const auto& row : rows) {
        const double d = ReadFirstExpect(std::string(row.page));
        // Any negative result counts as "none", so only the sign of the reader's no-Expect value
        // is pinned, not its exact value.
        if (row.dExpect < 0)
            EXPECT_LT(d, 0) << row.page;
        else
            EXPECT_DOUBLE_EQ(d, row.dExpect) << row.page;
    }
}

TEST(ExpectReader, ReadsTheSequenceFieldsText)
{
    // The CCharz overload must agree with the std::string one, and a default-constructed CCharz,
    // holding no text, must give a negative result.
    EXPECT_DOUBLE_EQ(ReadFirstExpect(CCharz(" score = 14.4 bits (7), expect = 0.001\r\n")), 0.001);
    EXPECT_LT(ReadFirstExpect(CCharz()), 0);
}

} // namespace
