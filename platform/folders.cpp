/*
 * Finds the current directory with getcwd, which here allocates its own buffer that is then freed.
 * Finds the home folder from HOME or, failing that, from the password entry of the effective user.
 */
#include "platform/folders.h"

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

std::string CurrentFolder()
{
    char* current = getcwd(nullptr, 0);
    std::string text = current ? current : "";
    std::free(current);
    return text;
}

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    return "/";
}
