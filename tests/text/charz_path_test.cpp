// CCharz as a path: look-ups, transformations of the text and shortening for display.

#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/allocation.h"
#include "tests/support/message_recorder.h"
#include "tests/support/temp_folder.h"
#include "text/charz.h"

namespace {

// Takes exactly m_len bytes from m_str rather than reading up to a zero byte. A null m_str is
// turned into "<null>", so a text lost in the error state never compares equal to an empty one.
std::string TextOf(const CCharz& z)
{
    return z.m_str ? std::string(z.m_str, static_cast<std::size_t>(z.m_len)) : "<null>";
}

// Puts z into the error state by making SetString fail while allocations fail. m_bMsgBox is false
// only around that call and is set back to true afterwards. From then on m_str is null, as the
// last test checks.
void EnterErrorState(CCharz& z)
{
    z.m_bMsgBox = false;
    {
        AllocationFailureScope fail(0);
        z.SetString("lost");
    }
    z.m_bMsgBox = true;
}

// A slash after a file or folder name stops neither look-up: "ref.txt/" still exists with 7 bytes.
// Folders, "/" included, report size 0. Anything missing, the empty path too, reports false and
// -1.
TEST(CharzPath, PathExistsAndGetFileSizeIgnoreAFolderSlash)
{
    TempFolder folder;
    WriteBytes(folder / "ref.txt", "acgtacg");
    mkdir((folder / "sub").c_str(), 0755);
    const struct {
        std::string path;
        bool bExists;
        long long nSize;
    } rows[] = {
        {folder / "ref.txt", true, 7},
        {folder / "ref.txt/", true, 7},
        {folder / "sub", true, 0},
        {folder / "sub/", true, 0},
        {"/", true, 0},
        {folder / "missing.txt", false, -1},
        {folder / "missing/", false, -1},
        {"", false, -1},
    };
    for (const auto& row : rows) {
        // The object is const, so both look-ups must be const members. The third check shows that
        // neither of them rewrites the text, not even by dropping the trailing slash.
        const CCharz z(row.path.c_str());
        EXPECT_EQ(z.PathExists(), row.bExists) << row.path;
        EXPECT_EQ(z.GetFileSize(), row.nSize) << row.path;
        EXPECT_EQ(TextOf(z), row.path);
    }
}

// ToShortPath gives false whether the file exists or not, and the text keeps the long path.
TEST(CharzPath, ShortPathsDoNotExistHere)
{
    TempFolder folder;
    WriteBytes(folder / "a long file name.txt", "x");
    for (const std::string& path : {folder / "a long file name.txt", folder / "missing.txt"}) {
        CCharz z(path.c_str());
        EXPECT_FALSE(z.ToShortPath());
        EXPECT_EQ(TextOf(z), path) << "the long path still names the file";
    }
}

// ToFullPath puts the current folder in front of a relative text and folds "seq/.." away, which
// leaves the current folder plus "/ref.txt". An empty text gives false and stays empty rather than
// becoming the current folder.
TEST(CharzPath, ToFullPathMakesTheTextAbsolute)
{
    char buffer[4096];
    ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
    CCharz relative("seq/../ref.txt");
    EXPECT_TRUE(relative.ToFullPath());
    EXPECT_EQ(TextOf(relative), std::string(buffer) + "/ref.txt");

    CCharz empty;
    EXPECT_FALSE(empty.ToFullPath());
    EXPECT_EQ(TextOf(empty), "");
}

// A missing folder or a null folder gives false and leaves "unchanged" in place. On success the
// text becomes the name of a file that now exists.
TEST(CharzPath, MakeTempFileNameReplacesTheTextOnlyOnSuccess)
{
    TempFolder folder;
    CCharz z("unchanged");
    EXPECT_FALSE(z.MakeTempFileName((folder / "missing").c_str(), "cor", 0));
    EXPECT_FALSE(z.MakeTempFileName(nullptr, "cor", 0));
    EXPECT_EQ(TextOf(z), "unchanged");

    ASSERT_TRUE(z.MakeTempFileName(folder.path().c_str(), "Corvina", 0));
    // rfind at position 0 tests for a prefix: only the first three characters of "Corvina" appear
    // after the folder.
    EXPECT_EQ(TextOf(z).rfind(folder / "Cor", 0), 0u) << TextOf(z);
    EXPECT_TRUE(z.PathExists());
}

// Each call accepts the trailing slash of "work/", and the text keeps it. Creating an existing
// folder and removing a missing one both give false. "a/b" fails because its parent "a" is not
// made along the way.
TEST(CharzPath, CreateAndRemoveFolder)
{
    TempFolder folder;
    CCharz z((folder / "work/").c_str());
    EXPECT_TRUE(z.CreateFolder());
    EXPECT_FALSE(z.CreateFolder());
    EXPECT_TRUE(z.PathExists());
    EXPECT_TRUE(z.RemoveFolder());
    EXPECT_FALSE(z.RemoveFolder());
    EXPECT_FALSE(z.PathExists());
    EXPECT_FALSE(CCharz((folder / "a/b").c_str()).CreateFolder());
    EXPECT_EQ(TextOf(z), folder / "work/");
}

// One transformation of the text: the result and the text afterwards.
struct PathRow {
    const char* path;
    bool bResult;
    const char* text;
};

// Keeps the text up to and including the last '/'. With no slash one is appended instead, so
// "ref.txt" becomes "ref.txt/" and "" becomes "/".
TEST(CharzPath, ReduceToFolder)
{
    const PathRow rows[] = {
        {"/home/anna/ref.txt", true, "/home/anna/"},
        {"/home/anna/", true, "/home/anna/"},
        {"ref.txt", true, "ref.txt/"},
        {"/ref.txt", true, "/"},
        {"", true, "/"},
    };
    for (const PathRow& row : rows) {
        CCharz z(row.path);
        EXPECT_EQ(z.ReduceToFolder(), row.bResult) << row.path;
        EXPECT_EQ(TextOf(z), row.text) << row.path;
    }
}

// Keeps what follows the last '/', which is empty for "/home/anna/". A text without '/' gives
// false and is left as it was.
TEST(CharzPath, StripFolder)
{
    const PathRow rows[] = {
        {"/home/anna/ref.txt", true, "ref.txt"},
        {"/home/anna/", true, ""},
        {"/ref", true, "ref"},
        {"ref.txt", false, "ref.txt"},
        {"", false, ""},
    };
    for (const PathRow& row : rows) {
        CCharz z(row.path);
        EXPECT_EQ(z.StripFolder(), row.bResult) << row.path;
        EXPECT_EQ(TextOf(z), row.text) << row.path;
    }
}

// The extension is what follows the last '.' after the last '/'. A point found only in a folder
// name gives false. A leading point counts, so ".profile" gives "profile", and a trailing one
// gives true with an empty text.
TEST(CharzPath, StripToExtensionLooksOnlyAtTheFileName)
{
    const PathRow rows[] = {
        {"/home/anna/ref.seq.txt", true, "txt"},
        {"ref.txt", true, "txt"},
        {"/home/anna/.profile", true, "profile"},
        {"/home/anna/archive.", true, ""},
        {"/home/j.doe/notes", false, "/home/j.doe/notes"}, // the point belongs to a folder
        {"notes", false, "notes"},
        {"", false, ""},
    };
    for (const PathRow& row : rows) {
        CCharz z(row.path);
        EXPECT_EQ(z.StripToExtension(), row.bResult) << row.path;
        EXPECT_EQ(TextOf(z), row.text) << row.path;
    }
}

// A shortening: the path, nMax, the result and the text afterwards.
struct ShortenRow {
    const char* path;
    int nMax;
    int nResult;
    const char* text;
};

// 1 + 22 + 6 characters, exactly the nMax of its row.
const std::string kExact29 = "/" + std::string(22, 'a') + "/b.txt";

class ShortenPathTest : public testing::TestWithParam<ShortenRow> {};

TEST_P(ShortenPathTest, PutsDotsInPlaceOfTheMiddle)
{
    const ShortenRow& row = GetParam();
    CCharz z(row.path);
    EXPECT_EQ(z.ShortenPath(row.nMax), row.nResult);
    EXPECT_EQ(TextOf(z), row.text);
}

// The head of the path is as long as nMax leaves beside ".../" and the name. For the 40-character
// path that is 29 - 4 - 10 = 15 characters, "/home/anna/sequ". For kExact29 it is 29 - 4 - 5 = 20.
INSTANTIATE_TEST_SUITE_P(Rows, ShortenPathTest, testing::Values(
    // 40 characters, a name of 10: the head of the folder, ".../" and the name
    ShortenRow{"/home/anna/sequenzen/bisulfit/ref_01.txt", 29, 29, "/home/anna/sequ.../ref_01.txt"},
    // a name of 30: "..." and the name's last 26 characters
    ShortenRow{"/data/abcdefghijklmnopqrstuvwxyz1234", 29, 29, "...efghijklmnopqrstuvwxyz1234"},
    ShortenRow{"/abcdefghijklmnopqrstuvwxyz1234", 29, 29, "...efghijklmnopqrstuvwxyz1234"},
    // exactly nMax long: shortened all the same
    ShortenRow{kExact29.c_str(), 29, 29, "/aaaaaaaaaaaaaaaaaaa.../b.txt"},
    // nothing to do or nothing sound to do: -1 and the text as it was
    ShortenRow{"/home/anna/files.txt", 29, -1, "/home/anna/files.txt"},
    ShortenRow{"/home/anna/sequenzen/bisulfit/ref_01.txt", 3, -1, "/home/anna/sequenzen/bisulfit/ref_01.txt"},
    ShortenRow{"abcdefghijklmnopqrstuvwxyz0123456789", 29, -1, "abcdefghijklmnopqrstuvwxyz0123456789"},
    ShortenRow{"/home/anna/sequenzen/bisulfit/proben/", 29, -1, "/home/anna/sequenzen/bisulfit/proben/"},
    ShortenRow{"", 0, -1, ""}));

struct SetShortenedRow {
    const char* path;
    int nMax;
    int nResult;
    const char* text; // of the object; the argument stays as it was
};

class SetShortenedPathTest : public testing::TestWithParam<SetShortenedRow> {};

// path is const, so its text must survive the call. z keeps "before" whenever the result is -1.
TEST_P(SetShortenedPathTest, ShortensIntoTheObjectAndLeavesTheArgument)
{
    const SetShortenedRow& row = GetParam();
    const CCharz path(row.path);
    CCharz z("before");
    EXPECT_EQ(z.SetShortenedPath(path, row.nMax), row.nResult);
    EXPECT_EQ(TextOf(z), row.text);
    EXPECT_EQ(TextOf(path), row.path);
}

// Unlike ShortenPath, an overlong name keeps its first 25 characters plus "...", 28 in all. A
// folder path is not refused: "bisulfit/" counts as the name, so the head is 29 - 4 - 9 = 16
// characters.
INSTANTIATE_TEST_SUITE_P(Rows, SetShortenedPathTest, testing::Values(
    SetShortenedRow{"/home/anna/sequenzen/bisulfit/ref_01.txt", 29, 29, "/home/anna/sequ.../ref_01.txt"},
    // a name too long keeps its head
    SetShortenedRow{"/data/abcdefghijklmnopqrstuvwxyz1234", 29, 28, "abcdefghijklmnopqrstuvwxy..."},
    // a folder's '/' ends the name part
    SetShortenedRow{"/home/anna/sequenzen/bisulfit/", 29, 29, "/home/anna/seque.../bisulfit/"},
    SetShortenedRow{"/home/anna/files.txt", 29, -1, "before"},
    SetShortenedRow{"abcdefghijklmnopqrstuvwxyz0123456789", 29, -1, "before"},
    SetShortenedRow{"/home/anna/sequenzen/bisulfit/ref_01.txt", 2, -1, "before"}));

TEST(CharzPath, SetShortenedPathRefusesAnEmptyPathOrItself)
{
    CCharz z("/home/anna/sequenzen/bisulfit/ref_01.txt");
    // Passing the object itself gives -1 and leaves its text. The recorder is created only
    // afterwards, so it counts just the empty argument's message.
    EXPECT_EQ(z.SetShortenedPath(z, 29), -1);
    EXPECT_EQ(TextOf(z), "/home/anna/sequenzen/bisulfit/ref_01.txt");

    MessageRecorder boxes;
    // The message holds the failed condition, "ist falsch !", charz_path.cpp and a run of digits,
    // separated by "\r\n".
    EXPECT_EQ(z.SetShortenedPath(CCharz(), 29), -1);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(std::regex_match(boxes.last(), std::regex("Argument : !\\(cpfad\\.IsEmpty\\(\\)\\)\r\n"
                                                          "ist falsch !\r\ncharz_path\\.cpp\r\n[0-9]+")))
        << boxes.last();
    EXPECT_EQ(TextOf(z), "/home/anna/sequenzen/bisulfit/ref_01.txt");
}

// The refusals of ReduceToFolder, ShortenPath and SetShortenedPath are in the table of
// charz_blocked_state_test.cpp.
TEST(CharzPath, ErrorStateHarmsNoOtherPathOperation)
{
    CCharz z("/home/anna/sequenzen/bisulfit/ref_01.txt");
    EnterErrorState(z);
    {
        MessageRecorder boxes;
        CCharz other("/home/anna/x.txt");
        // An object in the error state counts as an empty argument: it gives the same single
        // message, and the other object keeps its text.
        EXPECT_EQ(other.SetShortenedPath(z, 5), -1) << "a path in error state is no path";
        EXPECT_EQ(boxes.count(), 1u);
        EXPECT_EQ(TextOf(other), "/home/anna/x.txt");
    }
    // The others work on the text as it is, and there is none.
    EXPECT_FALSE(z.PathExists());
    // Each of these calls reports failure on the null text. None of them sets a new text, since
    // m_str is still null at the end.
    EXPECT_EQ(z.GetFileSize(), -1);
    EXPECT_FALSE(z.StripFolder());
    EXPECT_FALSE(z.StripToExtension());
    EXPECT_FALSE(z.ToFullPath());
    EXPECT_FALSE(z.CreateFolder());
    EXPECT_EQ(z.m_str, nullptr);
}

} // namespace
