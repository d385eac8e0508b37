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

const std::string kProgram = CORVINA_BL2SEQ_PATH;

TEST(Bl2seqProgram, PrintsItsAddressServesTheFormAndStopsCleanlyOnSigterm)
{
    RunningProgram program(kProgram, {"--port", "0"});
    ASSERT_TRUE(program.Started());
    const std::string strAddress = program.FirstLine();
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(strAddress, parts, std::regex(R"(http://127\.0\.0\.1:(\d+)/blast/bl2seq/bl2\.html)")))
        << "printed: " << strAddress;

    httplib::Client client("127.0.0.1", std::stoi(parts[1].str()));
    const httplib::Result res = client.Get(kFormPath);
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    EXPECT_NE(res->body.find("action=\"/blast/bl2seq/wblast2.cgi?\""), std::string::npos);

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
    Bl2seqServer holder;
    ASSERT_TRUE(holder.Bind(0));
    RunningProgram program(kProgram, {"--port", std::to_string(holder.Port())});
    ASSERT_TRUE(program.Started());
    const int nStatus = program.WaitForEnd();
    ASSERT_NE(nStatus, -1) << "serves on a port that is taken";
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 1) << nStatus;
}

TEST(Bl2seqProgram, ExplainsItsCommandLine)
{
    const ProgramResult help = RunProgram(kProgram, {"--help"});
    EXPECT_EQ(help.nExitStatus, 0);
    EXPECT_NE(help.strOut.find("--port"), std::string::npos) << help.strOut;
    EXPECT_NE(help.strOut.find("8642"), std::string::npos) << "the default port\n" << help.strOut;

    for (const char* pszBad : {"70000", "-1", "eight"}) {
        const ProgramResult bad = RunProgram(kProgram, {"--port", pszBad});
        EXPECT_EQ(bad.nExitStatus, 2) << pszBad << ": " << bad.strErr;
    }
}

} // namespace
