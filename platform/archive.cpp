/*
 * Reads and writes bytes through the archive's file with the C stdio calls and keeps one failure
 * flag. A short read or short write sets the flag, and nothing here clears it.
 */
#include "platform/archive.h"

std::size_t CArchive::Read(void* buffer, std::size_t nCount)
{
    const std::size_t nRead = nCount ? std::fread(buffer, 1, nCount, m_file) : 0;
    if (nRead < nCount)
        m_bFailed = true;
    return nRead;
}

bool CArchive::Write(const void* buffer, std::size_t nCount)
{
    if (nCount && std::fwrite(buffer, 1, nCount, m_file) != nCount)
        m_bFailed = true;
    return !m_bFailed;
}
