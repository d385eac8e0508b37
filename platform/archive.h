#pragma once
// The framework archive that a document serialises through: an open file, either being
// read (loading) or written (storing).

#include <cstddef>
#include <cstdio>

class CArchive {
public:
    enum Mode { load, store };

    // The archive neither opens nor closes the file.
    CArchive(std::FILE* file, Mode mode, long nFileLength) : m_file(file), m_mode(mode), m_nFileLength(nFileLength) {}

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    long GetFileLength() const { return m_nFileLength; }

    // Bytes read, fewer at the end of the file or on an error.
    std::size_t Read(void* buffer, std::size_t nCount);
    // Writes all bytes; false when the file took fewer.
    bool Write(const void* buffer, std::size_t nCount);
    bool Failed() const { return m_bFailed; }
    void SetFailed() { m_bFailed = true; }

private:
    std::FILE* m_file;
    Mode m_mode;
    long m_nFileLength;
    bool m_bFailed = false;
};
