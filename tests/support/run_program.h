#pragma once
// Runs a program as a child process, feeds its standard input and collects its output, for
// tests of the command-line tools; or keeps one running beside the test (a server).
// Arguments go as a vector, never through a shell.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

struct ProgramResult {
    int nExitStatus = -1; // the exit status, or -1 when the program did not exit normally
    std::string strOut;
    std::string strErr;
};

// Runs strProgram with args; strInput is written to its standard input, which is then closed.
// Returns nExitStatus -1 and a note in strErr when the program could not be started.
inline ProgramResult RunProgram(const std::string& strProgram, const std::vector<std::string>& args,
                                const std::string& strInput = "")
{
    ProgramResult result;
    int inPipe[2], outPipe[2], errPipe[2];
    if (pipe2(inPipe, O_CLOEXEC) != 0 || pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
        result.strErr = "pipe failed";
        return result;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inPipe[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(strProgram.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int nSpawn = posix_spawn(&pid, strProgram.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    if (nSpawn != 0) {
        close(inPipe[1]);
        close(outPipe[0]);
        close(errPipe[0]);
        result.strErr = "cannot start " + strProgram;
        return result;
    }

    // A child that stops reading early must not kill the test with SIGPIPE.
    struct sigaction ignore = {}, previous = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);

    std::size_t nWritten = 0;
    int inFd = inPipe[1];
    if (strInput.empty()) {
        close(inFd);
        inFd = -1;
    }
    int outFd = outPipe[0];
    int errFd = errPipe[0];
    char buffer[65536];
    while (inFd >= 0 || outFd >= 0 || errFd >= 0) {
        pollfd fds[3] = {{inFd, POLLOUT, 0}, {outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
        if (poll(fds, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (inFd >= 0 && fds[0].revents) {
            const ssize_t n = write(inFd, strInput.data() + nWritten, strInput.size() - nWritten);
            if (n > 0)
                nWritten += static_cast<std::size_t>(n);
            if (n < 0 || nWritten == strInput.size()) {
                close(inFd);
                inFd = -1;
            }
        }
        int* readFds[2] = {&outFd, &errFd};
        std::string* targets[2] = {&result.strOut, &result.strErr};
        for (int i = 0; i < 2; ++i) {
            if (*readFds[i] < 0 || !fds[i + 1].revents)
                continue;
            const ssize_t n = read(*readFds[i], buffer, sizeof buffer);
            if (n > 0) {
                targets[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(*readFds[i]);
                *readFds[i] = -1;
            }
        }
    }
    for (int fd : {inFd, outFd, errFd})
        if (fd >= 0)
            close(fd);
    sigaction(SIGPIPE, &previous, nullptr);

    int nStatus = 0;
    while (waitpid(pid, &nStatus, 0) < 0 && errno == EINTR) {
    }
    result.nExitStatus = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    return result;
}

// The program as a child with its standard output on a pipe; killed at the end if still running.
class RunningProgram {
public:
    RunningProgram(const std::string& strProgram, const std::vector<std::string>& args)
    {
        int outPipe[2];
        if (pipe2(outPipe, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
        std::vector<char*> argv = {const_cast<char*>(strProgram.c_str())};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, strProgram.c_str(), &actions, nullptr, argv.data(), environ) != 0)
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
