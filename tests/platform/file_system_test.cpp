// The file-system layer: look-ups, absolute paths, temporary names, folders and
// whole-file replacement.

#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_system.h"
#include "tests/support/temp_folder.h"

namespace {

// Each test gets a fresh temporary folder, so names() can check for leftover files.
class FileSystemTest : public testing::Test {
protected:
    TempFolder folder;
};

// lstat describes a link itself rather than its target; a path that cannot be examined gives 0.
mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

TEST_F(FileSystemTest, QueryPathTellsWhatStandsThere)
{
    WriteBytes(folder / "file", "12345");
    WriteBytes(folder / "locked", "x");
    chmod((folder / "locked").c_str(), 0444);
    mkdir((folder / "sub").c_str(), 0755);
    mkfifo((folder / "pipe").c_str(), 0644);
    // One link leads to the five-byte file and one leads to a name that is never created.
    symlink((folder / "file").c_str(), (folder / "link").c_str());
    symlink((folder / "gone").c_str(), (folder / "dangling").c_str());

    struct Row {
        std::string path;
        PathKind kind;
        bool bReadOnly;
        long long nSize;
    };
    // A link is judged by its target, so "link" reports the five bytes of "file". A dangling link
    // counts as Other, not Missing. A path below a plain file is Missing. Size is only reported
    // for files.
    const Row rows[] = {
        {folder / "file", PathKind::File, false, 5},
        {folder / "locked", PathKind::File, true, 1},
        {folder / "sub", PathKind::Folder, false, 0},
        {folder / "sub/", PathKind::Folder, false, 0},
        {folder / "pipe", PathKind::Other, false, 0},
        {folder / "link", PathKind::File, false, 5},
        {folder / "dangling", PathKind::Other, false, 0},
        {folder / "missing", PathKind::Missing, false, 0},
        {folder / "file/below", PathKind::Missing, false, 0},
        {"", PathKind::Missing, false, 0},
    };
    for (const Row& row : rows) {
        const PathInfo info = QueryPath(row.path.c_str());
        EXPECT_EQ(info.kind, row.kind) << row.path;
        EXPECT_EQ(info.bReadOnly, row.bReadOnly) << row.path;
        EXPECT_EQ(info.nSize, row.nSize) << row.path;
    }
    // A null path is treated like an empty one.
    EXPECT_EQ(QueryPath(nullptr).kind, PathKind::Missing);
}

TEST(AbsolutePath, ResolvesByNameAgainstTheCurrentFolder)
{
    char buffer[4096];
    ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
    const std::string cwd = buffer;
    // Everything before the last slash is the parent. When the current folder is "/", this is
    // empty, and the row for ".." then expects "/".
    const std::string parent = cwd.substr(0, cwd.rfind('/'));

    const struct {
        const char* path;
        std::string expected;
    } rows[] = {
        {"/usr/lib", "/usr/lib"},
        {"/usr/lib/", "/usr/lib/"},
        {"//usr///lib", "/usr/lib"},
        {"/usr/./lib/../share", "/usr/share"},
        {"/..", "/"},
        {"/../../x", "/x"},
        {"/", "/"},
        {"does/not/exist.txt", cwd + "/does/not/exist.txt"},
        {"./a/", cwd + "/a/"},
        {"..", parent.empty() ? "/" : parent},
        {".", cwd},
    };
    // Names that do not exist still resolve, so resolution is done on the text alone. Runs of
    // slashes fold together, "." and ".." are applied, ".." stops at the root, and a trailing
    // slash stays.
    for (const auto& row : rows) {
        std::string result = "unchanged";
        EXPECT_TRUE(AbsolutePath(row.path, result)) << row.path;
        EXPECT_EQ(result, row.expected) << row.path;
    }
    // Starting from a known value shows that a failed call leaves the output untouched.
    std::string result = "unchanged";
    EXPECT_FALSE(AbsolutePath("", result));
    EXPECT_FALSE(AbsolutePath(nullptr, result));
    EXPECT_EQ(result, "unchanged");
}

TEST_F(FileSystemTest, TempFileNameWithoutNumberCreatesAFreeFile)
{
    std::string first;
    std::string second;
    ASSERT_TRUE(MakeTempFileName(folder.path().c_str(), "corvina", 0, first));
    ASSERT_TRUE(MakeTempFileName(folder.path().c_str(), "corvina", 0, second));
    // Metacharacters in the folder path are escaped so they match literally. The folder path
    // already ends with a slash. The name must be the first three letters of the prefix, one to
    // four upper-case hex digits and ".tmp".
    const std::regex name(std::regex_replace(folder.path(), std::regex("[.^$|()\\[\\]{}*+?\\\\]"), "\\$&") +
                          "cor[0-9A-F]{1,4}\\.tmp");
    EXPECT_TRUE(std::regex_match(first, name)) << first;
    EXPECT_TRUE(std::regex_match(second, name)) << second;
    EXPECT_NE(first, second);
    // With number 0, each call creates the file it names, empty, so the second call has to pick a
    // different name.
    EXPECT_EQ(ReadBytes(first), "");
    EXPECT_EQ(ReadBytes(second), "");
}

TEST_F(FileSystemTest, TempFileNameWithNumberOnlyFormsTheName)
{
    std::string withSlash;
    std::string withoutSlash;
    // 0x1ABCD keeps only its low 16 bits, ABCD. The two-letter prefix is used whole, giving
    // "abABCD.tmp".
    ASSERT_TRUE(MakeTempFileName(folder.path().c_str(), "ab", 0x1ABCD, withSlash));
    // Dropping the trailing slash shows that the separator is added when it is missing. A null
    // prefix adds nothing, so 0x2a alone gives "2A.tmp".
    const std::string bare = folder.path().substr(0, folder.path().size() - 1);
    ASSERT_TRUE(MakeTempFileName(bare.c_str(), nullptr, 0x2a, withoutSlash));
    EXPECT_EQ(withSlash, folder / "abABCD.tmp") << "the low 16 bits, upper-case hex";
    EXPECT_EQ(withoutSlash, folder / "2A.tmp");
    EXPECT_TRUE(folder.names().empty()) << "nothing is created for a given number";
}

TEST_F(FileSystemTest, TempFileNameFailsWithoutAUsableFolder)
{
    std::string result = "unchanged";
    // A missing folder fails even with number 0, because no file can be created there.
    EXPECT_FALSE(MakeTempFileName((folder / "missing/").c_str(), "x", 0, result));
    EXPECT_FALSE(MakeTempFileName(nullptr, "x", 0, result));
    // An empty folder fails even with a fixed number, although that call would create nothing.
    EXPECT_FALSE(MakeTempFileName("", "x", 5, result));
    EXPECT_EQ(result, "unchanged");
}

TEST_F(FileSystemTest, FoldersAreMadeAndRemovedOneAtATime)
{
    const std::string sub = folder / "sub/";
    EXPECT_TRUE(MakeFolder(sub.c_str()));
    EXPECT_EQ(QueryPath(sub.c_str()).kind, PathKind::Folder);
    // MakeFolder creates one level only: it fails when the folder exists or its parent is missing.
    EXPECT_FALSE(MakeFolder(sub.c_str())) << "already there";
    EXPECT_FALSE(MakeFolder((folder / "a/b").c_str())) << "parent missing";
    WriteBytes(sub + "f", "x");
    // RemoveEmptyFolder fails while the folder holds a file, and succeeds once the file is
    // unlinked.
    EXPECT_FALSE(RemoveEmptyFolder(sub.c_str())) << "not empty";
    unlink((sub + "f").c_str());
    EXPECT_TRUE(RemoveEmptyFolder(sub.c_str()));
    EXPECT_EQ(QueryPath(sub.c_str()).kind, PathKind::Missing);
    EXPECT_FALSE(MakeFolder(""));
    EXPECT_FALSE(RemoveEmptyFolder(nullptr));
}

// Begin opens a separate stream and the target is rewritten only by Commit. Leaving the block
// without Commit destroys the replacement and removes its temporary file.
TEST_F(FileSystemTest, ReplacementTakesThePlaceOfTheTargetOnlyOnCommit)
{
    const std::string target = folder / "data.txt";
    WriteBytes(target, "old");
    // 0640 differs from the usual default, so the check after the commit shows the mode was
    // copied.
    chmod(target.c_str(), 0640);
    {
        FileReplacement out;
        ASSERT_TRUE(out.Begin(target.c_str()));
        std::fputs("new", out.Stream());
        EXPECT_EQ(ReadBytes(target), "old") << "nothing changes before the commit";
    }
    EXPECT_EQ(ReadBytes(target), "old") << "an abandoned replacement leaves the target";
    EXPECT_EQ(folder.names(), std::set<std::string>{"data.txt"}) << "and no stray file";

    FileReplacement out;
    ASSERT_TRUE(out.Begin(target.c_str()));
    std::fputs("new", out.Stream());
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(ReadBytes(target), "new");
    // Masking with 07777 drops the file-type bits, leaving only the permissions.
    EXPECT_EQ(ModeOf(target) & 07777, 0640u) << "the permissions carry over";
    EXPECT_EQ(folder.names(), std::set<std::string>{"data.txt"});
    // A replacement can commit only once per Begin.
    EXPECT_FALSE(out.Commit()) << "nothing left to commit";
}

// The new contents go to the link's target, and the link itself survives the commit.
TEST_F(FileSystemTest, ReplacementThroughALinkKeepsTheLink)
{
    const std::string real = folder / "real.txt";
    const std::string link = folder / "link.txt";
    WriteBytes(real, "old");
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    FileReplacement out;
    ASSERT_TRUE(out.Begin(link.c_str()));
    std::fputs("new", out.Stream());
    ASSERT_TRUE(out.Commit());
    EXPECT_TRUE(S_ISLNK(ModeOf(link)));
    EXPECT_EQ(ReadBytes(real), "new");
}

TEST_F(FileSystemTest, ReplacementRefusesWhatIsNoWritableFile)
{
    WriteBytes(folder / "locked", "keep");
    chmod((folder / "locked").c_str(), 0444);
    mkdir((folder / "sub").c_str(), 0755);
    mkfifo((folder / "pipe").c_str(), 0644);
    symlink((folder / "gone").c_str(), (folder / "dangling").c_str());
    // The names before the loop are kept to show that failed Begin calls leave no temporary files
    // behind.
    const std::set<std::string> before = folder.names();

    const std::string targets[] = {
        folder / "locked",         // read-only, even for root
        folder / "sub",            // a folder
        folder / "pipe",           // no regular file
        folder / "dangling",       // a link that leads nowhere
        folder / "missing/new.txt" // the folder does not exist
    };
    for (const std::string& target : targets) {
        FileReplacement out;
        EXPECT_FALSE(out.Begin(target.c_str())) << target;
        // After a failed Begin there is no stream to write to.
        EXPECT_EQ(out.Stream(), nullptr) << target;
    }
    FileReplacement out;
    EXPECT_FALSE(out.Begin(""));
    EXPECT_EQ(folder.names(), before);
    EXPECT_EQ(ReadBytes(folder / "locked"), "keep");
    // The pipe is still a pipe, so nothing was put in its place.
    EXPECT_TRUE(S_ISFIFO(ModeOf(folder / "pipe")));
}

} // namespace
