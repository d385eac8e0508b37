#pragma once
// The file-system calls behind the file and path operations of CCharz: looking a path up,
// making it absolute, temporary names, folders, and replacing a file as a whole. POSIX
// underneath; paths are byte strings with '/' as the separator.

#include <cstdio>
#include <string>

enum class PathKind {
    Missing, // nothing there
    File,    // a regular file, or a link to one
    Folder,  // a folder, or a link to one
    Other,   // a device, pipe, socket or a link that leads nowhere
};

struct PathInfo {
    PathKind kind = PathKind::Missing;
    bool bReadOnly = false; // the owner's write permission is off (the read-only attribute)
    long long nSize = 0;    // bytes of a file; 0 for everything else
};

// What lies at path (links followed); Missing for a null or empty path.
PathInfo QueryPath(const char* path);

// The absolute form of path: relative to the current folder, "." and ".." resolved by
// name (as written, no links followed), "//" collapsed, a trailing '/' kept. The path
// need not exist. False for a null or empty path or an unreadable current folder.
bool AbsolutePath(const char* path, std::string& result);

// A temporary file name in folder: the first three characters of prefix, a hexadecimal
// number and ".tmp". nUnique 0 picks a number that is free, creates the empty file and
// keeps it; otherwise the low 16 bits of nUnique are the number and nothing is created.
// False (result untouched) when folder is null or empty or no file could be created.
bool MakeTempFileName(const char* folder, const char* prefix, unsigned nUnique, std::string& result);

bool MakeFolder(const char* path);        // one new folder; its parent must exist
bool RemoveEmptyFolder(const char* path); // fails for a folder that is not empty

// Writes a file as a whole or not at all: the data goes to a new file beside the target,
// which takes the target's place only when every byte and the close succeeded. A target
// reached through a link is replaced where the link leads; an existing target keeps its
// permissions. Destroying an unfinished replacement removes the new file.
class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Opens the new file. Fails for a target that is a folder, a device or pipe, read-only,
    // not writable, or whose folder does not exist or takes no new file.
    bool Begin(const char* target);
    // The stream to write to, between a successful Begin and Commit.
    std::FILE* Stream() const { return m_pFile; }
    // Flushes, syncs and closes the new file, then puts it in the target's place. On
    // failure the new file is removed and the target is as it was.
    bool Commit();

private:
    void Abandon();

    std::FILE* m_pFile = nullptr;
    std::string m_strTemp;   // the new file
    std::string m_strTarget; // the file it replaces
};
