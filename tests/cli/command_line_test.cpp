// corvina-cli's command line in-process: German help, German usage messages for every kind
// of mistake (each naming what went wrong and pointing to the right help), the version, the
// suggestions for mistyped names, and a program built without the HTTP server.

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/german_command_line.h"
#include "cli/corvina_cli.h"
#include "tests/support/temp_folder.h"

namespace {

// Captured result of one in-process run; nExitStatus starts at -1 only until RunCli overwrites it
// with the real status.
struct CliRun {
    int nExitStatus = -1;
    std::string strOut;
    std::string strErr;
};

// Only command lines that do not run a command: help, version and mistakes.
CliRun RunCli(const std::vector<std::string>& args)
{
    // argv[0] is the program name, so the given args start at argv[1] as in a real call; the
    // pointers point into the caller's strings, which stay alive for the whole call.
    std::vector<const char*> argv = {"corvina-cli"};
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    // Both streams go to string streams instead of the process's own output, so each test can
    // compare the exact text without starting a process.
    std::ostringstream out;
    std::ostringstream err;
    CliRun run;
    // argc counts the program name too, so an empty args vector gives argc 1, the case that the
    // NoSubcommand row checks.
    run.nExitStatus = RunCorvinaCli(static_cast<int>(argv.size()), argv.data(), out, err);
    run.strOut = out.str();
    run.strErr = err.str();
    return run;
}

// What CLI11 says in English, and English words the old texts used.
const char* const kEnglish[] = {"Usage",    "Options",  "Subcommand", "SUBCOMMAND", "REQUIRED", "Excludes",
                                "Needs",    "Positionals", "Print this", "Run with", "expected", "required",
                                "missing",  "convert:", " the ",    " or ",       " and ",    "file",
                                "default",  "Could not", "TEXT:"};

// A plain substring search, so entries written with spaces such as " the " only match a word
// standing alone; each English word found is reported as its own failure, with the whole text.
void ExpectNoEnglish(const std::string& text)
{
    for (const char* pszWord : kEnglish)
        EXPECT_EQ(text.find(pszWord), std::string::npos) << "English \"" << pszWord << "\" in:\n" << text;
}

// A file that exists in the source tree, so ReportOverAnInput can name one real file for both
// --reference and --report.
const std::string kExampleReference = std::string(CORVINA_SOURCE_DIR) + "/examples/reference.txt";

// One mistaken command line: args follow the program name, and name becomes the test's name
// suffix.
struct UsageRow {
    const char* name;
    std::vector<std::string> args;
    std::string message; // the first line of standard error, whole
    const char* help;    // the command whose help the second line names
};

// gtest uses this overload to show a failing parameter by its row name instead of dumping the
// struct's bytes.
void PrintTo(const UsageRow& row, std::ostream* os)
{
    *os << row.name;
}

class UsageMessageTest : public testing::TestWithParam<UsageRow> {};

// A usage mistake must exit with 2, print nothing on standard output, and write exactly two lines
// to standard error; for MistypedOption the second line is "Hilfe: corvina-cli analyze --help".
TEST_P(UsageMessageTest, SaysInGermanWhatIsWrongAndWhereTheHelpIs)
{
    const UsageRow& row = GetParam();
    const CliRun run = RunCli(row.args);
    EXPECT_EQ(run.nExitStatus, 2);
    EXPECT_EQ(run.strOut, "");
    EXPECT_EQ(run.strErr, row.message + "\nHilfe: " + row.help + " --help\n");
    ExpectNoEnglish(run.strErr);
}

// The name generator turns each row's name into the test name, e.g.
// Rows/UsageMessageTest.MistypedOption/…, so gtest needs every name to be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, UsageMessageTest,
    testing::Values(
        UsageRow{"NoSubcommand", {}, "Es fehlt der Unterbefehl: convert (eine Referenz umwandeln), analyze (auswerten), batch "
                 "(viele Klone auswerten), compare (zwei Gruppen von Klonen vergleichen) oder reads (Lesungen "
                 "ausgeben).",
                 "corvina-cli"},
        UsageRow{"MistypedSubcommand", {"anlyze"}, "Unbekannter Unterbefehl: anlyze \xE2\x80\x93 meinten Sie analyze?",
                 "corvina-cli"},
        UsageRow{"SubcommandInBritishSpellingWithOptions",
                 {"analyse", "--reference", "r.txt"},
                 "Unbekannter Unterbefehl: analyse \xE2\x80\x93 meinten Sie analyze?",
                 "corvina-cli"},
        UsageRow{"SubcommandInCapitals", {"CONVERT", "r.txt"}, "Unbekannter Unterbefehl: CONVERT \xE2\x80\x93 meinten Sie convert?",
                 "corvina-cli"},
        UsageRow{"SubcommandBeginning", {"conv"}, "Unbekannter Unterbefehl: conv \xE2\x80\x93 meinten Sie convert?",
                 "corvina-cli"},
        UsageRow{"UnknownWord", {"frobnicate"}, "Unbekannter Unterbefehl: frobnicate (es gibt convert, analyze, batch, compare und reads)",
                 "corvina-cli"},
        UsageRow{"UnknownOption", {"--foo"}, "Unbekannte Option: --foo", "corvina-cli"},
        // CLI11 finds the missing --reference first; the unknown word is what the user typed wrong.
        UsageRow{"UnknownOptionBeforeMissingOne", {"analyze", "--foo"}, "Unbekannte Option: --foo", "corvina-cli analyze"},
        UsageRow{"UnknownOptionWithValue", {"analyze", "--bogus=1", "--reference", "r"}, "Unbekannte Option: --bogus",
                 "corvina-cli analyze"},
        UsageRow{"MistypedOption",
                 {"analyze", "--refrence", "r.txt", "--read", "x.fa"},
                 "Unbekannte Option: --refrence \xE2\x80\x93 meinten Sie --reference?",
                 "corvina-cli analyze"},
        UsageRow{"OptionOfTheOtherSubcommand",
                 {"convert", "--reference", "r.txt"},
                 "Die Option --reference geh\xC3\xB6rt zum Unterbefehl analyze: corvina-cli analyze --reference DATEI",
                 "corvina-cli convert"},
        UsageRow{"OptionBeforeItsSubcommand",
                 {"--reference", "r.txt", "analyze"},
                 "Die Option --reference geh\xC3\xB6rt hinter den Unterbefehl: corvina-cli analyze --reference DATEI",
                 "corvina-cli analyze"},
        UsageRow{"ProgramOptionAfterTheSubcommand",
                 {"analyze", "--version"},
                 "Die Option --version geh\xC3\xB6rt vor den Unterbefehl: corvina-cli --version",
                 "corvina-cli analyze"},
        UsageRow{"MissingValue", {"analyze", "--reference"}, "Bei --reference fehlt der Wert (DATEI).", "corvina-cli analyze"},
        // CLI11 takes the next word as the value, whatever it is.
        UsageRow{"MissingValueBeforeNextOption",
                 {"analyze", "--read", "x.fa", "--reference", "--report", "r.htm"},
                 "Bei --reference fehlt der Wert (DATEI); \xC2\xBB--report\xC2\xAB ist eine Option.",
                 "corvina-cli analyze"},
        UsageRow{"MissingValueBeforeAFlag",
                 {"analyze", "--read", "x.fa", "--reference", "--filter"},
                 "Bei --reference fehlt der Wert (DATEI); \xC2\xBB--filter\xC2\xAB ist eine Option.",
                 "corvina-cli analyze"},
        UsageRow{"MissingValueBeforeAnOptionOfTheProgram",
                 {"analyze", "--read", "x.fa", "--reference", "--version"},
                 "Bei --reference fehlt der Wert (DATEI); \xC2\xBB--version\xC2\xAB ist eine Option.",
                 "corvina-cli analyze"},
        UsageRow{"MissingRequiredOption",
                 {"analyze", "--read", "x.fa"},
                 "Es fehlt die Option --reference DATEI: Referenzsequenz (reiner Text oder FASTA).",
                 "corvina-cli analyze"},
        UsageRow{"NeitherReadNorPage",
                 {"analyze", "--reference", "r.txt"},
                 "Es fehlt die eigene Sequenz oder die BLAST-Ausgabeseite: --read DATEI oder --blast-page DATEI.",
                 "corvina-cli analyze"},
        UsageRow{"ReadAndPage",
                 {"analyze", "--reference", "r.txt", "--read", "x.fa", "--blast-page", "p.txt"},
                 "--read und --blast-page schlie\xC3\x9F" "en einander aus: bitte nur eine der beiden angeben.",
                 "corvina-cli analyze"},
        UsageRow{"FilterWithoutRead",
                 {"analyze", "--reference", "r.txt", "--blast-page", "p.txt", "--filter"},
                 "--filter geht nur zusammen mit --read.",
                 "corvina-cli analyze"},
        UsageRow{"NoMonth13",
                 {"analyze", "--reference", "r.txt", "--read", "x.fa", "--date", "2002-13-01"},
                 "Ung\xC3\xBCltiger Wert f\xC3\xBCr --date: \xC2\xBB" "2002-13-01\xC2\xAB ist kein Tag der Form "
                 "JJJJ-MM-TT ab 1900, z. B. 2002-10-26",
                 "corvina-cli analyze"},
        UsageRow{"NoLeapDay",
                 {"analyze", "--reference", "r.txt", "--read", "x.fa", "--date", "2001-02-29"},
                 "Ung\xC3\xBCltiger Wert f\xC3\xBCr --date: \xC2\xBB" "2001-02-29\xC2\xAB ist kein Tag der Form "
                 "JJJJ-MM-TT ab 1900, z. B. 2002-10-26",
                 "corvina-cli analyze"},
        UsageRow{"GermanDateOrder",
                 {"analyze", "--reference", "r.txt", "--read", "x.fa", "--date", "26.10.2002"},
                 "Ung\xC3\xBCltiger Wert f\xC3\xBCr --date: \xC2\xBB" "26.10.2002\xC2\xAB ist kein Tag der Form "
                 "JJJJ-MM-TT ab 1900, z. B. 2002-10-26",
                 "corvina-cli analyze"},
        UsageRow{"OptionTwice",
                 {"analyze", "--reference", "a.txt", "--reference", "b.txt", "--read", "x.fa"},
                 "--reference ist mehrfach angegeben; erlaubt ist ein Wert.",
                 "corvina-cli analyze"},
        UsageRow{"ValueForAFlag",
                 {"analyze", "--reference", "r.txt", "--read", "x.fa", "--filter=abc"},
                 "--filter ist ein Schalter und nimmt keinen Wert.",
                 "corvina-cli analyze"},
        UsageRow{"TooManyFiles",
                 {"convert", "a.txt", "b.txt", "c.txt"},
                 "Zu viele Argumente: b.txt c.txt (Aufruf: corvina-cli convert [OPTIONEN] [DATEI])",
                 "corvina-cli convert"},
        UsageRow{"FileWithoutItsOption",
                 {"analyze", "r.txt", "--read", "x.fa"},
                 "Unerwartetes Argument: r.txt (ein Wert steht hinter seiner Option, z. B. --reference r.txt)",
                 "corvina-cli analyze"},
        UsageRow{"StandardInputTwice",
                 {"analyze", "--reference", "-", "--read", "-"},
                 "Nur eine Eingabe kann die Standardeingabe sein, hier sind es --reference und --read.",
                 "corvina-cli analyze"},
        UsageRow{"ReportOverAnInput",
                 {"analyze", "--reference", kExampleReference, "--read", "x.fa", "--report", kExampleReference},
                 "--report nennt dieselbe Datei wie --reference; sie w\xC3\xBCrde \xC3\xBC" "berschrieben.",
                 "corvina-cli analyze"}),
    [](const testing::TestParamInfo<UsageRow>& info) { return std::string(info.param.name); });

// A help request and the fragments its output must contain; only their presence is checked, not
// their order.
struct HelpRow {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> shows;
};

// Same as for UsageRow: failing parameters are shown by their row name.
void PrintTo(const HelpRow& row, std::ostream* os)
{
    *os << row.name;
}

class HelpTextTest : public testing::TestWithParam<HelpRow> {};

// Help must succeed with exit status 0 and an empty standard error. Every fragment must be found
// on standard output, and no English word may appear there.
TEST_P(HelpTextTest, IsGermanWithTheOptionNamesUnchanged)
{
    const HelpRow& row = GetParam();
    const CliRun run = RunCli(row.args);
    EXPECT_EQ(run.nExitStatus, 0);
    EXPECT_EQ(run.strErr, "");
    for (const std::string& part : row.shows)
        EXPECT_NE(run.strOut.find(part), std::string::npos) << "\"" << part << "\" missing in:\n" << run.strOut;
    ExpectNoEnglish(run.strOut);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, HelpTextTest,
    testing::Values(
        HelpRow{"Program",
                {"--help"},
                {"Aufruf: corvina-cli [OPTIONEN] [UNTERBEFEHL]\n", "\nOptionen:\n", "-h,--help", "--version",
                 "\nUnterbefehle:\n", "  convert ", "  analyze ", "R\xC3\xBC" "ckgabewert: 0"}},
        HelpRow{"Analyze",
                {"analyze", "--help"},
                {"Aufruf: corvina-cli analyze [OPTIONEN]\n", "\nOptionen:\n  -h,--help", "--reference DATEI PFLICHT",
                 "--read DATEI nicht mit: --blast-page", "--blast-page DATEI nicht mit: --read",
                 "--filter braucht: --read", "--report DATEI", "--protocol DATEI", "--cell-type TEXT",
                 "--reference-info TEXT", "--date JJJJ-MM-TT", "--settings-dir ORDNER", "R\xC3\xBC" "ckgabewert: 0"}},
        HelpRow{"Convert",
                {"convert", "-h"},
                {"Aufruf: corvina-cli convert [OPTIONEN] [DATEI]\n", "\nArgumente:\n  DATEI ", "\nOptionen:\n  -h,--help",
                 "FASTA-Kopfzeile"}}),
    [](const testing::TestParamInfo<HelpRow>& info) { return std::string(info.param.name); });

// Equal first and last positions mean "Optionen:" occurs at most once; if it were absent, both
// searches would give npos and this test would pass, but the Analyze help row requires it to be
// present.
TEST(CommandLine, HelpOfASubcommandHasOneGroupOfOptions)
{
    // A subcommand makes its help flag before it takes over the German group name.
    const CliRun run = RunCli({"analyze", "--help"});
    EXPECT_EQ(run.strOut.find("Optionen:"), run.strOut.rfind("Optionen:")) << run.strOut;
}

TEST(CommandLine, VersionIsTheProjectsVersion)
{
    // The version comes from the build's CORVINA_VERSION macro; the assertion stops the test if it
    // is empty, so the expected line is never just the program name.
    const std::string version = CORVINA_VERSION;
    ASSERT_FALSE(version.empty());
    const CliRun run = RunCli({"--version"});
    EXPECT_EQ(run.nExitStatus, 0);
    // The version output is exactly the program name, one space, the version and a newline, with
    // nothing else on either stream.
    EXPECT_EQ(run.strOut, "corvina-cli " + version + "\n");
    EXPECT_EQ(run.strErr, "");
}

// An empty nearest means NearestName must suggest nothing for that word.
struct NearRow {
    const char* word;
    std::vector<std::string> names;
    const char* nearest;
};

TEST(CommandLine, NearestNameForgivesSlipsButNotStrangers)
{
    // Two candidate lists: subcommand names without dashes and option names with them. The option
    // list includes --reference and --reference-info, which share a long prefix.
    const std::vector<std::string> subcommands = {"convert", "analyze"};
    const std::vector<std::string> options = {"--reference", "--read", "--report", "--reference-info", "--help"};
    const NearRow rows[] = {
        {"anlyze", subcommands, "analyze"},        // a letter missing
        {"analyse", subcommands, "analyze"},       // a letter wrong
        {"anaylze", subcommands, "analyze"},       // two letters swapped
        {"CONVERT", subcommands, "convert"},       // case
        {"conv", subcommands, "convert"},          // the beginning of one name
        {"an", subcommands, "analyze"},
        {"a", subcommands, ""},                    // too short to tell
        {"frobnicate", subcommands, ""},
        {"xyz", subcommands, ""},
        {"--rad", options, "--read"},
        {"--refernce", options, "--reference"},
        {"--re", options, ""},                     // the beginning of several
        {"--hepl", options, "--help"},
        {"-x", {"-h", "--help"}, ""},              // short names need a closer match
    };
    // Calls NearestName directly rather than through the command line, so the rows can also cover
    // words that no usage row reaches.
    for (const NearRow& row : rows)
        EXPECT_EQ(NearestName(row.word, row.names), row.nearest) << row.word;
}

// Searches the built binaries' bytes for the library's name instead of running them.
TEST(CommandLine, TheProgramHoldsNoHttpServer)
{
    // Positive control: the service is built from the same code and holds it.
    const std::string service = ReadBytes(CORVINA_BL2SEQ_PATH);
    // Each ASSERT_NE against "<missing>" stops the test before the search if ReadBytes returned
    // that text for the path.
    ASSERT_NE(service, "<missing>");
    // Without this control, the cli's lack of "httplib" would prove nothing, because the search
    // might fail to find the name even where the library is linked in.
    ASSERT_NE(service.find("httplib"), std::string::npos) << "the check would not see the library";

    const std::string cli = ReadBytes(CORVINA_CLI_PATH);
    ASSERT_NE(cli, "<missing>");
    // An EXPECT rather than an ASSERT, since nothing follows; finding the name anywhere in the
    // program's bytes fails the test.
    EXPECT_EQ(cli.find("httplib"), std::string::npos);
}

} // namespace
