// The three-letter forms blastn aligns, and the hits shown again with the sequences' own
// letters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "align/three_letter_alignment.h"

namespace {

// CAsT turns c or C into t or T, and GAsA turns g or G into a or A. Every other letter, including
// y, r, n and '-', stays, and case is kept.
TEST(ThreeLetterForm, ReadsOnlyItsLettersAsAnotherInEitherCase)
{
    const struct {
        const char* letters;
        ThreeLetterReading reading;
        const char* form;
    } rows[] = {
        {"acgtCGTA", ThreeLetterReading::CAsT, "atgtTGTA"},
        {"acgtCGTA", ThreeLetterReading::GAsA, "acatCATA"},
        {"nyrYRn-", ThreeLetterReading::CAsT, "ntrTRn-"},
        {"nyrYRn-", ThreeLetterReading::GAsA, "nyaYAn-"},
        {"", ThreeLetterReading::CAsT, ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ThreeLetterForm(row.letters, row.reading), row.form) << row.letters;
}

// Builds a hit as blastn reported it for the three-letter forms, counting identities and length as
// the query string's length. Score, bits and expect are fixed values the test later checks come
// through unchanged.
BlastHit Hit(int nQueryStart, int nQueryEnd, int nSubjectStart, int nSubjectEnd, const char* query,
             const char* subject, bool bMinus)
{
    BlastHit hit;
    hit.nQueryStart = nQueryStart;
    hit.nQueryEnd = nQueryEnd;
    hit.nSubjectStart = nSubjectStart;
    hit.nSubjectEnd = nSubjectEnd;
    hit.strQueryLetters = query;
    hit.strSubjectLetters = subject;
    hit.strBits = "20.1";
    hit.nScore = 10;
    hit.strExpect = "0.002";
    hit.nIdentities = static_cast<int>(hit.strQueryLetters.size());
    hit.nLength = static_cast<int>(hit.strQueryLetters.size());
    hit.bMinus = bMinus;
    return hit;
}

// The converted reference "ttcgatcgaa" (its CpG's c kept); a read of it with the first CpG
// unmethylated (t) and the second methylated (c).
const std::string kQuery = "ttcgatcgaa";

TEST(ShowOriginalLetters, PutsTheOwnLettersInTheColumnsBlastnFoundAndCountsTheirIdentities)
{
    // Plus-strand example: subject letters 3..12 are "tttgatcgaa", shown in upper case against the
    // query's own TTCGATCGAA; only the third column (C against T) differs, giving 9 identities. On
    // the minus row, subject 10..1 read as its reverse complement is also TTTGATCGAA. The gap row
    // keeps '-' in place, giving 10 identities over 11 columns. In the ambiguous row, N and Y
    // match nothing, leaving only C=C and G=G, so 2.
    const struct {
        const char* what;
        std::string subject;
        BlastHit hit; // as blastn gave it for the three-letter forms
        const char* query;
        const char* shownSubject;
        int nIdentities;
    } rows[] = {
        {"plus strand, whole", "ggtttgatcgaagg", Hit(1, 10, 3, 12, "TTTGATTGAA", "TTTGATTGAA", false), "TTCGATCGAA",
         "TTTGATCGAA", 9},
        // The read of the opposite orientation: its reverse complement c-as-t is the read g-as-a.
        {"minus strand", "ttcgatcaaa", Hit(1, 10, 10, 1, "TTTGATTGAA", "TTTGATTGAA", true), "TTCGATCGAA",
         "TTTGATCGAA", 9},
        {"a letter more in the read beside a CpG", "ttcgaatcgaa", Hit(1, 10, 1, 11, "TTTGA-TTGAA", "TTTGAATTGAA", false),
         "TTCGA-TCGAA", "TTCGAATCGAA", 10},
        {"unknown and ambiguous letters", "tntgyacgaa",
         Hit(3, 8, 2, 8, "TG-ATTG", "TTGTATT", false), "CG-ATCG", "NTGYACG", 2},
        {"u shown as t", "ttugatcgaa", Hit(1, 4, 1, 4, "TTTG", "TTTG", false), "TTCG", "TTTG", 3},
    };
    for (const auto& row : rows) {
        BlastHit hit = row.hit;
        // Takes the original query and subject letters and rewrites the hit's strings and
        // identities in place.
        ASSERT_TRUE(ShowOriginalLetters(kQuery, row.subject, &hit)) << row.what;
        EXPECT_EQ(hit.strQueryLetters, row.query) << row.what;
        EXPECT_EQ(hit.strSubjectLetters, row.shownSubject) << row.what;
        EXPECT_EQ(hit.nIdentities, row.nIdentities) << row.what;
        // What the three-letter run found stays.
        EXPECT_EQ(hit.nScore, row.hit.nScore) << row.what;
        EXPECT_EQ(hit.strBits, row.hit.strBits) << row.what;
        EXPECT_EQ(hit.strExpect, row.hit.strExpect) << row.what;
        EXPECT_EQ(hit.nLength, row.hit.nLength) << row.what;
        EXPECT_EQ(hit.nSubjectStart, row.hit.nSubjectStart) << row.what;
    }
}

// Refusals: query end 11 past kQuery's 10 letters, subject 3..6 past the 4 letters of "ttcg",
// coordinates spanning 2 letters while the strings hold 4, and strings of unequal length.
TEST(ShowOriginalLetters, RefusesAHitOutsideTheLetters)
{
    const struct {
        const char* what;
        BlastHit hit;
    } rows[] = {
        {"query end beyond", Hit(8, 11, 1, 4, "TGAA", "TGAA", false)},
        {"subject end beyond", Hit(1, 4, 3, 6, "TTTG", "TTTG", false)},
        {"more letters than the coordinates hold", Hit(1, 2, 1, 2, "TTTG", "TTTG", false)},
        {"strings of different length", Hit(1, 4, 1, 4, "TTTG", "TTT", false)},
    };
    for (const auto& row : rows) {
        BlastHit hit = row.hit;
        EXPECT_FALSE(ShowOriginalLetters(kQuery, "ttcg", &hit)) << row.what;
    }
    // The list form fails as a whole when any one hit, here the second, lies outside the letters.
    std::vector<BlastHit> hits = {Hit(1, 4, 1, 4, "TTTG", "TTTG", false), Hit(1, 4, 3, 6, "TTTG", "TTTG", false)};
    EXPECT_FALSE(ShowOriginalLetters(kQuery, "ttcg", &hits));
}

} // namespace
