// corvina-bl2seq run as the built program: its address line, serving, and its clean stop.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <httplib.h>

#include <chrono>
#include <csignal>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "service/bl2seq_pages.h"
#include "service/bl2seq_server.h"
#include "tests/support/run_program.h"

namespace {

// Path of the built executable, set by the build.
const std::string kProgram = CORVINA_BL2SEQ_PATH;

TEST(Bl2seqProgram, PrintsItsAddressServesTheFormAndStopsCleanlyOnSigterm)
{
    // Port 0 asks the system for a free port, which the program reports in the first line it
    // prints.
    RunningProgram program(kProgram, {"--port", "0"});
    ASSERT_TRUE(program.Started());
    const std::string strAddress = program.FirstLine();
    std::smatch parts;
    // The whole line must be the form's loopback address; the captured digits give the port for
    // the client.
    ASSERT_TRUE(std::regex_match(strAddress, parts, std::regex(R"(http://127\.0\.0\.1:(\d+)/blast/bl2seq/bl2\.html)")))
        << "printed: " << strAddress;

    httplib::Client client("127.0.0.1", std::stoi(parts[1].str()));
    const httplib::Result res = client.Get(kFormPath);
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    // The form posts to the output address with its trailing question mark.
    EXPECT_NE(res->body.find("action=\"/blast/bl2seq/wblast2.cgi?\""), std::string::npos);

    // SIGTERM must end the program through a normal exit with status 0, not through the signal's
    // default action; -1 from WaitForEnd counts as still running.
    program.Signal(SIGTERM);
    const int nStatus = program.WaitForEnd();
    ASSERT_NE(nStatus, -1) << "still running after SIGTERM";
    EXPECT_TRUE(WIFEXITED(nStatus)) << "ended by a signal instead of stopping";
    EXPECT_EQ(WEXITSTATUS(nStatus), 0);
}

TEST(Bl2seqProgram, StopsOnSigintToo)
{
    RunningProgram program(kProgram, {"--port", "0"});
    ASSERT_TRUE(program.Started());
    ASSERT_NE(program.FirstLine(), "");
    program.Signal(SIGINT);
    const int nStatus = program.WaitForEnd();
    ASSERT_NE(nStatus, -1) << "still running after SIGINT";
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << nStatus;
}

TEST(Bl2seqProgram, FailsWhenThePortIsTaken)
{
    // An in-process server holds a free port for the whole test, so the program's own bind on it
    // must fail.
    Bl2seqServer holder;
    ASSERT_TRUE(holder.Bind(0));
    RunningProgram program(kProgram, {"--port", std::to_string(holder.Port())});
    ASSERT_TRUE(program.Started());
    // The program must end by itself, with exit status 1.
    const int nStatus = program.WaitForEnd();
    ASSERT_NE(nStatus, -1) << "serves on a port that is taken";
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 1) << nStatus;

    // Its message, read whole; timeout ends it should it serve after all.
    const ProgramResult again = RunProgram("/usr/bin/timeout", {"20", kProgram, "--port", std::to_string(holder.Port())});
    EXPECT_EQ(again.nExitStatus, 1);
    // The message is compared whole, including the held port number.
    EXPECT_EQ(again.strErr, "corvina-bl2seq: Der Dienst kann 127.0.0.1:" + std::to_string(holder.Port()) +
                                " nicht \xC3\xB6" "ffnen: der Port ist schon belegt (l\xC3\xA4uft der Dienst schon?).\n");
}

TEST(Bl2seqProgram, ExplainsItsCommandLineInGerman)
{
    const ProgramResult help = RunProgram(kProgram, {"--help"});
    EXPECT_EQ(help.nExitStatus, 0);
    // Each German part must appear, and each English default below must not.
    for (const char* pszPart : {"Aufruf: corvina-bl2seq [OPTIONEN]\n", "\nOptionen:\n", "-h,--help", "--version",
                                "--port ZAHL=8642", "R\xC3\xBC" "ckgabewert: 0"})
        EXPECT_NE(help.strOut.find(pszPart), std::string::npos) << pszPart << " in:\n" << help.strOut;
    for (const char* pszEnglish : {"Usage", "Options", "Print this", "--port INT", "Port on", "Exit status"})
        EXPECT_EQ(help.strOut.find(pszEnglish), std::string::npos) << pszEnglish << " in:\n" << help.strOut;

    const ProgramResult version = RunProgram(kProgram, {"--version"});
    EXPECT_EQ(version.nExitStatus, 0);
    // The name, a dotted version of two or more numbers and a newline, and nothing else.
    EXPECT_TRUE(std::regex_match(version.strOut, std::regex("corvina-bl2seq [0-9]+\\.[0-9]+(\\.[0-9]+)*\n")))
        << version.strOut;

    // A word is told as plainly as a number out of range; CLI11 would say it cannot convert.
    for (const char* pszBad : {"70000", "-1", "eight"}) {
        const ProgramResult bad = RunProgram(kProgram, {"--port", pszBad});
        EXPECT_EQ(bad.nExitStatus, 2) << pszBad << ": " << bad.strErr;
        EXPECT_EQ(bad.strErr, std::string("Ung\xC3\xBCltiger Wert f\xC3\xBCr --port: \xC2\xBB") + pszBad +
                                  "\xC2\xAB ist keine ganze Zahl von 0 bis 65535\nHilfe: corvina-bl2seq --help\n");
    }
    // A misspelt option gets exit 2 and a suggestion of the nearest known option.
    const ProgramResult typo = RunProgram(kProgram, {"--prot", "8642"});
    EXPECT_EQ(typo.nExitStatus, 2);
    EXPECT_EQ(typo.strErr, "Unbekannte Option: --prot \xE2\x80\x93 meinten Sie --port?\nHilfe: corvina-bl2seq --help\n");
}

} // namespace
