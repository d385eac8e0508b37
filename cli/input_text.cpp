/*
 * Reads a command's input whole, refuses it when it holds a NUL byte, and hands it on as UTF-8; it
 * also writes Windows-1252 results as UTF-8. ReadPlainTextInput chains ReadInputBytes,
 * CheckPlainText and TextAsUtf8, printing the first failure's message to standard error.
 * ReadSequenceTextInput adds ReadSequenceInput on top. InputName begins every message, naming the
 * file or standard input and the option that chose it.
 */
#include "cli/input_text.h"

#include <cerrno>
#include <climits>
#include <cstdio>

#include "cli/file_problem.h"
#include "platform/encoding.h"
#include "platform/strings.h"

namespace {

// CCharz counts in int and needs room for its NUL.
constexpr std::size_t kMaxInputBytes = static_cast<std::size_t>(INT_MAX) - 1;

// TooLarge is kept apart from Failed so the message can say "too large" rather than give an errno
// reason.
enum class ReadResult { Done, Failed, TooLarge };

// Reads in 64 KiB chunks. The size is checked after each chunk, so at most one chunk beyond
// kMaxInputBytes is held before refusal. A short read ends the loop, and ferror tells end of input
// from an error; errno is taken only on error.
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

// Empty for 0, so a failure without an errno reads as a bare "cannot be read."
std::string ReasonSuffix(int nErrno)
{
    return nErrno == 0 ? std::string() : ": " + ::ReasonText(nErrno);
}


} // namespace

bool IsStandardInput(const InputSource& source)
{
    return source.strPath.empty() || source.strPath == "-";
}

// The option is appended in parentheses only when set.
std::string InputName(const InputSource& source)
{
    const std::string strOption = source.strOption.empty() ? "" : " (" + source.strOption + ")";
    if (IsStandardInput(source))
        return "Die Standardeingabe" + strOption;
    return "Die Datei \xC2\xBB" + source.strPath + "\xC2\xAB" + strOption;
}

bool ReadInputBytes(const InputSource& source, std::string& strBytes, std::string& strError)
{
    const std::string& strPath = source.strPath;
    const bool bStdin = IsStandardInput(source);
    int nErrno = 0;
    ReadResult result = ReadResult::Failed;
    // Standard input is used as it is and never closed, since this code did not open it.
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
    // Partly read bytes are dropped so a caller never sees half an input.
    strBytes.clear();
    if (result == ReadResult::TooLarge)
        strError = InputName(source) + " ist zu gro\xC3\x9F.";
    else
        strError = InputName(source) + " kann nicht gelesen werden" + ReasonSuffix(nErrno) + ".";
    return false;
}

// Only the first NUL is reported. Line and place are counted over the bytes before it.
bool CheckPlainText(std::string_view bytes, const InputSource& source, std::string& strError)
{
    const std::size_t nNul = bytes.find('\0');
    if (nNul == std::string_view::npos)
        return true;
    // The place as an editor shows it: line, and character within the line, the characters
    // counted in the encoding the text is read in (TextAsUtf8).
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // The byte-order mark is skipped before the UTF-8 check and the count, so it takes no place in
    // the first line.
    std::size_t i = bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    const bool bUtf8 = IsWellFormedUtf8(bytes.substr(i));
    std::size_t nLine = 1;
    std::size_t nColumn = 1;
    while (i < nNul) {
        const char c = bytes[i];
        const bool bLineEnd = c == '\n' || (c == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'));
        nLine += bLineEnd ? 1 : 0;
        nColumn = bLineEnd ? 1 : c == '\r' ? nColumn : nColumn + 1;
        // In UTF-8 each multi-byte character counts as one place; otherwise every byte is one
        // Windows-1252 character.
        i += bUtf8 ? Utf8SequenceLength(bytes, i) : 1;
    }
    // These byte-order marks add a hint, since UTF-16 text holds NUL bytes as a matter of course.
    const bool bUtf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    strError = InputName(source) + " ist kein reiner Text: Byte 0x00 in Zeile " + std::to_string(nLine) + ", Stelle " +
               std::to_string(nColumn) + ", ist ein Steuerzeichen" +
               (bUtf16 ? "; die Datei ist wohl in UTF-16 gespeichert" : "") + ". " +
               (IsStandardInput(source) ? "Bitte reinen Text (UTF-8) \xC3\xBC" "bergeben."
                                        : "Bitte die Datei als reinen Text (UTF-8) speichern.");
    return false;
}

// Returns false without writing when czText holds no string. The flush runs even after a short
// write.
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

bool ReadPlainTextInput(const InputSource& source, std::string& strText)
{
    std::string strError;
    // strText holds the raw bytes until the check passes, then is replaced by its UTF-8 form.
    if (ReadInputBytes(source, strText, strError) && CheckPlainText(strText, source, strError)) {
        strText = TextAsUtf8(strText);
        return true;
    }
    std::fprintf(stderr, "%s\n", strError.c_str());
    return false;
}

bool ReadSequenceTextInput(const InputSource& source, std::string& strText, SequenceInput& sequence)
{
    if (!ReadPlainTextInput(source, strText))
        return false;
    std::string strError;
    if (ReadSequenceInput(strText, InputName(source).c_str(), &sequence, &strError))
        return true;
    std::fprintf(stderr, "%s\n", strError.c_str());
    return false;
}
