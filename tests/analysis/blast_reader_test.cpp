// Reading the first alignment out of a BLAST two-sequence page, in the classic layout and in
// today's BLAST+ layout; the second checked against the first on pages of the real blastn.

#include <algorithm>
#include <chrono>
#include <ostream>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "align/child_process.h"
#include "align/two_sequence_alignment.h"
#include "analysis/analysis_run.h"
#include "analysis/blast_reader.h"
#include "analysis/convert_reference.h"
#include "analysis/sequence_field.h"
#include "analysis/settings.h"
#include "tests/support/charz_text.h"
#include "tests/support/dna_letters.h"

namespace {

// One table case: a page, the query and subject letters that reading its first alignment must
// give, and the query start the reader must report. The value 99 means the reader never wrote the
// start, since the test presets it to 99.
struct ReaderRow {
    const char* name;
    const char* page;
    const char* query;
    const char* sbjct;
    int posBlast; // 99: left as it was
};

// Gives gtest the row's name, so a failing case is named rather than printed as its raw page
// bytes.
void PrintTo(const ReaderRow& row, std::ostream* os)
{
    *os << row.name;
}

class BlastReaderTable : public testing::TestWithParam<ReaderRow> {};

TEST_P(BlastReaderTable, ReadsTheFirstAlignment)
{
    const ReaderRow& row = GetParam();
    const CCharz page(row.page);
    // Preset to 99, so a page without a query start line leaves 99 and shows that ReadQueryLetters
    // did not write it.
    int nPos = 99;
    // The query letters come back as the result and the query's start number comes back through
    // the pointer. ReadSbjctLetters returns only the subject's letters.
    const CCharz query = ReadQueryLetters(page, &nPos);
    const CCharz sbjct = ReadSbjctLetters(page);
    EXPECT_EQ(Text(query), row.query);
    EXPECT_EQ(Text(sbjct), row.sbjct);
    EXPECT_EQ(nPos, row.posBlast);
}

// Classic layout, labels "query:" and "sbjct:" in any case. The lines of the first alignment are
// joined until a Score line starts the next alignment, or to the end of the page if there is none.
// Letters keep their printed case and gaps stay, but digits and control bytes in the letter column
// go. A label without digits gives -1 as the start.
const ReaderRow kClassicRows[] = {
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
    {"control characters in the letter column go",
     "query: 1 ac\x01g\x1Ft\x7F 4\nsbjct: 1 acgt\x0B 4\n",
     "acgt", "acgt", 1},
    {"a reverse strand is read as printed",
     "Strand = Plus / Minus\nquery: 1 acgt 4\nsbjct: 8 acgt 5\n",
     "acgt", "acgt", 1},
    {"a negative start",
     "query: -7 ac 2\n", "-ac", "", -7}, // the sign is read as a gap, as printed
    {"a label without digits",
     "query: acgt\n", "acgt", "", -1},
    {"a subject line alone",
     "sbjct: 1 acgt 4\n", "", "acgt", 99},
    {"no alignment at all",
     "***** No significant similarity was found *****\n", "", "", 99},
};

// Each classic row runs as one instance of ReadsTheFirstAlignment.
INSTANTIATE_TEST_SUITE_P(Classic, BlastReaderTable, testing::ValuesIn(kClassicRows));

// BLAST+ layout: "Query" and "Sbjct" with no colon, counted only where the label opens the line
// after blanks or tabs. Headers such as "Query=" and "Query #1:" are not alignment lines. Once a
// classic label appears anywhere, only the classic lines are read. A subject line with no query
// line gives nothing and leaves the start at 99.
const ReaderRow kBlastPlusRows[] = {
    {"one block as blastn -outfmt 0 writes it",
     "Query= seq_1\n\nLength=16\n\n Score = 28.2 bits (14),  Expect = 0.001\n Strand=Plus/Plus\n\n"
     "Query  1   TGTTTAGGTT-AATGG  15\n            |||||| ||| |||||\nSbjct  12  TGTTTGGGTTCAATGG  27\n",
     "TGTTTAGGTT-AATGG", "TGTTTGGGTTCAATGG", 1},
    {"lowered by the sequence field, with CR LF",
     "query  61  acgt  64\r\n            ||||\r\nsbjct  1   acgt  4\r\n",
     "acgt", "acgt", 61},
    {"two lines and a second alignment block",
     "Query  5   acgtac  10\nSbjct  1   acgtac  6\n\nQuery  11  ggtt  14\nSbjct  7   ggtt  10\n\n"
     " Score = 10 bits (5),  Expect = 1\nQuery  40  cccc  43\nSbjct  40  cccc  43\n",
     "acgtacggtt", "acgtacggtt", 5},
    {"the score of the table of hits lies before the block",
     "                              Score     E\nSequences producing significant alignments:   (Bits)  Value\n\n"
     "klon7    28.2    0.001\n\n> klon7\nLength=16\n\n Score = 28.2 bits (14)\n\n"
     "Query  2  ac  3\nSbjct  1  ac  2\n",
     "ac", "ac", 2},
    {"a reverse strand is read as printed",
     " Strand=Plus/Minus\n\nQuery  1   acgt  4\n           ||||\nSbjct  8   acgt  5\n",
     "acgt", "acgt", 1},
    {"headers, query numbers and labels inside a line are no alignment lines",
     "Query= seq_1 Query 9\nQuery #1: seq_1\nQuery_1 7 tt\n> klon Query 3 gg 4\n\n"
     "Query  5  acgt  8\nSbjct  1  acgt  4\n",
     "acgt", "acgt", 5},
    {"blanks and tabs before and behind the label",
     "  Query\t3\tacgt\t6\n  Sbjct \t 3 \t acct \t 6\n",
     "acgt", "acct", 3},
    {"lines separated by <br>",
     "Query  1  acgt  4<br>Sbjct  1  acct  4<br>",
     "acgt", "acct", 1},
    {"a line with both ends stops at the earlier one",
     "Query  1  ac  2\n<br>gg 9<br>Sbjct  1  ac  2<br>\n",
     "ac", "ac", 1},
    {"control characters in the letter column go",
     "Query  1  ac\x01gt  4\nSbjct  1  acgt\x1F  4\n",
     "acgt", "acgt", 1},
    {"a page with a classic label is read in the classic layout only",
     "Query  7  gggg  10\nquery: 1 aa 2\nSbjct  7  gggg  10\nsbjct: 1 aa 2\n",
     "aa", "aa", 1},
    {"a subject line without a query line is not read",
     "Sbjct  1  acgt  4\n", "", "", 99},
    {"no hits",
     "Query= seq_1\n\nLength=60\n\n\n***** No hits found *****\n", "", "", 99},
};

// The same test over the BLAST+ rows.
INSTANTIATE_TEST_SUITE_P(BlastPlus, BlastReaderTable, testing::ValuesIn(kBlastPlusRows));

// Both layouts are read from the same const page. Neither read may change its text or leave its
// m_bNoCase flag set.
TEST(BlastReader, LeavesThePageAsItWas)
{
    for (const char* text : {"query: 1 ac 2\nsbjct: 1 ac 2\n", "Query  1  ac  2\nSbjct  1  ac  2\n"}) {
        const CCharz page(text);
        int nPos = 0;
        ReadQueryLetters(page, &nPos);
        ReadSbjctLetters(page);
        EXPECT_EQ(Text(page), text);
        EXPECT_FALSE(page.m_bNoCase);
    }
}

// Both notices are given in lower case, as the pages reach the reader after the sequence field
// lowers them. An alignment page must not count as a notice.
TEST(BlastReader, SaysNoSimilarityForEitherNotice)
{
    EXPECT_TRUE(SaysNoSimilarity("***** no significant similarity was found *****"));
    EXPECT_TRUE(SaysNoSimilarity("***** no hits found *****"));
    EXPECT_FALSE(SaysNoSimilarity("query  1  acgt  4\r\nsbjct  1  acgt  4"));
}

// Pages of the real blastn: the layout of today's BLAST+ (-outfmt 0) and the classic page the
// program writes from blastn's table, for the same pair of sequences with the same settings,
// must give the same analysis.

const std::string kData = std::string(CORVINA_TEST_DATA_DIR) + "/analysis/";

// Reads the file as bytes, with no line-end translation. A missing file gives an empty string.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A clone of the converted reference's letters 13 to 98: every second CpG unmethylated (its c
// read as t), letter 53 missing, letter 68 read wrongly.
std::string ForwardClone(const std::string& converted)
{
    // Indices 12 to 97, that is the converted reference's letters 13 to 98, which makes 86
    // letters.
    std::string read = converted.substr(12, 86);
    bool bUnmethylate = false;
    // The flag starts false, so the first CpG keeps its c, the second becomes t, and so on
    // alternately. The test i + 1 < size keeps read[i + 1] inside the string.
    for (std::size_t i = 0; i + 1 < read.size(); ++i) {
        if (read[i] == 'c' && read[i + 1] == 'g') {
            if (bUnmethylate)
                read[i] = 't';
            bUnmethylate = !bUnmethylate;
        }
    }
    // Index 55 is reference letter 13 + 55 = 68. An a becomes g and any other letter becomes a, so
    // the letter always changes. This comes before the erase, which would shift index 55 down by
    // one.
    read[55] = read[55] == 'a' ? 'g' : 'a';
    // Index 40 is reference letter 13 + 40 = 53. The clone is left with 85 letters.
    read.erase(40, 1);
    return read;
}

// The page blastn -outfmt 0 writes for query and subject with the settings the program's own
// alignment runs with.
std::string BlastPlusPage(const std::string& query, const std::string& subject)
{
    // Default parameters, the ones AlignTwoSequences also gets in the test below.
    const AlignmentParameters params;
    const PrivateFolder folder;
    // If the folder or a file fails, a marker comes back that holds neither a strand line nor "No
    // hits found". The test's assertion then fails and prints it.
    if (!folder.IsValid() || !folder.WriteFile("query.fa", ">referenz\n" + query + "\n") ||
        !folder.WriteFile("subject.fa", ">klon7\n" + subject + "\n"))
        return "<no folder>";
    // blastn runs in the folder, so the relative file names resolve there. "-strand both" lets the
    // reverse-complemented clones align. "-dust no" turns off blastn's low-complexity filter.
    const ChildResult blast = RunChild(
        {"blastn", "-task", "blastn", "-query", "query.fa", "-subject", "subject.fa", "-strand", "both", "-outfmt", "0",
         "-reward", std::to_string(params.nReward), "-penalty", std::to_string(params.nPenalty), "-gapopen",
         std::to_string(params.nGapOpen), "-gapextend", std::to_string(params.nGapExtend), "-evalue", "10",
         "-word_size", std::to_string(params.nWordSize), "-dust", "no"},
        folder.Path(), std::chrono::seconds(60), 1 << 20);
    // A nonzero exit gives a marker with blastn's error output in place of a page.
    return blast.nExitStatus == 0 ? blast.strOut : "<blastn failed: " + blast.strErr + ">";
}

// What the analysis of a page gives, as text for comparing.
struct Reading {
    std::string query;
    std::string sbjct;
    int nPosBlast = 0;
    // Each call as its reference position, its status letter and a blank, for example "19M 30n ".
    std::string calls;
    std::string report;
};

// Both pages go through the same path. The defaults come from a folder that does not exist. The
// page passes through FieldLineEnds and SequenceFieldText as the sequence field would pass it. The
// date and moment are fixed, so reports from the two pages can be compared byte for byte.
Reading Analyse(const std::string& reference, const std::string& page)
{
    CorvinaSettings settings;
    InitOptionDefaultsFrom(settings, "/nowhere", "/nowhere");
    CAnalysisState state(settings.optionen);
    state.StoreReference(reference.c_str());
    AnalysisInputs inputs;
    inputs.czBlastText = SequenceFieldText(FieldLineEnds(page));
    inputs.czDatum = "Samstag, der 26.10.2002";
    inputs.tMoment = 1035633600;
    const AnalysisResult result = AnalyseBlastPage(state, inputs);

    Reading reading;
    reading.query = Text(state.m_Protokoll.m_czSeqB1);
    reading.sbjct = Text(state.m_Protokoll.m_czSeqC1);
    reading.nPosBlast = result.figures.nPosBlast;
    for (const AnalysisCall& call : result.calls)
        reading.calls += std::to_string(call.nRefPos) + call.cStatus + " ";
    reading.report = Text(result.czReport);
    return reading;
}

struct CloneRow {
    const char* name;
    // Builds the clone from the converted reference's letters.
    std::string (*makeRead)(const std::string& converted);
    const char* strand; // the strand line of the BLAST+ page; empty without hits
    // The query start both pages must give. It is 0 for a page without hits.
    int nPosBlast;
};

void PrintTo(const CloneRow& row, std::ostream* os)
{
    *os << row.name;
}

class BlastPlusAgainstClassic : public testing::TestWithParam<CloneRow> {};

TEST_P(BlastPlusAgainstClassic, GivesTheSameAnalysis)
{
    const CloneRow& row = GetParam();
    // Trailing newlines are cut off. If the file held only newlines, npos + 1 wraps to 0 and the
    // whole string is erased.
    std::string reference = ReadBytes(kData + "blast_plus_reference.txt");
    reference.erase(reference.find_last_not_of('\n') + 1);
    const CCharz converted = ConvertReference(reference.c_str());
    const std::string read = row.makeRead(Text(converted));

    const std::string plusPage = BlastPlusPage(Text(converted), read);
    const AlignmentResult classicPage = AlignTwoSequences(Text(converted), read, AlignmentParameters());
    ASSERT_TRUE(classicPage.Ok()) << classicPage.strText;
    // Makes sure blastn wrote the BLAST+ layout and not a page with classic labels.
    ASSERT_EQ(plusPage.find("Query:"), std::string::npos) << plusPage;
    // The expected strand line must be present, or "No hits found" when the row gives no strand.
    ASSERT_NE(plusPage.find(*row.strand ? row.strand : "No hits found"), std::string::npos) << plusPage;

    const Reading plus = Analyse(reference, plusPage);
    const Reading classic = Analyse(reference, classicPage.strText);
    EXPECT_EQ(plus.nPosBlast, row.nPosBlast);
    EXPECT_EQ(classic.nPosBlast, row.nPosBlast);
    EXPECT_EQ(plus.query, classic.query);
    EXPECT_EQ(plus.sbjct, classic.sbjct);
    EXPECT_EQ(plus.calls, classic.calls);
    EXPECT_EQ(plus.report, classic.report);
    if (*row.strand) {
        // The 86 reference letters 13 to 98, with the clone's missing letter as a gap on the
        // subject side. Any letters from TwoAlignments' second alignment would make this longer.
        EXPECT_EQ(plus.query.size(), 86u) << "the letters of the first alignment only";
        // The alternation in ForwardClone leaves both methylated and unmethylated CpGs.
        EXPECT_NE(plus.calls.find('M'), std::string::npos) << plus.calls;
        EXPECT_NE(plus.calls.find('n'), std::string::npos) << plus.calls;
    } else {
        EXPECT_NE(plus.report.find("keine signifikante"), std::string::npos);
    }
}

// Test names come from the rows' names. On the minus strand the query is still the reference, so
// its start stays 13.
INSTANTIATE_TEST_SUITE_P(
    Clones, BlastPlusAgainstClassic,
    testing::Values(
        CloneRow{"PlusStrand", ForwardClone, "Strand=Plus/Plus", 13},
        CloneRow{"MinusStrand", [](const std::string& b) { return ReverseComplement(ForwardClone(b)); },
                 "Strand=Plus/Minus", 13},
        // The clone on the minus strand and, behind it, the reference's first 36 letters on the
        // plus strand: two alignments, the better one first.
        CloneRow{"TwoAlignments",
                 [](const std::string& b) { return ReverseComplement(ForwardClone(b)) + "aaaaa" + b.substr(0, 36); },
                 "Strand=Plus/Plus", 13},
        CloneRow{"NoHits", [](const std::string&) { return std::string("ggggaaaaccccttttggggaaaacccc"); }, "", 0}),
    [](const testing::TestParamInfo<CloneRow>& info) { return std::string(info.param.name); });

} // namespace
