// CCharz: reading a file into the text and writing the text to a file.

#include <climits>
#include <cstdio>
#include <string>

#include "platform/allocation.h"
#include "platform/file_system.h"
#include "text/charz.h"
#include "text/internal/charz_checks.h"

namespace {

enum FileCode {
    kDone = 1,
    kNotFound = 0,
    kNotOpened = -1,
    kNoMemory = -2,
    kNothingRead = -3,
    kReadOnly = -4,
    kExists = -5,
    kNotWritten = -6,
};

// m_len and the block size m_len + 1 are ints, so this is the most a text can hold.
constexpr long long kMaxTextLength = INT_MAX - 1;

// The name as a string of its own: the object named may be the one that gets read into.
std::string NameOf(const char* name)
{
    return name ? std::string(name) : std::string();
}

std::string NameOf(const CCharz& zname)
{
    return zname.m_str ? std::string(zname.m_str, static_cast<std::size_t>(zname.m_len)) : std::string();
}

// The part of a file that a read takes: nCount bytes from nOffset.
struct FilePart {
    long long nOffset;
    long long nCount;
};

// Reads part of the file into z's text: the shared body of LoadFile and LoadFilePart.
// The file is looked up and opened before the old text is given up, so codes 0 and -1
// leave it as it was.
template <typename PartOf>
int ReadInto(CCharz& z, const std::string& name, bool bBinary, PartOf partOf)
{
    // A buffer handed out by GetBuffer must stay where its user expects it.
    if (z.m_bLocked)
        return kNotOpened;
    const PathInfo info = QueryPath(name.c_str());
    if (info.kind == PathKind::Missing)
        return kNotFound;
    // A folder or device is no file to read, and opening a pipe would wait for a writer.
    if (info.kind != PathKind::File)
        return kNotOpened;
    // No line-end translation on this system: "rt" reads the same bytes as "rb".
    std::FILE* file = std::fopen(name.c_str(), bBinary ? "rb" : "rt");
    if (!file)
        return kNotOpened;
    const FilePart part = partOf(info.nSize);
    if (part.nOffset > 0 && fseeko(file, static_cast<off_t>(part.nOffset), SEEK_SET) != 0) {
        std::fclose(file);
        return kNotOpened;
    }

    CorvinaFree(z.m_str);
    z.m_str = nullptr;
    z.m_len = 0;
    char* block = nullptr;
    if (part.nCount <= kMaxTextLength)
        block = static_cast<char*>(CorvinaCalloc(static_cast<std::size_t>(part.nCount) + 1, 1));
    if (!block) {
        // The old text is gone and no new one could be made: the object is unusable
        // until Empty, as after any failed allocation. The code tells the caller; no box.
        std::fclose(file);
        z.m_bError = true;
        return kNoMemory;
    }
    z.m_str = block;
    const std::size_t nRead = std::fread(block, 1, static_cast<std::size_t>(part.nCount), file);
    std::fclose(file);
    if (nRead < static_cast<std::size_t>(part.nCount)) {
        // The file shrank or failed while being read: keep the block to the size read.
        if (char* smaller = static_cast<char*>(CorvinaRealloc(block, nRead + 1)))
            z.m_str = smaller;
        z.m_str[nRead] = '\0';
    }
    z.m_len = static_cast<int>(nRead);
    return nRead == 0 ? kNothingRead : kDone;
}

int ReadWhole(CCharz& z, const std::string& name, bool bBinary)
{
    return ReadInto(z, name, bBinary, [](long long nSize) { return FilePart{0, nSize}; });
}

int ReadPart(CCharz& z, const std::string& name, int nOffset, int nCount)
{
    return ReadInto(z, name, true, [nOffset, nCount](long long nSize) {
        long long nStart = nOffset < 0 ? nSize + nOffset : nOffset;
        if (nStart < 0)
            nStart = 0;
        if (nStart > nSize)
            nStart = nSize;
        long long n = nSize - nStart;
        if (nCount >= 0 && nCount < n)
            n = nCount;
        return FilePart{nStart, n};
    });
}

int WriteFrom(const CCharz& z, const std::string& name, bool bNoOverwrite)
{
    if (name.empty())
        return kNotWritten;
    if (bNoOverwrite) {
        const PathInfo info = QueryPath(name.c_str());
        if (info.kind != PathKind::Missing)
            return info.bReadOnly ? kReadOnly : kExists;
    }
    // An object that lost its text has nothing to write; an empty file in place of the
    // old one would only destroy it.
    if (!z.m_str)
        return kNotWritten;
    FileReplacement out;
    if (!out.Begin(name.c_str()))
        return kNotWritten;
    const std::size_t nLength = static_cast<std::size_t>(z.m_len);
    if (nLength > 0 && std::fwrite(z.m_str, 1, nLength, out.Stream()) != nLength)
        return kNotWritten; // out removes the unfinished file; the target is untouched
    return out.Commit() ? kDone : kNotWritten;
}

} // namespace

int CCharz::LoadFile(const char* name, bool bBinary)
{
    NoteEdit();
    return ReadWhole(*this, NameOf(name), bBinary);
}

int CCharz::LoadFile(const CCharz& zname, bool bBinary)
{
    NoteEdit();
    return ReadWhole(*this, NameOf(zname), bBinary);
}

int CCharz::LoadFilePart(const char* name, int nOffset, int nCount)
{
    NoteEdit();
    return ReadPart(*this, NameOf(name), nOffset, nCount);
}

int CCharz::LoadFilePart(const CCharz& zname, int nOffset, int nCount)
{
    NoteEdit();
    return ReadPart(*this, NameOf(zname), nOffset, nCount);
}

int CCharz::SaveFile(const char* name, bool /*bBinary: no line-end translation here*/,
                     bool bNoOverwrite) const
{
    return WriteFrom(*this, NameOf(name), bNoOverwrite);
}

int CCharz::SaveFile(const CCharz& zname, bool /*bBinary*/, bool bNoOverwrite) const
{
    return WriteFrom(*this, NameOf(zname), bNoOverwrite);
}

const char* CCharz::GetFileErrorText(int nIndex)
{
    static const char* const kTexts[] = {
        "Datei nicht gefunden",
        "Datei konnte nicht ge\xF6" "ffnet werden",
        "Nicht gen\xFC" "gend Speicherplatz vorhanden",
        "Fehler beim Lesen der Datei",
        "Datei kann nur gelesen werden",
        "Die Datei existiert schon",
        "Fehler beim Schreiben der Datei",
    };
    // The codes themselves are accepted too: their sign is dropped here.
    if (nIndex < -6 || nIndex > 6)
        return "";
    return kTexts[nIndex < 0 ? -nIndex : nIndex];
}
