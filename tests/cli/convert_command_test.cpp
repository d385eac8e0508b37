// corvina-cli convert, run as the built program: what it reads, what it prints, how it fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The built program's path, from a compile definition; each test starts it through RunProgram with
// arguments and, where a third argument is given, those bytes on standard input.
const std::string kCli = CORVINA_CLI_PATH;

// A test's own folder with a file written into it.
class TempFolderTest {
protected:
    // Returns the full path as a string, ready to pass as a command-line argument.
    std::string WriteFile(const std::string& strName, const std::string& strBytes) const
    {
        WriteBytes(m_temp / strName, strBytes);
        return m_temp / strName;
    }

    // A fresh fixture per test gives each test, and each parameter, a folder of its own.
    TempFolder m_temp;
    // The folder's path minus its last character; declared after m_temp because members initialize
    // in declaration order and this one reads m_temp.
    const fs::path m_folder = m_temp.path().substr(0, m_temp.path().size() - 1);
};

// ---- what goes in and what comes out ----------------------------------------------------
// The rules of the text are tested in-process (input_text_test); here the program reads a
// file, standard input without an argument and "-", and prints the result alone.

enum class InputWay { File, StdinWithoutArgument, StdinDash };

// Indexed by enumerator value, so its order must match the enum's.
const char* const kInputWayNames[] = {"File", "StdinWithoutArgument", "StdinDash"};

void PrintTo(InputWay way, std::ostream* os)
{
    *os << kInputWayNames[static_cast<int>(way)];
}

class ConvertInputTest : public testing::TestWithParam<InputWay>, protected TempFolderTest {};

// Traced: CCGG gives tcgg, as only the second C has a G after it; AC at a line end gives at; the
// umlaut is lowered and the final CG stays cg; the header line stays unchanged.
TEST_P(ConvertInputTest, PrintsTheConversionAndKeepsTheHeader)
{
    ASSERT_FALSE(m_folder.empty());
    // Split after the escape, since a hex escape would swallow the following C as another hex
    // digit.
    const std::string strInput = ">chr7 Promotor\r\nCCGG\r\nAC\r\n\xC3\x84" "CG";
    const std::string strOutput = ">chr7 Promotor\r\ntcgg\r\nat\r\n\xC3\xA4" "cg";

    ProgramResult result;
    switch (GetParam()) {
    case InputWay::File: result = RunProgram(kCli, {"convert", WriteFile("ref.txt", strInput)}); break;
    case InputWay::StdinWithoutArgument: result = RunProgram(kCli, {"convert"}, strInput); break;
    case InputWay::StdinDash: result = RunProgram(kCli, {"convert", "-"}, strInput); break;
    }

    // On failure the program's own message is shown.
    EXPECT_EQ(result.nExitStatus, 0) << result.strErr;
    EXPECT_EQ(result.strOut, strOutput);
    EXPECT_EQ(result.strErr, "");
}

// Names the instances after their way.
INSTANTIATE_TEST_SUITE_P(Ways, ConvertInputTest,
                         testing::Values(InputWay::File, InputWay::StdinWithoutArgument, InputWay::StdinDash),
                         [](const testing::TestParamInfo<InputWay>& info) {
                             return std::string(kInputWayNames[static_cast<int>(info.param)]);
                         });

// A file of an older program, in Windows-1252, is read as such; the result is UTF-8.
TEST(ConvertCommand, ReadsAWindows1252FileAndPrintsUtf8)
{
    TempFolder folder;
    // 0xF6 cannot start a UTF-8 sequence, so the file is read as Windows-1252 and that letter
    // becomes the two UTF-8 bytes expected below.
    WriteBytes(folder / "ref.txt", ">Kl\xF6n 7\r\nCCGG\r\nAC\r\n");

    const ProgramResult result = RunProgram(kCli, {"convert", folder / "ref.txt"});

    EXPECT_EQ(result.nExitStatus, 0) << result.strErr;
    EXPECT_EQ(result.strOut, ">Kl\xC3\xB6n 7\r\ntcgg\r\nat\r\n");
    EXPECT_EQ(result.strErr, "");
}

TEST(ConvertCommand, ConvertsTheBundledExampleReference)
{
    const std::string strPath = std::string(CORVINA_SOURCE_DIR) + "/examples/reference.txt";
    std::ifstream file(strPath, std::ios::binary);
    ASSERT_TRUE(file) << strPath;
    const std::string strInput{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};

    const ProgramResult result = RunProgram(kCli, {"convert", strPath});

    ASSERT_EQ(result.nExitStatus, 0) << result.strErr;
    const std::string& out = result.strOut;
    // Conversion swaps letters one for one and keeps every line end, so the byte count is
    // unchanged.
    ASSERT_EQ(out.size(), strInput.size());
    // Counts overlapping hits too, as it moves one byte past each; none of the patterns used here
    // can overlap.
    const auto countOf = [](const std::string& s, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t pos = s.find(what); pos != std::string::npos; pos = s.find(what, pos + 1))
            ++n;
        return n;
    };
    // Every CpG within a line keeps its c; every other c, including one before a line break, is gone.
    EXPECT_GT(countOf(strInput, "CG"), 10u);
    EXPECT_EQ(countOf(out, "cg"), countOf(strInput, "CG"));
    // Equal counts of c and cg mean each remaining c is followed by g.
    EXPECT_EQ(countOf(out, "c"), countOf(out, "cg"));
    EXPECT_EQ(countOf(out, "\n"), countOf(strInput, "\n"));
    EXPECT_TRUE(std::none_of(out.begin(), out.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; }));
}

// ---- failures ----------------------------------------------------------------------------

class ConvertUnreadableTest : public testing::Test, protected TempFolderTest {};

// Only the message's head up to the colon is compared, since the reason after it differs between a
// missing file and a folder.
TEST_F(ConvertUnreadableTest, NamesTheFileInGermanAndPrintsNothing)
{
    ASSERT_FALSE(m_folder.empty());
    for (const std::string& strPath : {(m_folder / "missing.txt").string(), m_folder.string()}) {
        SCOPED_TRACE(strPath);

        const ProgramResult result = RunProgram(kCli, {"convert", strPath});

        EXPECT_EQ(result.nExitStatus, 1);
        EXPECT_EQ(result.strOut, "");
        EXPECT_NE(result.strErr.find("Die Datei \xC2\xBB" + strPath + "\xC2\xAB (convert) kann nicht gelesen werden: "),
                  std::string::npos)
            << result.strErr;
    }
}

TEST_F(ConvertUnreadableTest, RefusesWhatIsNoPlainTextAndPrintsNothing)
{
    ASSERT_FALSE(m_folder.empty());
    const std::string strPath = WriteFile("ref.doc", std::string("ACGT\r\nAC\0GT", 11));

    const ProgramResult result = RunProgram(kCli, {"convert", strPath});

    EXPECT_EQ(result.nExitStatus, 1);
    EXPECT_EQ(result.strOut, "");
    EXPECT_EQ(result.strErr, "Die Datei \xC2\xBB" + strPath + "\xC2\xAB (convert) ist kein reiner Text: Byte 0x00 in "
                             "Zeile 2, Stelle 3, ist ein Steuerzeichen. Bitte die Datei als reinen Text (UTF-8) "
                             "speichern.\n");
}

// The messages themselves are tested in-process (command_line_test).
TEST(ConvertCommand, RejectsWrongUsageWithStatus2)
{
    // An empty list is wrong usage, whereas convert alone reads standard input.
    const std::vector<std::vector<std::string>> usages = {
        {}, {"--bogus"}, {"frobnicate"}, {"convert", "--bogus"}, {"convert", "a.txt", "b.txt"},
    };
    for (const auto& args : usages) {
        SCOPED_TRACE(testing::PrintToString(args));

        const ProgramResult result = RunProgram(kCli, args, "acgt");

        EXPECT_EQ(result.nExitStatus, 2);
        EXPECT_EQ(result.strOut, "");
        // The hint to help must open a line of its own.
        EXPECT_NE(result.strErr.find("\nHilfe: corvina-cli"), std::string::npos) << result.strErr;
    }
}

TEST(ConvertCommand, HelpGoesToStandardOutputWithStatus0)
{
    const std::vector<std::vector<std::string>> requests = {{"--help"}, {"convert", "--help"}, {"convert", "-h"}};
    for (const auto& args : requests) {
        SCOPED_TRACE(testing::PrintToString(args));

        const ProgramResult result = RunProgram(kCli, args);

        EXPECT_EQ(result.nExitStatus, 0);
        EXPECT_NE(result.strOut.find("Aufruf: corvina-cli"), std::string::npos) << result.strOut;
        EXPECT_EQ(result.strErr, "");
    }
}

TEST(ConvertCommand, VersionGoesToStandardOutputWithStatus0)
{
    const ProgramResult result = RunProgram(kCli, {"--version"});
    EXPECT_EQ(result.nExitStatus, 0);
    // CORVINA_VERSION is a compile definition; the line holds just the name, a blank, the version
    // and a line break.
    EXPECT_EQ(result.strOut, std::string("corvina-cli ") + CORVINA_VERSION + "\n");
    EXPECT_EQ(result.strErr, "");
}

} // namespace
