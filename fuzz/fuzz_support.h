#pragma once
// What the fuzz targets share: a message box handler that shows nothing, a per-process
// folder for the files an input makes, a reader that turns the fuzzer's bytes into the
// arguments of a sequence of operations, and the checks of CCharz's own promises.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/allocation.h"
#include "platform/message_box.h"
#include "text/charz.h"

// Stops the fuzzer with the input that broke a promise: the fuzzer keeps it as a finding.
#define FUZZ_CHECK(condition)                                                                    \
    do {                                                                                         \
        if (!(condition)) {                                                                      \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                        \
        }                                                                                        \
    } while (0)

// Every box answered with its first button, as the command-line tool does, and nothing
// printed: an input shows hundreds of them.
inline void InstallQuietMessageBoxes()
{
    SetMessageBoxHandler([](const char*, unsigned type) { return FirstButton(type); });
}

// A folder of this process for the files the inputs make, removed at exit. In memory where
// the system has a tmpfs: the program's writes end in fsync, which on a disk would limit a
// target to a few dozen inputs a second.
class FuzzFolder {
public:
    FuzzFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : tmp && *tmp ? tmp : "/tmp";
        std::string pattern = std::string(base) + "/corvina-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("corvina fuzz: mkdtemp");
            std::abort();
        }
        m_path = pattern + "/";
    }
    ~FuzzFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    // The folder, ending in '/'.
    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + name; }

private:
    std::string m_path;
};

// The folder of this process, made at the first call.
inline const FuzzFolder& ProcessFolder()
{
    static const FuzzFolder folder;
    return folder;
}

// The fuzzer's bytes as a stream of small values; past the end every value is 0, so that
// any input is a complete program of operations.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool AtEnd() const { return m_pos >= m_size; }
    std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    bool Flag() { return (Byte() & 1) != 0; }

    // A position or count: mostly small, at times one of the edges that clamping must
    // handle (negative, -1, past the end, the int limits).
    int Position()
    {
        const std::uint8_t b = Byte();
        switch (b) {
        case 250: return -1;
        case 251: return -2;
        case 252: return -1000;
        case 253: return 1 << 20;
        case 254: return 2147483647;
        case 255: return -2147483647 - 1;
        default: return static_cast<int>(b) - 8;
        }
    }

    // A number for the value list: small ones, and the long and int limits.
    long Number()
    {
        const std::uint8_t b = Byte();
        switch (b) {
        case 251: return 2147483647L;
        case 252: return -2147483647L - 1;
        case 253: return 2147483648L;
        case 254: return 0x7FFFFFFFFFFFFFFFL;
        case 255: return -0x7FFFFFFFFFFFFFFFL - 1;
        default: return static_cast<long>(static_cast<std::int8_t>(b)) * (Flag() ? 1 : 1000003);
        }
    }

    // Up to nMax bytes, the length first.
    std::string Text(std::size_t nMax = 24)
    {
        const std::size_t nWanted = Byte() % (nMax + 1);
        const std::size_t n = std::min(nWanted, m_size - std::min(m_pos, m_size));
        std::string text(reinterpret_cast<const char*>(m_data + m_pos), n);
        m_pos += n;
        return text;
    }

    // The same without NUL bytes, for the operations that take a C string.
    std::string CText(std::size_t nMax = 24)
    {
        std::string text = Text(nMax);
        text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
        return text;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// What every CCharz promises after every operation: in error state no text; otherwise a
// block of m_len + 1 bytes that ends in NUL (ASan checks the block's size on this read).
inline void CheckCharz(const CCharz& z)
{
    if (z.m_bError)
        return;
    FUZZ_CHECK(z.m_str != nullptr);
    FUZZ_CHECK(z.m_len >= 0);
    FUZZ_CHECK(z.m_str[z.m_len] == '\0');
}
