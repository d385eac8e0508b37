// Running a program for the service: folder, output, exit status, and the limits that kill it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "align/child_process.h"

namespace {

using namespace std::chrono_literals;

constexpr std::size_t kPlenty = 1 << 20;

TEST(PrivateFolder, IsPrivateHoldsNewFilesOnlyAndGoesWithEverythingInIt)
{
    std::string strPath;
    {
        const PrivateFolder folder;
        ASSERT_TRUE(folder.IsValid());
        strPath = folder.Path();
        struct stat info = {};
        ASSERT_EQ(stat(strPath.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);

        ASSERT_TRUE(folder.WriteFile("a.fa", ">a\nACGT\n"));
        std::ifstream in(strPath + "/a.fa", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), ">a\nACGT\n");
        ASSERT_EQ(stat((strPath + "/a.fa").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_FALSE(folder.WriteFile("a.fa", "other")) << "an existing file must not be written over";
        std::filesystem::create_directory(strPath + "/sub");
        ASSERT_TRUE(folder.WriteFile("sub/b", "x"));
    }
    EXPECT_FALSE(std::filesystem::exists(strPath));
}

TEST(RunChild, RunsInTheFolderAndCollectsBothStreamsAndTheExitStatus)
{
    const PrivateFolder folder;
    ASSERT_TRUE(folder.IsValid());
    const ChildResult pwd = RunChild({"pwd"}, folder.Path(), 10s, kPlenty);
    EXPECT_TRUE(pwd.bStarted);
    EXPECT_EQ(pwd.nExitStatus, 0);
    EXPECT_EQ(pwd.strOut, folder.Path() + "\n");

    const ChildResult ls = RunChild({"ls", "no such file; $(echo injected)"}, folder.Path(), 10s, kPlenty);
    EXPECT_TRUE(ls.bStarted);
    EXPECT_EQ(ls.nExitStatus, 2);
    EXPECT_EQ(ls.strOut, "");
    EXPECT_NE(ls.strErr.find("no such file; $(echo injected)"), std::string::npos)
        << "the argument must reach the program as it is, without a shell: " << ls.strErr;

    const ChildResult cat = RunChild({"cat"}, folder.Path(), 10s, kPlenty);
    EXPECT_EQ(cat.nExitStatus, 0) << "standard input must be empty, not the caller's";
    EXPECT_EQ(cat.strOut, "");
}

TEST(RunChild, ReportsAProgramThatIsNotThere)
{
    const ChildResult result = RunChild({"corvina-no-such-program"}, "/", 10s, kPlenty);
    EXPECT_FALSE(result.bStarted);
}

TEST(RunChild, KillsAProgramAtTheTimeLimit)
{
    const ChildResult result = RunChild({"sleep", "30"}, "/", 200ms, kPlenty);
    EXPECT_TRUE(result.bStarted);
    EXPECT_TRUE(result.bTimedOut);
    EXPECT_EQ(result.nExitStatus, -1);
}

TEST(RunChild, KillsAProgramThatPrintsTooMuch)
{
    const ChildResult result = RunChild({"yes"}, "/", 30s, 100000);
    EXPECT_TRUE(result.bOutputTooLong);
    EXPECT_FALSE(result.bTimedOut);
    EXPECT_EQ(result.nExitStatus, -1);
}

} // namespace
