#pragma once
// Runs a program as a child process, feeds its standard input and collects its output, for
// tests of the command-line tools. Arguments go as a vector, never through a shell.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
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
