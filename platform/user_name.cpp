/*
 * Looks up the effective user's passwd entry with reentrant getpwuid_r in a 16 KB buffer; any
 * failure yields an empty name.
 */
#include "platform/user_name.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

std::string CurrentUserName()
{
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    return {};
}
