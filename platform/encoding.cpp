/*
 * Converts between Windows-1252 bytes and UTF-8. Single bytes map to code points through a
 * 32-entry table for 0x80 to 0x9F and stay as they are elsewhere; the reverse direction scans that
 * table. The UTF-8 decoder reads one sequence at a time and turns anything it cannot map into '?'.
 * TextAsUtf8 keeps or converts a text depending on whether it is already well-formed UTF-8.
 */
#include "platform/encoding.h"

#include <array>
#include <cstdint>

#include "platform/strings.h"

namespace {

// Code points of the bytes 0x80 to 0x9F; 0 marks the bytes that Windows leaves unassigned.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char32_t CodePointOf(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F) {
        const char32_t mapped = kHighControls[byte - 0x80];
        // Unassigned slots hold 0, so such a byte is its own code point: 0x81 gives U+0081.
        return mapped ? mapped : byte;
    }
    return byte;
}

char ByteOf(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (unsigned i = 0; i < kHighControls.size(); ++i) {
        // A zero slot matches the C1 code point of its own byte, so unassigned bytes survive a
        // round trip. Any other code point falls through to '?'.
        if (kHighControls[i] == cp || (kHighControls[i] == 0 && cp == 0x80 + i))
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Cp1252ToUtf8(std::string_view cp1252)
{
    std::string out;
    out.reserve(cp1252.size() + cp1252.size() / 8);
    for (const char c : cp1252)
        AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        // A run of ASCII is the same in both: taken as a block (most texts are nothing else).
        std::size_t nAscii = i;
        while (nAscii < utf8.size() && static_cast<unsigned char>(utf8[nAscii]) < 0x80)
            ++nAscii;
        if (nAscii > i) {
            out.append(utf8.substr(i, nAscii - i));
            i = nAscii;
            continue;
        }
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int follow = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            follow = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            follow = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            follow = 3;
            cp = lead & 0x07;
        } else {
            out += '?';
            ++i;
            continue;
        }
        // All follow bytes must lie inside the text and have the form 10xxxxxx. On failure only
        // the lead byte becomes '?', and decoding resumes at the very next byte.
        bool valid = i + follow < utf8.size();
        for (int k = 1; valid && k <= follow; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            out += '?';
            ++i;
            continue;
        }
        out += ByteOf(cp);
        i += 1 + follow;
    }
    return out;
}

std::string TextAsUtf8(std::string_view bytes)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const std::string_view mark = bytes.starts_with(kByteOrderMark) ? kByteOrderMark : std::string_view();
    const std::string_view text = bytes.substr(mark.size());
    // The check skips the mark, but a well-formed text is returned from bytes, mark included.
    if (IsWellFormedUtf8(text))
        return std::string(bytes);
    return std::string(mark) + Cp1252ToUtf8(text);
}
