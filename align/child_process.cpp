#include "align/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

extern char** environ;

namespace {

constexpr char kTunables[] = "GLIBC_TUNABLES=";
constexpr char kHugePageHeap[] = "glibc.malloc.hugetlb=1";

// The environment the child gets: this process's, with glibc asked to back the child's heap
// by transparent huge pages. blastn faults in thousands of heap pages while it starts, and on a
// virtual machine each fault is dear: two runs side by side take about a tenth less time. The
// request changes nothing but where the heap's pages come from, and a glibc or kernel that
// does not know it passes it over. Tunables the user set are kept, and one of theirs for the
// same setting wins.
std::vector<std::string> ChildEnvironment()
{
    std::vector<std::string> entries;
    bool bTunablesSeen = false;
    for (char** pp = environ; pp && *pp; ++pp) {
        std::string entry = *pp;
        if (entry.rfind(kTunables, 0) == 0) {
            bTunablesSeen = true;
            if (entry.find("glibc.malloc.hugetlb=") == std::string::npos)
                entry += (entry.size() > sizeof kTunables - 1 ? ":" : "") + std::string(kHugePageHeap);
        }
        entries.push_back(std::move(entry));
    }
    if (!bTunablesSeen)
        entries.push_back(std::string(kTunables) + kHugePageHeap);
    return entries;
}

} // namespace

PrivateFolder::PrivateFolder()
{
    const char* pszTemp = std::getenv("TMPDIR");
    std::string strTemplate = (pszTemp && pszTemp[0] == '/') ? pszTemp : "/tmp";
    strTemplate += "/corvina-bl2seq-XXXXXX";
    // mkdtemp makes the folder with mode 0700 under a name nobody could have foreseen.
    if (mkdtemp(strTemplate.data()))
        m_strPath = strTemplate;
}

PrivateFolder::~PrivateFolder()
{
    if (m_strPath.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(m_strPath, ignored);
}

bool PrivateFolder::WriteFile(const std::string& strName, const std::string& strBytes) const
{
    if (m_strPath.empty())
        return false;
    const std::string strPath = m_strPath + "/" + strName;
    const int fd = open(strPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t nDone = 0;
    while (nDone < strBytes.size()) {
        const ssize_t n = write(fd, strBytes.data() + nDone, strBytes.size() - nDone);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            close(fd);
            return false;
        }
        nDone += static_cast<std::size_t>(n);
    }
    return close(fd) == 0;
}

ChildResult RunChild(const std::vector<std::string>& args, const std::string& strWorkDir,
                     std::chrono::milliseconds limit, std::size_t nMaxOutput)
{
    ChildResult result;
    if (args.empty())
        return result;
    int outPipe[2];
    int errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0)
        return result;
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return result;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, strWorkDir.c_str());
    // The server's sockets are not close-on-exec; the child must not keep them open.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    // The service blocks and ignores signals for its own threads; blastn must not inherit
    // that, or nothing but the time limit's SIGKILL could stop it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    std::vector<std::string> environment = ChildEnvironment();
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const int nSpawn = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);
    if (nSpawn != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        return result;
    }
    result.bStarted = true;

    const auto deadline = std::chrono::steady_clock::now() + limit;
    int fds[2] = {outPipe[0], errPipe[0]};
    std::string* targets[2] = {&result.strOut, &result.strErr};
    bool bKill = false;
    char buffer[65536];
    while ((fds[0] >= 0 || fds[1] >= 0) && !bKill) {
        const auto remaining =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (remaining.count() <= 0) {
            result.bTimedOut = bKill = true;
            break;
        }
        pollfd polls[2] = {{fds[0], POLLIN, 0}, {fds[1], POLLIN, 0}};
        const int nReady = poll(polls, 2, static_cast<int>(std::min<long long>(remaining.count(), 1000)));
        if (nReady < 0 && errno != EINTR) {
            bKill = true;
            break;
        }
        for (int i = 0; i < 2 && nReady > 0; ++i) {
            if (fds[i] < 0 || !polls[i].revents)
                continue;
            const ssize_t n = read(fds[i], buffer, sizeof buffer);
            if (n > 0) {
                targets[i]->append(buffer, static_cast<std::size_t>(n));
                if (targets[i]->size() > nMaxOutput)
                    result.bOutputTooLong = bKill = true;
            } else if (n == 0 || errno != EINTR) {
                close(fds[i]);
                fds[i] = -1;
            }
        }
    }
    for (const int fd : fds)
        if (fd >= 0)
            close(fd);

    // A program may close its output and still run on; the time limit holds until it has ended.
    int nStatus = 0;
    if (bKill)
        kill(pid, SIGKILL);
    for (;;) {
        const pid_t nDone = waitpid(pid, &nStatus, bKill ? 0 : WNOHANG);
        if (nDone == pid || (nDone < 0 && errno != EINTR))
            break;
        if (nDone == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                result.bTimedOut = bKill = true;
                kill(pid, SIGKILL);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
    }
    if (!bKill && WIFEXITED(nStatus))
        result.nExitStatus = WEXITSTATUS(nStatus);
    return result;
}
