// The file open and save box, driven through the real Qt file dialog: what the dialog is
// shown with, what comes back when the user confirms or cancels, and the folder rule.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "platform/folders.h"
#include <QTimer>
#include <QWidget>

#include "analysis/settings.h"
#include "files/datbox.h"
#include "tests/support/temp_folder.h"

namespace {

// Converts a Qt string so that gtest compares and prints it as a std::string.
std::string Text(const QString& text)
{
    return text.toStdString();
}

// Does the same for a list, keeping its order, so filter lists compare element by element.
std::vector<std::string> Texts(const QStringList& texts)
{
    std::vector<std::string> result;
    for (const QString& text : texts)
        result.push_back(text.toStdString());
    return result;
}

// Returns the first visible top-level widget of type Window, in the order Qt lists them, or null
// when none is shown; hidden ones left from earlier dialogs are skipped.
template <typename Window>
Window* ShownWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// The folder the dialog shows, ending in '/' as the box's folders do.
std::string ShownFolder(const QFileDialog& dialog)
{
    // The root folder already ends in '/', so no second one is added.
    return Text(dialog.directory().absolutePath()) + (dialog.directory().isRoot() ? "" : "/");
}

QLineEdit* NameEdit(QFileDialog& dialog)
{
    // Finds the name field by the object name that Qt's own non-native dialog gives it; returns
    // null if the dialog has none.
    return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

void TypeName(QFileDialog& dialog, const char* name)
{
    QLineEdit* edit = NameEdit(dialog);
    // ASSERT_NE returns from this helper only; the calling lambda goes on, and the failure is
    // still recorded.
    ASSERT_NE(edit, nullptr);
    edit->setText(QString::fromUtf8(name));
}

// Shows the box; answer acts on the dialog from inside its event loop, as the user would.
// A dialog the answer leaves open fails the test and is cancelled, so nothing hangs.
bool ShowAndAnswer(CDatBox& box, const std::function<void(QFileDialog&)>& answer)
{
    // A zero timer fires once control reaches an event loop, here the one DoModal runs while the
    // dialog is shown. answer is captured by reference, which holds because DoModal does not
    // return before the dialog closes.
    QTimer::singleShot(0, [&answer] {
        QFileDialog* dialog = ShownWindow<QFileDialog>();
        if (!dialog) {
            ADD_FAILURE() << "DoModal showed no file dialog";
            return;
        }
        answer(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            dialog->reject();
        }
    });
    // True only when the dialog was accepted, as the tests' expectations show.
    return box.DoModal();
}

// What the Open or Save button does (QFileDialog keeps accept() protected).
void Accept(QFileDialog& dialog)
{
    // accept is virtual, so this call still runs QFileDialog's override, which asks before
    // replacing an existing file in a save box.
    static_cast<QDialog&>(dialog).accept();
}


// The box of the result page's Save command.
void PrepareResultPageBox(CDatBox& box, const std::string& folder)
{
    // Each ASSERT returns from this helper only; callers continue after a refused setter, with the
    // failure recorded.
    ASSERT_TRUE(box.SetTitle("Datei speichern unter..."));
    ASSERT_TRUE(box.SetInitialDir(folder.c_str()));
    // Description and pattern alternate, each ended by '\0'; the literal's own terminator closes
    // the list with a second '\0'.
    ASSERT_TRUE(box.SetFilter("Dateityp Cor Vi (*.htm)\0*.htm\0"));
    // Filter indexes count from 1.
    ASSERT_TRUE(box.SetFilterIndex(1));
    ASSERT_TRUE(box.SetFileName("Unbenannt"));
    ASSERT_TRUE(box.SetDefExt(".htm"));
    ASSERT_TRUE(box.EnableSizing(true));
    ASSERT_TRUE(box.SetMultiSelect(false));
}

TEST(DatBoxDefaults, ShowsTheDescriptionItStartsWith)
{
    for (const bool bOpen : {true, false}) {
        SCOPED_TRACE(bOpen ? "open box" : "save box");
        CDatBox box(nullptr, bOpen);
        // The raw flag words differ between open and save boxes; m_pOfn stays null until the box
        // is shown.
        EXPECT_EQ(box.m_ofn.Flags, bOpen ? 0x294004u : 0x286006u);
        EXPECT_EQ(box.m_pOfn, nullptr);
        // Cancelling makes DoModal return false.
        EXPECT_FALSE(ShowAndAnswer(box, [bOpen](QFileDialog& dialog) {
            EXPECT_EQ(Text(dialog.windowTitle()), "Open/Save");
            // The home folder is cleaned before comparing, since directory() gives it without a
            // trailing '/'.
            const QString home = QDir::cleanPath(QString::fromStdString(HomeFolder()));
            EXPECT_EQ(Text(dialog.directory().absolutePath()), Text(home));
            // "*.*" shows every file, as it did on Windows.
            EXPECT_EQ(Texts(dialog.nameFilters()), std::vector<std::string>{"Alle Dateien (*)"});
            EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
            if (bOpen) {
                EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
                EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
            } else {
                EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
                EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
                EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
            }
            // With no default extension set, nothing is appended to a typed name.
            EXPECT_TRUE(dialog.defaultSuffix().isEmpty());
            dialog.reject();
        }));
        EXPECT_EQ(box.m_pOfn, &box.m_ofn);
    }
}

TEST(DatBoxSave, AddsTheDefaultExtensionToANameWithoutOne)
{
    struct Row {
        const char* typed; // null: the user keeps the offered name
        const char* saved;
    };
    // A name without an extension gets ".htm"; a name with any extension keeps it, so
    // "bericht.html" does not become "bericht.html.htm".
    const Row rows[] = {
        {nullptr, "Unbenannt.htm"},
        {"Bericht 7", "Bericht 7.htm"},
        {"bericht.html", "bericht.html"},
        {"Methylierung.txt", "Methylierung.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.saved);
        TempFolder folder;
        CDatBox box(nullptr, false);
        PrepareResultPageBox(box, folder.path());
        ASSERT_TRUE(ShowAndAnswer(box, [&](QFileDialog& dialog) {
            EXPECT_EQ(Text(dialog.windowTitle()), "Datei speichern unter...");
            EXPECT_EQ(ShownFolder(dialog), folder.path());
            EXPECT_EQ(Text(dialog.defaultSuffix()), "htm");
            ASSERT_NE(NameEdit(dialog), nullptr);
            EXPECT_EQ(Text(NameEdit(dialog)->text()), "Unbenannt");
            if (row.typed)
                TypeName(dialog, row.typed);
            Accept(dialog);
        }));
        // After accepting, GetFileName gives the full path, lpstrFileTitle the bare name, and
        // GetFolder the folder ending in '/'.
        ASSERT_NE(box.GetFileName(), nullptr);
        EXPECT_EQ(std::string(box.GetFileName()), folder / row.saved);
        EXPECT_EQ(std::string(box.m_ofn.lpstrFileTitle), row.saved);
        EXPECT_EQ(std::string(box.GetFolder()), folder.path());
    }
}

TEST(DatBoxSave, AsksBeforeReplacingAFile)
{
    struct Row {
        QMessageBox::StandardButton answer;
        bool bSaved;
    };
    // Yes replaces the file, and the box is accepted with its path. No leaves the box open until
    // it is cancelled, with the offered name still in the buffer.
    for (const Row row : {Row{QMessageBox::Yes, true}, Row{QMessageBox::No, false}}) {
        SCOPED_TRACE(row.bSaved ? "replace" : "keep");
        TempFolder folder;
        WriteBytes(folder / "alt.htm", "alt");
        CDatBox box(nullptr, false);
        PrepareResultPageBox(box, folder.path());
        bool bAsked = false;
        const bool bConfirmed = ShowAndAnswer(box, [&](QFileDialog& dialog) {
            TypeName(dialog, "alt.htm");
            // Tied to the dialog, so that it dies with it when no question comes.
            QTimer::singleShot(0, &dialog, [&] {
                auto* question = ShownWindow<QMessageBox>();
                ASSERT_NE(question, nullptr);
                bAsked = true;
                // Clicking the answer closes the question; after Yes the dialog goes on to close
                // as accepted.
                question->button(row.answer)->click();
            });
            // The question shows up during this call, so the inner timer fires in the question's
            // event loop.
            Accept(dialog);
            // After "No" the user is back in the box and cancels it.
            if (!row.bSaved && dialog.isVisible())
                dialog.reject();
        });
        EXPECT_TRUE(bAsked);
        EXPECT_EQ(bConfirmed, row.bSaved);
        EXPECT_EQ(std::string(box.GetFileName()), row.bSaved ? folder / "alt.htm" : "Unbenannt");
        // The box only chooses a name; the file's content stays as it was either way.
        EXPECT_EQ(ReadBytes(folder / "alt.htm"), "alt");
    }
}

TEST(DatBoxDoModal, CancelKeepsWhatTheBuffersHeld)
{
    TempFolder folder;
    CDatBox box(nullptr, false);
    PrepareResultPageBox(box, folder.path());
    // Typing a name and then cancelling must not reach the box's buffers.
    const auto typeAndCancel = [](QFileDialog& dialog) {
        TypeName(dialog, "anders");
        dialog.reject();
    };

    EXPECT_FALSE(ShowAndAnswer(box, typeAndCancel));
    ASSERT_NE(box.GetFileName(), nullptr);
    EXPECT_EQ(std::string(box.GetFileName()), "Unbenannt");
    // There is no file title before any dialog has been accepted.
    EXPECT_EQ(std::string(box.m_ofn.lpstrFileTitle), "");

    // Accept converts to the std::function directly.
    ASSERT_TRUE(ShowAndAnswer(box, Accept));
    const std::string saved = folder / "Unbenannt.htm";
    EXPECT_EQ(std::string(box.GetFileName()), saved);

    // Shown again, the box starts from the path chosen before.
    EXPECT_FALSE(ShowAndAnswer(box, [&](QFileDialog& dialog) {
        EXPECT_EQ(ShownFolder(dialog), folder.path());
        typeAndCancel(dialog);
    }));
    EXPECT_EQ(std::string(box.GetFileName()), saved);
    // The cancelled third dialog leaves the full path and the title from the second one.
    EXPECT_EQ(std::string(box.m_ofn.lpstrFileTitle), "Unbenannt.htm");
}

TEST(DatBoxOpen, StartsWithTitleFolderAndFilterAndReturnsTheChosenFile)
{
    TempFolder folder;
    WriteBytes(folder / "seq.txt", "acgt");
    QWidget parent;
    CDatBox box(&parent, true);
    // The title is given as a Windows-1252 byte, and the dialog shows it converted, as the
    // expected text shows.
    ASSERT_TRUE(box.SetTitle("Sequenz f\xFCr die Analyse laden"));
    ASSERT_TRUE(box.SetInitialDir(folder.path().c_str()));
    ASSERT_TRUE(box.SetFilter("Alle Dateien (*.*)\0*.*\0Text-Dateien (*.txt)\0*.txt\0"));
    ASSERT_TRUE(box.SetFilterIndex(2));
    ASSERT_TRUE(ShowAndAnswer(box, [&](QFileDialog& dialog) {
        // The box's parent widget becomes the dialog's parent.
        EXPECT_EQ(dialog.parentWidget(), &parent);
        EXPECT_EQ(Text(dialog.windowTitle()), "Sequenz für die Analyse laden");
        EXPECT_EQ(ShownFolder(dialog), folder.path());
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        // Filter index 2 selects the second filter.
        EXPECT_EQ(Text(dialog.selectedNameFilter()), "Text-Dateien (*.txt)");
        TypeName(dialog, "seq.txt");
        Accept(dialog);
    }));
    ASSERT_NE(box.GetFileName(), nullptr);
    EXPECT_EQ(std::string(box.GetFileName()), folder / "seq.txt");
    EXPECT_EQ(std::string(box.m_ofn.lpstrFileTitle), "seq.txt");
}

TEST(DatBoxFilters, PairsBecomeQtFiltersAndTheIndexPicksOne)
{
    const char* const kLoadFilter = "Alle Dateien (*.*)\0*.*\0Text-Dateien (*.txt)\0*.txt\0";
    // "*.*" is shown as "*", so it also matches names without a dot.
    const std::vector<std::string> kLoadFilters = {"Alle Dateien (*)", "Text-Dateien (*.txt)"};
    struct Row {
        const char* name;
        const char* filter;
        int nIndex;
        std::vector<std::string> shown;
        int nSelected; // 0-based, as shown
        int nPicked;   // the filter the user picks before confirming, -1 none
        int nIndexAfter;
    };
    // Index 0 and an index past the end both select the first filter and come back as 1. The index
    // read afterwards is the 1-based filter the dialog ended on, including the user's pick.
    // Patterns separated by ';' are shown separated by spaces.
    const Row rows[] = {
        {"index 2", kLoadFilter, 2, kLoadFilters, 1, -1, 2},
        {"index 0 is the first", kLoadFilter, 0, kLoadFilters, 0, -1, 1},
        {"index past the end is the first", kLoadFilter, 3, kLoadFilters, 0, -1, 1},
        {"the user's choice comes back", kLoadFilter, 2, kLoadFilters, 1, 0, 1},
        {"patterns by ';'", "Webseiten\0*.htm;*.html\0", 1, {"Webseiten (*.htm *.html)"}, 0, -1, 1},
        {"Windows-1252 description", "Sequenzen f\xFCr BLAST\0*.fa\0", 1,
         {"Sequenzen für BLAST (*.fa)"}, 0, -1, 1},
        {"a description without its pattern", "Nur Text\0*.txt\0", 1, {"Nur Text (*.txt)"}, 0, -1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        CDatBox box(nullptr, false);
        ASSERT_TRUE(box.SetInitialDir(folder.path().c_str()));
        ASSERT_TRUE(box.SetFilter(row.filter));
        ASSERT_TRUE(box.SetFilterIndex(row.nIndex));
        ASSERT_TRUE(ShowAndAnswer(box, [&](QFileDialog& dialog) {
            const QStringList shown = dialog.nameFilters();
            EXPECT_EQ(Texts(shown), row.shown);
            // An ASSERT here leaves the lambda with the dialog still open, so ShowAndAnswer
            // rejects it and the test fails on the result.
            ASSERT_LT(row.nSelected, shown.size());
            EXPECT_EQ(Text(dialog.selectedNameFilter()), Text(shown[row.nSelected]));
            if (row.nPicked >= 0)
                dialog.selectNameFilter(shown[row.nPicked]);
            // A save box accepts only once a name is typed.
            TypeName(dialog, "x");
            Accept(dialog);
        }));
        // nFilterIndex is 1-based.
        EXPECT_EQ(box.m_ofn.nFilterIndex, row.nIndexAfter);
    }
}

TEST(DatBoxSetters, RefusedValuesLeaveTheDescriptionAsItWas)
{
    TempFolder folder;
    CDatBox box(nullptr, false);
    ASSERT_TRUE(box.SetTitle("Protokolldatei speichern unter..."));
    ASSERT_TRUE(box.SetInitialDir(folder.path().c_str()));
    ASSERT_TRUE(box.SetFilter("Textdokumente (*.txt)\0*.txt\0Alle Dateien\0*\0"));
    ASSERT_TRUE(box.SetFilterIndex(2));
    ASSERT_TRUE(box.SetFileName("Protokoll-Unbenannt"));
    ASSERT_TRUE(box.SetDefExt(".txt"));

    // Null pointers and a negative index are refused with false, and every value set before stays
    // in force, as the dialog below shows.
    EXPECT_FALSE(box.SetTitle(nullptr));
    EXPECT_FALSE(box.SetInitialDir(nullptr));
    EXPECT_FALSE(box.SetFilter(nullptr));
    EXPECT_FALSE(box.SetFilterIndex(-1));
    EXPECT_FALSE(box.SetFileName(nullptr));
    EXPECT_FALSE(box.SetDefExt(nullptr));

    EXPECT_FALSE(ShowAndAnswer(box, [&](QFileDialog& dialog) {
        EXPECT_EQ(Text(dialog.windowTitle()), "Protokolldatei speichern unter...");
        EXPECT_EQ(ShownFolder(dialog), folder.path());
        const std::vector<std::string> filters = {"Textdokumente (*.txt)", "Alle Dateien (*)"};
        EXPECT_EQ(Texts(dialog.nameFilters()), filters);
        // Index 2, set before the refused -1, still selects the second filter.
        EXPECT_EQ(Text(dialog.selectedNameFilter()), "Alle Dateien (*)");
        // ".txt" is shown as the suffix "txt", without its dot.
        EXPECT_EQ(Text(dialog.defaultSuffix()), "txt");
        ASSERT_NE(NameEdit(dialog), nullptr);
        EXPECT_EQ(Text(NameEdit(dialog)->text()), "Protokoll-Unbenannt");
        dialog.reject();
    }));
}

TEST(DatBoxSetters, SetFileNameKeepsAtMost5199Bytes)
{
    CDatBox box(nullptr, true);
    // The buffer keeps 5199 bytes: 5198 and 5199 stay whole, 5200 and 8000 are cut to 5199, and
    // SetFileName still returns true.
    for (const std::size_t length : {5198u, 5199u, 5200u, 8000u}) {
        const std::string name(length, 'a');
        ASSERT_TRUE(box.SetFileName(name.c_str()));
        EXPECT_EQ(std::string(box.m_ofn.lpstrFile), name.substr(0, 5199)) << length;
    }
}

TEST(DatBoxSetters, SizingOnlyEverAddsItsFlagAndMultiSelectSwitches)
{
    CDatBox box(nullptr, false);
    // Clearing sizing is accepted but changes nothing, so once set the flag stays; multi-select,
    // by contrast, is both set and cleared.
    EXPECT_TRUE(box.EnableSizing(false));
    EXPECT_EQ(box.m_ofn.Flags, kDatBoxSaveFlags);
    EXPECT_TRUE(box.EnableSizing(true));
    EXPECT_TRUE(box.EnableSizing(false));
    EXPECT_EQ(box.m_ofn.Flags, kDatBoxSaveFlags | OFN_ENABLESIZING);
    EXPECT_TRUE(box.SetMultiSelect(true));
    EXPECT_EQ(box.m_ofn.Flags, kDatBoxSaveFlags | OFN_ENABLESIZING | OFN_ALLOWMULTISELECT);
    EXPECT_TRUE(box.SetMultiSelect(false));
    EXPECT_EQ(box.m_ofn.Flags, kDatBoxSaveFlags | OFN_ENABLESIZING);
}

TEST(DatBoxGetFileName, NullBeforeTheBoxWasShownAndWhileMultiSelectIsOn)
{
    TempFolder folder;
    WriteBytes(folder / "a.txt", "a");
    CDatBox box(nullptr, true);
    ASSERT_TRUE(box.SetInitialDir(folder.path().c_str()));
    ASSERT_TRUE(box.SetFileName("a.txt"));
    // Setting a name is not enough: GetFileName stays null until the box has been shown.
    EXPECT_EQ(box.GetFileName(), nullptr);

    ASSERT_TRUE(box.SetMultiSelect(true));
    ASSERT_TRUE(ShowAndAnswer(box, [](QFileDialog& dialog) {
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
        Accept(dialog);
    }));
    // Even after an accepted dialog, no single name is given while multi-select is on.
    EXPECT_EQ(box.GetFileName(), nullptr);

    ASSERT_TRUE(box.SetMultiSelect(false));
    // Switching multi-select off without showing the box again gives the name chosen before.
    ASSERT_NE(box.GetFileName(), nullptr);
    EXPECT_EQ(std::string(box.GetFileName()), folder / "a.txt");
}

TEST(DatBoxGetFolder, CutsAfterTheLastSlash)
{
    // The folder part is 301 characters long; GetFolder keeps only the first 260.
    const std::string longFolder = "/" + std::string(299, 'd') + "/";
    struct Row {
        std::string path;
        std::string folder;
    };
    // One box for all rows, longest results first: a shorter folder must not keep the
    // end of the one before.
    const Row rows[] = {
        {longFolder + "x.htm", longFolder.substr(0, 260)},
        {"/tmp/" + std::string(400, 'n'), "/tmp/"},
        {"/home/anna/Daten/x.htm", "/home/anna/Daten/"},
        {"/home/anna/Daten/", "/home/anna/Daten/"},
        {"Daten/x.htm", "Daten/"},
        {"/x.htm", "/"},
        {"x.htm", "x.htm"},
        {"/", "/"},
        {"", ""},
    };
    CDatBox box(nullptr, false);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        ASSERT_TRUE(box.SetFileName(row.path.c_str()));
        // A path with no '/' comes back whole, as "x.htm" does, and an empty path gives an empty
        // folder.
        EXPECT_EQ(std::string(box.GetFolder()), row.folder);
        // GetFolder returns the box's own m_szFolder buffer, not a copy.
        EXPECT_EQ(box.GetFolder(), box.m_szFolder);
    }
}

} // namespace
