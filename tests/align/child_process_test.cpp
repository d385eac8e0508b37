// Running a program for the service: folder, output, exit status, and the limits that kill it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "align/child_process.h"

namespace {

using namespace std::chrono_literals;

// An output cap of 1,048,576 bytes (1 << 20), far above what pwd, ls, cat or env print here, so
// only the test that passes its own smaller cap of 100000 can reach a limit.
constexpr std::size_t kPlenty = 1 << 20;

// Checks four things: the folder gets mode 0700 and each written file 0600, a second write to the
// same name fails, and destroying the folder removes it with everything in it.
TEST(PrivateFolder, IsPrivateHoldsNewFilesOnlyAndGoesWithEverythingInIt)
{
    std::string strPath;
    {
        // The inner block ends the folder's lifetime before the check below that its path is gone.
        const PrivateFolder folder;
        ASSERT_TRUE(folder.IsValid());
        strPath = folder.Path();
        struct stat info = {};
        ASSERT_EQ(stat(strPath.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        // The mask 0777 drops the file-type bits that S_ISDIR tested, so only the permission bits
        // are compared.
        EXPECT_EQ(info.st_mode & 0777, 0700u);

        ASSERT_TRUE(folder.WriteFile("a.fa", ">a\nACGT\n"));
        std::ifstream in(strPath + "/a.fa", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), ">a\nACGT\n");
        ASSERT_EQ(stat((strPath + "/a.fa").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_FALSE(folder.WriteFile("a.fa", "other")) << "an existing file must not be written over";
        // The subfolder is made here, not by PrivateFolder, so the removal must also take folders
        // and files it never created.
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

    // A shell would split this argument at the semicolon and run the $(...). Finding it whole in
    // ls's error text, with exit status 2 for an operand ls cannot access, shows that no shell
    // runs.
    const ChildResult ls = RunChild({"ls", "no such file; $(echo injected)"}, folder.Path(), 10s, kPlenty);
    EXPECT_TRUE(ls.bStarted);
    EXPECT_EQ(ls.nExitStatus, 2);
    EXPECT_EQ(ls.strOut, "");
    EXPECT_NE(ls.strErr.find("no such file; $(echo injected)"), std::string::npos)
        << "the argument must reach the program as it is, without a shell: " << ls.strErr;

    // cat copies its standard input until end of file. An exit of 0 with no output means the child
    // saw end of file at once and did not wait on the test runner's input.
    const ChildResult cat = RunChild({"cat"}, folder.Path(), 10s, kPlenty);
    EXPECT_EQ(cat.nExitStatus, 0) << "standard input must be empty, not the caller's";
    EXPECT_EQ(cat.strOut, "");
}

// The child asks glibc for huge pages behind its heap; the rest of the environment passes as it
// is, and a setting of the user's for the same tunable wins.
TEST(RunChild, HandsOnTheEnvironmentWithHugePagesAskedForTheHeap)
{
    const PrivateFolder folder;
    ASSERT_TRUE(folder.IsValid());
    const struct {
        const char* tunables; // GLIBC_TUNABLES before the run; null: unset
        const char* expected;
    } cases[] = {
        {nullptr, "glibc.malloc.hugetlb=1"},
        {"", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.tcache_count=0", "glibc.malloc.tcache_count=0:glibc.malloc.hugetlb=1"},
        {"glibc.malloc.hugetlb=0", "glibc.malloc.hugetlb=0"},
    };
    // A marker variable, set for every case, shows that ordinary variables reach the child
    // unchanged.
    setenv("CORVINA_CHILD_TEST", "kept", 1);
    for (const auto& c : cases) {
        // A null entry unsets the variable; an empty string leaves it set but empty. Both must end
        // as the hugetlb tunable alone.
        if (c.tunables)
            setenv("GLIBC_TUNABLES", c.tunables, 1);
        else
            unsetenv("GLIBC_TUNABLES");
        const ChildResult env = RunChild({"env"}, folder.Path(), 10s, kPlenty);
        // The leading newline makes each search match only at the start of a line of env's output,
        // and the trailing newline in the pattern requires the whole value.
        const std::string lines = "\n" + env.strOut;
        EXPECT_NE(lines.find(std::string("\nGLIBC_TUNABLES=") + c.expected + "\n"), std::string::npos)
            << (c.tunables ? c.tunables : "unset") << ": " << env.strOut;
        EXPECT_NE(lines.find("\nCORVINA_CHILD_TEST=kept\n"), std::string::npos);
    }
    // Unsets GLIBC_TUNABLES so that later tests in the process do not inherit the last case's
    // value.
    unsetenv("GLIBC_TUNABLES");
}

TEST(RunChild, ReportsAProgramThatIsNotThere)
{
    const ChildResult result = RunChild({"corvina-no-such-program"}, "/", 10s, kPlenty);
    EXPECT_FALSE(result.bStarted);
}

TEST(RunChild, KillsAProgramAtTheTimeLimit)
{
    // The 200 ms limit ends the 30 s sleep, and a killed child reports -1 rather than an exit
    // status.
    const ChildResult result = RunChild({"sleep", "30"}, "/", 200ms, kPlenty);
    EXPECT_TRUE(result.bStarted);
    EXPECT_TRUE(result.bTimedOut);
    EXPECT_EQ(result.nExitStatus, -1);
}

TEST(RunChild, KillsAProgramThatPrintsTooMuch)
{
    // yes prints without end, so the 100000-byte cap is reached long before the 30 s limit. The
    // result flags too much output, not a timeout.
    const ChildResult result = RunChild({"yes"}, "/", 30s, 100000);
    EXPECT_TRUE(result.bOutputTooLong);
    EXPECT_FALSE(result.bTimedOut);
    EXPECT_EQ(result.nExitStatus, -1);
}

} // namespace
