// The file-type icon registry: packing extensions, the growing table, and the placeholder
// files it creates, finds and deletes.

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/handle_registry.h"
#include "platform/allocation.h"
#include "platform/file_system.h"
#include "tests/support/temp_folder.h"

namespace {

// A std::string copy of kDummyFilePrefix, so that expected placeholder names can be built by plain
// concatenation, as in kPrefix + "txt".
const std::string kPrefix = kDummyFilePrefix;

// Collects the bare names (no folder part) of the entries directly inside path, without recursing.
// A set makes comparisons ignore listing order. std::filesystem::directory_iterator throws if path
// cannot be opened, so callers pass only folders that exist.
std::set<std::string> NamesIn(const std::string& path)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        names.insert(entry.path().filename().string());
    return names;
}

// lstat reports a symbolic link's own size, not its target's. -1 means the path could not be
// examined, which keeps a missing file apart from an empty one (0).
long long SizeOf(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// The first character goes in the lowest byte: "htm" gives 'h' 0x68, 't' 0x74, 'm' 0x6D, which
// makes 0x006D7468. Characters past the fourth are dropped, so "jpeg2" packs like "jpeg". Empty
// and null text both pack to 0, and 0 unpacks to "".
TEST(HandleRegistryPacking, PacksTheFirstFourBytesLowestFirst)
{
    struct Row {
        const char* text;
        int code;
        const char* unpacked;
    };
    const Row rows[] = {
        {"htm", 0x006D7468, "htm"},
        {"tiff", 0x66666974, "tiff"},
        {"mpeg", 0x6765706D, "mpeg"},
        {"jpeg2", 0x6765706A, "jpeg"},
        {"c", 0x00000063, "c"},
        {"", 0, ""},
        {nullptr, 0, ""},
        {"\xFC\xE4\xF6\xDF", static_cast<int>(0xDFF6E4FCu), "\xFC\xE4\xF6\xDF"},
    };
    for (const Row& row : rows) {
        // The name is used only in failure messages. A null pointer is shown as "<null>" because
        // streaming a null char pointer is not allowed.
        const std::string name = row.text ? row.text : "<null>";
        EXPECT_EQ(CHandleRegistry::PackExtension(row.text), row.code) << name;
        EXPECT_EQ(CHandleRegistry::UnpackExtension(row.code), row.unpacked) << name;
    }
    // Unpacking ends at the first zero byte, whatever follows it.
    EXPECT_EQ(CHandleRegistry::UnpackExtension(0x41004241), "AB");
}

// AddExtension lowers the case, keeps four characters ("TIFFX" gives "tiff") and takes the empty
// string as code 0. It refuses a text with '/' and a null pointer, and a refusal leaves the count
// at zero.
TEST(HandleRegistryTable, AddExtensionLowersAndRefusesWhatIsNoExtension)
{
    struct Row {
        const char* ext;
        bool bAdded;
        int code;
    };
    const Row rows[] = {
        {"HTM", true, CHandleRegistry::PackExtension("htm")},
        {"MpEg", true, CHandleRegistry::PackExtension("mpeg")},
        {"TIFFX", true, CHandleRegistry::PackExtension("tiff")},
        {"\xC4X", true, CHandleRegistry::PackExtension("\xC4x")}, // only A to Z are letters here
        {"", true, 0},
        {"a/b", false, 0},
        {nullptr, false, 0},
    };
    for (const Row& row : rows) {
        // A fresh registry per row, so the count starts at 0 and entry 0 can only be this row's.
        CHandleRegistry registry;
        ASSERT_NE(registry.ResetExtensions(), nullptr);
        EXPECT_EQ(registry.AddExtension(row.ext), row.bAdded) << (row.ext ? row.ext : "<null>");
        // A fatal check: with a wrong count the test stops before m_pExt[0] is read.
        ASSERT_EQ(registry.m_nExtCount, row.bAdded ? 1 : 0);
        if (row.bAdded) {
            EXPECT_EQ(registry.m_pExt[0], row.code) << row.ext;
        }
    }
}

// Odd i adds "doc" and even i adds "pdf", so the checks at 511, 512 and 599 see entries on both
// sides of the step from 512 to 1024 slots. This shows that enlarging by 512 copies the old
// entries.
TEST(HandleRegistryTable, GrowsBy512AndKeepsItsEntries)
{
    CHandleRegistry registry;
    // No ResetExtensions: the first addition makes the array.
    ASSERT_TRUE(registry.AddExtension("txt"));
    EXPECT_EQ(registry.m_nExtCapacity, 512);
    for (int i = 1; i < 600; ++i)
        ASSERT_TRUE(registry.AddExtension(i % 2 ? "doc" : "pdf"));
    EXPECT_EQ(registry.m_nExtCount, 600);
    EXPECT_EQ(registry.m_nExtCapacity, 1024);
    EXPECT_EQ(registry.m_pExt[0], CHandleRegistry::PackExtension("txt"));
    EXPECT_EQ(registry.m_pExt[511], CHandleRegistry::PackExtension("doc"));
    EXPECT_EQ(registry.m_pExt[512], CHandleRegistry::PackExtension("pdf"));
    EXPECT_EQ(registry.m_pExt[599], CHandleRegistry::PackExtension("doc"));

    // Resetting gives a fresh, zeroed table.
    ASSERT_NE(registry.ResetExtensions(), nullptr);
    // The count drops to 0 and the capacity to 512, although it was 1024 before, so a reset builds
    // a table of the first size rather than clearing the old one.
    EXPECT_EQ(registry.m_nExtCount, 0);
    EXPECT_EQ(registry.m_nExtCapacity, 512);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ(registry.m_pExt[i], 0) << i;
}

TEST(HandleRegistryTable, FailedEnlargementKeepsTheTable)
{
    // Exactly 512 entries fill the first table, so the next addition must enlarge it.
    CHandleRegistry registry;
    ASSERT_NE(registry.ResetExtensions(), nullptr);
    for (int i = 0; i < 512; ++i)
        ASSERT_TRUE(registry.AddExtension("htm"));
    // Kept to show that the failed enlargement neither moved nor freed the table.
    int* const pBefore = registry.m_pExt;
    {
        AllocationFailureScope failing;
        // The false result shows that the enlargement's allocation fails while this scope lives.
        EXPECT_FALSE(registry.AddExtension("gif"));
    }
    EXPECT_EQ(registry.m_pExt, pBefore);
    EXPECT_EQ(registry.m_nExtCount, 512);
    EXPECT_EQ(registry.m_nExtCapacity, 512);
    EXPECT_EQ(registry.m_pExt[511], CHandleRegistry::PackExtension("htm"));

    // Once allocation works again, the same addition succeeds and lands at index 512.
    ASSERT_TRUE(registry.AddExtension("gif"));
    EXPECT_EQ(registry.m_nExtCount, 513);
    EXPECT_EQ(registry.m_pExt[512], CHandleRegistry::PackExtension("gif"));
}

// A reset whose allocation fails returns nullptr and leaves no table at all: null pointer, zero
// count and zero capacity. Later additions start from that state.
TEST(HandleRegistryTable, ResetWithoutMemoryLeavesAnEmptyTable)
{
    TempFolder folder;
    CHandleRegistry registry;
    ASSERT_TRUE(registry.AddExtension("txt"));
    {
        AllocationFailureScope failing;
        EXPECT_EQ(registry.ResetExtensions(), nullptr);
    }
    EXPECT_EQ(registry.m_pExt, nullptr);
    EXPECT_EQ(registry.m_nExtCount, 0);
    EXPECT_EQ(registry.m_nExtCapacity, 0);
    // The placeholder step then makes only the folder.
    registry.CreateDummyFiles(kDummyFilePrefix, (folder / "work/").c_str());
    EXPECT_EQ(folder.names(), std::set<std::string>{"work"});
    EXPECT_TRUE(std::filesystem::is_empty(folder / "work"));
}

// Three entries in this order: txt, html (lowered from "HTML") and tiff. The order matters where a
// test expects creation to stop partway.
class DummyFilesTest : public testing::Test {
protected:
    DummyFilesTest()
    {
        registry.ResetExtensions();
        for (const char* ext : {"txt", "HTML", "tiff"})
            registry.AddExtension(ext);
    }

    TempFolder folder;
    CHandleRegistry registry;
};

TEST_F(DummyFilesTest, CreatesTheFolderAndOneEmptyFilePerEntry)
{
    // The folder path ends in '/' because placeholder paths are the folder text followed directly
    // by prefix and extension.
    const std::string work = folder / "~CORVI000/";
    registry.CreateDummyFiles(kDummyFilePrefix, work.c_str());
    ASSERT_EQ(QueryPath(work.c_str()).kind, PathKind::Folder);
    const std::set<std::string> expected = {kPrefix + "txt", kPrefix + "html", kPrefix + "tiff"};
    EXPECT_EQ(NamesIn(work), expected);
    for (const std::string& name : expected)
        EXPECT_EQ(SizeOf(work + name), 0) << name;

    // A second run replaces what is there: an old file with content ends up empty.
    WriteBytes(work + kPrefix + "html", "left over");
    // The second run truncates the existing placeholder: size 0 again, after "left over" was
    // written into it.
    registry.CreateDummyFiles(kDummyFilePrefix, work.c_str());
    EXPECT_EQ(SizeOf(work + kPrefix + "html"), 0);
}

// A folder with the name of the second placeholder makes that file fail. "txt" exists and "tiff"
// is never made, so creation stops rather than skipping the failed entry.
TEST_F(DummyFilesTest, StopsAtTheFirstFileThatCannotBeMade)
{
    // A folder in the way of the second entry.
    mkdir((folder / (kPrefix + "html")).c_str(), 0755);
    registry.CreateDummyFiles(kDummyFilePrefix, folder.path().c_str());
    EXPECT_EQ(folder.names(), (std::set<std::string>{kPrefix + "txt", kPrefix + "html"}));
}

// The placeholder name for "txt" is a symbolic link to a file with content. Creation must leave
// the target's bytes as they were.
TEST_F(DummyFilesTest, DoesNotTruncateWhatALinkLeadsTo)
{
    WriteBytes(folder / "precious.txt", "keep me");
    ASSERT_EQ(symlink((folder / "precious.txt").c_str(), (folder / (kPrefix + "txt")).c_str()), 0);
    registry.CreateDummyFiles(kDummyFilePrefix, folder.path().c_str());
    EXPECT_EQ(ReadBytes(folder / "precious.txt"), "keep me");
}

TEST_F(DummyFilesTest, RefusesPathsOverTheLimit)
{
    // A folder whose placeholder path for "txt" is exactly 259 characters: "txt" fits,
    // "html" (260) does not, and the loop ends there.
    std::string work = folder.path();
    // Leaves exactly prefix length plus 3 characters up to kRegistryMaxPathLength, so the path of
    // the "txt" placeholder has exactly the limit's length.
    const std::size_t nFolderLength = kRegistryMaxPathLength - kPrefix.size() - 3;
    while (work.size() < nFolderLength) {
        // Each level adds up to 100 'd's plus a '/', and the -1 keeps room for the slash. With 150
        // characters left, the first level adds 101 and the next adds 48 + 1, which ends exactly
        // on nFolderLength.
        const std::size_t nName = std::min<std::size_t>(100, nFolderLength - work.size() - 1);
        work += std::string(nName, 'd') + "/";
        ASSERT_EQ(mkdir(work.c_str(), 0755), 0) << work;
    }
    ASSERT_EQ(work.size(), nFolderLength);
    registry.CreateDummyFiles(kDummyFilePrefix, work.c_str());
    EXPECT_EQ(NamesIn(work), std::set<std::string>{kPrefix + "txt"});

    // A folder already over the limit is not even made.
    const std::string tooLong = work + std::string(kRegistryMaxPathLength, 'x') + "/";
    registry.CreateDummyFiles(kDummyFilePrefix, tooLong.c_str());
    EXPECT_EQ(QueryPath(tooLong.c_str()).kind, PathKind::Missing);
}

// Existence and deletion match names that begin with the prefix. Other names, including one
// without a dot, are kept, and the sub-folder with the prefix is never removed.
TEST_F(DummyFilesTest, ExistAndDeleteLookAtTheNameStart)
{
    const std::string work = folder / "work/";
    registry.CreateDummyFiles(kDummyFilePrefix, work.c_str());
    WriteBytes(work + "other.txt", "x");
    WriteBytes(work + "ZUVERURU~1", "no dot");
    mkdir((work + kPrefix + "sub").c_str(), 0755);

    EXPECT_TRUE(registry.DummyFilesExist(kDummyFilePrefix, work.c_str()));
    EXPECT_TRUE(registry.DeleteDummyFiles(kDummyFilePrefix, work.c_str()));
    EXPECT_EQ(NamesIn(work), (std::set<std::string>{"other.txt", "ZUVERURU~1", kPrefix + "sub"}));

    // The sub-folder still matches: it counts for both, and is never deleted.
    EXPECT_TRUE(registry.DummyFilesExist(kDummyFilePrefix, work.c_str()));
    EXPECT_TRUE(registry.DeleteDummyFiles(kDummyFilePrefix, work.c_str()));
    EXPECT_EQ(QueryPath((work + kPrefix + "sub").c_str()).kind, PathKind::Folder);

    rmdir((work + kPrefix + "sub").c_str());
    // Only when nothing with the prefix is left do both return false.
    EXPECT_FALSE(registry.DummyFilesExist(kDummyFilePrefix, work.c_str()));
    EXPECT_FALSE(registry.DeleteDummyFiles(kDummyFilePrefix, work.c_str()));
    EXPECT_EQ(ReadBytes(work + "other.txt"), "x");
}

TEST_F(DummyFilesTest, SearchFollowsThePlainConcatenation)
{
    // The file lies beside the folder "work", not inside it. Its name is "work" followed by what
    // follows it here.
    WriteBytes(folder / "workZUVERURU~1.txt", "");
    mkdir((folder / "work").c_str(), 0755);
    struct Row {
        std::string folder;
        bool bExists;
    };
    // A folder that does not exist gives false without an error. Without a trailing '/', the
    // search pattern is folder plus prefix, so it reaches names in the parent folder.
    const Row rows[] = {
        {folder / "missing/", false},
        {folder / "work/", false}, // an empty folder
        {folder / "work", true},   // no '/': the names beside it are searched
    };
    for (const Row& row : rows) {
        EXPECT_EQ(registry.DummyFilesExist(kDummyFilePrefix, row.folder.c_str()), row.bExists) << row.folder;
        EXPECT_EQ(registry.DeleteDummyFiles(kDummyFilePrefix, row.folder.c_str()), row.bExists) << row.folder;
    }
    // Only "work" is left, because the row without '/' deleted the file beside it.
    EXPECT_EQ(folder.names(), std::set<std::string>{"work"});
}

} // namespace
