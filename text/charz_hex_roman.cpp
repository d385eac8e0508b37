// CCharz: hexadecimal and Roman numerals, four-character codes and printf formatting.

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "text/charz.h"
#include "text/internal/charz_checks.h"

namespace {

// The pieces of a Roman numeral: units, tens, hundreds (nine each), thousands (three).
constexpr const char* kRomanPieces[30] = {
    "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX",
    "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC",
    "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM",
    "M", "MM", "MMM",
};

// Format keeps at most this many characters; a longer result is cut to it, and the buffer holds
// one byte more for the NUL.
constexpr int kFormatLimit = 1024;

} // namespace

bool CCharz::SetHex(int n, bool bUpper, bool bPrefix)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    const char* digits = bUpper ? "0123456789ABCDEF" : "0123456789abcdef";
    // The magnitude in unsigned arithmetic: the most negative int has one as well.
    unsigned magnitude = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    char text[16]; // 8 digits and "0x"
    int nLength = 0;
    // Digits come out least significant first and are reversed below; the do-while still writes
    // "0" for n = 0. For n = 255: 255 % 16 = 15 and then 15 % 16 = 15, giving "ff".
    do {
        text[nLength++] = digits[magnitude % 16];
        magnitude /= 16;
    } while (magnitude > 0);
    // The prefix is written as 'x' then '0' because the whole buffer is reversed afterwards; zero
    // gets no prefix.
    if (bPrefix && n != 0) {
        text[nLength++] = 'x';
        text[nLength++] = '0';
    }
    std::reverse(text, text + nLength);
    return AssignBytes(text, nLength, kCondCallocCopy, CHARZ_HERE) >= 0;
}

bool CCharz::FormatHex(int n, bool bUpper, bool bPrefix)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    const char* format = bPrefix ? (bUpper ? "0x%X" : "0x%x") : (bUpper ? "%X" : "%x");
    char text[16];
    // The unsigned cast prints a negative number as its 32-bit pattern, so -1 gives "ffffffff".
    std::snprintf(text, sizeof text, format, static_cast<unsigned>(n));
    return SetString(text) >= 0;
}

bool CCharz::SetRoman(int n)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    // Zero passes this check and yields an empty text.
    if (n < 0 || n > 3999)
        return false;
    std::string text;
    // Each decimal digit selects piece 9 * group + digit - 1. Each piece is reversed, and then the
    // whole text, so the pieces end up thousands first. For 1994 this gives "VI", "CX", "MC", "M",
    // which is "MCMXCIV" once reversed.
    for (int group = 0; n > 0; ++group, n /= 10) {
        const int digit = n % 10;
        if (digit > 0) {
            std::string piece = kRomanPieces[9 * group + digit - 1];
            std::reverse(piece.begin(), piece.end());
            text += piece;
        }
    }
    std::reverse(text.begin(), text.end());
    return SetString(text.c_str()) >= 0;
}

int CCharz::Format(const char* lpszFormat, ...)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(lpszFormat != nullptr, "lpszFormat != NULL", -1);
    // Formatted into a buffer of its own first, so the arguments may point into the text.
    char buffer[kFormatLimit + 1];
    va_list args;
    va_start(args, lpszFormat);
    // vsnprintf returns the full length it wanted, which may exceed what fit.
    const int nWanted = std::vsnprintf(buffer, sizeof buffer, lpszFormat, args);
    va_end(args);
    if (nWanted < 0)
        return -1;
    return AssignBytes(buffer, std::min(nWanted, kFormatLimit), kCondCallocCopy, CHARZ_HERE);
}

bool CCharz::SetFourCC(int n)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    const unsigned value = static_cast<unsigned>(n);
    char bytes[4];
    int nCount = 0;
    // Bytes are taken lowest first, stopping at the first zero byte, so 0x00030201 gives three
    // bytes.
    while (nCount < 4) {
        const char byte = static_cast<char>((value >> (8 * nCount)) & 0xFFu);
        if (byte == '\0')
            break;
        bytes[nCount++] = byte;
    }
    return AssignBytes(bytes, nCount, kCondCallocCopy, CHARZ_HERE) >= 0;
}

int CCharz::GetFourCC() const
{
    CHARZ_REFUSE_IF_BLOCKED(0);
    unsigned value = 0;
    // Reverses SetFourCC: the first character fills the lowest 8 bits. A shorter text leaves the
    // high bytes zero.
    for (int i = 0; i < 4 && i < m_len; ++i)
        value |= static_cast<unsigned>(static_cast<unsigned char>(m_str[i])) << (8 * i);
    return static_cast<int>(value);
}
