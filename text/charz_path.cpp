// CCharz: the text as a path. Folders are separated by '/' and folder paths end in '/'.

#include <string>

#include "platform/file_system.h"
#include "text/charz.h"
#include "text/internal/charz_checks.h"

namespace {

std::string TextOf(const CCharz& z)
{
    return z.m_str ? std::string(z.m_str, static_cast<std::size_t>(z.m_len)) : std::string();
}

// The path to look up: a folder path's trailing '/' is left out ("/" itself stays).
std::string LookupPath(const CCharz& z)
{
    std::string path = TextOf(z);
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The text can be replaced: it exists and no GetBuffer user holds it.
bool CanReplaceText(const CCharz& z)
{
    return z.m_str && !z.m_bLocked;
}

} // namespace

bool CCharz::PathExists() const
{
    return QueryPath(LookupPath(*this).c_str()).kind != PathKind::Missing;
}

long long CCharz::GetFileSize() const
{
    const PathInfo info = QueryPath(LookupPath(*this).c_str());
    return info.kind == PathKind::Missing ? -1 : info.nSize;
}

bool CCharz::ToShortPath()
{
    // There are no short (8.3) names on this system. The long path stays, so the text
    // still names the same file.
    return false;
}

bool CCharz::ToFullPath()
{
    std::string full;
    if (!CanReplaceText(*this) || !AbsolutePath(m_str, full))
        return false;
    return AssignBytes(full.data(), static_cast<int>(full.size()), kCondCallocCopy, CHARZ_HERE) >= 0;
}

bool CCharz::MakeTempFileName(const char* pszFolder, const char* pszPrefix, unsigned nUnique)
{
    std::string name;
    if (!CanReplaceText(*this) || !::MakeTempFileName(pszFolder, pszPrefix, nUnique, name))
        return false;
    return AssignBytes(name.data(), static_cast<int>(name.size()), kCondCallocCopy, CHARZ_HERE) >= 0;
}

bool CCharz::ReduceToFolder()
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    std::string folder = TextOf(*this);
    const std::size_t slash = folder.rfind('/');
    if (slash != std::string::npos)
        folder.resize(slash);
    folder += '/';
    return AssignBytes(folder.data(), static_cast<int>(folder.size()), kCondCallocCopy, CHARZ_HERE) >= 0;
}

bool CCharz::StripFolder()
{
    if (!CanReplaceText(*this))
        return false;
    const std::size_t slash = TextOf(*this).rfind('/');
    if (slash == std::string::npos)
        return false;
    const int nStart = static_cast<int>(slash) + 1;
    return AssignBytes(m_str + nStart, m_len - nStart, kCondCallocCopy, CHARZ_HERE) >= 0;
}

bool CCharz::StripToExtension()
{
    if (!CanReplaceText(*this))
        return false;
    // Only a point in the file name starts an extension: "/home/j.doe/notes" has none.
    const std::string path = TextOf(*this);
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t point = path.rfind('.');
    if (point == std::string::npos || point < nameStart)
        return false;
    const int nStart = static_cast<int>(point) + 1;
    return AssignBytes(m_str + nStart, m_len - nStart, kCondCallocCopy, CHARZ_HERE) >= 0;
}

bool CCharz::CreateFolder()
{
    return MakeFolder(TextOf(*this).c_str());
}

bool CCharz::RemoveFolder()
{
    return RemoveEmptyFolder(TextOf(*this).c_str());
}

int CCharz::ShortenPath(int nMax)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    if (m_len == 0 || m_len < nMax || nMax <= 3)
        return -1;
    const std::string path = TextOf(*this);
    const std::size_t slash = path.rfind('/');
    // Without a file name after the last '/' there is nothing to keep whole.
    if (slash == std::string::npos || slash + 1 == path.size())
        return -1;
    const std::string folder = path.substr(0, slash);
    const std::string file = path.substr(slash + 1);
    const int nFile = static_cast<int>(file.size());
    std::string shortened;
    if (nMax < nFile + 4)
        shortened = "..." + file.substr(file.size() - static_cast<std::size_t>(nMax - 3));
    else
        shortened = folder.substr(0, static_cast<std::size_t>(nMax - nFile - 4)) + ".../" + file;
    return AssignBytes(shortened.data(), static_cast<int>(shortened.size()), kCondCallocCopy, CHARZ_HERE);
}

int CCharz::SetShortenedPath(const CCharz& cpfad, int nMax)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    if (&cpfad == this)
        return -1;
    if (cpfad.m_bError || cpfad.m_bLocked || !cpfad.m_str) {
        ShowStateMessage(CHARZ_HERE);
        return -1;
    }
    CHARZ_CHECK_ARGUMENT(!cpfad.IsEmpty(), "!(cpfad.IsEmpty())", -1);
    if (cpfad.m_len < nMax || nMax <= 3)
        return -1;
    // A folder path's trailing '/' moves to the end of the name part; cpfad itself keeps
    // it, so that the caller can still append a name to it.
    std::string path = TextOf(cpfad);
    const bool bFolder = path.back() == '/';
    if (bFolder)
        path.pop_back();
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return -1;
    std::string name = path.substr(slash + 1);
    if (bFolder)
        name += '/';
    const int nName = static_cast<int>(name.size());
    std::string shortened;
    if (nMax - 4 < nName)
        shortened = name.substr(0, static_cast<std::size_t>(nMax - 4)) + "...";
    else
        shortened = path.substr(0, static_cast<std::size_t>(nMax - nName - 4)) + ".../" + name;
    return AssignBytes(shortened.data(), static_cast<int>(shortened.size()), kCondCallocCopy, CHARZ_HERE);
}
