// Reads files of clones: plain text, FASTA and FASTQ, with their names and problems.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/clone_reads.h"

namespace {

// One table row: the bytes given as the whole file, the clones expected in order, and a
// description that also becomes the test's name through the generator at the end of the
// instantiation.
struct ReadsRow {
    const char* description;
    const char* bytes;
    std::vector<std::string> names;   // the clones, in order
    std::vector<std::string> letters; // "" where the clone has a problem
};

class CloneReadsTable : public testing::TestWithParam<ReadsRow> {};

TEST_P(CloneReadsTable, GivesEachRecordItsNameAndLetters)
{
    // Every row is read as if from "dir/reads.fa". A record with a problem does not fail the read;
    // it keeps its place with no letters.
    const ReadsRow& row = GetParam();
    std::vector<CloneRecord> clones;
    std::string strError;
    // ASSERT stops the row here, so a failed read never reaches the indexing below.
    ASSERT_TRUE(ReadCloneRecords(row.bytes, "dir/reads.fa", &clones, &strError)) << strError;
    // The counts must agree before clones[i] and row.names[i] are indexed together.
    ASSERT_EQ(clones.size(), row.names.size());
    for (std::size_t i = 0; i < clones.size(); ++i) {
        EXPECT_EQ(clones[i].strName, row.names[i]) << i;
        EXPECT_EQ(clones[i].strFile, "dir/reads.fa");
        EXPECT_EQ(clones[i].sequence.strLetters, row.letters[i]) << i;
        // A problem is set exactly where no letters are expected, so "" in letters and a non-empty
        // strProblem mark the same clones.
        EXPECT_EQ(clones[i].strProblem.empty(), !row.letters[i].empty()) << clones[i].strProblem;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CloneReadsTable,
    testing::Values(
        ReadsRow{"plain text is one clone named by its file", "acgt\r\nTTGA 12\n", {"reads.fa"}, {"acgtTTGA"}},
        ReadsRow{"FASTA records named by the first word", ">k1 clone one\nacg\ntt\n\n>k2\r\nGGA\r\n", {"k1", "k2"},
                 {"acgtt", "GGA"}},
        ReadsRow{"a record without a name is named by file and line", ">\nacg\n", {"reads.fa:1"}, {"acg"}},
        ReadsRow{"FASTQ records of four lines", "@r1 x\nACGT\n+\nIIII\n\n@r2\nttg\n+r2\n!!!\n", {"r1", "r2"},
                 {"ACGT", "ttg"}},
        ReadsRow{"a record with a letter that is no base keeps its place", ">ok\nacgt\n>bad\nacJt\n>ok2\ngg\n",
                 {"ok", "bad", "ok2"}, {"acgt", "", "gg"}},
        ReadsRow{"an empty record has a problem", ">empty\n>full\nac\n", {"empty", "full"}, {"", "ac"}}),
    [](const testing::TestParamInfo<ReadsRow>& info) {
        // Test names may hold only letters, digits and underscores, so only the ASCII letters are
        // kept: "a record without a name is named by file and line" becomes
        // "arecordwithoutanameisnamedbyfileandline".
        std::string s;
        for (const char* p = info.param.description; *p; ++p)
            if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'))
                s += *p;
        return s;
    });

TEST(CloneReads, NamesTheRecordTheLineAndTheLetterThatIsNoBase)
{
    std::vector<CloneRecord> clones;
    std::string strError;
    ASSERT_TRUE(ReadCloneRecords(">ok\nacgt\n>k7 seven\nacgt\naacJt\n", "reads.fa", &clones, &strError));
    // The bad record is still returned, second, beside "ok".
    ASSERT_EQ(clones.size(), 2u);
    const std::string& problem = clones[1].strProblem;
    EXPECT_NE(problem.find("\xC2\xBBk7\xC2\xAB"), std::string::npos) << problem;
    EXPECT_NE(problem.find("reads.fa"), std::string::npos) << problem;
    EXPECT_NE(problem.find("Zeile 5, Stelle 4"), std::string::npos) << problem; // line of the file
    EXPECT_NE(problem.find("\xC2\xBBJ\xC2\xAB"), std::string::npos) << problem;
}

// A file that holds no clone, or FASTQ whose four-line records break, fails the whole read, and
// the error names the file x.fq.
TEST(CloneReads, RefusesFilesThatHoldNoClonesOrBrokenFastq)
{
    // Row by row: an empty file and one of only blanks hold no clone; the quality line is missing;
    // the third line stands where the "+" separator belongs; three qualities for four letters; a
    // fifth line that does not open a record.
    const struct {
        const char* bytes;
        const char* expected;
    } rows[] = {
        {"", "kein Klon"},
        {" \n\r\n", "kein Klon"},
        {"@r1\nACGT\n+\n", "unvollst\xC3\xA4ndig"},
        {"@r1\nACGT\nIIII\n+\n", "Zeile 3"},
        {"@r1\nACGT\n+\nIII\n", "Qualit\xC3\xA4ten"},
        {"@r1\nACGT\n+\nIIII\nACGT\n", "Zeile 5"},
    };
    // Each row starts with fresh outputs, so no error text is carried from one row into the next.
    for (const auto& row : rows) {
        std::vector<CloneRecord> clones;
        std::string strError;
        EXPECT_FALSE(ReadCloneRecords(row.bytes, "x.fq", &clones, &strError)) << row.bytes;
        EXPECT_NE(strError.find(row.expected), std::string::npos) << strError;
        EXPECT_NE(strError.find("x.fq"), std::string::npos) << strError;
    }
}

} // namespace
