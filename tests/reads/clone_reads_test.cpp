// Reads files of clones: plain text, FASTA and FASTQ, with their names and problems.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reads/clone_reads.h"
#include "tests/support/abif_writer.h"

namespace {

struct ReadsRow {
    const char* description;
    const char* bytes;
    std::vector<std::string> names;   // the clones, in order
    std::vector<std::string> letters; // "" where the clone has a problem
};

// Each ReadsRow becomes its own test case.
class CloneReadsTable : public testing::TestWithParam<ReadsRow> {};

TEST_P(CloneReadsTable, GivesEachRecordItsNameAndLetters)
{
    const ReadsRow& row = GetParam();
    std::vector<CloneRecord> clones;
    std::string strError;
    // True means the file could be read, even when single records carry a problem. The path's
    // directory is kept in strFile.
    ASSERT_TRUE(ReadCloneRecords(row.bytes, "dir/reads.fa", &clones, &strError)) << strError;
    ASSERT_EQ(clones.size(), row.names.size());
    for (std::size_t i = 0; i < clones.size(); ++i) {
        EXPECT_EQ(clones[i].strName, row.names[i]) << i;
        EXPECT_EQ(clones[i].strFile, "dir/reads.fa");
        EXPECT_EQ(clones[i].sequence.strLetters, row.letters[i]) << i;
        // Each clone has either letters or a problem, never both and never neither.
        EXPECT_EQ(clones[i].strProblem.empty(), !row.letters[i].empty()) << clones[i].strProblem;
    }
}

// Line ends, blanks, digits and blank lines are not letters. Letter case is kept. Plain text is
// named by the file name without its folder. A FASTQ record's '+' line may repeat the name.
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
        // Only ASCII letters are kept, because test names may not hold blanks or colons. The
        // descriptions must therefore stay distinct once everything else is stripped.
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
    // "aacJt" is the fifth line of the text, and its J is the fourth character.
    ASSERT_TRUE(ReadCloneRecords(">ok\nacgt\n>k7 seven\nacgt\naacJt\n", "reads.fa", &clones, &strError));
    ASSERT_EQ(clones.size(), 2u);
    const std::string& problem = clones[1].strProblem;
    // The clone's name appears between the marker bytes shown, not just as bare text.
    EXPECT_NE(problem.find("\xC2\xBBk7\xC2\xAB"), std::string::npos) << problem;
    EXPECT_NE(problem.find("reads.fa"), std::string::npos) << problem;
    EXPECT_NE(problem.find("Zeile 5, Stelle 4"), std::string::npos) << problem; // line of the file
    EXPECT_NE(problem.find("\xC2\xBBJ\xC2\xAB"), std::string::npos) << problem;
}

// Each failure names the file in strError and leaves no clone list to use.
TEST(CloneReads, RefusesFilesThatHoldNoClonesOrBrokenFastq)
{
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
    for (const auto& row : rows) {
        std::vector<CloneRecord> clones;
        std::string strError;
        EXPECT_FALSE(ReadCloneRecords(row.bytes, "x.fq", &clones, &strError)) << row.bytes;
        EXPECT_NE(strError.find(row.expected), std::string::npos) << strError;
        EXPECT_NE(strError.find("x.fq"), std::string::npos) << strError;
    }
}

TEST(CloneReads, FastqKeepsAQualityPerLetter)
{
    std::vector<CloneRecord> clones;
    std::string strError;
    // '-' and digits in the sequence line are no letters: their qualities are passed over too.
    ASSERT_TRUE(ReadCloneRecords("@r1\nAC-GT\n+\n!+5?I\n@r2\nAC\n+\nI\x7F\n", "x.fq", &clones, &strError)) << strError;
    ASSERT_EQ(clones.size(), 2U);
    EXPECT_EQ(clones[0].sequence.strLetters, "ACGT");
    // Phred+33 subtracts 33 from each byte: '!' gives 0, '+' 10, '5' 20, '?' 30 and 'I' 40. The 20
    // belongs to '-', so it is dropped, leaving 0, 10, 30, 40.
    EXPECT_EQ(clones[0].qualities, (std::vector<unsigned char>{0, 10, 30, 40}));
    // DEL is no Phred+33 quality: the record is kept with its problem.
    EXPECT_TRUE(clones[1].qualities.empty());
    EXPECT_NE(clones[1].strProblem.find("Phred+33"), std::string::npos) << clones[1].strProblem;
}

TEST(CloneReads, TraceIsOneCloneNamedByItsFile)
{
    std::vector<CloneRecord> clones;
    std::string strError;
    // AbiTrace builds a trace file in memory from six bases and six qualities.
    const std::string trace = abif_writer::AbiTrace("ACGTTG", {30, 31, 32, 33, 34, 35});
    ASSERT_TRUE(ReadCloneRecords(trace, "runs/K 7.ab1", &clones, &strError)) << strError;
    ASSERT_EQ(clones.size(), 1U);
    // A trace is named by its file name without the folder, blank included.
    EXPECT_EQ(clones[0].strName, "K 7.ab1");
    EXPECT_TRUE(clones[0].bTrace);
    EXPECT_EQ(clones[0].sequence.strLetters, "ACGTTG");
    EXPECT_EQ(clones[0].qualities.size(), 6U);
    EXPECT_TRUE(clones[0].strProblem.empty());
}

// The content decides the format, not the ".ab1" ending: FASTA text is read as FASTA, and anything
// else gets a problem.
TEST(CloneReads, FilesNamedLikeTracesAreReadByTheirContent)
{
    const struct {
        const char* description;
        std::string bytes;
        const char* letters;  // "" for a problem
        const char* problem;
    } rows[] = {
        {"text named .ab1", "This is a fake trace file\n", "", "wie eine Spurdatei"},
        {"binary named .ab1", std::string("\x01\x02\x00\x03", 4), "", "wie eine Spurdatei"},
        {"FASTA named .ab1", ">k1\nacgt\n", "acgt", ""},
        {"broken trace", abif_writer::AbiTrace("ACGT", {1, 2, 3, 4}).substr(0, 40), "", "nicht lesbar"},
    };
    for (const auto& row : rows) {
        std::vector<CloneRecord> clones;
        std::string strError;
        ASSERT_TRUE(ReadCloneRecords(row.bytes, "k/fake.ab1", &clones, &strError)) << row.description;
        ASSERT_EQ(clones.size(), 1U) << row.description;
        EXPECT_EQ(clones[0].sequence.strLetters, row.letters) << row.description;
        // An empty expected text is found at position 0, so rows without a problem pass this check
        // and only rows with a problem test the wording.
        EXPECT_NE(clones[0].strProblem.find(row.problem), std::string::npos) << clones[0].strProblem;
        if (*row.problem) {
            // The problem quotes the path as it was given, folder included.
            EXPECT_NE(clones[0].strProblem.find("\xC2\xBBk/fake.ab1\xC2\xAB"), std::string::npos)
                << clones[0].strProblem;
        }
    }
}

} // namespace
