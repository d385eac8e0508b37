// Reading the first alignment out of a BLAST two-sequence page.

#include <string>

#include <gtest/gtest.h>

#include "analysis/blast_reader.h"

namespace {

struct ReaderRow {
    const char* name;
    const char* page;
    const char* query;
    const char* sbjct;
    int posBlast; // 99: left as it was
};

class BlastReaderTable : public testing::TestWithParam<ReaderRow> {};

TEST_P(BlastReaderTable, ReadsTheFirstAlignment)
{
    const ReaderRow& row = GetParam();
    const CCharz page(row.page);
    int nPos = 99;
    const CCharz query = ReadAlignmentLetters(page, "query:", &nPos);
    const CCharz sbjct = ReadAlignmentLetters(page, "sbjct:", nullptr);
    EXPECT_STREQ(query.m_str, row.query) << row.name;
    EXPECT_STREQ(sbjct.m_str, row.sbjct) << row.name;
    EXPECT_EQ(nPos, row.posBlast) << row.name;
}

const ReaderRow kReaderRows[] = {
    {"the worked example",
     " Score = 28.2 bits (14), Expect = 0.001\r\n Identities = 14/16 (87%)\r\n\r\n"
     "query: 1   tgtttaggtt-aatgg 15\r\n            |||||| ||| |||||\r\nsbjct: 12  tgtttgggttcaatgg 27\r\n",
     "tgtttaggtt-aatgg", "tgtttgggttcaatgg", 1},
    {"two lines and a second alignment block",
     "Query: 5 acgtac 10\nSbjct: 1 acgtac 6\n\nQuery: 11 ggtt 14\nSbjct: 7 ggtt 10\n\n"
     " Score = 10 bits\nQuery: 40 cccc 43\nSbjct: 40 cccc 43\n",
     "acgtacggtt", "acgtacggtt", 5},
    {"labels and score in any case",
     "QUERY: 3 AcGt 6\nSBJCT: 3 aCgT 6\nSCORE = 5\nQUERY: 9 tttt 12\n",
     "AcGt", "aCgT", 3},
    {"no score behind the first query: read to the end",
     "query: 1 aa 2\nsbjct: 1 aa 2\nquery: 3 cc 4\nsbjct: 3 cc 4",
     "aacc", "aacc", 1},
    {"lines separated by <br>",
     "query: 1 acgt 4<br>sbjct: 1 acct 4<br>",
     "acgt", "acct", 1},
    {"a line with both ends stops at the earlier one",
     "query: 1 ac 2\n<br>gg 9<br>sbjct: 1 ac 2<br>\n",
     "ac", "ac", 1},
    {"digits inside the letter column go, gaps stay",
     "query: 10 ac1g-t 14\nsbjct: 10 a-g9tt 14\n",
     "acg-t", "a-gtt", 10},
    {"a reverse strand is read as printed",
     "Strand = Plus / Minus\nquery: 1 acgt 4\nsbjct: 8 acgt 5\n",
     "acgt", "acgt", 1},
    {"a negative start",
     "query: -7 ac 2\n", "-ac", "", -7}, // the sign is read as a gap, as printed
    {"a label without digits",
     "query: acgt\n", "acgt", "", -1},
    {"no alignment at all",
     "***** No significant similarity was found *****\n", "", "", 99},
};

INSTANTIATE_TEST_SUITE_P(Pages, BlastReaderTable, testing::ValuesIn(kReaderRows));

TEST(BlastReader, LeavesThePageAsItWas)
{
    const CCharz page("query: 1 ac 2\nsbjct: 1 ac 2\n");
    int nPos = 0;
    ReadAlignmentLetters(page, "query:", &nPos);
    EXPECT_STREQ(page.m_str, "query: 1 ac 2\nsbjct: 1 ac 2\n");
    EXPECT_FALSE(page.m_bNoCase);
}

} // namespace
