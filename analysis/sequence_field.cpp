#include "analysis/sequence_field.h"

#include <array>

#include "platform/encoding.h"

namespace {

// Lowers one Windows-1252 byte as the sequence field does.
constexpr unsigned char LowerFieldLetter(unsigned char ch)
{
    if (ch < 0x80)
        return ch >= 'A' && ch <= 'Z' ? static_cast<unsigned char>(ch + ('a' - 'A')) : ch;
    // The Latin-1 upper-case letters 0xC0 to 0xDE (except the multiplication sign 0xD7)
    // lie 0x20 below their lower-case forms; Windows-1252 adds four more in 0x80 to 0x9F.
    if (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7)
        return static_cast<unsigned char>(ch + 0x20);
    switch (ch) {
    case 0x8A: return 0x9A; // S with caron
    case 0x8C: return 0x9C; // OE
    case 0x8E: return 0x9E; // Z with caron
    case 0x9F: return 0xFF; // Y with diaeresis
    default: return ch;
    }
}

// LowerFieldLetter of every byte, looked up: a page of thousands of characters goes through it.
constexpr auto kLowerFieldLetters = [] {
    std::array<unsigned char, 256> lower{};
    for (int n = 0; n < 256; ++n)
        lower[static_cast<std::size_t>(n)] = LowerFieldLetter(static_cast<unsigned char>(n));
    return lower;
}();

} // namespace

CCharz SequenceFieldText(std::string_view utf8)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (utf8.starts_with(kByteOrderMark))
        utf8.remove_prefix(kByteOrderMark.size());

    std::string strText = Utf8ToCp1252(utf8);
    // A NUL would end the CCharz early; the field cannot hold one anyway.
    std::erase(strText, '\0');
    for (char& ch : strText)
        ch = static_cast<char>(kLowerFieldLetters[static_cast<unsigned char>(ch)]);
    return CCharz(strText.c_str(), static_cast<int>(strText.size()));
}

std::string FieldLineEnds(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    std::size_t nRun = 0; // where the letters since the last line end begin
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        // The letters up to the line end go in as a block.
        out.append(text.data() + nRun, i - nRun);
        out += "\r\n";
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        nRun = i + 1;
    }
    out.append(text.data() + nRun, text.size() - nRun);
    return out;
}
