// corvina-cli analyze, run as the built program on the worked example.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "analysis/options_data.h"
#include "analysis/settings.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

// The path of the built program, set by the build as CORVINA_CLI_PATH; every test runs it as a
// separate process and judges it only by exit status, standard output, standard error and the
// files it leaves.
const std::string kCli = CORVINA_CLI_PATH;
// The folder of test inputs, ending in a slash so that a file name can be appended directly, as in
// kData + "worked_example_page.txt".
const std::string kData = std::string(CORVINA_TEST_DATA_DIR) + "/analysis/";

// Each test gets a fresh TempFolder in m_folder, which serves as settings folder, output folder
// and, through AnalyzeIn, current folder; its names() lets a test check exactly which files the
// program left behind.
class AnalyzeCommandTest : public testing::Test {
protected:
    // Passes the temporary folder as --settings-dir and a fixed --date, so the date the report
    // prints is known in advance; the test's own arguments are appended after these.
    ProgramResult Analyze(std::vector<std::string> extra)
    {
        std::vector<std::string> args = {"analyze", "--settings-dir", m_folder.path(), "--date", "2002-10-26"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProgram(kCli, args);
    }

    // The program run with strFolder as its current folder.
    ProgramResult AnalyzeIn(const std::string& strFolder, std::vector<std::string> extra)
    {
        // env -C changes into strFolder before starting the program, so relative input names and
        // the default report, written to the current folder, resolve there; unlike Analyze, no
        // --settings-dir is passed.
        std::vector<std::string> args = {"-C", strFolder, kCli, "analyze", "--date", "2002-10-26"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProgram("/usr/bin/env", args);
    }

    // Owned by the fixture, so each test starts with an empty folder.
    TempFolder m_folder;
};

TEST_F(AnalyzeCommandTest, PrintsTheProtocolOfTheWorkedExampleAndWritesTheReportBesideIt)
{
    // The reference info holds < and > so that the report can be checked for escaped text.
    const ProgramResult run = AnalyzeIn(m_folder.path(), {"--reference", kData + "worked_example_reference.txt",
                                                          "--blast-page", kData + "worked_example_page.txt",
                                                          "--cell-type", "Leber", "--reference-info", "Promotor <ABC>"});
    ASSERT_EQ(run.nExitStatus, 0) << run.strErr;
    // The protocol keeps CR LF line ends even on standard output; the two rows are the worked
    // example's sites with their calls n and M.
    EXPECT_NE(run.strOut.find("Tabelle der CG :\r\n\r\n1\t\t1\t\t3\t\tn\r\n2\t\t4\t\t6\t\tM\r\n"), std::string::npos)
        << run.strOut;
    // Standard output carries the UTF-8 bytes of the umlaut, while the protocol file in
    // WritesTheProtocolBytesToAFile carries the single Windows-1252 byte for the same letter.
    EXPECT_NE(run.strOut.find("Die Effizienz der Methode betr\xC3\xA4gt : 100"), std::string::npos)
        << "standard output is UTF-8";
    // Without --report: in the current folder, named after the page.
    EXPECT_EQ(run.strErr, "Qualit\xC3\xA4tspr\xC3\xBC" "fung: bestanden\nBericht geschrieben: worked_example_page.htm\n");
    // The report's name is the page's name with .htm in place of .txt, and it lands in the current
    // folder.
    const std::string report = ReadBytes(m_folder / "worked_example_page.htm");
    EXPECT_NE(report.find("Samstag, der 26.10.2002"), std::string::npos);
    EXPECT_NE(report.find("Promotor &lt;ABC&gt;"), std::string::npos) << "outside text is escaped";
    // Comparing the full set of names proves that the run added exactly one file, the report.
    EXPECT_EQ(m_folder.names(), (std::set<std::string>{"worked_example_page.htm"}))
        << "no settings written, no working folder, no placeholders";
}

// The page is named page.htm, so the default report name would be the input's own name; the
// program must pick page-Bericht.htm and leave the page's bytes untouched.
TEST_F(AnalyzeCommandTest, NeverWritesTheDefaultReportOverThePage)
{
    // Copies of the inputs go into the temporary folder so that they can be named relatively from
    // inside it.
    WriteBytes(m_folder / "ref.txt", ReadBytes(kData + "worked_example_reference.txt"));
    const std::string page = ReadBytes(kData + "worked_example_page.txt");
    WriteBytes(m_folder / "page.htm", page);
    const ProgramResult run = AnalyzeIn(m_folder.path(), {"--reference", "ref.txt", "--blast-page", "page.htm"});
    ASSERT_EQ(run.nExitStatus, 0) << run.strErr;
    EXPECT_EQ(ReadBytes(m_folder / "page.htm"), page);
    EXPECT_NE(ReadBytes(m_folder / "page-Bericht.htm").find("<H1>Corvina : Ergebnis</H1>"), std::string::npos);
}

// With --protocol the protocol goes to the file instead of standard output, which must then stay
// empty.
TEST_F(AnalyzeCommandTest, WritesTheProtocolBytesToAFile)
{
    const ProgramResult run =
        Analyze({"--reference", kData + "worked_example_reference.txt", "--blast-page",
                 kData + "worked_example_page.txt", "--report", m_folder / "r.htm", "--protocol", m_folder / "p.txt"});
    ASSERT_EQ(run.nExitStatus, 0) << run.strErr;
    EXPECT_EQ(run.strOut, "");
    const std::string protocol = ReadBytes(m_folder / "p.txt");
    // The file holds the protocol's own bytes: the umlaut as one Windows-1252 byte and lines ended
    // by CR LF.
    EXPECT_NE(protocol.find("betr\xE4gt : 100\r\n"), std::string::npos) << "Windows-1252 with CR LF";
    EXPECT_NE(ReadBytes(m_folder / "r.htm").find("<H1>Corvina : Ergebnis</H1>"), std::string::npos);
}

// Checks two things at once: the page is read from HTML markup, and options stored in the settings
// folder are applied.
TEST_F(AnalyzeCommandTest, ReadsAPageSavedAsHtmlAndTheStoredSettings)
{
    // A saved page: the alignment inside pre, lines ended by <br>, entities in the text.
    WriteBytes(m_folder / "page.htm",
               "<html><body><pre> Score = 14.4 bits (7), Expect = 0.001<br>"
               "Query:&#160;2 tcgac-gtat 10<br/>         || || ||||<br />Sbjct: 1 ttgacagtat 10<br></pre>"
               "<p>&lt;done&gt;</p></body></html>");
    // Settings stored by an earlier run, with report lines of 4 bases.
    CorvinaSettings stored;
    // Both folder arguments are the temporary folder, which Analyze also passes as --settings-dir;
    // the line-break check below only holds if the stored options are read back from there.
    InitOptionDefaultsFrom(stored, m_folder.path().c_str(), m_folder.path().c_str());
    // Four bases per report line, so that the break falls inside the short worked example.
    stored.optionen.nSeqWrap = 4;
    // The test stops here if the settings cannot be stored, since every later check would then
    // fail for the wrong reason.
    ASSERT_TRUE(WriteOptions(stored));

    const ProgramResult run = Analyze({"--reference", kData + "worked_example_reference.txt", "--blast-page",
                                       m_folder / "page.htm", "--report", m_folder / "r.htm"});
    ASSERT_EQ(run.nExitStatus, 0) << run.strErr;
    // The same two table rows as from the plain-text page show that markup, <br> and entities
    // yield the same alignment.
    EXPECT_NE(run.strOut.find("1\t\t1\t\t3\t\tn\r\n2\t\t4\t\t6\t\tM\r\n"), std::string::npos) << run.strOut;
    // The break after the fourth base shows as a <p> between the span of "a" and that of "cg".
    EXPECT_NE(ReadBytes(m_folder / "r.htm").find("<span id=\"Normal\">a</span><p>\r\n<span id=\"CGinCG\">cg</span>"),
              std::string::npos)
        << "a line break after the fourth base, from the stored settings";
}

// A reference that cannot be read ends with status 1; the message names the file, and no report is
// written.
TEST_F(AnalyzeCommandTest, MissingInputsAndWrongUsage)
{
    const ProgramResult missing = Analyze({"--reference", m_folder / "nope.txt", "--blast-page",
                                           kData + "worked_example_page.txt", "--report", m_folder / "r.htm"});
    EXPECT_EQ(missing.nExitStatus, 1);
    EXPECT_NE(missing.strErr.find("nope.txt"), std::string::npos) << missing.strErr;
    EXPECT_NE(missing.strErr.find("kann nicht gelesen werden"), std::string::npos) << missing.strErr;
    EXPECT_EQ(missing.strOut, "");
    EXPECT_EQ(m_folder.names().count("r.htm"), 0u) << "nothing written";

    // Each of these is a usage error with exit status 2: no --blast-page, no --reference, a month
    // of 13, and an unknown option.
    const std::vector<std::vector<std::string>> usages = {
        {"analyze", "--reference", "x"},
        {"analyze", "--blast-page", "x"},
        {"analyze", "--reference", "x", "--blast-page", "y", "--date", "2002-13-01"},
        {"analyze", "--reference", "x", "--blast-page", "y", "--bogus"},
    };
    // args.back() identifies the failing row in the message.
    for (const auto& args : usages)
        EXPECT_EQ(RunProgram(kCli, args).nExitStatus, 2) << args.back();
    // --help alone succeeds, even though the required options are missing.
    EXPECT_EQ(RunProgram(kCli, {"analyze", "--help"}).nExitStatus, 0);
}

// Each row makes the report impossible to write for a different reason, and the program must
// detect this before writing anything at all.
TEST_F(AnalyzeCommandTest, AnUnwritableReportIsToldWhyBeforeAnythingIsWritten)
{
    WriteBytes(m_folder / "locked.htm", "old");
    // A read-only existing file gives the third reason; the loop later checks that its content
    // "old" is kept.
    ASSERT_EQ(chmod((m_folder / "locked.htm").c_str(), 0444), 0);
    const struct {
        std::string report;
        std::string reason;
    } rows[] = {
        {m_folder / "missing/r.htm", "den Ordner \xC2\xBB" + m_folder / "missing" + "\xC2\xAB gibt es nicht"},
        {m_folder.path(), "das ist ein Ordner"},
        {m_folder / "locked.htm", "die Datei ist schreibgesch\xC3\xBCtzt"},
    };
    for (const auto& row : rows) {
        const ProgramResult run = Analyze({"--reference", kData + "worked_example_reference.txt", "--blast-page",
                                           kData + "worked_example_page.txt", "--report", row.report, "--protocol",
                                           m_folder / "p.txt"});
        EXPECT_EQ(run.nExitStatus, 1);
        // The message quotes the path in guillemets, names the option and ends with the row's
        // reason and a full stop.
        EXPECT_EQ(run.strErr, "Der Bericht \xC2\xBB" + row.report + "\xC2\xAB (--report) kann nicht geschrieben werden: " +
                                  row.reason + ".\n");
        EXPECT_EQ(run.strOut, "");
        // Only locked.htm remains, so neither the protocol p.txt nor settings in the settings
        // folder were written before the refusal.
        EXPECT_EQ(m_folder.names(), (std::set<std::string>{"locked.htm"})) << "no protocol, no settings";
        EXPECT_EQ(ReadBytes(m_folder / "locked.htm"), "old");
    }
}

// --settings-dir names two levels that do not exist; both are created.
TEST_F(AnalyzeCommandTest, MakesAMissingSettingsFolderOrSaysWhyItCannot)
{
    const std::vector<std::string> inputs = {"--reference", kData + "worked_example_reference.txt", "--blast-page",
                                             kData + "worked_example_page.txt"};
    std::vector<std::string> args = {"analyze", "--settings-dir", m_folder / "neu/tief", "--report", m_folder / "r.htm"};
    args.insert(args.end(), inputs.begin(), inputs.end());
    const ProgramResult made = RunProgram(kCli, args);
    ASSERT_EQ(made.nExitStatus, 0) << made.strErr;
    EXPECT_TRUE(std::filesystem::is_directory(m_folder / "neu/tief"));
    EXPECT_NE(made.strErr.find("Der Einstellungsordner \xC2\xBB" + m_folder / "neu/tief" +
                               "\xC2\xAB war nicht vorhanden und ist angelegt."),
              std::string::npos)
        << made.strErr;
    // The folder is made but no settings are stored in it by this run.
    EXPECT_TRUE(std::filesystem::is_empty(m_folder / "neu/tief")) << "nothing written into it";

    // datei.txt is a regular file, so a folder below it cannot be created; the message names that
    // path component rather than the requested folder.
    WriteBytes(m_folder / "datei.txt", "x");
    std::vector<std::string> refused = {"analyze", "--settings-dir", m_folder / "datei.txt/cfg", "--report",
                                        m_folder / "r2.htm"};
    refused.insert(refused.end(), inputs.begin(), inputs.end());
    const ProgramResult run = RunProgram(kCli, refused);
    EXPECT_EQ(run.nExitStatus, 1);
    EXPECT_EQ(run.strErr, "Der Einstellungsordner \xC2\xBB" + m_folder / "datei.txt/cfg" +
                              "\xC2\xAB (--settings-dir) kann nicht angelegt werden: \xC2\xBB" + m_folder / "datei.txt" +
                              "\xC2\xAB ist kein Ordner.\n");
    // The refusal comes before the report r2.htm would be written.
    EXPECT_EQ(m_folder.names().count("r2.htm"), 0u);
}

// Each row gives an input that can be read but whose content does not match its option; each fails
// with status 1 and no report.
TEST_F(AnalyzeCommandTest, RefusesInputsThatCannotBeWhatTheirOptionSays)
{
    WriteBytes(m_folder / "ref.txt", std::string("ttcgacg\0cat\n", 12));
    // A FASTA read given as --blast-page has neither alignment lines nor a no-hits sentence.
    WriteBytes(m_folder / "read.txt", ">klon 1\nacgt\n");
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string message;
    } rows[] = {
        {"reference no plain text",
         {"--reference", m_folder / "ref.txt", "--blast-page", kData + "worked_example_page.txt"},
         "Die Datei \xC2\xBB" + m_folder / "ref.txt" + "\xC2\xAB (--reference) ist kein reiner Text: Byte 0x00 in Zeile 1, "
         "Stelle 8, ist ein Steuerzeichen. Bitte die Datei als reinen Text (UTF-8) speichern."},
        {"page that is a read",
         {"--reference", kData + "worked_example_reference.txt", "--blast-page", m_folder / "read.txt"},
         "Die Datei \xC2\xBB" + m_folder / "read.txt" + "\xC2\xAB (--blast-page) ist keine Ausgabeseite von BLAST: sie "
         "enth\xC3\xA4lt weder ein Alignment (Zeilen \xC2\xBBQuery:\xC2\xAB und \xC2\xBBSbjct:\xC2\xAB, von BLAST+ "
         "ohne Doppelpunkt) noch den Satz \xC2\xBBNo significant similarity was found\xC2\xAB oder \xC2\xBBNo hits "
         "found\xC2\xAB. Bitte die Ergebnisseite des BLAST-Vergleichs zweier Sequenzen angeben, als Text oder als HTML "
         "gespeichert."},
        {"reference that is a page",
         {"--reference", kData + "worked_example_page.txt", "--blast-page", kData + "worked_example_page.txt"},
         "(--reference) enth\xC3\xA4lt in Zeile"},
    };
    // The report path is added here, so every row also proves that no report is written on
    // refusal.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args = row.args;
        args.push_back("--report");
        args.push_back(m_folder / "r.htm");
        const ProgramResult run = Analyze(args);
        EXPECT_EQ(run.nExitStatus, 1);
        EXPECT_NE(run.strErr.find(row.message), std::string::npos) << run.strErr;
        EXPECT_EQ(run.strOut, "");
        EXPECT_EQ(m_folder.names().count("r.htm"), 0u);
    }
}

// Report and protocol without the moment of the run and the user.
std::string WithoutMoment(std::string text)
{
    // The date and user lines are matched only when they end in CR LF, as in the protocol and
    // report; the meta tag of the report is masked as well.
    text = std::regex_replace(text, std::regex("Datum : [0-9.: ]+\r\n"), "Datum : <now>\r\n");
    text = std::regex_replace(text, std::regex("Username : [^\r]*\r\n"), "Username : <user>\r\n");
    return std::regex_replace(text, std::regex("<meta name=\"date\" content=\"[^\"]*\">"), "<meta name=\"date\">");
}

// Replaces only the first occurrence; when what is absent, a marker string is returned, so a
// comparison using it fails visibly instead of quietly comparing an unchanged page.
std::string Replaced(std::string text, const std::string& what, const std::string& by)
{
    const std::size_t n = text.find(what);
    // For example, Replaced("a b a", "a", "c") gives "c b a".
    return n == std::string::npos ? "<" + what + " not found>" : text.replace(n, what.size(), by);
}

// Each page is analysed as its twin is: the report is the same, and so is the protocol when
// the alignment lines of both pages are.
TEST_F(AnalyzeCommandTest, ReadsPagesOfTodaysBlastAndOfOlderPrograms)
{
    // The BLAST+ page serves as the base for the Windows-1252 row, and the older page as the base
    // for the 0x01 row.
    const std::string plusPage = ReadBytes(kData + "blast_plus_page.txt");
    const std::string oldPage = ReadBytes(kData + "mismatches_page.txt");
    // A second clone's definition line in front of the second alignment, inside the lines the
    // protocol shows.
    const auto withSecondClone = [&plusPage](const std::string& name) {
        // Inserts the definition line before the first line beginning " Score = 69.9", so it is
        // shown in the protocol's excerpt of the page.
        return Replaced(plusPage, "\n Score = 69.9", "\n> " + name + "\nLength=126\n\n Score = 69.9");
    };
    // bSameProtocol is false where the two pages print their alignment lines differently; only the
    // reports are compared then.
    const struct {
        const char* name;
        const char* reference;
        std::string page;
        std::string twin;
        bool bSameProtocol;
        std::string shown; // what the protocol (UTF-8) shows of the page
    } rows[] = {
        {"today's BLAST+ and the classic page of the same alignments", "blast_plus_reference.txt", plusPage,
         ReadBytes(kData + "blast_plus_classic_page.txt"), false, "\r\nquery  13  tatcg"},
        {"today's BLAST+ without hits", "no_similarity_reference.txt", ReadBytes(kData + "blast_plus_no_hits_page.txt"),
         ReadBytes(kData + "no_similarity_page.txt"), false, "***** no hits found *****"},
        {"merged definition lines joined by 0x01", "mismatches_reference.txt",
         Replaced(oldPage, "lcl|seq_2", "gi|1|gb|AB1| klon 7\x01gi|2|emb|X2| klon 7b"), oldPage, true, "\r\nquery: 10 "},
        {"Windows-1252", "blast_plus_reference.txt", withSecondClone("Kl\xE4n 7b"), withSecondClone("Kl\xC3\xA4n 7b"),
         true, "\r\n> kl\xC3\xA4n 7b\r\n"},
    };
    // Both pages of a row are written over the same two files and analysed into separate reports,
    // with the same reference.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteBytes(m_folder / "page.txt", row.page);
        WriteBytes(m_folder / "twin.txt", row.twin);
        const ProgramResult page = Analyze({"--reference", kData + row.reference, "--blast-page", m_folder / "page.txt",
                                            "--report", m_folder / "page.htm"});
        const ProgramResult twin = Analyze({"--reference", kData + row.reference, "--blast-page", m_folder / "twin.txt",
                                            "--report", m_folder / "twin.htm"});
        ASSERT_EQ(page.nExitStatus, 0) << page.strErr;
        ASSERT_EQ(twin.nExitStatus, 0) << twin.strErr;
        // Masking the moment and user leaves only the content, which must be identical.
        EXPECT_EQ(WithoutMoment(ReadBytes(m_folder / "page.htm")), WithoutMoment(ReadBytes(m_folder / "twin.htm")));
        if (row.bSameProtocol) {
            EXPECT_EQ(WithoutMoment(page.strOut), WithoutMoment(twin.strOut));
        }
        // In the Windows-1252 row the expected piece has the name in lower case and in UTF-8,
        // although the page holds it capitalised in Windows-1252.
        EXPECT_NE(page.strOut.find(row.shown), std::string::npos) << page.strOut;
        // Standard error is compared only up to the line naming the report, since page.htm and
        // twin.htm differ; if that line is missing, find gives npos and substr takes the whole
        // text.
        EXPECT_EQ(page.strErr.substr(0, page.strErr.find("Bericht geschrieben")),
                  twin.strErr.substr(0, twin.strErr.find("Bericht geschrieben")));
    }
}

// The worked example's Expect is 0.001: it passes the default highest Expect and fails a
// lower one given with --max-evalue, its report then naming the reason above its results. A
// page is taken whatever its reference: only a read is refused a converted reference.
TEST_F(AnalyzeCommandTest, JudgesThePagesExpectByTheHighestGiven)
{
    // A reference in which every c stands before g, as after conversion; as a reference it is
    // refused only for a read, not for a page.
    WriteBytes(m_folder / "umgewandelt.txt", "ttcgattcgatttcggt\n");
    // The report is searched for the Windows-1252 bytes of the umlauts, unlike the UTF-8 verdicts
    // on standard error.
    const std::string strWarning = "Hinweis: Dieser Klon besteht die Qualit\xE4tspr\xFC" "fung nicht: ";
    const struct {
        std::vector<std::string> args;
        int nExitStatus;
        const char* verdict; // a part of standard error
        bool bWarning;       // the report carries the warning
    } rows[] = {
        {{}, 0, "Qualit\xC3\xA4tspr\xC3\xBC" "fung: bestanden\n", false},
        {{"--max-evalue", "0.001"}, 0, "Qualit\xC3\xA4tspr\xC3\xBC" "fung: bestanden\n", false},
        {{"--max-evalue", "1e-4"}, 0, "nicht bestanden (Expect 0,001 \xC3\xBC" "ber 0,0001)", true},
        {{"--max-evalue", "-1"}, 2, "--max-evalue", false},
        {{"--max-evalue", "viel"}, 2, "--max-evalue", false},
    };
    for (const auto& row : rows) {
        std::vector<std::string> args = {"--reference", kData + "worked_example_reference.txt", "--blast-page",
                                         kData + "worked_example_page.txt", "--report", m_folder / "bericht.htm"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        // Removing the report first keeps a report from an earlier row from deciding this row's
        // warning check.
        std::filesystem::remove(m_folder / "bericht.htm");
        const ProgramResult run = Analyze(args);
        EXPECT_EQ(run.nExitStatus, row.nExitStatus) << run.strErr;
        EXPECT_NE(run.strErr.find(row.verdict), std::string::npos) << run.strErr;
        // Only a run that succeeded has a report to check.
        if (row.nExitStatus == 0) {
            EXPECT_EQ(ReadBytes(m_folder / "bericht.htm").find(strWarning) != std::string::npos, row.bWarning)
                << run.strErr;
        }
    }
    const ProgramResult converted =
        Analyze({"--reference", m_folder / "umgewandelt.txt", "--blast-page", kData + "worked_example_page.txt",
                 "--report", m_folder / "bericht.htm"});
    EXPECT_EQ(converted.nExitStatus, 0) << converted.strErr;
    // The converted reference gives no warning about conversion when paired with a page.
    EXPECT_EQ(converted.strErr.find("bereits umgewandelt"), std::string::npos) << converted.strErr;
}

} // namespace
