/*
 * Extracts base calls and qualities from an ABIF file in memory. ReadAbifCalls skips an optional
 * MacBinary header, reads the header's directory entry, then scans the 28-byte directory entries
 * for PBAS and PCON numbered 1 or 2, checking each one's data lie inside the file. Set 2 is
 * preferred over set 1.
 */
#include "reads/abif_file.h"

#include <cstdint>
#include <optional>

namespace {

constexpr std::string_view kMagic = "ABIF";
constexpr std::size_t kMacBinaryHeader = 128;
constexpr std::size_t kEntrySize = 28;
// Where the header's own entry, the one that points at the directory, begins.
constexpr std::size_t kDirectoryEntryAt = 6;

// Reads four bytes at nAt, most significant first; the caller guarantees they lie inside bytes.
// E.g. 00 00 01 2C gives 300.
std::uint32_t BigEndian32(std::string_view bytes, std::size_t nAt)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[nAt + i]);
    return value;
}

std::uint16_t BigEndian16(std::string_view bytes, std::size_t nAt)
{
    return static_cast<std::uint16_t>((static_cast<unsigned char>(bytes[nAt]) << 8) |
                                      static_cast<unsigned char>(bytes[nAt + 1]));
}

struct Entry {
    std::string_view name; // four characters
    std::uint32_t nNumber = 0;
    std::uint16_t nElementSize = 0;
    std::uint32_t nElements = 0;
    std::string_view data; // the entry's bytes, checked to lie inside the file
};

// The entry at nAt (which must leave 28 bytes); false when its data lie outside the file.
// Data of up to four bytes are held in the entry itself, in place of the offset.
bool ReadEntry(std::string_view file, std::size_t nAt, Entry* pEntry)
{
    pEntry->name = file.substr(nAt, 4);
    pEntry->nNumber = BigEndian32(file, nAt + 4);
    pEntry->nElementSize = BigEndian16(file, nAt + 10);
    pEntry->nElements = BigEndian32(file, nAt + 12);
    const std::uint32_t nDataSize = BigEndian32(file, nAt + 16);
    // With a data size of 4 or less, the bytes at nAt + 20 are the data themselves; e.g. a 1-byte
    // entry takes only file[nAt + 20].
    if (nDataSize <= 4) {
        pEntry->data = file.substr(nAt + 20, nDataSize);
        return true;
    }
    const std::uint32_t nOffset = BigEndian32(file, nAt + 20);
    // Two comparisons keep offset plus size from overflowing; e.g. offset 100 with size 50 needs a
    // file of at least 150 bytes.
    if (nOffset > file.size() || nDataSize > file.size() - nOffset)
        return false;
    pEntry->data = file.substr(nOffset, nDataSize);
    return true;
}

// The bytes of a one-byte-per-element entry, as many as it says it has elements.
std::string_view ByteElements(const Entry& entry)
{
    if (entry.nElementSize != 1)
        return {};
    // Capped at the data's size, so an element count larger than the data never reaches past the
    // entry.
    return entry.data.substr(0, std::min<std::size_t>(entry.nElements, entry.data.size()));
}

} // namespace

bool ReadAbifCalls(std::string_view bytes, AbifCalls* pCalls, std::string* pstrReason)
{
    *pCalls = AbifCalls();
    std::string_view file = bytes;
    if (!file.starts_with(kMagic) && file.size() > kMacBinaryHeader && file.substr(kMacBinaryHeader).starts_with(kMagic))
        file.remove_prefix(kMacBinaryHeader);
    if (!file.starts_with(kMagic)) {
        *pstrReason = "sie beginnt nicht mit der Kennung ABIF";
        return false;
    }
    // The directory entry spans bytes 6 to 33, so a file shorter than 34 bytes cannot hold it.
    if (file.size() < kDirectoryEntryAt + kEntrySize) {
        *pstrReason = "sie endet schon im Kopf der ABI-Datei";
        return false;
    }
    Entry directory;
    // The product is widened to 64 bits so a huge element count cannot wrap; passing the check
    // ensures every entry the loop reads lies inside the file.
    if (!ReadEntry(file, kDirectoryEntryAt, &directory) ||
        static_cast<std::uint64_t>(directory.nElements) * kEntrySize > directory.data.size()) {
        *pstrReason = "ihr Inhaltsverzeichnis liegt au\xC3\x9F" "erhalb der Datei";
        return false;
    }

    std::optional<Entry> bases[3];     // PBAS 1 and 2 at [1] and [2]
    std::optional<Entry> qualities[3]; // PCON 1 and 2
    const std::size_t nDirectoryAt = static_cast<std::size_t>(directory.data.data() - file.data());
    for (std::uint32_t i = 0; i < directory.nElements; ++i) {
        Entry entry;
        const std::size_t nAt = nDirectoryAt + i * kEntrySize;
        const std::string_view name = file.substr(nAt, 4);
        if (name != "PBAS" && name != "PCON")
            continue;
        if (!ReadEntry(file, nAt, &entry)) {
            *pstrReason = "der Eintrag " + std::string(name) + " zeigt au\xC3\x9F" "erhalb der Datei";
            return false;
        }
        // Other numbers are ignored; a later entry with the same name and number replaces an
        // earlier one.
        if (entry.nNumber == 1 || entry.nNumber == 2)
            (name == "PBAS" ? bases : qualities)[entry.nNumber] = entry;
    }

    // Set 1 is used only when set 2 has no bases entry, and the qualities come from the same set
    // as the bases.
    const int nWhich = bases[2] ? 2 : 1;
    if (!bases[nWhich])
        return true;
    pCalls->strBases = std::string(ByteElements(*bases[nWhich]));
    if (!qualities[nWhich])
        return true;
    const std::string_view quality = ByteElements(*qualities[nWhich]);
    if (quality.size() != pCalls->strBases.size()) {
        *pstrReason = "sie hat " + std::to_string(quality.size()) + " Qualit\xC3\xA4tswerte f\xC3\xBCr " +
                      std::to_string(pCalls->strBases.size()) + " Basen";
        // Bases are cleared so a failure leaves no partial result.
        pCalls->strBases.clear();
        return false;
    }
    pCalls->qualities.assign(quality.begin(), quality.end());
    return true;
}
