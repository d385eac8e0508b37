// The settings: their defaults, the two settings files written and read back, and what a
// short, strange or unwritable file does to them.

#include <csignal>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "analysis/settings.h"
#include "files/handle_registry.h"
#include "platform/allocation.h"
#include "platform/file_system.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace {

// The settings the tests fill, write and read, as a program owns its own.
CorvinaSettings s_settings;

// Seven "name : {value}" records joined by CR LF, with no line end after the last; their values
// are 100, 175, 100, 100, 1, 1, 1 in this order.
const std::string kDefaultDatText =
    "FormView (x) : {100}"
    "\r\nFormView (y) : {175}"
    "\r\nHTMLView (x) : {100}"
    "\r\nHTMLView (y) : {100}"
    "\r\nVBS-ShortDateiname f\xFC" "r Corvi.vbs : {1}"
    "\r\nMail-ShortDateiname f\xFC" "r TempProtokoll.txt : {1}"
    "\r\nMail-ShortDateiname f\xFC" "r TempAusgabe.htm : {1}";

std::string BlockBytes(const OptionenData& data)
{
    // The settings file holds exactly these bytes, so tests compare files and blocks with this.
    return std::string(reinterpret_cast<const char*>(&data), sizeof data);
}

std::string ListText()
{
    // A null list shows as "<null>", so it is told apart from an empty one. m_len is used, so
    // bytes after a NUL are kept.
    return s_settings.datListe.m_str ? std::string(s_settings.datListe.m_str, static_cast<std::size_t>(s_settings.datListe.m_len))
                            : "<null>";
}

std::set<std::string> NamesIn(const std::string& path)
{
    // A set, so only the names count, not their order.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        names.insert(entry.path().filename().string());
    return names;
}

std::string Text(const char (&field)[kPathFieldSize])
{
    // Takes the field by reference with its exact size, so SettingsText sees the whole array.
    return std::string(SettingsText(field));
}

// The folder the program starts in and the user's home, both inside a temporary folder.
class SettingsTest : public testing::Test {
protected:
    SettingsTest()
    {
        // Only the two folders exist at first; the working folder is made by Start.
        std::filesystem::create_directory(prog);
        std::filesystem::create_directory(home);
    }

    // The program started in prog: the defaults, as at every start.
    void Start(const std::string& current) { InitOptionsFrom(s_settings, current.c_str(), home.c_str()); }
    // Every test calls Start first, because s_settings is one object shared by all of them and
    // keeps what the last test left.
    void Start() { Start(prog); }

    // Declared before prog and home, so it is built first and they can be formed from it.
    TempFolder folder;
    const std::string prog = folder / "prog";     // as getcwd gives it: no '/' at the end
    const std::string home = folder / "home";
    // progDir is prog with its '/' added, as every default path begins with it.
    const std::string progDir = prog + "/";
};

TEST_F(SettingsTest, DefaultsAreFormedFromTheProgramFolder)
{
    Start();
    const OptionenData& o = s_settings.optionen;
    EXPECT_EQ(o.bToolTips, 1);
    EXPECT_EQ(Text(o.szProgDir), progDir);
    EXPECT_EQ(Text(o.szWorkDir), progDir + "~CORVI000/");
    EXPECT_EQ(Text(o.szOptFile), progDir + "ROVOZODU.INI");
    EXPECT_EQ(Text(o.szDatFile), progDir + "RIROZODE.INI");
    EXPECT_EQ(Text(o.szResultFile), progDir + "~CORVI000/Unbenannt.htm");
    EXPECT_EQ(Text(o.szLastDir), home + "/");
    EXPECT_EQ(Text(o.szSeqFile), home + "/");
    EXPECT_EQ(Text(o.szBlastStart), "http://127.0.0.1:8642/blast/bl2seq/bl2.html");
    EXPECT_EQ(Text(o.szBlastOutput), "http://127.0.0.1:8642/blast/bl2seq/wblast2.cgi?");
    EXPECT_EQ(o.bMaximize, 1);
    EXPECT_EQ(o.bSeqFromFile, 0);
    EXPECT_EQ(o.nSeqFontSize, 12);
    EXPECT_EQ(o.nSeqWrap, 60);

    const COLORREF text[] = {o.clrTextCinC, o.clrTextCinT, o.clrTextCMism,
                             o.clrTextCGinCG, o.clrTextCGinCT, o.clrTextCGMism};
    // The expected text colours of the six kinds of letters; all six backgrounds share one value,
    // and only the three CpG kinds have style 1.
    const COLORREF expectedText[] = {0xCC33CC, 0xFF0000, 0x0000FF, 0x0000FF, 0x66FF99, 0x0000FF};
    const COLORREF back[] = {o.clrBackCinC, o.clrBackCinT, o.clrBackCMism,
                             o.clrBackCGinCG, o.clrBackCGinCT, o.clrBackCGMism};
    const int styles[] = {o.nAttrCinC, o.nAttrCinT, o.nAttrCMism, o.nAttrCGinCG, o.nAttrCGinCT, o.nAttrCGMism};
    const int expectedStyles[] = {0, 0, 0, 1, 1, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(text[i], expectedText[i]) << i;
        EXPECT_EQ(back[i], 0xFFFFFFu) << i;
        EXPECT_EQ(styles[i], expectedStyles[i]) << i;
    }

    EXPECT_EQ(ListText(), kDefaultDatText);
    const int values[] = {100, 175, 100, 100, 1, 1, 1};
    // GetRecordValue(i) reads the i-th record's value, matching kDefaultDatText in order.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(s_settings.datListe.GetRecordValue(i), values[i]) << i;
}

TEST_F(SettingsTest, TheProgramFolderMustLeaveRoomForEveryPathFormedFromIt)
{
    // The longest path formed is a placeholder file: working folder + "ZUVERURU~1.tiff".
    const std::size_t nLongest = kPathFieldSize - 1 - std::strlen("~CORVI000/ZUVERURU~1.tiff") - 1;
    const std::string longest = "/" + std::string(nLongest - 1, 'd');
    const std::string tooLong = longest + "d";
    // A home so long that the fallback cannot be used either, and every path is left empty.
    const std::string hugeHome = "/" + std::string(300, 'h');
    struct Row {
        const char* name;
        const char* current;
        std::string home;
        std::string progDir;
        std::string lastDir;
        bool bCurrentUsed;
    };
    // Without a usable current folder, the home folder becomes the program folder and
    // InitOptionsFrom returns false. A '/' already at the end is not doubled.
    const Row rows[] = {
        {"readable", prog.c_str(), home, progDir, home + "/", true},
        {"ending in '/'", progDir.c_str(), home + "/", progDir, home + "/", true},
        {"unreadable", nullptr, home, home + "/", home + "/", false},
        {"longest that fits", longest.c_str(), home, longest + "/", home + "/", true},
        {"one too long", tooLong.c_str(), home, home + "/", home + "/", false},
        {"home too long as well", tooLong.c_str(), hugeHome, "", "", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(InitOptionsFrom(s_settings, row.current, row.home.c_str()), row.bCurrentUsed) << row.name;
        const OptionenData& o = s_settings.optionen;
        EXPECT_EQ(Text(o.szProgDir), row.progDir) << row.name;
        EXPECT_EQ(Text(o.szLastDir), row.lastDir) << row.name;
        EXPECT_EQ(Text(o.szSeqFile), row.lastDir) << row.name;
        // The derived paths follow the program folder and are empty whenever it is.
        const std::string workDir = row.progDir.empty() ? "" : row.progDir + "~CORVI000/";
        EXPECT_EQ(Text(o.szWorkDir), workDir) << row.name;
        EXPECT_EQ(Text(o.szOptFile), row.progDir.empty() ? "" : row.progDir + "ROVOZODU.INI") << row.name;
        EXPECT_EQ(Text(o.szResultFile), workDir.empty() ? "" : workDir + "Unbenannt.htm") << row.name;
        // Nothing lands in the current directory of the test run.
        EXPECT_EQ(QueryPath((kDummyFilePrefix + std::string("txt")).c_str()).kind, PathKind::Missing) << row.name;
    }
}

TEST_F(SettingsTest, StartMakesTheFortyEightPlaceholderFiles)
{
    const std::string work = progDir + "~CORVI000/";
    std::filesystem::create_directory(work);
    // A file left over from an earlier run, with contents; after Start it must be empty like the
    // others.
    WriteBytes(work + "ZUVERURU~1.htm", "left by a run that never closed");
    Start();

    // The 48 extensions in the order the registry holds them: txt first, exe last.
    const char* const extensions[] = {
        "txt", "rtf", "wri", "doc", "dot", "xls", "csv", "ppt", "pot", "opt", "ini", "inf",
        "hlp", "sys", "bat", "log", "dat", "dll", "ttf", "wav", "mp2", "mp3", "cda", "m3u",
        "bmp", "tif", "tiff", "gif", "png", "psd", "img", "iso", "avi", "asf", "mpg", "mpeg",
        "mov", "htm", "html", "vbs", "js", "pdf", "pdx", "h", "c", "cpp", "rc", "exe",
    };
    std::set<std::string> expected;
    for (const char* ext : extensions)
        expected.insert(std::string("ZUVERURU~1.") + ext);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(work)) {
        names.insert(entry.path().filename().string());
        EXPECT_EQ(std::filesystem::file_size(entry.path()), 0u) << entry.path();
    }
    EXPECT_EQ(names, expected);
    ASSERT_EQ(g_HandleRegistry.m_nExtCount, 48);
    EXPECT_EQ(CHandleRegistry::UnpackExtension(g_HandleRegistry.m_pExt[0]), "txt");
    EXPECT_EQ(CHandleRegistry::UnpackExtension(g_HandleRegistry.m_pExt[47]), "exe");

    // What the main window does when it closes.
    EXPECT_TRUE(g_HandleRegistry.DeleteDummyFiles(kDummyFilePrefix, s_settings.optionen.szWorkDir));
    EXPECT_TRUE(std::filesystem::is_empty(work));
}

TEST_F(SettingsTest, DefaultsAloneTouchNoFile)
{
    // What the command-line tool uses: the same defaults, no working folder made.
    EXPECT_TRUE(InitOptionDefaultsFrom(s_settings, prog.c_str(), home.c_str()));
    const std::string defaults = BlockBytes(s_settings.optionen);
    EXPECT_TRUE(std::filesystem::is_empty(prog));
    EXPECT_EQ(ListText(), kDefaultDatText);
    Start();
    // Start yields the same bytes, so it differs only in the files it makes.
    EXPECT_EQ(BlockBytes(s_settings.optionen), defaults);
}

TEST_F(SettingsTest, DefaultRegistryWithoutMemoryRegistersNothing)
{
    // Allocation is made to fail for as long as the scope lives. Registration must then fail
    // without leaving a partial count behind.
    AllocationFailureScope failing;
    EXPECT_FALSE(InitDefaultRegistry());
    EXPECT_EQ(g_HandleRegistry.m_nExtCount, 0);
}

TEST_F(SettingsTest, DefaultsAreWrittenAndReadBackByteForByte)
{
    Start();
    const std::string defaults = BlockBytes(s_settings.optionen);
    ASSERT_TRUE(WriteOptions(s_settings));
    EXPECT_EQ(ReadBytes(progDir + "ROVOZODU.INI"), defaults);
    EXPECT_EQ(ReadBytes(progDir + "RIROZODE.INI"), kDefaultDatText);
    // Each file went in as a whole: nothing of its making is left beside it.
    EXPECT_EQ(NamesIn(prog), (std::set<std::string>{"ROVOZODU.INI", "RIROZODE.INI", "~CORVI000"}));

    // Whatever changed in memory, reading brings the files' state back.
    s_settings.optionen.nSeqWrap = 5;
    s_settings.optionen.bMaximize = 0;
    s_settings.optionen.szLastDir[0] = 'X';
    s_settings.datListe = "changed";
    // Reading restores the stored block byte for byte and replaces the changed list.
    EXPECT_TRUE(TryOpenOptions(s_settings));
    EXPECT_EQ(BlockBytes(s_settings.optionen), defaults);
    EXPECT_EQ(ListText(), kDefaultDatText);
}

TEST_F(SettingsTest, ALineLengthOfZeroOrBelowIsKept)
{
    // 0 and below mean "no line breaks" to the report; reading must not mend them to 60.
    for (const int nWrap : {0, -1}) {
        // Start between writing and reading resets nSeqWrap to 60, so the value read back must
        // come from the file.
        Start();
        s_settings.optionen.nSeqWrap = nWrap;
        ASSERT_TRUE(WriteOptions(s_settings));
        Start();
        ASSERT_TRUE(TryOpenOptions(s_settings));
        EXPECT_EQ(s_settings.optionen.nSeqWrap, nWrap);
    }
}

TEST_F(SettingsTest, ShortSettingsFileReplacesOnlyTheBytesRead)
{
    // From an empty file up to one byte short of the block.
    for (const std::size_t nLength : {std::size_t{0}, std::size_t{1}, std::size_t{400}, sizeof(OptionenData) - 1}) {
        Start();
        const std::string defaults = BlockBytes(s_settings.optionen);
        OptionenData stored = s_settings.optionen;
        stored.bToolTips = 0;
        // The stored image carries this field with no NUL; TryOpenOptions ends it at the field's
        // last byte if that byte was read.
        std::memset(stored.szOptFile, 'S', kPathFieldSize); // cut off without its NUL
        stored.nSeqWrap = 7;
        const std::string image = BlockBytes(stored);
        WriteBytes(progDir + "ROVOZODU.INI", image.substr(0, nLength));
        WriteBytes(progDir + "RIROZODE.INI", "Other : {5}");

        // A short file counts as a failed read, but the bytes it holds still replace the defaults.
        EXPECT_FALSE(TryOpenOptions(s_settings)) << nLength;
        std::string expected = image.substr(0, nLength) + defaults.substr(nLength);
        // The last byte of szOptFile is in the file only when nLength reaches past it, and only
        // then is it forced to NUL.
        if (nLength > offsetof(OptionenData, szOptFile) + kPathFieldSize - 1)
            expected[offsetof(OptionenData, szOptFile) + kPathFieldSize - 1] = '\0';
        EXPECT_EQ(BlockBytes(s_settings.optionen), expected) << nLength;
        // After a short settings file the value list file is not read, so "Other : {5}" does not
        // reach the list.
        EXPECT_EQ(ListText(), kDefaultDatText) << nLength; // RIROZODE.INI not read
    }
}

TEST_F(SettingsTest, MissingFilesLeaveTheDefaults)
{
    Start();
    const std::string defaults = BlockBytes(s_settings.optionen);
    // Files that are missing are no failure; the defaults stay as they were.
    EXPECT_TRUE(TryOpenOptions(s_settings));
    EXPECT_EQ(BlockBytes(s_settings.optionen), defaults);
    EXPECT_EQ(ListText(), kDefaultDatText);

    // A folder where a settings file should be is no settings file.
    std::filesystem::create_directory(progDir + "ROVOZODU.INI");
    std::filesystem::create_directory(progDir + "RIROZODE.INI");
    // Folders at both paths are treated as missing files: the read still succeeds, and nothing
    // changes.
    EXPECT_TRUE(TryOpenOptions(s_settings));
    EXPECT_EQ(BlockBytes(s_settings.optionen), defaults);
    EXPECT_EQ(ListText(), kDefaultDatText);
}

TEST_F(SettingsTest, EmptyValueListFileEmptiesTheList)
{
    Start();
    // An empty file gives an empty list, not a null one, and every record value is then 0.
    WriteBytes(progDir + "RIROZODE.INI", "");
    EXPECT_TRUE(TryOpenOptions(s_settings));
    EXPECT_EQ(ListText(), "");
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(s_settings.datListe.GetRecordValue(i), 0) << i;
}

TEST_F(SettingsTest, ValueListIsReadByPositionAndWrittenBackAsItWas)
{
    Start();
    // Records are taken by their place, not their name: the first one's 7 lands at kDatFormViewX,
    // and a missing third record reads as 0.
    const std::string reordered = "HTMLView (y) : {7}\r\nFormView (x) : {9}";
    WriteBytes(progDir + "RIROZODE.INI", reordered);
    EXPECT_TRUE(TryOpenOptions(s_settings));
    EXPECT_EQ(s_settings.datListe.GetRecordValue(kDatFormViewX), 7);
    EXPECT_EQ(s_settings.datListe.GetRecordValue(kDatFormViewY), 9);
    EXPECT_EQ(s_settings.datListe.GetRecordValue(kDatHtmlViewX), 0);
    ASSERT_TRUE(WriteOptions(s_settings));
    // The list is written back exactly as read, in its own order and names.
    EXPECT_EQ(ReadBytes(progDir + "RIROZODE.INI"), reordered);
}

TEST_F(SettingsTest, StoredPathsWinOverTheOnesJustFormed)
{
    // The first run, in prog, writes both files there.
    Start();
    ASSERT_TRUE(WriteOptions(s_settings));
    WriteBytes(progDir + "RIROZODE.INI", "FormView (x) : {321}");

    // The next run starts elsewhere, and finds a copy of the settings file there.
    const std::string other = folder / "other";
    std::filesystem::create_directory(other);
    std::filesystem::copy_file(progDir + "ROVOZODU.INI", other + "/ROVOZODU.INI");
    WriteBytes(other + "/RIROZODE.INI", "FormView (x) : {999}");
    // Start in another folder forms paths there, before any file is read.
    Start(other);
    ASSERT_EQ(Text(s_settings.optionen.szWorkDir), other + "/~CORVI000/");

    // The copied block brings its stored paths, those of prog, which replace the ones just formed.
    // The value list is then read from the stored szDatFile path, so 321 wins over 999.
    EXPECT_TRUE(TryOpenOptions(s_settings));
    EXPECT_EQ(Text(s_settings.optionen.szProgDir), progDir);
    EXPECT_EQ(Text(s_settings.optionen.szWorkDir), progDir + "~CORVI000/");
    EXPECT_EQ(Text(s_settings.optionen.szOptFile), progDir + "ROVOZODU.INI");
    EXPECT_EQ(Text(s_settings.optionen.szDatFile), progDir + "RIROZODE.INI");
    EXPECT_EQ(Text(s_settings.optionen.szResultFile), progDir + "~CORVI000/Unbenannt.htm");
    EXPECT_EQ(s_settings.datListe.GetRecordValue(0), 321); // the list at the stored path
}

TEST_F(SettingsTest, UnterminatedTextsAreCutInsideTheirFields)
{
    Start();
    OptionenData stored = s_settings.optionen;
    char* const fields[] = {stored.szOptFile, stored.szDatFile,    stored.szLastDir,
                            stored.szProgDir, stored.szWorkDir,    stored.szSeqFile,
                            stored.szBlastStart, stored.szBlastOutput, stored.szResultFile};
    // All nine text fields are filled with no NUL at all.
    for (char* field : fields)
        std::memset(field, 'A', kPathFieldSize);
    stored.nSeqFontSize = 14;
    WriteBytes(progDir + "ROVOZODU.INI", BlockBytes(stored));

    // A block of full size still reads successfully, with each text cut to kPathFieldSize - 1
    // letters and a NUL put in its last byte.
    EXPECT_TRUE(TryOpenOptions(s_settings));
    const OptionenData& o = s_settings.optionen;
    const char (*const read[])[kPathFieldSize] = {&o.szOptFile, &o.szDatFile,    &o.szLastDir,
                                                  &o.szProgDir, &o.szWorkDir,    &o.szSeqFile,
                                                  &o.szBlastStart, &o.szBlastOutput, &o.szResultFile};
    for (const auto* field : read) {
        EXPECT_EQ(SettingsText(*field), std::string(kPathFieldSize - 1, 'A'));
        EXPECT_EQ((*field)[kPathFieldSize - 1], '\0');
    }
    // The neighbours of the texts are read as stored.
    EXPECT_EQ(o.nSeqFontSize, 14);
    EXPECT_EQ(o.clrTextCinC, 0xCC33CCu);
}

TEST(SettingsText, StaysInsideItsField)
{
    char field[kPathFieldSize];
    std::memset(field, 'B', sizeof field);
    // With no NUL in the field, SettingsText stops at the field's end, so it returns
    // kPathFieldSize letters and reads nothing beyond.
    EXPECT_EQ(SettingsText(field).size(), static_cast<std::size_t>(kPathFieldSize));

    const std::string fits(kPathFieldSize - 1, 'f');
    EXPECT_TRUE(SetSettingsText(field, fits));
    EXPECT_EQ(SettingsText(field), fits);
    // Text one letter too long, or with a NUL inside, is refused and returns false.
    EXPECT_FALSE(SetSettingsText(field, fits + "g"));
    EXPECT_FALSE(SetSettingsText(field, std::string("a\0b", 3)));
    EXPECT_EQ(SettingsText(field), fits); // refused texts leave the field as it was
    EXPECT_TRUE(SetSettingsText(field, "ab"));
    // A text that is set fills the rest of the field with NUL, so no old letters remain after it.
    EXPECT_EQ(std::string(field, 4), std::string("ab\0\0", 4)); // no old bytes after the NUL
}

TEST_F(SettingsTest, FailedWriteLeavesBothOldFiles)
{
    Start();
    WriteBytes(progDir + "ROVOZODU.INI", "old settings");
    WriteBytes(progDir + "RIROZODE.INI", "old list");
    {
        // Files may not grow beyond 1000 bytes here, less than the 2444-byte block. The test must
        // stop if the limit did not take effect.
        FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.active());
        EXPECT_FALSE(WriteOptions(s_settings));
    }
    EXPECT_EQ(ReadBytes(progDir + "ROVOZODU.INI"), "old settings");
    EXPECT_EQ(ReadBytes(progDir + "RIROZODE.INI"), "old list");
    // Both old files keep their contents and no other file is left beside them.
    EXPECT_EQ(NamesIn(prog), (std::set<std::string>{"ROVOZODU.INI", "RIROZODE.INI", "~CORVI000"}));

    // A settings file that cannot be made at all: the value list is not written either.
    ASSERT_TRUE(SetSettingsText(s_settings.optionen.szOptFile, folder / "missing/ROVOZODU.INI"));
    ASSERT_TRUE(SetSettingsText(s_settings.optionen.szDatFile, folder / "RIROZODE.INI"));
    EXPECT_FALSE(WriteOptions(s_settings));
    // Since the settings file failed, the value list is not written, even though its own folder
    // exists.
    EXPECT_EQ(QueryPath((folder / "RIROZODE.INI").c_str()).kind, PathKind::Missing);
}

} // namespace
