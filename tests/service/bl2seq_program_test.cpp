// corvina-bl2seq run as the built program: its address line, serving, and its clean stop.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The program as a child with its standard output on a pipe; killed at the end if still running.
class RunningProgram {
public:
    explicit RunningProgram(const std::vector<std::string>& args)
    {
        int outPipe[2];
        if (pipe2(outPipe, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
        std::vector<char*> argv = {const_cast<char*>(kProgram.c_str())};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, kProgram.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(outPipe[1]);
        m_outFd = outPipe[0];
    }
    ~RunningProgram()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_outFd >= 0)
            close(m_outFd);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return m_pid > 0; }

    // The first line of standard output, without its line feed; empty when none came in time.
    std::string FirstLine()
    {
        std::string s;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (s.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd fd = {m_outFd, POLLIN, 0};
            if (poll(&fd, 1, 100) <= 0)
                continue;
            char buffer[256];
            const ssize_t n = read(m_outFd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            s.append(buffer, static_cast<std::size_t>(n));
        }
        const std::size_t nEnd = s.find('\n');
        return nEnd == std::string::npos ? std::string() : s.substr(0, nEnd);
    }

    // The wait status once it has ended; -1 when it still runs after 20 seconds.
    int WaitForEnd()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            int nStatus = 0;
            if (waitpid(m_pid, &nStatus, WNOHANG) == m_pid) {
                m_pid = -1;
                return nStatus;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

    void Signal(int nSignal) const { kill(m_pid, nSignal); }

private:
    pid_t m_pid = -1;
    int m_outFd = -1;
};

TEST(Bl2seqProgram, PrintsItsAddressServesTheFormAndStopsCleanlyOnSigterm)
{
    RunningProgram program({"--port", "0"});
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
    RunningProgram program({"--port", "0"});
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
    RunningProgram program({"--port", std::to_string(holder.Port())});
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
