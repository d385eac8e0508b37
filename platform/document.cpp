/*
 * Keeps a document's path, title and modified flag, and builds new, open and save on the
 * subclass's Serialize and DeleteContents. Save writes into a temporary file beside the target and
 * renames it over the target. Open and save change the path and clear the modified flag only after
 * they succeed.
 */
#include "platform/document.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

void CDocument::SetPathName(const char* pszPathName)
{
    const std::string path = pszPathName ? pszPathName : "";
    m_strPathName = path.c_str();
    const std::size_t slash = path.find_last_of('/');
    // The title is everything after the last '/': "/home/u/notes.txt" gives "notes.txt". A path
    // without '/' is its own title, and a null path makes both empty.
    m_strTitle = (slash == std::string::npos ? path : path.substr(slash + 1)).c_str();
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    m_bModified = false;
    return true;
}

bool CDocument::OnOpenDocument(const char* pszPathName)
{
    if (!pszPathName)
        return false;
    std::FILE* file = std::fopen(pszPathName, "rb");
    if (!file)
        return false;
    struct stat info {};
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return false;
    }
    DeleteContents();
    CArchive ar(file, CArchive::load, static_cast<long>(info.st_size));
    Serialize(ar);
    std::fclose(file);
    if (ar.Failed())
        return false;
    SetPathName(pszPathName);
    m_bModified = false;
    return true;
}

bool CDocument::OnSaveDocument(const char* pszPathName)
{
    if (!pszPathName || !*pszPathName)
        return false;
    // The temporary file lies in the target's folder, so rename replaces the target in one step
    // within the same file system.
    std::string temp = std::string(pszPathName) + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return false;
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        unlink(temp.c_str());
        return false;
    }
    // mkstemp makes the file for its owner only: give it the mode the old file had, or that
    // of a new ordinary file, before it takes the target's place.
    struct stat old {};
    mode_t mode = 0;
    if (stat(pszPathName, &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        // umask can only be read by setting it, so the old mask is put straight back. With mask
        // 022 a new file gets 0644.
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    CArchive ar(file, CArchive::store, 0);
    Serialize(ar);
    const bool bWritten = !ar.Failed() && std::fflush(file) == 0 && fchmod(fileno(file), mode) == 0;
    const bool bClosed = std::fclose(file) == 0;
    if (!bWritten || !bClosed || std::rename(temp.c_str(), pszPathName) != 0) {
        unlink(temp.c_str());
        return false;
    }
    SetPathName(pszPathName);
    m_bModified = false;
    return true;
}
