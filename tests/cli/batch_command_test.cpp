// corvina-cli batch run as the built program, and the quality verdict analyze tells.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/batch/table_agreement.h"
#include "tests/support/dna_letters.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

// The path of the built program, given by the build.
const std::string kCli = CORVINA_CLI_PATH;
// The example reference from the source tree; every clone the fixture writes is derived from it.
const std::string kReference = std::string(CORVINA_SOURCE_DIR) + "/examples/reference.txt";


// Keeps only text ended by '\n': "a\nb" gives {"a"}, and empty text gives no lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t nStart = 0;
    for (std::size_t nEnd; (nEnd = text.find('\n', nStart)) != std::string::npos; nStart = nEnd + 1)
        lines.push_back(text.substr(nStart, nEnd - nStart));
    return lines;
}

// Always yields at least one field and keeps a trailing empty one: "a\t" gives {"a", ""}, unlike
// SplitTableText.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t nStart = 0;
    for (std::size_t nEnd; (nEnd = line.find('\t', nStart)) != std::string::npos; nStart = nEnd + 1)
        fields.push_back(line.substr(nStart, nEnd - nStart));
    fields.push_back(line.substr(nStart));
    return fields;
}

// The search restarts one past each hit, so overlapping pieces count: "aaa" holds "aa" twice.
std::size_t Count(const std::string& text, const std::string& piece)
{
    std::size_t n = 0;
    for (std::size_t nPos = text.find(piece); nPos != std::string::npos; nPos = text.find(piece, nPos + 1))
        ++n;
    return n;
}

class BatchCommandTest : public testing::Test {
protected:
    // Writes three inputs of different kinds: a FASTA with a pass, a broken record holding J and a
    // copy of the first, a FASTQ of the bottom strand, and a bare sequence with no header.
    BatchCommandTest()
    {
        const std::string reference = Letters(ReadBytes(kReference));
        // m_top is the converted reference from offset 10, 240 letters long; m_bottom is the
        // converted reverse complement from offset 20, 220 letters long.
        m_top = Converted(reference).substr(10, 240);
        m_bottom = Converted(ReverseComplement(reference)).substr(20, 220);
        WriteBytes(m_folder / "clones.fa", ">k1 vorwärts\n" + m_top + "\n>kaputt\nacgJt\n>k1b\n" + m_top + "\n");
        // The quality line must match the sequence's length, so it is built from m_bottom.size().
        WriteBytes(m_folder / "unten.fq", "@k2\n" + m_bottom + "\n+\n" + std::string(m_bottom.size(), 'I') + "\n");
        // The reverse complement of m_top, so this clone is read in the other direction but still
        // maps to the top strand; with no header, it is named after its file.
        WriteBytes(m_folder / "k3.txt", ReverseComplement(m_top) + "\n");
    }

    // The program run with the temporary folder as its current folder.
    ProgramResult Run(std::vector<std::string> args)
    {
        // env -C makes the temporary folder the current folder, so relative names and the default
        // output folder corvina-batch resolve there.
        args.insert(args.begin(), {"-C", m_folder.path(), kCli});
        return RunProgram("/usr/bin/env", args);
    }

    // A batch of viele.fa with options, in jobs parallel jobs.
    ProgramResult Run(std::vector<std::string> options, const char* jobs)
    {
        // env sets CORVINA_JOBS from its NAME=VALUE argument before starting the program; viele.fa
        // is always the last argument, after the options.
        std::vector<std::string> args = {"-C", m_folder.path(), std::string("CORVINA_JOBS=") + jobs, kCli, "batch",
                                         "--reference", kReference};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back("viele.fa");
        return RunProgram("/usr/bin/env", args);
    }

    TempFolder m_folder;
    std::string m_top;
    std::string m_bottom;
};

TEST_F(BatchCommandTest, WritesTheTablesTheDiagramAndTheSummaryForEveryKindOfFile)
{
    // Five records from three files of three kinds.
    const ProgramResult run = Run({"batch", "--reference", kReference, "clones.fa", "unten.fq", "k3.txt"});
    ASSERT_EQ(run.nExitStatus, 0) << run.strErr;
    // Standard error is no terminal here: no progress, the one line at the end.
    EXPECT_EQ(run.strErr, "5 Klone: 4 bestanden, 1 nicht bestanden, 1 Duplikat; Ergebnisse in corvina-batch/\n");
    // The inputs are left as they were; the only addition is the output folder.
    EXPECT_EQ(m_folder.names(), (std::set<std::string>{"clones.fa", "unten.fq", "k3.txt", "corvina-batch"}));
    std::set<std::string> outputs;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder / "corvina-batch"))
        outputs.insert(entry.path().filename().string());
    EXPECT_EQ(outputs, (std::set<std::string>{"run.tsv", "calls.tsv", "clones.tsv", "matrix.tsv", "lollipop.svg",
                                              "summary.htm"}));
    // What the run was: enough to read the folder back and to compare it with another one.
    EXPECT_EQ(ReadBytes(m_folder / "corvina-batch/run.tsv"),
              "key\tvalue\nreference\treference.txt\nreference_letters\t" + Letters(ReadBytes(kReference)) +
                  "\ncontext\tcpg\nmin_conversion\t95\nmin_identity\t90\nmax_evalue\t0.01\nkeep_duplicates\tno\n");

    // A header line and one line per clone, in input order.
    const std::vector<std::string> clones = Lines(ReadBytes(m_folder / "corvina-batch/clones.tsv"));
    ASSERT_EQ(clones.size(), 6u);
    const std::vector<std::string> header = Fields(clones[0]);
    // Gives header.size() for a missing name, which the ASSERT_LT below catches before any
    // indexing.
    const auto column = [&header](const char* name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    for (const char* name : {"clone", "qc", "reason", "conversion", "identity", "strand", "from", "to", "M", "n", "?",
                             "duplicate_of"})
        ASSERT_LT(column(name), header.size()) << name;
    const struct {
        const char* clone;
        const char* qc;
        const char* strand;
        const char* duplicateOf;
    } rows[] = {
        {"k1", "pass", "top", ""},
        {"kaputt", "fail", "", ""},
        {"k1b", "pass", "top", "k1"},
        {"k2", "pass", "bottom", ""},
        {"k3.txt", "pass", "top", ""},
    };
    // With n at 0 for every passing clone, calls.tsv is expected to hold one line per M call, the
    // duplicate's calls included.
    std::size_t nCalls = 0;
    // Excludes the duplicate, which the diagram leaves out.
    std::size_t nShown = 0; // the M of the clones in the summary
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const std::vector<std::string> fields = Fields(clones[i + 1]);
        ASSERT_EQ(fields.size(), header.size()) << clones[i + 1];
        EXPECT_EQ(fields[column("clone")], rows[i].clone);
        EXPECT_EQ(fields[column("qc")], rows[i].qc) << fields[column("reason")];
        EXPECT_EQ(fields[column("strand")], rows[i].strand);
        EXPECT_EQ(fields[column("duplicate_of")], rows[i].duplicateOf);
        if (std::string(rows[i].qc) == "pass") {
            EXPECT_EQ(fields[column("conversion")], "100.00");
            EXPECT_EQ(fields[column("n")], "0") << "every CpG is methylated";
            nCalls += static_cast<std::size_t>(std::stoi(fields[column("M")]));
            if (std::string(rows[i].duplicateOf).empty())
                nShown += static_cast<std::size_t>(std::stoi(fields[column("M")]));
        }
    }
    // Row 2 is kaputt; its reason quotes the offending letter J in guillemets.
    EXPECT_NE(Fields(clones[2])[column("reason")].find("\xC2\xBBJ\xC2\xAB"), std::string::npos);

    const std::vector<std::string> calls = Lines(ReadBytes(m_folder / "corvina-batch/calls.tsv"));
    EXPECT_EQ(Fields(calls.at(0)).at(0), "clone");
    EXPECT_EQ(calls.size(), nCalls + 1);
    // kaputt stays in the matrix; having no calls, its row must be all "-".
    ExpectMatrixAgreesWithCalls(ReadBytes(m_folder / "corvina-batch/matrix.tsv"),
                                ReadBytes(m_folder / "corvina-batch/calls.tsv"), {"k1", "kaputt", "k1b", "k2", "k3.txt"});
    // The diagram shows the clones in the summary: the duplicate stays out.
    const std::string svg = ReadBytes(m_folder / "corvina-batch/lollipop.svg");
    // One circle of class M per methylated call of the clones shown, and none of class n since no
    // CpG is unmethylated.
    EXPECT_EQ(Count(svg, "class=\"M\""), nShown);
    EXPECT_EQ(Count(svg, "class=\"n\""), 0u);
    const std::string summary = ReadBytes(m_folder / "corvina-batch/summary.htm");
    EXPECT_NE(summary.find("<svg"), std::string::npos);
    EXPECT_NE(summary.find("k3.txt"), std::string::npos);
}

TEST_F(BatchCommandTest, WritesEveryClonesReportAsAnalyzeDoesWhenAsked)
{
    // --reports writes a report per clone under the --out folder.
    const ProgramResult run = Run({"batch", "--reference", kReference, "--out", "aus", "--reports", "clones.fa"});
    ASSERT_EQ(run.nExitStatus, 0) << run.strErr;
    // analyze takes one read only, so a three-record file must be refused.
    const ProgramResult single = Run({"analyze", "--reference", kReference, "--read", "clones.fa"});
    ASSERT_NE(single.nExitStatus, 0) << "three records are no single read";

    // A one-record file with k1 exactly as it stands in clones.fa.
    WriteBytes(m_folder / "k1.fa", ">k1 vorwärts\n" + m_top + "\n");
    const ProgramResult analyze = Run({"analyze", "--reference", kReference, "--read", "k1.fa"});
    ASSERT_EQ(analyze.nExitStatus, 0) << analyze.strErr;
    // The batch's report is analyze's with a link back to the summary at its end.
    const std::string strBackLink = "<p>\r\n<a href=\"../summary.htm\">Zur\xFC" "ck zur Zusammenfassung</a>";
    std::string batchReport = ReadBytes(m_folder / "aus/klone/k1.htm");
    const std::size_t nLink = batchReport.find(strBackLink);
    ASSERT_NE(nLink, std::string::npos) << batchReport;
    batchReport.erase(nLink, strBackLink.size());
    // Once the back link is removed, the batch's report and analyze's report must match byte for
    // byte.
    EXPECT_EQ(batchReport, ReadBytes(m_folder / "k1.htm"));
    EXPECT_EQ(ReadBytes(m_folder / "k1.htm").find("summary.htm"), std::string::npos);
    // The summary links each analysed clone's name to its report.
    const std::string summary = ReadBytes(m_folder / "aus/summary.htm");
    EXPECT_NE(summary.find("<td><a href=\"klone/k1.htm\">k1</a></td>"), std::string::npos) << summary;
    EXPECT_NE(summary.find("<td><a href=\"klone/k1b.htm\">k1b</a></td>"), std::string::npos) << summary;
    EXPECT_NE(summary.find("<td>kaputt</td>"), std::string::npos) << "no report, no link";
    // A value of "<missing>" from ReadBytes stands for an absent file, as the check on kaputt.htm
    // also relies on.
    EXPECT_NE(ReadBytes(m_folder / "aus/klone/k1_protokoll.txt"), "<missing>");
    EXPECT_EQ(ReadBytes(m_folder / "aus/klone/kaputt.htm"), "<missing>") << "no analysis, no report";
}

TEST_F(BatchCommandTest, TellsInputAndUsageProblemsWithTheirExitStatus)
{
    // leer.fa holds only blank lines; umgewandelt.txt is the reference already converted.
    WriteBytes(m_folder / "leer.fa", "\n\n");
    WriteBytes(m_folder / "umgewandelt.txt", Converted(Letters(ReadBytes(kReference))) + "\n");
    const struct {
        std::vector<std::string> args;
        int nExitStatus;
        const char* message;
    } rows[] = {
        {{"batch", "--reference", "fehlt.txt", "clones.fa"}, 1, "\xC2\xBB" "fehlt.txt\xC2\xAB (--reference)"},
        {{"batch", "--reference", kReference, "fehlt.fa"}, 1, "\xC2\xBB" "fehlt.fa\xC2\xAB (KLONE)"},
        {{"batch", "--reference", kReference, "leer.fa"}, 1, "In \xC2\xBBleer.fa\xC2\xAB steht kein Klon"},
        {{"batch", "--reference", kReference, "--out", "clones.fa", "k3.txt"}, 1, "\xC2\xBB" "clones.fa\xC2\xAB (--out)"},
        {{"batch", "--reference", kReference}, 2, "Es fehlt die Angabe KLONE"},
        {{"batch", "--reference", kReference, "--min-identity", "101", "k3.txt"}, 2, "--min-identity"},
        {{"batch", "--reference", "umgewandelt.txt", "k3.txt"}, 1, "scheint bereits umgewandelt zu sein"},
        {{"batch", "--reference", kReference, "--max-evalue", "0", "k3.txt"}, 2, "--max-evalue"},
        {{"batch", "--reference", kReference, "--max-evalue", "0,01", "k3.txt"}, 2, "--max-evalue"},
        {{"bach"}, 2, "meinten Sie batch?"},
    };
    for (const auto& row : rows) {
        const ProgramResult run = Run(row.args);
        EXPECT_EQ(run.nExitStatus, row.nExitStatus) << row.args.back() << ": " << run.strErr;
        EXPECT_NE(run.strErr.find(row.message), std::string::npos) << run.strErr;
    }
    // The unchanged set of names shows that no output folder was made for any refused run.
    EXPECT_EQ(m_folder.names(), (std::set<std::string>{"clones.fa", "unten.fq", "k3.txt", "leer.fa", "umgewandelt.txt"}))
        << "nothing written for a batch that did not run";
}

// Standard error on a terminal: the program is run with its standard error on a pseudo
// terminal, whose other side is read until the program has closed it.
std::string StandardErrorOnATerminal(const std::vector<std::string>& args)
{
    // The master side is opened, granted and unlocked; if any step fails, the marker returned
    // makes the test's finds fail.
    const int nMaster = posix_openpt(O_RDWR | O_NOCTTY);
    if (nMaster < 0 || grantpt(nMaster) != 0 || unlockpt(nMaster) != 0)
        return "<no pseudo terminal>";
    const std::string strSlave = ptsname(nMaster);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard error goes to the terminal; input and output go to /dev/null.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, strSlave.c_str(), O_RDWR | O_NOCTTY, 0);
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0] must be a full path such as /usr/bin/env; the
    // test's environment is passed on.
    const int nSpawn = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    std::string text;
    if (nSpawn == 0) {
        char buffer[4096];
        ssize_t n;
        // Reading the master ends with EIO once the last holder of the terminal has closed it.
        while ((n = read(nMaster, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        // Reaps the child once its output has ended.
        waitpid(pid, nullptr, 0);
    }
    // The master is closed whether or not the spawn succeeded.
    close(nMaster);
    return text;
}

// Half-converted reads fail on conversion; no clone passes, yet the run succeeds and lists the
// reasons with their counts.
TEST_F(BatchCommandTest, CountsTheReasonsWhenNoClonePasses)
{
    // A clone converted only half: every isolated c of its first half kept.
    std::string half = m_top;
    const std::string reference = Letters(ReadBytes(kReference)).substr(10, 240);
    // The first half goes back to the unconverted letters, so its isolated c stay c and the
    // conversion drops below 95 %.
    for (std::size_t i = 0; i < half.size() / 2; ++i)
        half[i] = reference[i];
    // halb2 is the same read without its first three letters, so it is a second failing clone
    // rather than a duplicate; kaputt adds an unusable read.
    WriteBytes(m_folder / "schlecht.fa", ">halb1\n" + half + "\n>halb2\n" + half.substr(3) + "\n>kaputt\nacgJt\n");
    const ProgramResult run = Run({"batch", "--reference", kReference, "schlecht.fa"});
    ASSERT_EQ(run.nExitStatus, 0) << run.strErr;
    const std::string strCounts = "Keine Klone in der Auswertung: 2 \xC3\x97 Umwandlung unter 95,0 %, "
                                  "1 \xC3\x97 Lesung nicht verwertbar";
    // The counts line follows the summary line on standard error and also appears in summary.htm.
    EXPECT_EQ(run.strErr, "3 Klone: 0 bestanden, 3 nicht bestanden, 0 Duplikate; Ergebnisse in corvina-batch/\n" +
                              strCounts + "\n");
    EXPECT_NE(ReadBytes(m_folder / "corvina-batch/summary.htm").find(strCounts), std::string::npos);
}

TEST_F(BatchCommandTest, ShowsItsProgressOnATerminal)
{
    // clones.fa's three records and k3.txt make four clones, so progress counts up to 4.
    const std::string text = StandardErrorOnATerminal(
        {"/usr/bin/env", "-C", m_folder.path(), kCli, "batch", "--reference", kReference, "clones.fa", "k3.txt"});
    for (const char* piece : {"Klon 1 von 4", "Klon 4 von 4", "4 Klone: 3 bestanden"})
        EXPECT_NE(text.find(piece), std::string::npos) << piece << " in " << text;
}

// The same bottom-strand read that passes in batch fails analyze's quality check, yet analyze
// still exits 0 and names the opposite strand in its verdict.
TEST_F(BatchCommandTest, AnalyzeTellsTheQualityVerdictAfterTheProtocol)
{
    WriteBytes(m_folder / "unten.fa", ">k2\n" + m_bottom + "\n");
    WriteBytes(m_folder / "oben.fa", ">k1\n" + m_top + "\n");
    const ProgramResult top = Run({"analyze", "--reference", kReference, "--read", "oben.fa"});
    ASSERT_EQ(top.nExitStatus, 0) << top.strErr;
    EXPECT_EQ(top.strErr, "Qualit\xC3\xA4tspr\xC3\xBC" "fung: bestanden\nBericht geschrieben: oben.htm\n");

    const ProgramResult bottom = Run({"analyze", "--reference", kReference, "--read", "unten.fa"});
    ASSERT_EQ(bottom.nExitStatus, 0) << "the analysis ran: " << bottom.strErr;
    EXPECT_EQ(bottom.strErr.rfind("Qualit\xC3\xA4tspr\xC3\xBC" "fung: nicht bestanden (", 0), 0u) << bottom.strErr;
    EXPECT_NE(bottom.strErr.find("Gegenstrang"), std::string::npos) << bottom.strErr;
}

} // namespace

namespace {

// Every file under folder with its bytes, the moment of the run blanked out.
std::map<std::string, std::string> FilesWithoutMoment(const std::string& folder)
{
    // Keys are paths relative to folder, so two output folders can be compared file by file; only
    // the date line and meta date are masked.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::string bytes = ReadBytes(entry.path().string());
        bytes = std::regex_replace(bytes, std::regex("Datum : [0-9.: ]+"), "Datum : <now>");
        bytes = std::regex_replace(bytes, std::regex("<meta name=\"date\" content=\"[^\"]*\">"), "<meta date>");
        files[std::filesystem::relative(entry.path(), folder).string()] = bytes;
    }
    return files;
}

TEST_F(BatchCommandTest, OneJobAndFourJobsWriteTheSameFiles)
{
    // Enough clones that four jobs each get several, on both strands and in both directions.
    std::string clones;
    // 24 clones: odd i use the bottom strand and even i the top; each starts at i % 7 with length
    // size − i % 5 (cut at the end), and every third is reverse complemented, as with i = 3 on the
    // bottom strand.
    for (int i = 0; i < 24; ++i) {
        const std::string& strand = i % 2 ? m_bottom : m_top;
        const std::string part = strand.substr(static_cast<std::size_t>(i % 7), strand.size() - static_cast<std::size_t>(i % 5));
        clones += ">klon" + std::to_string(i) + "\n" + (i % 3 == 0 ? ReverseComplement(part) : part) + "\n";
    }
    WriteBytes(m_folder / "viele.fa", clones);
    // With reports every hit of a clone's strand is aligned, without them only what decides its
    // first hit: each way, the number of jobs changes nothing, and the tables agree.
    for (const bool bReports : {true, false}) {
        const std::string strMode = bReports ? "reports" : "plain";
        for (const char* jobs : {"1", "4"}) {
            std::vector<std::string> options = {"--out", strMode + jobs};
            if (bReports)
                options.push_back("--reports");
            // Each pass writes its own folder: reports1, reports4, plain1 and plain4.
            const ProgramResult run = Run(options, jobs);
            ASSERT_EQ(run.nExitStatus, 0) << run.strErr;
        }
        const auto one = FilesWithoutMoment(m_folder / (strMode + "1"));
        const auto four = FilesWithoutMoment(m_folder / (strMode + "4"));
        // Six shared files, plus with reports a report and a protocol for each of the 24 clones,
        // giving 54.
        EXPECT_EQ(one.size(), bReports ? 6u + 2u * 24u : 6u)
            << "run.tsv, the tables, the diagram, the summary and with reports every clone's report and protocol";
        ASSERT_EQ(one.size(), four.size());
        for (const auto& [name, bytes] : one) {
            const auto it = four.find(name);
            ASSERT_NE(it, four.end()) << name;
            // EXPECT_TRUE on == keeps large differing files out of the failure message.
            EXPECT_TRUE(it->second == bytes) << name << " differs between one and four jobs (" << strMode << ")";
        }
    }
    // The tables and the diagram must not depend on whether reports were written.
    const auto withReports = FilesWithoutMoment(m_folder / "reports1");
    const auto plain = FilesWithoutMoment(m_folder / "plain1");
    for (const char* name : {"calls.tsv", "matrix.tsv", "lollipop.svg"})
        EXPECT_TRUE(plain.at(name) == withReports.at(name)) << name << " differs with and without reports";
}

} // namespace
