// Reads as the sequencer delivers them: simulated bisulfite clones written as ABI traces with
// noisy ends and a miscalled CpG of low quality, real traces that hold no usable read, and
// the reads command that shows what the analysis takes.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/abif_writer.h"
#include "tests/support/dna_letters.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

// The three paths come from compile definitions; kTraces ends in '/', so a trace's file name is
// appended to it directly, as in kTraces + "310.ab1".
const std::string kCli = CORVINA_CLI_PATH;
const std::string kReference = std::string(CORVINA_SOURCE_DIR) + "/examples/reference.txt";
const std::string kTraces = std::string(CORVINA_TEST_DATA_DIR) + "/traces/";

// Splits output into rows at each '\n' and into fields at each '\t'. Text after the last '\n' is
// dropped, so only complete lines count. For example, "clone\tx\nk\t7\n" gives
// {{"clone","x"},{"k","7"}}, and an empty line gives one row holding one empty field.
std::vector<std::vector<std::string>> TableRows(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::size_t nStart = 0;
    for (std::size_t nEnd; (nEnd = text.find('\n', nStart)) != std::string::npos; nStart = nEnd + 1) {
        const std::string line = text.substr(nStart, nEnd - nStart);
        std::vector<std::string> fields;
        std::size_t nField = 0;
        for (std::size_t nTab; (nTab = line.find('\t', nField)) != std::string::npos; nField = nTab + 1)
            fields.push_back(line.substr(nField, nTab - nField));
        // The piece after the last tab is always pushed, so a line with k tabs yields k + 1 fields
        // and callers can index them by column.
        fields.push_back(line.substr(nField));
        rows.push_back(fields);
    }
    return rows;
}

// A simulated bisulfite clone of the reference's stretch [nFrom, nFrom + nLength): isolated c
// converted, every second CpG methylated; noisy ends of poor quality around it, and one
// methylated CpG whose c the sequencer miscalled as t at quality 5.
struct SimulatedClone {
    std::string strBases; // upper case, as a sequencer writes them
    // Holds one quality per base, kept parallel to strBases because both are pushed in the same
    // step.
    std::vector<unsigned char> qualities;
    std::map<int, char> expected; // reference position of each CpG's c (1-based) -> M, n or ?
    int nInsertFrom = 0;          // 1-based place of the insert in the read
    // The 1-based place of the insert's last base, inclusive.
    int nInsertTo = 0;
};

// Needs nFrom + nLength <= reference.size() and a lower-case reference, because bases are
// upper-cased by their offset from 'a'. The read is 30 noise bases, then the insert, then 40 noise
// bases. The same seed always yields the same clone, which the tests rely on when they simulate
// the same stretch again.
SimulatedClone Simulate(const std::string& reference, std::size_t nFrom, std::size_t nLength, unsigned nSeed)
{
    SimulatedClone clone;
    unsigned nState = nSeed;
    // A linear congruential generator: the comma expression stores the new state and yields its
    // bits 16 to 30, a value from 0 to 32767.
    const auto next = [&nState] { return nState = nState * 1103515245U + 12345U, (nState >> 16) & 0x7FFF; };
    const auto noise = [&](std::size_t nCount) {
        for (std::size_t i = 0; i < nCount; ++i) {
            clone.strBases += "ACGT"[next() % 4];
            // Noise qualities lie between 2 and 8, all below those of the insert.
            clone.qualities.push_back(static_cast<unsigned char>(2 + next() % 7));
        }
    };
    noise(30);
    // With 30 noise bases in front, the insert always starts at read position 31.
    clone.nInsertFrom = static_cast<int>(clone.strBases.size()) + 1;
    int nCpG = 0;
    int nMiscalledAt = -1;
    for (std::size_t i = nFrom; i < nFrom + nLength; ++i) {
        const char c = reference[i];
        char cRead = static_cast<char>(c - 'a' + 'A');
        // Insert bases get qualities from 35 to 54.
        unsigned char quality = static_cast<unsigned char>(35 + next() % 20);
        // The g is looked up in the whole reference, so a c on the stretch's last position still
        // counts as a CpG when a g follows it outside the stretch.
        if (c == 'c' && i + 1 < reference.size() && reference[i + 1] == 'g') {
            const int nPosition = static_cast<int>(i) + 1;
            // CpGs are counted from 0, so the first, third, fifth and so on keep their C (M) and
            // the others read T (n), as bisulfite turns an unmethylated c into t.
            const bool bMethylated = nCpG++ % 2 == 0;
            cRead = bMethylated ? 'C' : 'T';
            clone.expected[nPosition] = bMethylated ? 'M' : 'n';
            // Only the first methylated CpG past the middle of the stretch is miscalled. For nFrom
            // 8 and nLength 230 that is the first one with i > 123; if there is none, no position
            // gets '?'.
            if (bMethylated && nMiscalledAt < 0 && i > nFrom + nLength / 2) {
                nMiscalledAt = nPosition;
                cRead = 'T';
                quality = 5;
                clone.expected[nPosition] = '?';
            }
        } else if (c == 'c') {
            // A c outside a CpG is always converted.
            cRead = 'T';
        }
        clone.strBases += cRead;
        clone.qualities.push_back(quality);
    }
    // Equals 30 + nLength, for example 260 for a stretch of 230.
    clone.nInsertTo = static_cast<int>(clone.strBases.size());
    noise(40);
    return clone;
}

class TraceReadsTest : public testing::Test {
protected:
    // Simulate relies on m_reference being lower case, since it compares bases with 'c' and 'g'.
    TraceReadsTest() : m_reference(Letters(ReadBytes(kReference))) {}

    ProgramResult Run(std::vector<std::string> args)
    {
        // env runs the program with -C, so the CLI starts inside the temporary folder and every
        // relative file name in args, inputs and outputs alike, resolves there.
        args.insert(args.begin(), {"-C", m_folder.path(), kCli});
        return RunProgram("/usr/bin/env", args);
    }

    void WriteTrace(const std::string& strName, const std::string& strBases, const std::vector<unsigned char>& qualities)
    {
        // The trace is written into the temporary folder, where Run's relative names find it.
        WriteBytes(m_folder / strName, abif_writer::AbiTrace(strBases, qualities));
    }

    TempFolder m_folder;
    std::string m_reference;
};

TEST_F(TraceReadsTest, BatchCallsSimulatedTracesTrueAndLetsUnusableTracesFail)
{
    // Two clones of overlapping stretches with different seeds: the forward read has 30 + 230 + 40
    // = 300 bases and the reverse one 290.
    const SimulatedClone forward = Simulate(m_reference, 8, 230, 7);
    SimulatedClone reverse = Simulate(m_reference, 30, 220, 11);
    WriteTrace("vorwaerts.ab1", forward.strBases, forward.qualities);
    // Read from the reverse primer: the reverse complement, qualities reversed with it.
    std::string strUpper = ReverseComplement(Letters(reverse.strBases));
    for (char& c : strUpper)
        c = static_cast<char>(c - 'a' + 'A');
    // Reversing the qualities keeps each one with its base once the bases are
    // reverse-complemented.
    WriteTrace("rueckwaerts.ab1", strUpper, std::vector<unsigned char>(reverse.qualities.rbegin(), reverse.qualities.rend()));
    // Real trace files from the test data, which the analysis should reject; their order here
    // fixes their rows in clones.tsv.
    for (const char* name : {"310.ab1", "empty.ab1", "fake.ab1"})
        WriteBytes(m_folder / name, ReadBytes(kTraces + name));

    const ProgramResult run = Run({"batch", "--reference", kReference, "vorwaerts.ab1", "rueckwaerts.ab1", "310.ab1",
                                   "empty.ab1", "fake.ab1"});
    ASSERT_EQ(run.nExitStatus, 0) << run.strErr;
    EXPECT_EQ(run.strErr, "5 Klone: 2 bestanden, 3 nicht bestanden, 0 Duplikate; Ergebnisse in corvina-batch/\n");

    // Every call as simulated; the miscalled CpG of low quality is '?', never a wrong call.
    std::map<std::string, std::map<int, char>> calls;
    // calls.tsv has the clone in its first column, the CpG position in the third and the call in
    // the fourth; the header row is skipped by its first field.
    for (const auto& row : TableRows(ReadBytes(m_folder / "corvina-batch/calls.tsv")))
        if (row[0] != "clone")
            calls[row[0]][std::stoi(row[2])] = row[3][0];
    for (const auto& [strName, expected] :
         std::map<std::string, const std::map<int, char>*>{{"vorwaerts.ab1", &forward.expected},
                                                           {"rueckwaerts.ab1", &reverse.expected}}) {
        SCOPED_TRACE(strName);
        int nCalled = 0;
        // Every simulated CpG must be called, and with the expected letter, '?' included.
        for (const auto& [nPosition, cExpected] : *expected) {
            ASSERT_TRUE(calls[strName].count(nPosition)) << nPosition;
            EXPECT_EQ(calls[strName][nPosition], cExpected) << nPosition;
            nCalled += cExpected != '?';
        }
        // At least 95 percent of the CpGs must be called, less one for the masked one. With 24
        // CpGs and one '?': 23 * 100 = 2300 >= 24 * 95 - 100 = 2180.
        EXPECT_GE(nCalled * 100, static_cast<int>(expected->size()) * 95 - 100); // one masked CpG
    }

    const std::vector<std::vector<std::string>> clones = TableRows(ReadBytes(m_folder / "corvina-batch/clones.tsv"));
    // The header plus one row for each of the five clones, in the order given.
    ASSERT_EQ(clones.size(), 6U);
    const std::vector<std::string>& header = clones[0];
    // Columns 13 to 16 are the last four.
    ASSERT_EQ(header.size(), 17U);
    EXPECT_EQ(std::vector<std::string>(header.begin() + 13, header.end()),
              (std::vector<std::string>{"kept_from", "kept_to", "mean_quality", "warning"}));
    // The noisy ends are cut exactly where the insert begins and ends.
    EXPECT_EQ(clones[1][13], std::to_string(forward.nInsertFrom));
    EXPECT_EQ(clones[1][14], std::to_string(forward.nInsertTo));
    // Column 15 is the mean quality; only its presence is checked.
    EXPECT_NE(clones[1][15], "");
    // The reverse trace was written back to front, so place p of the simulated read is place
    // nReadLength - p + 1 in the trace, and the insert's ends swap. With 290 bases, nInsertFrom 31
    // and nInsertTo 250, kept_from is 41 and kept_to is 260.
    const int nReadLength = static_cast<int>(reverse.strBases.size());
    EXPECT_EQ(clones[2][13], std::to_string(nReadLength - reverse.nInsertTo + 1));
    EXPECT_EQ(clones[2][14], std::to_string(nReadLength - reverse.nInsertFrom + 1));
    // Rows 3 to 5 are the three real traces. Each must fail with a reason in column 3 that holds
    // the given text, and must keep no bases.
    const struct {
        std::size_t nRow;
        const char* reasonPart;
    } failures[] = {{3, "310.ab1"}, {4, "empty.ab1"}, {5, "hei\xC3\x9Ft wie eine Spurdatei"}};
    for (const auto& failure : failures) {
        EXPECT_EQ(clones[failure.nRow][2], "fail");
        EXPECT_NE(clones[failure.nRow][3].find(failure.reasonPart), std::string::npos) << clones[failure.nRow][3];
        EXPECT_EQ(clones[failure.nRow][13], "");
    }
}

TEST_F(TraceReadsTest, WithoutTrimmingTheMiscalledBaseBecomesAWrongCall)
{
    const SimulatedClone clone = Simulate(m_reference, 8, 230, 7);
    WriteTrace("k.ab1", clone.strBases, clone.qualities);
    // Finds the position whose expected call is '?'; Simulate makes at most one.
    int nMiscalled = 0;
    for (const auto& [nPosition, cExpected] : clone.expected)
        nMiscalled = cExpected == '?' ? nPosition : nMiscalled;
    ASSERT_GT(nMiscalled, 0);

    // Both runs write into aus, and each reads calls.tsv right after its own run.
    for (const bool bTrim : {true, false}) {
        std::vector<std::string> args = {"batch", "--reference", kReference, "--out", "aus", "k.ab1"};
        if (!bTrim)
            args.push_back("--no-trim");
        const ProgramResult run = Run(args);
        ASSERT_EQ(run.nExitStatus, 0) << run.strErr;
        // Stays 0 when no row names the position, which then fails the check.
        char cCall = 0;
        for (const auto& row : TableRows(ReadBytes(m_folder / "aus/calls.tsv")))
            if (row[0] == "k.ab1" && std::stoi(row[2]) == nMiscalled)
                cCall = row[3][0];
        // Trimmed, the quality-5 T at a methylated CpG is masked and called '?'. Untrimmed, the T
        // is read as converted and called 'n', the opposite of the simulated methylation.
        EXPECT_EQ(cCall, bTrim ? '?' : 'n') << "trimmed: " << bTrim;
    }
}

TEST_F(TraceReadsTest, AnalyzeTakesATraceTrimmedAndSaysWhatItKept)
{
    const SimulatedClone clone = Simulate(m_reference, 8, 230, 7);
    WriteTrace("k7.ab1", clone.strBases, clone.qualities);
    // The protocol goes to k7.txt; the report is expected as k7.htm, which is read below.
    const ProgramResult run = Run({"analyze", "--reference", kReference, "--read", "k7.ab1", "--protocol", "k7.txt"});
    ASSERT_EQ(run.nExitStatus, 0) << run.strErr;
    // The message names the insert's bounds, 31 to 260 for this clone, so trimming must cut both
    // noisy ends exactly.
    EXPECT_NE(run.strErr.find("Ausgewertet: Basen " + std::to_string(clone.nInsertFrom) + " bis " +
                              std::to_string(clone.nInsertTo) + " der Lesung"),
              std::string::npos)
        << run.strErr;
    EXPECT_NE(ReadBytes(m_folder / "k7.htm").find("k7.ab1"), std::string::npos);

    WriteBytes(m_folder / "310.ab1", ReadBytes(kTraces + "310.ab1"));
    // A trace without a usable read makes analyze exit with status 1.
    const ProgramResult unusable = Run({"analyze", "--reference", kReference, "--read", "310.ab1"});
    EXPECT_EQ(unusable.nExitStatus, 1);
    // The literal is split after the second escape byte, because a hex escape would otherwise
    // swallow the hex digits of the file name that follow it.
    EXPECT_NE(unusable.strErr.find("nicht bestanden (Die Spur \xC2\xBB" "310.ab1\xC2\xAB hat keinen Abschnitt"),
              std::string::npos)
        << unusable.strErr;
}

TEST_F(TraceReadsTest, ReadsWritesWhatTheAnalysisTakes)
{
    // As given: the trace's calls and qualities as a second reader has them, FASTA as FASTA.
    WriteBytes(m_folder / "3730.ab1", ReadBytes(kTraces + "3730.ab1"));
    // Expected output is ">k1\nacgtAC\n": the header is cut at the space and the sequence lines
    // are joined, with case kept.
    WriteBytes(m_folder / "k.fa", ">k1 vorn\nacgt\nAC\n");
    const ProgramResult asGiven = Run({"reads", "3730.ab1", "k.fa"});
    ASSERT_EQ(asGiven.nExitStatus, 0) << asGiven.strErr;
    // Untrimmed, a trace is written as FASTQ exactly like the stored second reader's output, and
    // the FASTA record follows it.
    EXPECT_EQ(asGiven.strOut, ReadBytes(kTraces + "3730.second-reader.fastq") + ">k1\nacgtAC\n");

    // Trimmed and masked: the insert alone, its poor base an N, its qualities with it.
    const SimulatedClone clone = Simulate(m_reference, 8, 230, 7);
    WriteTrace("k.ab1", clone.strBases, clone.qualities);
    const ProgramResult trimmed = Run({"reads", "--trim", "k.ab1"});
    ASSERT_EQ(trimmed.nExitStatus, 0) << trimmed.strErr;
    // nInsertFrom is 1-based, hence the -1; the length counts both ends.
    std::string strInsert = clone.strBases.substr(static_cast<std::size_t>(clone.nInsertFrom - 1),
                                                  static_cast<std::size_t>(clone.nInsertTo - clone.nInsertFrom + 1));
    std::string strQualities;
    for (std::size_t i = 0; i < strInsert.size(); ++i) {
        const unsigned char q = clone.qualities[static_cast<std::size_t>(clone.nInsertFrom - 1) + i];
        // Insert qualities are 35 to 54 except the miscalled base's 5, so only that base becomes
        // N.
        if (q < 20)
            strInsert[i] = 'N';
        // Qualities are written as Phred+33: 5 becomes '&', 35 becomes 'D'.
        strQualities += static_cast<char>('!' + q);
    }
    // The record is named after the trace file.
    EXPECT_EQ(trimmed.strOut, "@k.ab1\n" + strInsert + "\n+\n" + strQualities + "\n");

    // A read left out is named, the others are written, and the status says so.
    WriteBytes(m_folder / "310.ab1", ReadBytes(kTraces + "310.ab1"));
    // The unusable trace is left out, the FASTA is still written, and exit status 1 reports the
    // loss.
    const ProgramResult partly = Run({"reads", "--trim", "310.ab1", "k.fa"});
    EXPECT_EQ(partly.nExitStatus, 1);
    EXPECT_EQ(partly.strOut, ">k1\nacgtAC\n");
    EXPECT_NE(partly.strErr.find("310.ab1"), std::string::npos) << partly.strErr;
}

} // namespace
