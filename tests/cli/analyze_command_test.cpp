// corvina-cli analyze, run as the built program on the worked example.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/options_data.h"
#include "analysis/settings.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kCli = CORVINA_CLI_PATH;
const std::string kData = std::string(CORVINA_TEST_DATA_DIR) + "/analysis/";

class AnalyzeCommandTest : public testing::Test {
protected:
    ProgramResult Analyze(std::vector<std::string> extra)
    {
        std::vector<std::string> args = {"analyze", "--settings-dir", m_folder.path(), "--date", "2002-10-26"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProgram(kCli, args);
    }

    TempFolder m_folder;
};

TEST_F(AnalyzeCommandTest, PrintsTheProtocolOfTheWorkedExampleAndWritesTheReport)
{
    const ProgramResult run = Analyze({"--reference", kData + "worked_example_reference.txt", "--blast-page",
                                       kData + "worked_example_page.txt", "--cell-type", "Leber",
                                       "--reference-info", "Promotor <ABC>"});
    ASSERT_EQ(run.nExitStatus, 0) << run.strErr;
    EXPECT_NE(run.strOut.find("Tabelle der CG :\r\n\r\n1\t\t1\t\t3\t\tn\r\n2\t\t4\t\t6\t\tM\r\n"), std::string::npos)
        << run.strOut;
    EXPECT_NE(run.strOut.find("Die Effizienz der Methode betr\xC3\xA4gt : 100"), std::string::npos)
        << "standard output is UTF-8";
    // Without --report the result file of the settings, in a working folder made for it.
    const std::string report = ReadBytes(m_folder / "~CORVI000/Unbenannt.htm");
    EXPECT_NE(report.find("Samstag, der 26.10.2002"), std::string::npos);
    EXPECT_NE(report.find("Promotor &lt;ABC&gt;"), std::string::npos) << "outside text is escaped";
    EXPECT_EQ(m_folder.names(), (std::set<std::string>{"~CORVI000"})) << "no settings written, no placeholders";
}

TEST_F(AnalyzeCommandTest, WritesTheProtocolBytesToAFile)
{
    const ProgramResult run =
        Analyze({"--reference", kData + "worked_example_reference.txt", "--blast-page",
                 kData + "worked_example_page.txt", "--report", m_folder / "r.htm", "--protocol", m_folder / "p.txt"});
    ASSERT_EQ(run.nExitStatus, 0) << run.strErr;
    EXPECT_EQ(run.strOut, "");
    const std::string protocol = ReadBytes(m_folder / "p.txt");
    EXPECT_NE(protocol.find("betr\xE4gt : 100\r\n"), std::string::npos) << "Windows-1252 with CR LF";
    EXPECT_NE(ReadBytes(m_folder / "r.htm").find("<H1>Corvina : Ergebnis</H1>"), std::string::npos);
}

TEST_F(AnalyzeCommandTest, ReadsAPageSavedAsHtmlAndTheStoredSettings)
{
    // A saved page: the alignment inside pre, lines ended by <br>, entities in the text.
    WriteBytes(m_folder / "page.htm",
               "<html><body><pre> Score = 14.4 bits (7), Expect = 0.001<br>"
               "Query:&#160;2 tcgac-gtat 10<br/>         || || ||||<br />Sbjct: 1 ttgacagtat 10<br></pre>"
               "<p>&lt;done&gt;</p></body></html>");
    // Settings stored by an earlier run, with report lines of 4 bases.
    InitOptionDefaultsFrom(m_folder.path().c_str(), m_folder.path().c_str());
    g_OptionenData.nSeqWrap = 4;
    ASSERT_TRUE(WriteOptions());

    const ProgramResult run = Analyze({"--reference", kData + "worked_example_reference.txt", "--blast-page",
                                       m_folder / "page.htm", "--report", m_folder / "r.htm"});
    ASSERT_EQ(run.nExitStatus, 0) << run.strErr;
    EXPECT_NE(run.strOut.find("1\t\t1\t\t3\t\tn\r\n2\t\t4\t\t6\t\tM\r\n"), std::string::npos) << run.strOut;
    EXPECT_NE(ReadBytes(m_folder / "r.htm").find("<span id=\"Normal\">a</span><p>\r\n<span id=\"CGinCG\">cg</span>"),
              std::string::npos)
        << "a line break after the fourth base, from the stored settings";
}

TEST_F(AnalyzeCommandTest, MissingInputsAndWrongUsage)
{
    const ProgramResult missing = Analyze({"--reference", m_folder / "nope.txt", "--blast-page",
                                           kData + "worked_example_page.txt", "--report", m_folder / "r.htm"});
    EXPECT_EQ(missing.nExitStatus, 1);
    EXPECT_NE(missing.strErr.find("nope.txt"), std::string::npos) << missing.strErr;
    EXPECT_NE(missing.strErr.find("kann nicht gelesen werden"), std::string::npos) << missing.strErr;
    EXPECT_EQ(missing.strOut, "");
    EXPECT_EQ(m_folder.names().count("r.htm"), 0u) << "nothing written";

    const std::vector<std::vector<std::string>> usages = {
        {"analyze", "--reference", "x"},
        {"analyze", "--blast-page", "x"},
        {"analyze", "--reference", "x", "--blast-page", "y", "--date", "2002-13-01"},
        {"analyze", "--reference", "x", "--blast-page", "y", "--bogus"},
    };
    for (const auto& args : usages)
        EXPECT_EQ(RunProgram(kCli, args).nExitStatus, 2) << args.back();
    EXPECT_EQ(RunProgram(kCli, {"analyze", "--help"}).nExitStatus, 0);
}

} // namespace
