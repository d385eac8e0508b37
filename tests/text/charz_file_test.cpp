// Reading files into a CCharz and writing it out: result codes, bytes and what a failure
// leaves behind.

#include <climits>
#include <csignal>
#include <string>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/allocation.h"
#include "tests/support/message_recorder.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"
#include "text/charz.h"

namespace {

// Builds the text from m_len, so NUL bytes inside stay part of it, and returns "<null>" when there
// is no buffer.
std::string TextOf(const CCharz& z)
{
    return z.m_str ? std::string(z.m_str, static_cast<std::size_t>(z.m_len)) : "<null>";
}

// The two ways of naming the file; both must behave the same.
enum class NameKind { Pointer, Charz };

// Names the instances after the parameter.
std::string NameKindText(const testing::TestParamInfo<NameKind>& info)
{
    return info.param == NameKind::Pointer ? "Pointer" : "Charz";
}

// Each helper calls the pointer or the CCharz overload according to the parameter, so every test
// runs once per way of naming the file.
class CharzFileTest : public testing::TestWithParam<NameKind> {
protected:
    // bBinary defaults to true, so only the text-mode test asks for text mode.
    int Load(CCharz& z, const std::string& name, bool bBinary = true)
    {
        return GetParam() == NameKind::Pointer ? z.LoadFile(name.c_str(), bBinary)
                                               : z.LoadFile(CCharz(name.c_str()), bBinary);
    }
    // The load with every allocation failing (the name is made before).
    int LoadWithoutMemory(CCharz& z, const std::string& name)
    {
        // The name is built before the failure scope, because making a CCharz needs memory that
        // would then be refused.
        const CCharz zname(name.c_str());
        AllocationFailureScope fail(0);
        return GetParam() == NameKind::Pointer ? z.LoadFile(name.c_str(), true) : z.LoadFile(zname, true);
    }
    int LoadPart(CCharz& z, const std::string& name, int nOffset, int nCount)
    {
        return GetParam() == NameKind::Pointer ? z.LoadFilePart(name.c_str(), nOffset, nCount)
                                               : z.LoadFilePart(CCharz(name.c_str()), nOffset, nCount);
    }
    int Save(const CCharz& z, const std::string& name, bool bBinary, bool bNoOverwrite)
    {
        return GetParam() == NameKind::Pointer ? z.SaveFile(name.c_str(), bBinary, bNoOverwrite)
                                               : z.SaveFile(CCharz(name.c_str()), bBinary, bNoOverwrite);
    }

    // A folder per test; folder / "x" yields a path inside it.
    TempFolder folder;
};

INSTANTIATE_TEST_SUITE_P(BothNameKinds, CharzFileTest,
                         testing::Values(NameKind::Pointer, NameKind::Charz), NameKindText);

// Every byte value, NUL included, in a text of its own.
void FillWithAllBytes(CCharz& z)
{
    // Writing the values in falling order puts the NUL at the last index, 255, so no byte follows
    // it.
    char* buffer = z.GetBuffer(256);
    for (int b = 0; b < 256; ++b)
        buffer[b] = static_cast<char>(255 - b);
    z.ReleaseBuffer();
}

// A save followed by a load must reproduce every byte, and the loaded text must be NUL-terminated
// at m_len although the file holds no terminator.
TEST_P(CharzFileTest, SavedTextLoadsBackByteForByte)
{
    const std::string name = folder / "bytes.bin";
    CCharz allBytes;
    FillWithAllBytes(allBytes);
    const CCharz umlauts("f\xFCr Gr\xF6\xDF" "e\r\n");
    for (const CCharz* z : {static_cast<const CCharz*>(&allBytes), &umlauts}) {
        ASSERT_EQ(Save(*z, name, true, false), 1);
        EXPECT_EQ(ReadBytes(name), TextOf(*z));
        // The non-empty start text shows that the load replaces what was there.
        CCharz loaded("previous text");
        ASSERT_EQ(Load(loaded, name), 1);
        EXPECT_EQ(TextOf(loaded), TextOf(*z));
        EXPECT_EQ(loaded.m_str[loaded.m_len], '\0');
    }
}

// On this POSIX system, text mode does no line-end translation, so reads and writes keep CR and LF
// bytes as they are.
TEST_P(CharzFileTest, TextModeTranslatesNoLineEndsHere)
{
    const std::string name = folder / "lines.txt";
    WriteBytes(name, "a\r\nb");
    CCharz z;
    ASSERT_EQ(Load(z, name, false), 1);
    EXPECT_EQ(z.m_len, 4) << "'rt' reads CR LF as two bytes on this system";
    EXPECT_EQ(TextOf(z), "a\r\nb");

    ASSERT_EQ(Save(CCharz("x\ny\r\n"), name, false, false), 1);
    EXPECT_EQ(ReadBytes(name), "x\ny\r\n") << "'wt' adds no CR";
}

// A missing file or an empty name gives 0; targets that cannot be read give -1. Both keep the
// text. Only an empty file, which opens but yields no bytes, gives -3 and empties the text.
// LoadFilePart with offset 0 and count -1 must return the same codes.
TEST_P(CharzFileTest, FailedReadsLeaveTheTextAsTheCodeSays)
{
    WriteBytes(folder / "empty.txt", "");
    mkdir((folder / "sub").c_str(), 0755);
    // This FIFO has no writer, so a plain open for reading would block; the row expects -1
    // instead.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0644), 0);
    const struct {
        std::string name;
        int nCode;
        std::string text;
    } rows[] = {
        {folder / "missing.txt", 0, "keep"},
        {"", 0, "keep"},
        {folder / "sub", -1, "keep"},   // a folder cannot be read as a file
        {folder / "sub/", -1, "keep"},
        {folder / "pipe", -1, "keep"},  // and a pipe is not waited on
        {folder / "empty.txt", -3, ""}, // nothing read: an empty text
    };
    for (const auto& row : rows) {
        CCharz z("keep");
        EXPECT_EQ(Load(z, row.name), row.nCode) << row.name;
        EXPECT_EQ(TextOf(z), row.text) << row.name;
        EXPECT_FALSE(z.m_bError) << row.name;
        CCharz part("keep");
        EXPECT_EQ(LoadPart(part, row.name, 0, -1), row.nCode) << row.name;
        EXPECT_EQ(TextOf(part), row.text) << row.name;
    }
}

TEST_P(CharzFileTest, NoMemoryForTheContentsLeavesTheObjectInErrorState)
{
    const std::string small = folder / "small.txt";
    WriteBytes(small, "contents");
    // A sparse file one byte larger than a text can hold costs no disk space.
    const std::string huge = folder / "huge.bin";
    const int fd = open(huge.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // ftruncate sets the size to INT_MAX bytes without writing any data.
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(INT_MAX)), 0);
    close(fd);

    CCharz tooLarge("old");
    // -2 means no memory for the contents, here because the size is too large to hold, and it sets
    // the error state.
    EXPECT_EQ(Load(tooLarge, huge), -2);
    EXPECT_TRUE(tooLarge.m_bError);

    CCharz noMemory("old");
    EXPECT_EQ(LoadWithoutMemory(noMemory, small), -2);
    EXPECT_TRUE(noMemory.m_bError);

    // Either way the object refuses to be used until Empty brings it back.
    MessageRecorder boxes;
    for (CCharz* z : {&tooLarge, &noMemory}) {
        EXPECT_EQ(z->GetLength(), -1);
        // In error state, GetLength answers -1 with a box. Empty is expected to return false, and
        // afterwards the object loads normally.
        EXPECT_FALSE(z->Empty());
        EXPECT_EQ(Load(*z, small), 1);
        EXPECT_EQ(TextOf(*z), "contents");
    }
    EXPECT_EQ(boxes.count(), 2u) << "only the refused GetLength calls show a box";
}

// The bytes are '0' plus i modulo 64, so each result is checked against the matching substring of
// what was written. For example, offset -10 gives the 10 bytes from 90. A count of 0 or an offset
// past the end gives -3 and an empty text, as an empty file does.
TEST_P(CharzFileTest, LoadFilePartTakesTheRangeAskedFor)
{
    const std::string name = folder / "hundred.bin";
    std::string bytes;
    for (int i = 0; i < 100; ++i)
        bytes += static_cast<char>('0' + i % 64);
    WriteBytes(name, bytes);
    const struct {
        int nOffset;
        int nCount;
        int nCode;
        int nFrom;
        int nLength;
    } rows[] = {
        {-10, -1, 1, 90, 10}, // the last ten bytes
        {0, -1, 1, 0, 100},
        {10, 5, 1, 10, 5},
        {95, 20, 1, 95, 5},   // a count past the end stops at the end
        {-150, 5, 1, 0, 5},   // an offset before the start begins at the start
        {30, -7, 1, 30, 70},  // any negative count reads to the end
        {150, 5, -3, 0, 0},   // an offset past the end reads nothing
        {20, 0, -3, 0, 0},
    };
    for (const auto& row : rows) {
        CCharz z("old");
        EXPECT_EQ(LoadPart(z, name, row.nOffset, row.nCount), row.nCode) << row.nOffset << "," << row.nCount;
        EXPECT_EQ(TextOf(z), bytes.substr(static_cast<std::size_t>(row.nFrom), static_cast<std::size_t>(row.nLength)))
            << row.nOffset << "," << row.nCount;
    }
}

// The file is 2^32 + 6 bytes, sparse except for the six-byte marker at its end. Offset -6 must
// reach the marker, which a file position limited to 32 bits could not do.
TEST_P(CharzFileTest, LoadFilePartReachesTheEndOfAFileBeyondFourGigabytes)
{
    const std::string name = folder / "sparse.bin";
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    const off_t nEnd = (static_cast<off_t>(1) << 32) + 6;
    ASSERT_EQ(pwrite(fd, "marker", 6, nEnd - 6), 6);
    close(fd);
    CCharz z;
    ASSERT_EQ(LoadPart(z, name, -6, -1), 1);
    EXPECT_EQ(TextOf(z), "marker");
}

// With bNoOverwrite, an existing file is refused without being touched: -4 if it is read-only, -5
// otherwise. Without bNoOverwrite, a writable file is replaced and a read-only one gives -6. A new
// name is written in either mode.
TEST_P(CharzFileTest, SaveReplacesAnExistingFileUnlessItIsProtected)
{
    const std::string writable = folder / "writable.txt";
    const std::string locked = folder / "locked.txt";
    WriteBytes(writable, "old");
    WriteBytes(locked, "old");
    ASSERT_EQ(chmod(locked.c_str(), 0444), 0);
    const CCharz z("new text");

    EXPECT_EQ(Save(z, writable, true, true), -5);
    EXPECT_EQ(Save(z, locked, true, true), -4);
    EXPECT_EQ(ReadBytes(writable), "old");
    EXPECT_EQ(ReadBytes(locked), "old");

    EXPECT_EQ(Save(z, writable, true, false), 1);
    EXPECT_EQ(ReadBytes(writable), "new text");
    // A read-only file is not replaced behind the user's back, whoever runs the program.
    EXPECT_EQ(Save(z, locked, true, false), -6);
    EXPECT_EQ(ReadBytes(locked), "old");

    EXPECT_EQ(Save(z, folder / "fresh.txt", true, true), 1);
    EXPECT_EQ(ReadBytes(folder / "fresh.txt"), "new text");
    EXPECT_EQ(folder.names(), (std::set<std::string>{"fresh.txt", "locked.txt", "writable.txt"}))
        << "no file is left beside the targets";
}

// Each target that cannot be opened as a regular file yields -6 and creates nothing in the folder,
// and the pipe must still be a FIFO afterwards.
TEST_P(CharzFileTest, SaveThatCannotOpenItsTargetWritesNothing)
{
    mkdir((folder / "sub").c_str(), 0755);
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0644), 0);
    const std::set<std::string> before = folder.names();
    const std::string targets[] = {
        folder / "missing/out.txt", // the folder does not exist
        folder / "sub",             // a folder is in the way
        folder / "pipe",            // no regular file to replace
        "",
    };
    const CCharz z("text");
    for (const std::string& target : targets)
        EXPECT_EQ(Save(z, target, true, false), -6) << target;
    EXPECT_EQ(folder.names(), before);
    struct stat st {};
    ASSERT_EQ(lstat((folder / "pipe").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Both lengths exceed the 100-byte limit. In each case the save must answer -6, leave the earlier
// page as it was and leave no other file behind.
TEST_P(CharzFileTest, ShortWriteKeepsThePreviousFile)
{
    const std::string name = folder / "result.htm";
    WriteBytes(name, "previous page");
    // One text fails inside fwrite, the other only when the buffer is flushed.
    for (const int nLength : {1 << 20, 200}) {
        const CCharz z(std::string(static_cast<std::size_t>(nLength), 'x').c_str());
        int nCode = 0;
        {
            FileSizeLimit limit(100);
            // Without an active limit the writes would succeed, and the test would prove nothing.
            ASSERT_TRUE(limit.active());
            nCode = Save(z, name, true, false);
        }
        EXPECT_EQ(nCode, -6) << nLength;
        EXPECT_EQ(ReadBytes(name), "previous page") << nLength;
        EXPECT_EQ(folder.names(), std::set<std::string>{"result.htm"}) << nLength;
    }
}

// After a failed SetString with boxes turned off, the object has no buffer. Saving it gives -6 and
// keeps the file, while an empty object writes an empty file.
TEST_P(CharzFileTest, ObjectWithoutTextWritesNothing)
{
    const std::string name = folder / "keep.txt";
    WriteBytes(name, "keep");
    CCharz lost("text");
    lost.m_bMsgBox = false;
    {
        AllocationFailureScope fail(0);
        lost.SetString("longer text");
    }
    ASSERT_EQ(lost.m_str, nullptr);
    EXPECT_EQ(Save(lost, name, true, false), -6);
    EXPECT_EQ(ReadBytes(name), "keep");

    EXPECT_EQ(Save(CCharz(), name, true, false), 1) << "an empty text is a valid, empty file";
    EXPECT_EQ(ReadBytes(name), "");
}

// The object both names the file and receives its contents, so the name must be used before the
// text is replaced.
TEST(CharzFile, LoadIntoTheObjectThatNamesTheFile)
{
    TempFolder folder;
    WriteBytes(folder / "self.txt", "read through its own name");
    CCharz z((folder / "self.txt").c_str());
    EXPECT_EQ(z.LoadFile(z, true), 1);
    EXPECT_EQ(TextOf(z), "read through its own name");
}

// While a buffer from GetBuffer is out, both loads return -1 and leave the buffer pointer as it
// was; ReleaseBuffer then ends its use.
TEST(CharzFile, LoadLeavesABufferInUseAlone)
{
    TempFolder folder;
    WriteBytes(folder / "f.txt", "abc");
    CCharz z;
    char* buffer = z.GetBuffer(5);
    EXPECT_EQ(z.LoadFile((folder / "f.txt").c_str(), true), -1);
    EXPECT_EQ(z.LoadFilePart((folder / "f.txt").c_str(), 0, -1), -1);
    EXPECT_EQ(z.m_str, buffer);
    z.ReleaseBuffer();
}

// Codes 0 to 6 index the texts, and a negative code as returned selects the text of its absolute
// value. Anything else, 7 or INT_MIN, gives an empty string.
TEST(CharzFile, ErrorTextsByCode)
{
    const struct {
        int nIndex;
        const char* text;
    } rows[] = {
        {0, "Datei nicht gefunden"},
        {1, "Datei konnte nicht ge\xF6" "ffnet werden"},
        {2, "Nicht gen\xFC" "gend Speicherplatz vorhanden"},
        {3, "Fehler beim Lesen der Datei"},
        {4, "Datei kann nur gelesen werden"},
        {5, "Die Datei existiert schon"},
        {6, "Fehler beim Schreiben der Datei"},
        {-6, "Fehler beim Schreiben der Datei"}, // the code as returned
        {-2, "Nicht gen\xFC" "gend Speicherplatz vorhanden"},
        {7, ""},
        {INT_MIN, ""},
    };
    for (const auto& row : rows)
        EXPECT_STREQ(CCharz::GetFileErrorText(row.nIndex), row.text) << row.nIndex;
}

} // namespace
