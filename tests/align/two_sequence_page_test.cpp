// The two-sequence page text: reading blastn's table and writing the classic layout that the
// analysis scrapes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "align/two_sequence_page.h"
#include "tests/align/alignment_test_support.h"

namespace {

// 64 columns: a subject gap at column 16, a mismatch at 26, a query gap at 57.
BlastHit MinusHit()
{
    // The query runs 1 to 63 against the subject 1063 down to 1001, each 63 letters over 64
    // columns, since each row holds one gap.
    BlastHit hit;
    hit.nQueryStart = 1;
    hit.nQueryEnd = 63;
    hit.nSubjectStart = 1063;
    hit.nSubjectEnd = 1001;
    hit.strQueryLetters = "ACGTTGCAACGGTACCTTGACATGCATGCATTGACCGGTAAACCGGTTAACCGGTT-AACGTAC";
    hit.strSubjectLetters = "ACGTTGCAACGGTAC-TTGACATGCTTGCATTGACCGGTAAACCGGTTAACCGGTTGAACGTAC";
    hit.strBits = "97.1";
    hit.nScore = 52;
    hit.strExpect = "3.00e-20";
    hit.nIdentities = 61;
    hit.nLength = 64;
    hit.nGaps = 2;
    hit.bMinus = true;
    return hit;
}

// A gapless plus-strand hit from subject position 7. Its bits are half the score, so scores 20, 40
// and 30 print as 10, 20 and 15 bits.
BlastHit ShortPlusHit(int nQueryStart, int nScore, const std::string& strLetters)
{
    BlastHit hit;
    hit.nQueryStart = nQueryStart;
    hit.nQueryEnd = nQueryStart + static_cast<int>(strLetters.size()) - 1;
    hit.nSubjectStart = 7;
    hit.nSubjectEnd = 7 + static_cast<int>(strLetters.size()) - 1;
    hit.strQueryLetters = hit.strSubjectLetters = strLetters;
    hit.strBits = std::to_string(nScore / 2);
    hit.nScore = nScore;
    hit.strExpect = "0.001";
    hit.nIdentities = hit.nLength = static_cast<int>(strLetters.size());
    return hit;
}

// Only the name and length of a sequence reach the page; its letters are all 'A'.
SequenceInput Sequence(const char* pszName, std::size_t nLength)
{
    SequenceInput sequence;
    sequence.strName = pszName;
    sequence.strLetters = std::string(nLength, 'A');
    return sequence;
}

// The rows are cut after 60 columns. The query's gap leaves 59 letters in the first block (1 to
// 59), and the subject counts down from 1063 to 1005, then 1004 to 1001. An empty name is written
// as lcl|seq_1. The percentages are 61/64 → 95 and 2/64 → 3. The parameter line shows the defaults
// of the fields left unset.
TEST(WriteTwoSequencePage, WritesTheClassicLayoutWithDescendingSubjectOnTheMinusStrand)
{
    AlignmentParameters params;
    params.dExpect = 0.001;
    params.bFilter = false;
    const std::string page = WriteTwoSequencePage(Sequence("", 63), Sequence("read 5", 2000), {MinusHit()}, params);
    EXPECT_EQ(page,
              "BLAST 2 SEQUENCES RESULTS, BLASTN (NCBI BLAST+)\n"
              "\n"
              "Sequence 1: lcl|seq_1\n"
              "Length = 63\n"
              "Sequence 2: read 5\n"
              "Length = 2000\n"
              "\n"
              " Score = 97.1 bits (52), Expect = 3.00e-20\n"
              " Identities = 61/64 (95%), Gaps = 2/64 (3%)\n"
              " Strand = Plus / Minus\n"
              "\n"
              "Query: 1     ACGTTGCAACGGTACCTTGACATGCATGCATTGACCGGTAAACCGGTTAACCGGTT-AAC 59\n"
              "             ||||||||||||||| ||||||||| |||||||||||||||||||||||||||||| |||\n"
              "Sbjct: 1063  ACGTTGCAACGGTAC-TTGACATGCTTGCATTGACCGGTAAACCGGTTAACCGGTTGAAC 1005\n"
              "\n"
              "Query: 60    GTAC 63\n"
              "             ||||\n"
              "Sbjct: 1004  GTAC 1001\n"
              "\n"
              "Parameters: blastn, match 1, mismatch -2, gap open 5, gap extend 2, expect 0.001, word size 11, "
              "filter off\n");

    // Reading the page back joins the blocks into whole rows, lowercased, with the gaps kept.
    const ReadBack back = ReadPageBack(page);
    EXPECT_EQ(back.strQuery, Lowered(MinusHit().strQueryLetters));
    EXPECT_EQ(back.strSbjct, Lowered(MinusHit().strSubjectLetters));
    EXPECT_EQ(back.nQueryStart, 1);
}

// The hits are given with scores 20, 40 and 30 and must come out as 40, 30, 20.
TEST(WriteTwoSequencePage, PutsTheBestHitFirstAndNoNameCanPoseAsAnAlignmentLine)
{
    const std::vector<BlastHit> hits = {ShortPlusHit(3, 20, "ACGTACGTAA"), ShortPlusHit(41, 40, "GGGTTTCCCAAAGT"),
                                        ShortPlusHit(80, 30, "TTTTGGGGCCCC")};
    // Both names begin with text like an alignment line's head ("Query: 5", "sbjct:9"), and a
    // space is put before their colon.
    const std::string page =
        WriteTwoSequencePage(Sequence("Query: 5 acgt <x>", 100), Sequence("sbjct:9 tt", 100), hits, AlignmentParameters());

    const std::size_t nBest = page.find(" Score = 20 bits (40)");
    const std::size_t nSecond = page.find(" Score = 15 bits (30)");
    const std::size_t nThird = page.find(" Score = 10 bits (20)");
    ASSERT_NE(nThird, std::string::npos) << page;
    EXPECT_LT(nBest, nSecond);
    EXPECT_LT(nSecond, nThird);
    EXPECT_NE(page.find("Sequence 1: Query : 5 acgt <x>\n"), std::string::npos) << page;
    EXPECT_NE(page.find("Sequence 2: sbjct :9 tt\n"), std::string::npos) << page;

    // Read back, the page yields the best hit only, the one at query 41.
    const ReadBack back = ReadPageBack(page);
    EXPECT_EQ(back.strQuery, "gggtttcccaaagt");
    EXPECT_EQ(back.strSbjct, "gggtttcccaaagt");
    EXPECT_EQ(back.nQueryStart, 41);
}

// With no hits there is only the notice, no Score line, and the filter setting still printed. The
// read-back query is empty with start 0.
TEST(WriteTwoSequencePage, SaysSoWhenNothingWasFound)
{
    AlignmentParameters params;
    params.bFilter = true;
    const std::string page = WriteTwoSequencePage(Sequence("a", 10), Sequence("b", 12), {}, params);
    EXPECT_NE(page.find("\n***** No significant similarity was found *****\n"), std::string::npos) << page;
    EXPECT_EQ(page.find("Score"), std::string::npos) << page;
    EXPECT_NE(page.find("filter on\n"), std::string::npos) << page;
    const ReadBack back = ReadPageBack(page);
    EXPECT_EQ(back.strQuery, "");
    EXPECT_EQ(back.nQueryStart, 0);
}

// Each line has 13 tab-separated fields: query and subject starts and ends, both letter rows,
// bits, score, Expect, identities, length, gaps and strand. The second line ends in "\r\n" and is
// followed by an empty line. Its bits " 4.1" come back without the space.
TEST(ReadBlastTable, ReadsEachFieldOfAHit)
{
    std::vector<BlastHit> hits;
    ASSERT_TRUE(ReadBlastTable("1\t5\t20\t15\tAC-GTA\tACTGTA\t11.9\t6\t0.52\t5\t6\t1\tminus\n"
                               "3\t4\t8\t9\tGG\tGG\t 4.1\t2\t9.5\t2\t2\t0\tplus\r\n\n",
                               &hits));
    ASSERT_EQ(hits.size(), 2u);
    const BlastHit& hit = hits[0];
    EXPECT_EQ(hit.nQueryStart, 1);
    EXPECT_EQ(hit.nQueryEnd, 5);
    EXPECT_EQ(hit.nSubjectStart, 20);
    EXPECT_EQ(hit.nSubjectEnd, 15);
    EXPECT_EQ(hit.strQueryLetters, "AC-GTA");
    EXPECT_EQ(hit.strSubjectLetters, "ACTGTA");
    EXPECT_EQ(hit.strBits, "11.9");
    EXPECT_EQ(hit.nScore, 6);
    EXPECT_EQ(hit.strExpect, "0.52");
    EXPECT_EQ(hit.nIdentities, 5);
    EXPECT_EQ(hit.nLength, 6);
    EXPECT_EQ(hit.nGaps, 1);
    EXPECT_TRUE(hit.bMinus);
    EXPECT_FALSE(hits[1].bMinus);
    EXPECT_EQ(hits[1].strBits, "4.1");
}

// Each line breaks one rule and must be refused as a whole. For example, query span 1 to 3 needs
// three letters where "AC" holds two, and a plus-strand subject must ascend.
TEST(ReadBlastTable, RefusesLinesThatAreNoHit)
{
    const char* const lines[] = {
        "1\t2\t1\t2\tAC\tAC\t4\t2\t1\t2\t2\t0",                   // a field missing
        "1\t2\t1\t2\tAC\tAC\t4\t2\t1\t2\t2\t0\tplus\textra",      // one too many
        "1\t2\t1\t2\tAC\tAC\t4\t2\t1\t2\t2\t0\tboth",             // no strand
        "1\t3\t1\t2\tAC\tAC\t4\t2\t1\t2\t2\t0\tplus",             // query span and letters disagree
        "1\t2\t2\t1\tAC\tAC\t4\t2\t1\t2\t2\t0\tplus",             // plus strand, descending
        "1\t2\t1\t2\tAC\tACG\t4\t2\t1\t2\t2\t0\tplus",            // letter rows of different length
        "0\t1\t1\t2\tAC\tAC\t4\t2\t1\t2\t2\t0\tplus",             // position 0
        "1\t2\t1\t2\tAC\tAC\t4\tx\t1\t2\t2\t0\tplus",             // score no number
    };
    // A fresh vector for each line, so no line's refusal depends on hits an earlier one left.
    for (const char* pszLine : lines) {
        std::vector<BlastHit> hits;
        EXPECT_FALSE(ReadBlastTable(pszLine, &hits)) << pszLine;
    }
}

} // namespace
