/*
 * Picks the default report file name from the alignment input's file name, replacing its last
 * extension with ".htm". Standard input or a name with no usable stem falls back to "Bericht".
 * When the result is the same file as any input, compared by device and inode, the name gets
 * "-Bericht.htm" instead.
 */
#include "cli/report_path.h"

#include <sys/stat.h>

#include <algorithm>

namespace {

// "reads/clone7.fa" gives "clone7": the file name without folder and last extension. A name
// that only begins with a dot (".fa") keeps it.
std::string Stem(std::string path)
{
    // Trailing slashes are dropped so that "dir/" gives "dir". A lone "/" stays and then yields an
    // empty name.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const std::size_t nSlash = path.find_last_of('/');
    std::string name = nSlash == std::string::npos ? path : path.substr(nSlash + 1);
    const std::size_t nDot = name.find_last_of('.');
    // The condition nDot > 0 keeps a leading dot, so ".." becomes "." here. The caller replaces
    // that with "Bericht".
    if (nDot != std::string::npos && nDot > 0)
        name.erase(nDot);
    return name;
}

} // namespace

bool IsSameFile(const std::string& strFirst, const std::string& strSecond)
{
    struct stat first {}, second {};
    // Both stats must succeed, so a report path that does not exist yet never matches. Since stat
    // follows links, a link to an input counts as that input.
    return stat(strFirst.c_str(), &first) == 0 && stat(strSecond.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string DefaultReportPath(const std::string& strAlignmentInput, const std::vector<std::string>& inputs)
{
    std::string stem = strAlignmentInput.empty() || strAlignmentInput == "-" ? std::string() : Stem(strAlignmentInput);
    if (stem.empty() || stem == "." || stem == ".." || stem == "/")
        stem = "Bericht";
    const std::string path = stem + ".htm";
    const bool bInput = std::any_of(inputs.begin(), inputs.end(),
                                    [&](const std::string& input) { return IsSameFile(path, input); });
    return bInput ? stem + "-Bericht.htm" : path;
}
