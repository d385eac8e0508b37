#include "files/handle_registry.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/allocation.h"
#include "platform/file_system.h"

CHandleRegistry g_HandleRegistry;

namespace {

constexpr int kTableStep = 512;

bool FitsPathLimit(const std::string& path)
{
    return path.size() <= kRegistryMaxPathLength;
}

std::string TextOf(const char* text)
{
    return text ? std::string(text) : std::string();
}

// What a Windows search for folder + prefix + "*" looks at: the folder part of that
// combined text (up to its last '/') and the start that names in it must have. A folder
// without its trailing '/' thus matches names beside it, as the concatenation says.
struct Search {
    std::string folder;     // "" for the current folder
    std::string nameStart;
    bool bValid;            // false when the search text is over the path limit
};

Search SearchFor(const char* prefix, const char* folder)
{
    const std::string whole = TextOf(folder) + TextOf(prefix);
    Search search;
    search.bValid = FitsPathLimit(whole + "*");
    const std::size_t slash = whole.rfind('/');
    if (slash == std::string::npos) {
        search.nameStart = whole;
    } else {
        search.folder = whole.substr(0, slash + 1);
        search.nameStart = whole.substr(slash + 1);
    }
    return search;
}

// The names in the searched folder that begin as asked ("." and ".." are no names).
// They are gathered before anything is deleted, since a folder changed while it is read
// may hand out its entries once, twice or not at all.
std::vector<std::string> MatchingNames(const Search& search)
{
    std::vector<std::string> names;
    if (!search.bValid)
        return names;
    DIR* dir = opendir(search.folder.empty() ? "." : search.folder.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        if (std::strncmp(name, search.nameStart.c_str(), search.nameStart.size()) == 0)
            names.emplace_back(name);
    }
    closedir(dir);
    return names;
}

// An empty file at path, replacing a file there. O_NOFOLLOW: a link planted under a
// placeholder's name must not make us truncate whatever it leads to.
bool CreateEmptyFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    return close(fd) == 0;
}

} // namespace

CHandleRegistry::CHandleRegistry()
    : m_pExt(nullptr)
    , m_nExtCapacity(0)
    , m_nExtCount(0)
{
}

CHandleRegistry::~CHandleRegistry()
{
    CorvinaFree(m_pExt);
}

int* CHandleRegistry::ResetExtensions()
{
    CorvinaFree(m_pExt);
    m_pExt = static_cast<int*>(CorvinaCalloc(kTableStep, sizeof(int)));
    m_nExtCapacity = m_pExt ? kTableStep : 0;
    m_nExtCount = 0;
    return m_pExt;
}

bool CHandleRegistry::AddExtension(const char* ext)
{
    if (!ext || std::strchr(ext, '/'))
        return false; // a '/' would put the placeholder file outside the folder
    char lowered[5] = {};
    for (int i = 0; i < 4 && ext[i]; ++i) {
        const char ch = ext[i];
        lowered[i] = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
    }
    if (m_nExtCount >= m_nExtCapacity) {
        if (m_nExtCapacity > INT_MAX - kTableStep)
            return false;
        const int nCapacity = m_nExtCapacity + kTableStep;
        // Only a successful enlargement replaces the array: a failed one keeps the table.
        int* pExt = static_cast<int*>(
            CorvinaRealloc(m_pExt, static_cast<std::size_t>(nCapacity) * sizeof(int)));
        if (!pExt)
            return false;
        std::memset(pExt + m_nExtCapacity, 0, kTableStep * sizeof(int));
        m_pExt = pExt;
        m_nExtCapacity = nCapacity;
    }
    m_pExt[m_nExtCount++] = PackExtension(lowered);
    return true;
}

int CHandleRegistry::PackExtension(const char* text)
{
    std::uint32_t code = 0;
    for (int i = 0; text && i < 4 && text[i]; ++i)
        code |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    return static_cast<int>(code);
}

std::string CHandleRegistry::UnpackExtension(int code)
{
    std::string text;
    const std::uint32_t bits = static_cast<std::uint32_t>(code);
    for (int i = 0; i < 4; ++i) {
        const char ch = static_cast<char>((bits >> (8 * i)) & 0xFF);
        if (!ch)
            break;
        text += ch;
    }
    return text;
}

void CHandleRegistry::CreateDummyFiles(const char* prefix, const char* folder) const
{
    const std::string strFolder = TextOf(folder);
    if (!FitsPathLimit(strFolder))
        return;
    MakeFolder(strFolder.c_str()); // an existing folder is fine; a missing one fails below
    const std::string head = strFolder + TextOf(prefix);
    for (int i = 0; i < m_nExtCount; ++i) {
        const std::string path = head + UnpackExtension(m_pExt[i]);
        if (!FitsPathLimit(path) || !CreateEmptyFile(path))
            return;
    }
}

bool CHandleRegistry::DummyFilesExist(const char* prefix, const char* folder) const
{
    return !MatchingNames(SearchFor(prefix, folder)).empty();
}

bool CHandleRegistry::DeleteDummyFiles(const char* prefix, const char* folder) const
{
    const Search search = SearchFor(prefix, folder);
    const std::vector<std::string> names = MatchingNames(search);
    for (const std::string& name : names) {
        const std::string path = search.folder + name;
        struct stat st {};
        if (!FitsPathLimit(path) || lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
            continue;
        unlink(path.c_str());
    }
    return !names.empty();
}
