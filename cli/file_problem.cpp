/*
 * Gives the German wording of file problems and checks output paths ahead of writing. ReasonText
 * maps an errno value to a phrase. WhyNotWritable checks the target with lstat, stat and access,
 * then checks the folder that will receive the new file. MakeFolders creates a path prefix by
 * prefix. Quoted and FolderOf only serve the messages and the folder check.
 */
#include "cli/file_problem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

std::string Quoted(const std::string& text)
{
    return "\xC2\xBB" + text + "\xC2\xAB";
}

// The folder a file at strPath goes into: "." for a bare name, "/" for one in the root.
std::string FolderOf(const std::string& strPath)
{
    // Trailing slashes are cut first. Examples: "a/b.tsv" gives "a", "b.tsv" gives ".", "/b.tsv"
    // gives "/".
    std::string path = strPath;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const std::size_t nSlash = path.find_last_of('/');
    if (nSlash == std::string::npos)
        return ".";
    return nSlash == 0 ? "/" : path.substr(0, nSlash);
}

} // namespace

// EACCES and EPERM share one phrase, as do EMFILE and ENFILE, and ENXIO and ENODEV. Any other
// value is reported with its number.
std::string ReasonText(int nErrno)
{
    switch (nErrno) {
    case ENOENT: return "nicht vorhanden";
    case EACCES:
    case EPERM: return "keine Berechtigung";
    case EISDIR: return "das ist ein Ordner";
    case ENOTDIR: return "ein Teil des Pfads ist kein Ordner";
    case EROFS: return "der Datentr\xC3\xA4ger ist schreibgesch\xC3\xBCtzt";
    case ENOSPC: return "kein Platz mehr auf dem Datentr\xC3\xA4ger";
    case EDQUOT: return "das Speicherkontingent ist ersch\xC3\xB6pft";
    case ENAMETOOLONG: return "der Name ist zu lang";
    case ELOOP: return "zu viele symbolische Verkn\xC3\xBCpfungen hintereinander";
    case EEXIST: return "dort gibt es schon eine Datei";
    case EIO: return "Ein-/Ausgabefehler des Datentr\xC3\xA4gers";
    case EMFILE:
    case ENFILE: return "zu viele offene Dateien";
    case EFBIG: return "die Datei w\xC3\xBCrde zu gro\xC3\x9F";
    case ENXIO:
    case ENODEV: return "das Ger\xC3\xA4t ist nicht bereit";
    default: return "Systemfehler Nummer " + std::to_string(nErrno);
    }
}

std::string WhyNotWritable(const std::string& strPath)
{
    if (strPath.empty())
        return "kein Dateiname angegeben";
    struct stat st {};
    // lstat succeeds on a symbolic link whose target is missing, while stat fails; that case gets
    // its own message.
    if (lstat(strPath.c_str(), &st) == 0) {
        if (stat(strPath.c_str(), &st) != 0)
            return "die Verkn\xC3\xBCpfung zeigt auf nichts";
        if (S_ISDIR(st.st_mode))
            return "das ist ein Ordner";
        if (!S_ISREG(st.st_mode))
            return "das ist keine gew\xC3\xB6hnliche Datei";
        // The owner's write bit counts even for root, as in the file replacement.
        if ((st.st_mode & S_IWUSR) == 0 || access(strPath.c_str(), W_OK) != 0)
            return "die Datei ist schreibgesch\xC3\xBCtzt";
    } else if (errno != ENOENT && errno != ENOTDIR) {
        return ReasonText(errno);
    }

    // The new file is made beside the target, so the folder must take new files.
    const std::string folder = FolderOf(strPath);
    if (stat(folder.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return "den Ordner " + Quoted(folder) + " gibt es nicht";
        return "der Ordner " + Quoted(folder) + " ist nicht erreichbar: " + ReasonText(errno);
    }
    if (!S_ISDIR(st.st_mode))
        return Quoted(folder) + " ist kein Ordner";
    // Creating a file needs both write and search permission on the folder.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        if (errno == EACCES || errno == EPERM)
            return "keine Berechtigung, im Ordner " + Quoted(folder) + " zu schreiben";
        return ReasonText(errno);
    }
    // Empty means writable.
    return {};
}

// Walks each prefix that ends before a '/', then the whole path. Example: "out/a/b" checks "out",
// "out/a" and "out/a/b". Starting nEnd at 1 skips the empty prefix of an absolute path, so "/x"
// comes first. A prefix that exists must be a folder.
bool MakeFolders(const std::string& strPath, std::string& strReason)
{
    if (strPath.empty()) {
        strReason = "kein Ordner angegeben";
        return false;
    }
    for (std::size_t nEnd = 1; nEnd <= strPath.size(); ++nEnd) {
        if (nEnd != strPath.size() && strPath[nEnd] != '/')
            continue;
        const std::string part = strPath.substr(0, nEnd);
        struct stat st {};
        if (stat(part.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                strReason = Quoted(part) + " ist kein Ordner";
                return false;
            }
            continue;
        }
        // EEXIST is accepted, since the folder may have appeared between stat and mkdir. The mode
        // 0777 is reduced by the process umask.
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            strReason = ReasonText(errno);
            return false;
        }
    }
    return true;
}
