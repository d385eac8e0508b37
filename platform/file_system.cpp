#include "platform/file_system.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsEmptyPath(const char* path)
{
    return !path || !*path;
}

// A starting point for the numbers of new names, different from process to process and
// from call to call, so that a search for a free name seldom needs a second try.
unsigned NextSeed()
{
    static std::atomic<unsigned> s_nCalls{0};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<unsigned>(getpid()) * 2654435761u ^ static_cast<unsigned>(now.tv_nsec) ^
           (++s_nCalls * 40503u);
}

std::string HexText(unsigned n)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), kDigits[n % 16]);
        n /= 16;
    } while (n);
    return text;
}

// Creates head + number + tail exclusively, trying the 16-bit numbers from a seed on.
// Returns the open descriptor and the name, or -1.
int CreateNumberedFile(const std::string& head, const char* tail, mode_t mode, std::string& name)
{
    const unsigned nSeed = NextSeed();
    for (unsigned i = 0; i < 0x10000; ++i) {
        const unsigned n = (nSeed + i) & 0xFFFF;
        if (n == 0)
            continue; // 0 asks for a free number; it is never a number itself
        std::string candidate = head + HexText(n) + tail;
        const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            name = std::move(candidate);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

std::string FolderPart(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return path.substr(0, slash + 1);
}

} // namespace

PathInfo QueryPath(const char* path)
{
    PathInfo info;
    if (IsEmptyPath(path))
        return info;
    struct stat st {};
    if (stat(path, &st) != 0) {
        // A link that leads nowhere is still something that stands there.
        if (lstat(path, &st) == 0)
            info.kind = PathKind::Other;
        return info;
    }
    if (S_ISREG(st.st_mode)) {
        info.kind = PathKind::File;
        info.nSize = static_cast<long long>(st.st_size);
    } else if (S_ISDIR(st.st_mode)) {
        info.kind = PathKind::Folder;
    } else {
        info.kind = PathKind::Other;
    }
    info.bReadOnly = (st.st_mode & S_IWUSR) == 0;
    return info;
}

bool AbsolutePath(const char* path, std::string& result)
{
    if (IsEmptyPath(path))
        return false;
    std::string full;
    if (path[0] != '/') {
        std::vector<char> buffer(PATH_MAX);
        if (!getcwd(buffer.data(), buffer.size()))
            return false;
        full = buffer.data();
        full += '/';
    }
    full += path;

    // Resolved by name, as the path is written: ".." takes away the folder before it.
    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (pos <= full.size()) {
        std::size_t next = full.find('/', pos);
        if (next == std::string::npos)
            next = full.size();
        const std::string part = full.substr(pos, next - pos);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        pos = next + 1;
    }
    std::string absolute;
    for (const std::string& part : parts)
        absolute += '/' + part;
    if (absolute.empty() || full.back() == '/')
        absolute += '/';
    result = std::move(absolute);
    return true;
}

bool MakeTempFileName(const char* folder, const char* prefix, unsigned nUnique, std::string& result)
{
    if (IsEmptyPath(folder))
        return false;
    std::string head = folder;
    if (head.back() != '/')
        head += '/';
    if (prefix)
        head.append(prefix, strnlen(prefix, 3));

    if (nUnique != 0) {
        result = head + HexText(nUnique & 0xFFFF) + ".tmp";
        return true;
    }
    std::string name;
    const int fd = CreateNumberedFile(head, ".tmp", 0666, name);
    if (fd < 0)
        return false;
    close(fd);
    result = std::move(name);
    return true;
}

bool MakeFolder(const char* path)
{
    return !IsEmptyPath(path) && mkdir(path, 0777) == 0;
}

bool RemoveEmptyFolder(const char* path)
{
    return !IsEmptyPath(path) && rmdir(path) == 0;
}

// ---- FileReplacement ---------------------------------------------------------------------------

FileReplacement::~FileReplacement()
{
    Abandon();
}

bool FileReplacement::Begin(const char* target)
{
    Abandon();
    if (IsEmptyPath(target))
        return false;

    std::string destination = target;
    struct stat st {};
    const bool bExists = lstat(target, &st) == 0;
    if (bExists) {
        const bool bLink = S_ISLNK(st.st_mode);
        if (stat(target, &st) != 0 || !S_ISREG(st.st_mode))
            return false; // a folder, device, pipe or broken link is no file to replace
        // Read-only is the owner's write bit, which holds even for a user (root) whom the
        // permissions do not stop.
        if ((st.st_mode & S_IWUSR) == 0 || access(target, W_OK) != 0)
            return false;
        if (bLink) {
            char* real = realpath(target, nullptr);
            if (!real)
                return false;
            destination = real;
            std::free(real);
        }
    }

    const std::size_t slash = destination.rfind('/');
    const std::string name = slash == std::string::npos ? destination : destination.substr(slash + 1);
    // The new file's name stays within the 255 bytes a name may have, however long the
    // target's name is.
    const std::string head = FolderPart(destination) + "." + name.substr(0, 200) + ".";
    std::string temp;
    const int fd = CreateNumberedFile(head, ".part", 0666, temp);
    if (fd < 0)
        return false;
    if (bExists) {
        // Only root can hand the file back to its owner; for everybody else the new file
        // stays their own, as it would be had they made it, and the permissions carry over.
        if (fchown(fd, st.st_uid, st.st_gid) != 0) {
        }
        // A file kept private must not become readable by others on its way through.
        if (fchmod(fd, st.st_mode & 07777) != 0) {
            close(fd);
            unlink(temp.c_str());
            return false;
        }
    }
    m_pFile = fdopen(fd, "wb");
    if (!m_pFile) {
        close(fd);
        unlink(temp.c_str());
        return false;
    }
    m_strTemp = std::move(temp);
    m_strTarget = std::move(destination);
    return true;
}

bool FileReplacement::Commit()
{
    if (!m_pFile)
        return false;
    bool bWritten = std::fflush(m_pFile) == 0;
    bWritten = bWritten && fsync(fileno(m_pFile)) == 0;
    std::FILE* file = m_pFile;
    m_pFile = nullptr;
    // The close can report a write that failed late; it counts like any other.
    bWritten = std::fclose(file) == 0 && bWritten;
    if (!bWritten || rename(m_strTemp.c_str(), m_strTarget.c_str()) != 0) {
        Abandon();
        return false;
    }
    m_strTemp.clear();
    return true;
}

void FileReplacement::Abandon()
{
    if (m_pFile) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
    if (!m_strTemp.empty()) {
        unlink(m_strTemp.c_str());
        m_strTemp.clear();
    }
    m_strTarget.clear();
}
