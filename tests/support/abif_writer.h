#pragma once
// Writes ABI trace files (ABIF) for tests: the base calls and qualities as a sequencer's base
// caller stores them (PBAS and PCON, the caller's as number 2 and a copy as the edited
// number 1), with peak places, so that other readers take them as well.

#include <cstdint>
#include <string>
#include <vector>

namespace abif_writer {

struct TestEntry {
    std::string name; // four characters
    std::uint32_t nNumber = 1;
    std::uint16_t nType = 2; // 2: bytes, 4: 16-bit numbers
    std::uint16_t nElementSize = 1;
    std::string data;
};

inline void Put32(std::string& out, std::uint32_t value)
{
    for (int nShift = 24; nShift >= 0; nShift -= 8)
        out += static_cast<char>((value >> nShift) & 0xFF);
}

inline void Put16(std::string& out, std::uint16_t value)
{
    out += static_cast<char>(value >> 8);
    out += static_cast<char>(value & 0xFF);
}

// An ABIF file of the entries: header, data, then the directory.
inline std::string AbifFile(const std::vector<TestEntry>& entries)
{
    constexpr std::uint32_t kHeaderSize = 128;
    std::string data;
    std::string directory;
    for (const TestEntry& entry : entries) {
        directory += entry.name.substr(0, 4);
        Put32(directory, entry.nNumber);
        Put16(directory, entry.nType);
        Put16(directory, entry.nElementSize);
        Put32(directory, static_cast<std::uint32_t>(entry.data.size() / entry.nElementSize));
        Put32(directory, static_cast<std::uint32_t>(entry.data.size()));
        if (entry.data.size() <= 4) {
            std::string inlineData = entry.data;
            inlineData.resize(4, '\0');
            directory += inlineData;
        } else {
            Put32(directory, kHeaderSize + static_cast<std::uint32_t>(data.size()));
            data += entry.data;
        }
        Put32(directory, 0);
    }
    std::string file = "ABIF";
    Put16(file, 101);
    file += "tdir";
    Put32(file, 1);
    Put16(file, 1023);
    Put16(file, 28);
    Put32(file, static_cast<std::uint32_t>(entries.size()));
    Put32(file, static_cast<std::uint32_t>(directory.size()));
    Put32(file, kHeaderSize + static_cast<std::uint32_t>(data.size()));
    Put32(file, 0);
    file.resize(kHeaderSize, '\0');
    return file + data + directory;
}

// A trace of the bases with their qualities (one per base).
inline std::string AbiTrace(const std::string& strBases, const std::vector<unsigned char>& qualities)
{
    std::string strQualities(qualities.begin(), qualities.end());
    std::string strPeaks;
    for (std::size_t i = 0; i < strBases.size(); ++i)
        Put16(strPeaks, static_cast<std::uint16_t>(12 * i + 6));
    std::vector<TestEntry> entries;
    for (std::uint32_t nNumber : {1U, 2U}) {
        entries.push_back({"PBAS", nNumber, 2, 1, strBases});
        entries.push_back({"PCON", nNumber, 2, 1, strQualities});
        entries.push_back({"PLOC", nNumber, 4, 2, strPeaks});
    }
    entries.push_back({"FWO_", 1, 2, 1, "GATC"});
    return AbifFile(entries);
}

} // namespace abif_writer
