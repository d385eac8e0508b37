/*
 * Reads a clone file from disk and hands its bytes to ReadCloneRecords, which tells traces from
 * text. Content that is no trace, in a file not named like one, is refused if it has a NUL byte
 * and otherwise converted with TextAsUtf8 first. LooksLikeCloneFile inspects only the first 4 KB
 * for a trace signature or a leading '>' or '@'.
 */
#include "reads/clone_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "align/sequence_input.h"
#include "platform/encoding.h"
#include "reads/trace_file.h"

namespace {

const char kOpen[] = "\xC2\xBB";  // »
const char kClose[] = "\xC2\xAB"; // «

// A trace is a few hundred kilobytes; a clone file of text is limited like any sequence.
constexpr std::size_t kMaxCloneFileBytes = 64 * 1024 * 1024;

} // namespace

bool ReadCloneFileAt(const std::string& strPath, std::vector<CloneRecord>* pClones, std::string* pstrError)
{
    const std::string strShown = kOpen + strPath + kClose;
    std::FILE* pFile = std::fopen(strPath.c_str(), "rb");
    if (!pFile) {
        *pstrError = "Die Datei " + strShown + " kann nicht gelesen werden: " + std::strerror(errno) + ".";
        return false;
    }
    std::string strBytes;
    char buffer[65536];
    bool bTooLarge = false;
    // The size is checked after each 64 KB block, so reading stops just past the 64 MB limit
    // instead of loading a larger file whole.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pFile)) > 0;) {
        strBytes.append(buffer, n);
        if (strBytes.size() > kMaxCloneFileBytes) {
            bTooLarge = true;
            break;
        }
    }
    const bool bFailed = std::ferror(pFile) != 0;
    // errno is saved before fclose, which may overwrite it.
    const int nErrno = errno;
    std::fclose(pFile);
    if (bFailed) {
        *pstrError = "Die Datei " + strShown + " kann nicht gelesen werden: " + std::strerror(nErrno) + ".";
        return false;
    }
    if (bTooLarge) {
        *pstrError = "Die Datei " + strShown + " ist zu gro\xC3\x9F f\xC3\xBCr eine Klondatei (h\xC3\xB6" "chstens 64 MB).";
        return false;
    }
    // Files named like a trace keep their raw bytes, so ReadCloneRecords can tell a real trace
    // from a misnamed one.
    if (DetectTraceFormat(strBytes) == TraceFormat::None && !HasTraceFileName(strPath)) {
        if (strBytes.find('\0') != std::string::npos) {
            *pstrError = "Die Datei " + strShown + " ist weder eine Spurdatei noch Text: sie enth\xC3\xA4lt ein "
                         "Byte 0x00.";
            return false;
        }
        strBytes = TextAsUtf8(strBytes);
    }
    return ReadCloneRecords(strBytes, strPath, pClones, pstrError);
}

bool LooksLikeCloneFile(const std::string& strPath)
{
    std::FILE* pFile = std::fopen(strPath.c_str(), "rb");
    if (!pFile)
        return false;
    char buffer[4096];
    const std::size_t nRead = std::fread(buffer, 1, sizeof buffer, pFile);
    std::fclose(pFile);
    const std::string_view head(buffer, nRead);
    if (DetectTraceFormat(head) != TraceFormat::None)
        return true;
    // Leading blanks and line ends are skipped; an empty or all-blank head gives false.
    const std::size_t nFirst = head.find_first_not_of(" \t\r\n");
    return nFirst != std::string_view::npos && (head[nFirst] == '>' || head[nFirst] == '@');
}
