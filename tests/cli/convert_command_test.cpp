// corvina-cli convert, run as the built program: what it reads, what it prints, how it fails.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

const std::string kCli = CORVINA_CLI_PATH;

// A private temporary folder, removed with everything in it at the end of each test.
class TempFolderTest {
protected:
    TempFolderTest()
    {
        std::string strTemplate = (fs::temp_directory_path() / "corvina-cli-test-XXXXXX").string();
        if (mkdtemp(strTemplate.data()))
            m_folder = strTemplate;
    }
    ~TempFolderTest()
    {
        std::error_code ec;
        if (!m_folder.empty())
            fs::remove_all(m_folder, ec);
    }

    std::string WriteFile(const std::string& strName, const std::string& strBytes) const
    {
        const fs::path path = m_folder / strName;
        std::ofstream(path, std::ios::binary) << strBytes;
        return path.string();
    }

    fs::path m_folder;
};

// ---- what goes in and what comes out ----------------------------------------------------

struct TextCase {
    const char* name;
    std::string input;  // UTF-8, as a user's file holds it
    std::string output; // UTF-8, as the command prints it
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

enum class InputWay { File, StdinWithoutArgument, StdinDash };

const char* const kInputWayNames[] = {"File", "StdinWithoutArgument", "StdinDash"};

void PrintTo(InputWay way, std::ostream* os)
{
    *os << kInputWayNames[static_cast<int>(way)];
}

class ConvertTextTest : public testing::TestWithParam<std::tuple<TextCase, InputWay>>,
                        protected TempFolderTest {};

TEST_P(ConvertTextTest, PrintsTheConversionOfTheLoweredText)
{
    const auto& [c, way] = GetParam();
    ASSERT_FALSE(m_folder.empty());

    ProgramResult result;
    switch (way) {
    case InputWay::File: result = RunProgram(kCli, {"convert", WriteFile("ref.txt", c.input)}); break;
    case InputWay::StdinWithoutArgument: result = RunProgram(kCli, {"convert"}, c.input); break;
    case InputWay::StdinDash: result = RunProgram(kCli, {"convert", "-"}, c.input); break;
    }

    EXPECT_EQ(result.nExitStatus, 0) << result.strErr;
    EXPECT_EQ(result.strOut, c.output);
    EXPECT_EQ(result.strErr, "");
}

const TextCase kTextCases[] = {
    {"Empty", "", ""},
    {"UpperCaseLowered", "ACGTC", "acgtt"},
    {"CrLfKept", "ccgg\r\nac\r\ngt\r\n", "tcgg\r\nat\r\ngt\r\n"},
    {"LfKept", "ccgg\nac\ngt", "tcgg\nat\ngt"},
    {"NumberedListing", "1 CACGT 6\n11 gcC\n", "1 tacgt 6\n11 gtt\n"},
    {"UmlautsLoweredAndPrintedAsUtf8", "\xC3\x84\xC3\x96\xC3\x9C C \xC3\xA4", "\xC3\xA4\xC3\xB6\xC3\xBC t \xC3\xA4"},
    {"ByteOrderMarkDropped", "\xEF\xBB\xBF" "CG", "cg"},
    {"OutsideWindows1252Questioned", "c\xE2\x98\x83g \xE2\x82\xAC", "t?g \xE2\x82\xAC"},
    {"BrokenUtf8Questioned", "c\xFFg", "t?g"},
};

std::string TextCaseName(const testing::TestParamInfo<ConvertTextTest::ParamType>& info)
{
    return std::string(std::get<0>(info.param).name) + "_" +
           kInputWayNames[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Table, ConvertTextTest,
                         testing::Combine(testing::ValuesIn(kTextCases),
                                          testing::Values(InputWay::File, InputWay::StdinWithoutArgument,
                                                          InputWay::StdinDash)),
                         TextCaseName);

TEST(ConvertCommand, ConvertsTheBundledExampleReference)
{
    const std::string strPath = std::string(CORVINA_SOURCE_DIR) + "/examples/reference.txt";
    std::ifstream file(strPath, std::ios::binary);
    ASSERT_TRUE(file) << strPath;
    const std::string strInput{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};

    const ProgramResult result = RunProgram(kCli, {"convert", strPath});

    ASSERT_EQ(result.nExitStatus, 0) << result.strErr;
    const std::string& out = result.strOut;
    ASSERT_EQ(out.size(), strInput.size());
    const auto countOf = [](const std::string& s, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t pos = s.find(what); pos != std::string::npos; pos = s.find(what, pos + 1))
            ++n;
        return n;
    };
    // Every CpG within a line keeps its c; every other c, including one before a line break, is gone.
    EXPECT_GT(countOf(strInput, "CG"), 10u);
    EXPECT_EQ(countOf(out, "cg"), countOf(strInput, "CG"));
    EXPECT_EQ(countOf(out, "c"), countOf(out, "cg"));
    EXPECT_EQ(countOf(out, "\n"), countOf(strInput, "\n"));
    EXPECT_TRUE(std::none_of(out.begin(), out.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; }));
}

// ---- failures ----------------------------------------------------------------------------

class ConvertUnreadableTest : public testing::Test, protected TempFolderTest {};

TEST_F(ConvertUnreadableTest, NamesTheFileInGermanAndPrintsNothing)
{
    ASSERT_FALSE(m_folder.empty());
    for (const std::string& strPath : {(m_folder / "missing.txt").string(), m_folder.string()}) {
        SCOPED_TRACE(strPath);

        const ProgramResult result = RunProgram(kCli, {"convert", strPath});

        EXPECT_EQ(result.nExitStatus, 1);
        EXPECT_EQ(result.strOut, "");
        EXPECT_NE(result.strErr.find("Die Datei \xC2\xBB" + strPath + "\xC2\xAB kann nicht gelesen werden"),
                  std::string::npos)
            << result.strErr;
    }
}

TEST(ConvertCommand, RejectsWrongUsageWithStatus2)
{
    const std::vector<std::vector<std::string>> usages = {
        {}, {"--bogus"}, {"frobnicate"}, {"convert", "--bogus"}, {"convert", "a.txt", "b.txt"},
    };
    for (const auto& args : usages) {
        SCOPED_TRACE(testing::PrintToString(args));

        const ProgramResult result = RunProgram(kCli, args, "acgt");

        EXPECT_EQ(result.nExitStatus, 2);
        EXPECT_EQ(result.strOut, "");
        EXPECT_NE(result.strErr, "");
    }
}

TEST(ConvertCommand, HelpGoesToStandardOutputWithStatus0)
{
    const std::vector<std::vector<std::string>> requests = {{"--help"}, {"convert", "--help"}, {"convert", "-h"}};
    for (const auto& args : requests) {
        SCOPED_TRACE(testing::PrintToString(args));

        const ProgramResult result = RunProgram(kCli, args);

        EXPECT_EQ(result.nExitStatus, 0);
        EXPECT_NE(result.strOut.find("Usage: corvina-cli"), std::string::npos) << result.strOut;
        EXPECT_EQ(result.strErr, "");
    }
}

} // namespace
