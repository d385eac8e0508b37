/*
 * Implements the convert subcommand. RunConvert reads the whole input as text through
 * ReadPlainTextInput. ConvertedText then splits it into lines, with their line ends, and copies
 * FASTA header lines unchanged. Every other line goes through SequenceFieldText and
 * ConvertReference, and the Windows-1252 result is turned back into UTF-8. The converted text goes
 * to standard output in one write followed by a flush.
 */
#include "cli/convert_command.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "analysis/convert_reference.h"
#include "analysis/sequence_field.h"
#include "platform/german_command_line.h"
#include "cli/file_problem.h"
#include "cli/input_text.h"
#include "platform/encoding.h"

namespace {

constexpr const char* kDescription =
    "eine Referenz so umwandeln, wie Bisulfit unmethylierte DNA umwandelt";

constexpr const char* kDetails =
    "Jedes c, auf das nicht direkt ein g folgt, wird zu t; das c jedes CpG bleibt.\n"
    "Die Eingabe wird als UTF-8 gelesen (ist sie kein g\xC3\xBCltiges UTF-8, als Windows-1252) und so\n"
    "klein geschrieben, wie das Sequenzfeld des Programms es tut; Zeichen au\xC3\x9F" "erhalb von\n"
    "Windows-1252 werden zu \xC2\xBB?\xC2\xAB. Eine FASTA-Kopfzeile (\xC2\xBB>\xC2\xAB am Zeilenanfang) bleibt,\n"
    "wie sie ist. Zeilenumbr\xC3\xBC" "che, Leerzeichen, Ziffern und alle anderen Zeichen bleiben\n"
    "unver\xC3\xA4ndert: die Ausgabe beh\xC3\xA4lt die Zeilenenden (LF oder CR LF) der Eingabe, und ein\n"
    "CpG, das ein Zeilenumbruch teilt, wird nicht erkannt.\n"
    "Das Ergebnis geht als UTF-8 auf die Standardausgabe.\n"
    "\n"
    "R\xC3\xBC" "ckgabewert: 0 fertig, 1 Eingabe nicht lesbar oder Ausgabe nicht schreibbar, 2 falscher Aufruf.";

// Leading spaces and tabs are skipped, so "  >seq1" is a header; an empty or blank line is not.
bool IsHeaderLine(std::string_view line)
{
    const std::size_t nFirst = line.find_first_not_of(" \t");
    return nFirst != std::string_view::npos && line[nFirst] == '>';
}

// Returns 1 after ReadPlainTextInput has already printed why the input was refused.
int RunConvert(const std::string& strFile)
{
    const InputSource source{strFile, "convert"};
    std::string strText;
    if (!ReadPlainTextInput(source, strText))
        return 1;
    const std::string strOut = ConvertedText(strText);
    // errno is cleared so that a value left over from reading is not reported as the write's
    // reason. A failure that sets no errno gets a message without a reason.
    errno = 0;
    const bool bWritten = std::fwrite(strOut.data(), 1, strOut.size(), stdout) == strOut.size();
    // The flush is checked as well, since buffered output can fail only when it is flushed.
    if (!bWritten || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const std::string strReason = errno != 0 ? ": " + ReasonText(errno) : std::string();
        std::fprintf(stderr, "Die Ausgabe kann nicht geschrieben werden%s.\n", strReason.c_str());
        return 1;
    }
    return 0;
}

} // namespace

// The byte-order mark is removed once, at the start only.
std::string ConvertedText(std::string_view utf8)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (utf8.starts_with(kByteOrderMark))
        utf8.remove_prefix(kByteOrderMark.size());
    std::string out;
    out.reserve(utf8.size());
    std::size_t nPos = 0;
    while (nPos < utf8.size()) {
        // One line with its line end: LF, CR LF or CR. A c at the end of a line is followed
        // by the line end, as in the whole text, so converting line by line changes nothing.
        std::size_t nEnd = utf8.find_first_of("\r\n", nPos);
        // "\r\n" counts as one line end of two bytes, a lone '\r' or '\n' as one byte. Example:
        // "acg\r\ntc" gives the lines "acg\r\n" (end 3 becomes 5) and then "tc".
        if (nEnd == std::string_view::npos)
            nEnd = utf8.size();
        else
            nEnd += utf8[nEnd] == '\r' && nEnd + 1 < utf8.size() && utf8[nEnd + 1] == '\n' ? 2 : 1;
        const std::string_view line = utf8.substr(nPos, nEnd - nPos);
        nPos = nEnd;
        if (IsHeaderLine(line)) {
            // A header is appended with its own line end, byte for byte.
            out += line;
            continue;
        }
        // The line goes in with its line end. A result that is null or empty adds nothing to out.
        const CCharz converted = ConvertReference(SequenceFieldText(line));
        if (converted.GetString() && converted.GetLength() > 0)
            out += Cp1252ToUtf8(std::string_view(converted.GetString(), static_cast<std::size_t>(converted.GetLength())));
    }
    return out;
}

void AddConvertCommand(CLI::App& app, int& nExitStatus)
{
    CLI::App* convert = AddGermanSubcommand(app, "convert", kDescription);
    convert->footer(kDetails);
    // The default "-" makes a missing argument read standard input. The shared_ptr keeps the
    // string alive for the callback.
    auto strFile = std::make_shared<std::string>("-");
    convert->add_option("DATEI", *strFile, "Datei mit der Referenzsequenz; \xC2\xBB-\xC2\xAB oder keine liest die Standardeingabe")
        ->type_name("");
    convert->callback([strFile, &nExitStatus] { nExitStatus = RunConvert(*strFile); });
}
