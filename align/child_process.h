#pragma once
// Running the BLAST+ programs: in a private temporary folder, by argument vector (never a
// shell), with a time limit and a limit on what they may print.

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

// A folder only this user can enter (mode 0700), made under $TMPDIR (or /tmp) and removed with
// everything in it when the object goes.
class PrivateFolder {
public:
    PrivateFolder();
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    bool IsValid() const { return !m_strPath.empty(); }
    const std::string& Path() const { return m_strPath; } // without a trailing '/'

    // Writes a new file of that name (mode 0600) in the folder; false when it exists or the
    // write fails.
    bool WriteFile(const std::string& strName, const std::string& strBytes) const;

private:
    std::string m_strPath;
};

struct ChildResult {
    bool bStarted = false;      // false: the program was not found or could not be started
    bool bTimedOut = false;     // killed at the time limit
    bool bOutputTooLong = false; // killed for printing more than allowed
    int nExitStatus = -1;       // the exit status; -1 when it did not exit normally
    std::string strOut;
    std::string strErr;
};

// Runs args[0], looked up on PATH, with args, in strWorkDir, standard input empty. Kills it
// when it runs longer than limit or prints more than nMaxOutput bytes (each stream).
ChildResult RunChild(const std::vector<std::string>& args, const std::string& strWorkDir,
                     std::chrono::milliseconds limit, std::size_t nMaxOutput);
