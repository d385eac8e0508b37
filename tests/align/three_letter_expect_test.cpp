// Each hit's Expect counted again for the letters of the three-letter forms aligned, by the
// strand the hit lies on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "align/three_letter_expect.h"

namespace {

TEST(ThreeLetterExpect, CountsEachHitByTheLettersOfItsStrand)
{
    // The query's form is half t, a quarter a, a quarter g. The subject's plus strand in its
    // c-as-t form is all t: letters agree with a chance of 1/2, λ = ln φ (0.5 y³ − y² + 0.5 = 0),
    // λ₃/λ₄ = 0.48121 / 1.33271. Its minus strand in its g-as-a form is all t, complemented all
    // a: a chance of 1/4 as with four equal letters, so blastn's Expect stands.
    const std::string query = "ctttaagg";
    const std::string subject = "cccctttt";
    const struct {
        const char* what;
        bool bMinus;
        const char* bits;
        const char* expect;
        const char* counted;
    } rows[] = {
        {"plus", false, "30.1", "1e-10", "0.065"},
        {"plus, below blastn's smallest: from the bits", false, "700", "0.0", "6e-73"},
        {"plus, above the threshold already", false, "10.0", "0.50", "206"},
        {"minus: four equally likely letters", true, "30.1", "1e-10", "1e-10"},
        {"no number", false, "30.1", "n/a", "n/a"},
    };
    std::vector<BlastHit> hits;
    for (const auto& row : rows) {
        BlastHit hit;
        hit.bMinus = row.bMinus;
        hit.strBits = row.bits;
        hit.strExpect = row.expect;
        hits.push_back(hit);
    }
    CountThreeLetterExpects(query, subject, 1e4, AlignmentParameters(), &hits);
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(hits[i].strExpect, rows[i].counted) << rows[i].what;
}

} // namespace
