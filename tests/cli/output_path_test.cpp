// Where corvina-cli writes: the report's name when --report does not give one, why a file
// cannot be written there, and the settings folder it makes.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cli/file_problem.h"
#include "cli/report_path.h"
#include "tests/support/temp_folder.h"

namespace {

// The test's current folder, for as long as the object lives.
class InFolder {
public:
    // Changes the current folder for the object's lifetime; the path-taking current_path throws if
    // the change fails, and the destructor uses the error_code overload so it never throws.
    explicit InFolder(const std::string& path)
        : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(path);
    }
    ~InFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(m_previous, ignored);
    }
    // Not copyable, so the previous folder is restored exactly once.
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path m_previous;
};

// The name is the input's last component with its last extension replaced by .htm, as a bare name
// in the current folder: a.b.txt gives a.b.htm, .fa is kept whole, a trailing slash is ignored,
// and "-", "", "/" and ".." fall back to Bericht.htm.
TEST(ReportPath, IsTheAlignmentInputsNameWithHtmInTheCurrentFolder)
{
    TempFolder folder;
    // Declared after folder, so the old current folder is restored before folder is destroyed.
    InFolder in(folder.path());
    const struct {
        std::string input;
        std::string report;
    } rows[] = {
        {"reads/clone7.fa", "clone7.htm"},
        {"/data/run 3/klon 7.fasta", "klon 7.htm"},
        {"clone7", "clone7.htm"},
        {"a.b.txt", "a.b.htm"},
        {"reads.v2/seq", "seq.htm"},
        {".fa", ".fa.htm"},
        {"reads/", "reads.htm"},
        {"-", "Bericht.htm"},
        {"", "Bericht.htm"},
        {"/", "Bericht.htm"},
        {"..", "Bericht.htm"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(DefaultReportPath(row.input, {row.input}), row.report) << row.input;
}

TEST(ReportPath, NeverNamesAnInput)
{
    TempFolder folder;
    InFolder in(folder.path());
    // The same name in another folder, to show that only the input's own file clashes.
    std::filesystem::create_directory(folder / "other");
    WriteBytes(folder / "page.htm", "Query: 1 a 1");
    WriteBytes(folder / "other/page.htm", "Query: 1 a 1");

    // A page saved as page.htm in this folder would be overwritten by page.htm.
    EXPECT_EQ(DefaultReportPath("page.htm", {"ref.txt", "page.htm"}), "page-Bericht.htm");
    // An absolute path to the same file counts as the same input.
    EXPECT_EQ(DefaultReportPath(folder / "page.htm", {"ref.txt", folder / "page.htm"}), "page-Bericht.htm");
    // The reference may be the one in the way.
    EXPECT_EQ(DefaultReportPath("other/page.txt", {"page.htm", "other/page.txt"}), "page-Bericht.htm");
    // The same name elsewhere, or an old report here, is no input.
    EXPECT_EQ(DefaultReportPath("other/page.htm", {"ref.txt", "other/page.htm"}), "page.htm");
    EXPECT_EQ(DefaultReportPath("klon.fa", {"ref.txt", "klon.fa"}), "klon.htm");
}

// An empty reason means the file can be written; the missing-folder rows show that the reason
// names the file's own parent, not the first folder that is missing.
TEST(FileProblem, TellsWhyAFileCannotBeWrittenThere)
{
    TempFolder folder;
    WriteBytes(folder / "old.htm", "old");
    WriteBytes(folder / "locked.htm", "old");
    ASSERT_EQ(chmod((folder / "locked.htm").c_str(), 0444), 0);
    WriteBytes(folder / "datei.txt", "x");
    // A link whose target does not exist.
    ASSERT_EQ(symlink((folder / "nowhere").c_str(), (folder / "broken.htm").c_str()), 0);
    const std::string q = "\xC2\xBB";
    const std::string p = "\xC2\xAB";
    const struct {
        std::string path;
        std::string reason;
    } rows[] = {
        {folder / "new.htm", ""},
        {folder / "old.htm", ""},
        {folder / "missing/r.htm", "den Ordner " + q + folder / "missing" + p + " gibt es nicht"},
        {folder / "missing/deeper/r.htm", "den Ordner " + q + folder / "missing/deeper" + p + " gibt es nicht"},
        {folder / "datei.txt/r.htm", q + folder / "datei.txt" + p + " ist kein Ordner"},
        {folder.path(), "das ist ein Ordner"},
        {folder / "locked.htm", "die Datei ist schreibgesch\xC3\xBCtzt"},
        {folder / "broken.htm", "die Verkn\xC3\xBCpfung zeigt auf nichts"},
        {"/dev/null", "das ist keine gew\xC3\xB6hnliche Datei"},
        {"", "kein Dateiname angegeben"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(WhyNotWritable(row.path), row.reason) << row.path;
}

TEST(FileProblem, TellsAFolderThatTakesNoNewFile)
{
    // Permission bits do not stop the superuser, so the check would not hold there.
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write into every folder";
    TempFolder folder;
    std::filesystem::create_directory(folder / "closed");
    // No write permission in the folder for anyone.
    ASSERT_EQ(chmod((folder / "closed").c_str(), 0555), 0);
    EXPECT_EQ(WhyNotWritable(folder / "closed/r.htm"),
              "keine Berechtigung, im Ordner \xC2\xBB" + folder / "closed" + "\xC2\xAB zu schreiben");
}

TEST(FileProblem, MakesEveryMissingFolderOrSaysWhyNot)
{
    TempFolder folder;
    std::string strReason;
    // The trailing slash is accepted, and every missing level is made.
    EXPECT_TRUE(MakeFolders(folder / "a/b/c/", strReason)) << strReason;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a/b/c"));
    EXPECT_TRUE(MakeFolders(folder / "a/b", strReason)) << "an existing folder is fine";

    WriteBytes(folder / "datei.txt", "x");
    EXPECT_FALSE(MakeFolders(folder / "datei.txt/x", strReason));
    EXPECT_EQ(strReason, "\xC2\xBB" + folder / "datei.txt" + "\xC2\xAB ist kein Ordner");
    // A file in the way fails even when it is the path itself, and nothing is made beneath it.
    EXPECT_FALSE(MakeFolders(folder / "datei.txt", strReason));
    EXPECT_FALSE(std::filesystem::exists(folder / "datei.txt/x"));
}

TEST(FileProblem, ReasonsAreGermanWordsForEveryErrorOfAFileOperation)
{
    // Distinct, so that the message tells the one cause; none is C's English text.
    const int errors[] = {ENOENT, EACCES, EISDIR, ENOTDIR, EROFS, ENOSPC, EDQUOT, ENAMETOOLONG, ELOOP, EIO, EMFILE, EFBIG};
    std::set<std::string> texts;
    for (const int nErrno : errors) {
        const std::string text = ReasonText(nErrno);
        // strerror's text depends on the locale; under the default C locale it is English.
        EXPECT_EQ(text.find(strerror(nErrno)), std::string::npos) << text;
        EXPECT_TRUE(texts.insert(text).second) << "twice: " << text;
    }
    EXPECT_EQ(ReasonText(EACCES), ReasonText(EPERM)) << "both mean: not allowed";
    // An errno without a text of its own gets a generic text with its number.
    EXPECT_EQ(ReasonText(12345), "Systemfehler Nummer 12345");
}

} // namespace
