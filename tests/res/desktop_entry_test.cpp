// The desktop menu entry: valid for the desktop's tools, German, in the science menu, with
// its icon beside it, taking several sequencer traces at once, whose MIME types come with it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {

// The source directory macro must expand to a string literal, as it is joined to the path by
// adjacent literal concatenation.
const std::string kDesktopDir = CORVINA_SOURCE_DIR "/res/desktop/";

} // namespace

TEST(DesktopEntry, IsValidGermanAndTakesTraces)
{
    // Both a zero exit and empty standard output are required, so anything the validator prints
    // fails the test.
    const ProgramResult result = RunProgram("/usr/bin/desktop-file-validate", {kDesktopDir + "corvina.desktop"}, "");
    EXPECT_EQ(result.nExitStatus, 0) << result.strOut << result.strErr;
    EXPECT_EQ(result.strOut, "");

    const std::string entry = ReadBytes(kDesktopDir + "corvina.desktop");
    // Each key is searched with the newline before and after it, so the whole line must match and
    // not just a prefix of a longer value.
    EXPECT_NE(entry.find("\nName=Corvina\n"), std::string::npos);
    EXPECT_NE(entry.find("\nComment=CpG-Methylierung aus der Bisulfit-Sequenzierung bestimmen\n"), std::string::npos);
    EXPECT_NE(entry.find("\nCategories=Science;Biology;\n"), std::string::npos);
    EXPECT_NE(entry.find("\nIcon=corvina\n"), std::string::npos);
    // %F lets the desktop pass several selected trace files in one start.
    EXPECT_NE(entry.find("\nExec=corvina %F\n"), std::string::npos);
    EXPECT_NE(entry.find("\nMimeType=application/x-abi-trace;application/x-scf-trace;application/x-ztr-trace;\n"),
              std::string::npos);
}

TEST(DesktopEntry, TheIconComesInEverySize)
{
    // PNG files begin with their signature and give width and height at bytes 16 to 23.
    for (const auto& [name, nSize] : {std::pair{"corvina-48.png", 48}, std::pair{"corvina-256.png", 256}}) {
        const std::string png = ReadBytes(kDesktopDir + name);
        // At least 25 bytes are needed to hold both size fields; the "PNG" check skips the
        // signature's first byte, which is not a letter.
        ASSERT_GT(png.size(), 24u) << name;
        EXPECT_EQ(png.substr(1, 3), "PNG") << name;
        // Assembles a big-endian 32-bit number; a 256-pixel side reads as the bytes 00 00 01 00.
        const auto be32 = [&](std::size_t at) {
            return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
                   (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
        };
        EXPECT_EQ(be32(16), nSize) << name;
        EXPECT_EQ(be32(20), nSize) << name;
    }
    // The scalable icon is only checked for an svg element.
    EXPECT_NE(ReadBytes(kDesktopDir + "corvina.svg").find("<svg"), std::string::npos);
}

TEST(DesktopEntry, IsInstalledForTheUserWithTheTraceTypes)
{
    // setup.sh installs into this temporary folder, given to it as XDG_DATA_HOME.
    TempFolder share;
    ProgramResult install;
    {
        // The variable is set only inside this block, so it is restored before the installed files
        // are checked.
        const ScopedEnv dataHome("XDG_DATA_HOME", share.path());
        install = RunProgram("/bin/bash", {CORVINA_SOURCE_DIR "/setup.sh", "desktop-entry"}, "");
    }
    ASSERT_EQ(install.nExitStatus, 0) << install.strErr;

    const std::string entryPath = share / "applications/corvina.desktop";
    const ProgramResult valid = RunProgram("/usr/bin/desktop-file-validate", {entryPath}, "");
    EXPECT_EQ(valid.nExitStatus, 0) << valid.strOut << valid.strErr;
    const std::string entry = ReadBytes(entryPath);
    // The installed entry differs from the shipped one: Exec names the built program in quotes,
    // and Path the build folder.
    EXPECT_NE(entry.find("\nExec=\"" CORVINA_SOURCE_DIR "/build/corvina\" %F\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nPath=" CORVINA_SOURCE_DIR "/build\n"), std::string::npos) << entry;
    for (const char* icon : {"icons/hicolor/48x48/apps/corvina.png", "icons/hicolor/256x256/apps/corvina.png",
                             "icons/hicolor/scalable/apps/corvina.svg"})
        EXPECT_NE(ReadBytes(share / icon), "<missing>") << icon;
    // The install must not create a default-applications list in the user's share folder.
    EXPECT_EQ(ReadBytes(share / "applications/mimeapps.list"), "<missing>");
    // The MIME database of the user's share folder knows a trace by its content and its name.
    const std::string traces = ReadBytes(share / "mime/packages/corvina-traces.xml");
    EXPECT_NE(traces.find("application/x-abi-trace"), std::string::npos);
    // types and globs2 are generated by the MIME database update, so finding the trace type and
    // the *.ab1 pattern there shows the database was rebuilt, not just the package file copied.
    const std::string types = ReadBytes(share / "mime/types");
    EXPECT_NE(types.find("application/x-abi-trace"), std::string::npos) << types;
    EXPECT_NE(ReadBytes(share / "mime/globs2").find("*.ab1"), std::string::npos);
}
