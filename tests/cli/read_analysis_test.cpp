// corvina-cli analyze --read on simulated bisulfite clones of known methylation: every CpG
// the analysis reports must carry its true status, and nearly every CpG the read covers must
// be reported, on both strands, with the reference on one line, in 60-letter lines or as FASTA.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kCli = CORVINA_CLI_PATH;

enum class ReferenceLayout { OneLine, Lines60, Fasta };

struct Clone {
    std::string reference;          // letters only, lower case
    std::map<int, char> truth;      // 1-based position of each CpG's c in the reference: 'M' or 'n'
    std::string read;               // as sequenced
    int nFirst = 0;                 // the read covers reference letters nFirst .. nLast (1-based)
    int nLast = 0;
};

// A random reference rich in CpGs; every CpG methylated by chance; every other c converted;
// the read a stretch of it, with one base inserted or deleted, on either strand.
Clone MakeClone(unsigned seed, bool bReverse, bool bInsertion)
{
    std::mt19937 random(seed);
    const char bases[] = "acgt";
    Clone clone;
    while (clone.reference.size() < 320) {
        if (random() % 7 == 0)
            clone.reference += "cg";
        else
            clone.reference += bases[random() % 4];
    }
    std::string converted = clone.reference;
    for (std::size_t i = 0; i < converted.size(); ++i) {
        if (clone.reference[i] != 'c')
            continue;
        const bool bCpG = i + 1 < converted.size() && clone.reference[i + 1] == 'g';
        if (!bCpG) {
            converted[i] = 't';
            continue;
        }
        const bool bMethylated = random() % 2 == 0;
        clone.truth[static_cast<int>(i) + 1] = bMethylated ? 'M' : 'n';
        if (!bMethylated)
            converted[i] = 't';
    }
    clone.nFirst = 21;
    clone.nLast = 300;
    std::string read = converted.substr(static_cast<std::size_t>(clone.nFirst - 1),
                                        static_cast<std::size_t>(clone.nLast - clone.nFirst + 1));
    // One base more or less in the middle, away from the CpG under test of that place.
    const std::size_t nAt = 140;
    if (bInsertion)
        read.insert(nAt, "a");
    else
        read.erase(nAt, 1);
    if (bReverse) {
        std::reverse(read.begin(), read.end());
        for (char& c : read)
            c = c == 'a' ? 't' : c == 't' ? 'a' : c == 'c' ? 'g' : 'c';
    }
    clone.read = read;
    return clone;
}

std::string Layout(const std::string& letters, ReferenceLayout layout)
{
    if (layout == ReferenceLayout::OneLine)
        return letters + "\n";
    std::string text = layout == ReferenceLayout::Fasta ? ">Referenz, Promotor (Test)\n" : "";
    for (std::size_t i = 0; i < letters.size(); i += 60)
        text += letters.substr(i, 60) + "\n";
    return text;
}

struct Call {
    int refPos;
    char status;
};

// The CpG table at the end of the protocol: Nr, column, reference position, status.
std::vector<Call> TableOf(const std::string& protocol)
{
    std::vector<Call> calls;
    const std::size_t start = protocol.find("Tabelle der CG :\r\n\r\n");
    if (start == std::string::npos)
        return calls;
    std::istringstream lines(protocol.substr(start + 20));
    std::string line;
    while (std::getline(lines, line)) {
        int nr = 0, column = 0, refPos = 0;
        char status = 0;
        if (std::sscanf(line.c_str(), "%d\t\t%d\t\t%d\t\t%c", &nr, &column, &refPos, &status) == 4)
            calls.push_back({refPos, status});
    }
    return calls;
}

struct Scenario {
    unsigned seed;
    bool bReverse;
    bool bInsertion;
    ReferenceLayout layout;
};

class ReadAnalysisTest : public testing::TestWithParam<Scenario> {};

TEST_P(ReadAnalysisTest, ReportsTheTrueStatusOfTheCpGsTheReadCovers)
{
    const Scenario& scenario = GetParam();
    const Clone clone = MakeClone(scenario.seed, scenario.bReverse, scenario.bInsertion);
    TempFolder folder;
    WriteBytes(folder / "reference.txt", Layout(clone.reference, scenario.layout));
    WriteBytes(folder / "read.fa", ">klon " + std::to_string(scenario.seed) + "\n" + clone.read + "\n");

    const ProgramResult run = RunProgram(kCli, {"analyze", "--settings-dir", folder.path(), "--reference",
                                                folder / "reference.txt", "--read", folder / "read.fa",
                                                "--report", folder / "report.htm"});
    ASSERT_EQ(run.nExitStatus, 0) << run.strErr;
    EXPECT_EQ(run.strErr.find("Filter"), std::string::npos) << "no filter warning: " << run.strErr;
    EXPECT_NE(ReadBytes(folder / "report.htm").find("size=3>klon</font>"), std::string::npos)
        << "without --cell-type, the first word of the read's FASTA header";

    const std::vector<Call> calls = TableOf(run.strOut);
    int nCovered = 0;
    for (const auto& [pos, status] : clone.truth)
        if (pos >= clone.nFirst && pos + 1 <= clone.nLast)
            ++nCovered;
    int nRight = 0;
    for (const Call& call : calls) {
        const auto truth = clone.truth.find(call.refPos);
        ASSERT_NE(truth, clone.truth.end()) << "no CpG at reference position " << call.refPos;
        if (call.status == '?')
            continue; // not evaluable, e.g. beside the inserted or missing base
        EXPECT_EQ(call.status, truth->second) << "CpG at " << call.refPos;
        ++nRight;
    }
    // BLAST's local alignment may stop a few letters short of a read end that mismatches,
    // and a CpG beside the inserted or missing base may not be evaluable.
    EXPECT_GE(nRight * 10, nCovered * 9) << nRight << " of " << nCovered << " covered CpGs called";
    EXPECT_GE(nCovered, 20) << "the clone should hold enough CpGs to mean something";
}

INSTANTIATE_TEST_SUITE_P(
    Clones, ReadAnalysisTest,
    testing::Values(Scenario{1, false, true, ReferenceLayout::OneLine}, Scenario{2, true, false, ReferenceLayout::OneLine},
                    Scenario{3, false, false, ReferenceLayout::Lines60}, Scenario{4, true, true, ReferenceLayout::Lines60},
                    Scenario{5, false, true, ReferenceLayout::Fasta}, Scenario{6, true, false, ReferenceLayout::Fasta}));

TEST(ReadAnalysis, AReadThatIsNoSequenceIsRefusedWithoutWritingAnything)
{
    TempFolder folder;
    WriteBytes(folder / "reference.txt", "acgtacgtacgt\n");
    WriteBytes(folder / "read.txt", "<script>acgt</script>\n");
    const ProgramResult run = RunProgram(kCli, {"analyze", "--settings-dir", folder.path(), "--reference",
                                                folder / "reference.txt", "--read", folder / "read.txt",
                                                "--report", folder / "report.htm"});
    EXPECT_EQ(run.nExitStatus, 1);
    EXPECT_FALSE(run.strErr.empty());
    EXPECT_EQ(run.strOut, "");
    EXPECT_EQ(folder.names(), (std::set<std::string>{"reference.txt", "read.txt"}));
    EXPECT_EQ(RunProgram(kCli, {"analyze", "--reference", "x", "--read", "y", "--blast-page", "z"}).nExitStatus, 2);
    EXPECT_EQ(RunProgram(kCli, {"analyze", "--reference", "x", "--blast-page", "z", "--filter"}).nExitStatus, 2);
}

TEST(ReadAnalysis, WritesTheReportBesideUnderTheReadsNameWithTheCellTypeGiven)
{
    const Clone clone = MakeClone(7, false, true);
    TempFolder folder;
    std::filesystem::create_directory(folder / "reads");
    WriteBytes(folder / "reference.txt", clone.reference + "\n");
    WriteBytes(folder / "reads/klon7.fa", ">klon7 vorw\xC3\xA4rts\n" + clone.read + "\n");
    const ProgramResult run =
        RunProgram("/usr/bin/env", {"-C", folder.path(), kCli, "analyze", "--settings-dir", folder.path(), "--reference",
                                    "reference.txt", "--read", "reads/klon7.fa", "--cell-type", "Leber"});
    ASSERT_EQ(run.nExitStatus, 0) << run.strErr;
    EXPECT_EQ(run.strErr, "Qualit\xC3\xA4tspr\xC3\xBC" "fung: bestanden\nBericht geschrieben: klon7.htm\n");
    const std::string report = ReadBytes(folder / "klon7.htm");
    EXPECT_NE(report.find("size=3>Leber</font>"), std::string::npos);
    EXPECT_EQ(report.find("klon7</font>"), std::string::npos) << "--cell-type wins over the header";
    EXPECT_EQ(folder.names(), (std::set<std::string>{"reference.txt", "reads", "klon7.htm"}));
}

} // namespace
