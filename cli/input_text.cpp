#include "cli/input_text.h"

#include <cctype>
#include <cerrno>
#include <climits>

#include "platform/encoding.h"

namespace {

// CCharz counts in int and needs room for its NUL.
constexpr std::size_t kMaxInputBytes = static_cast<std::size_t>(INT_MAX) - 1;

enum class ReadResult { Done, Failed, TooLarge };

ReadResult ReadStream(std::FILE* in, std::string& strBytes, int& nErrno)
{
    char buffer[65536];
    strBytes.clear();
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, in);
        strBytes.append(buffer, n);
        if (strBytes.size() > kMaxInputBytes)
            return ReadResult::TooLarge;
        if (n < sizeof buffer) {
            if (!std::ferror(in))
                return ReadResult::Done;
            nErrno = errno;
            return ReadResult::Failed;
        }
    }
}

std::string InputName(const std::string& strPath)
{
    if (strPath.empty() || strPath == "-")
        return "Die Standardeingabe";
    return "Die Datei \xC2\xBB" + strPath + "\xC2\xAB";
}

std::string ReasonText(int nErrno)
{
    switch (nErrno) {
    case ENOENT: return " (nicht vorhanden)";
    case EACCES:
    case EPERM: return " (keine Berechtigung)";
    case EISDIR: return " (ein Ordner)";
    default: return "";
    }
}

// Lowers one Windows-1252 byte as the sequence field does.
unsigned char LowerFieldLetter(unsigned char ch)
{
    if (ch < 0x80)
        return static_cast<unsigned char>(std::tolower(ch));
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

} // namespace

bool ReadInputBytes(const std::string& strPath, std::string& strBytes, std::string& strError)
{
    const bool bStdin = strPath.empty() || strPath == "-";
    int nErrno = 0;
    ReadResult result = ReadResult::Failed;
    std::FILE* in = bStdin ? stdin : std::fopen(strPath.c_str(), "rb");
    if (!in) {
        nErrno = errno;
    } else {
        result = ReadStream(in, strBytes, nErrno);
        if (!bStdin)
            std::fclose(in);
    }
    if (result == ReadResult::Done)
        return true;
    strBytes.clear();
    if (result == ReadResult::TooLarge)
        strError = InputName(strPath) + " ist zu gro\xC3\x9F.";
    else
        strError = InputName(strPath) + " kann nicht gelesen werden" + ReasonText(nErrno) + ".";
    return false;
}

CCharz SequenceFieldText(std::string_view utf8)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (utf8.starts_with(kByteOrderMark))
        utf8.remove_prefix(kByteOrderMark.size());

    std::string strText = Utf8ToCp1252(utf8);
    // A NUL would end the CCharz early; the field cannot hold one anyway.
    std::erase(strText, '\0');
    for (char& ch : strText)
        ch = static_cast<char>(LowerFieldLetter(static_cast<unsigned char>(ch)));
    return CCharz(strText.c_str(), static_cast<int>(strText.size()));
}

bool WriteUtf8(std::FILE* out, const CCharz& czText)
{
    const char* pszText = czText.GetString();
    if (!pszText)
        return false;
    const std::string strUtf8 =
        Cp1252ToUtf8(std::string_view(pszText, static_cast<std::size_t>(czText.GetLength())));
    const std::size_t nWritten = std::fwrite(strUtf8.data(), 1, strUtf8.size(), out);
    const bool bFlushed = std::fflush(out) == 0;
    return bFlushed && nWritten == strUtf8.size() && !std::ferror(out);
}
