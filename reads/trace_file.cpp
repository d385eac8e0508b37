/*
 * Recognises trace files by their leading bytes and reads only ABI traces, through ReadAbifCalls.
 * Their calls are then normalised: anything that is not a base code becomes N, and qualities are
 * capped at 93. SCF and ZTR are recognised only to refuse them with a German reason.
 * HasTraceFileName judges the name alone, apart from the content test, so a caller can tell a file
 * named like a trace that holds none.
 */
#include "reads/trace_file.h"

#include <algorithm>
#include <cstring>

#include "platform/strings.h"
#include "reads/abif_file.h"

namespace {

constexpr std::string_view kAbiMagic = "ABIF";
constexpr std::size_t kMacBinaryHeader = 128;
constexpr std::string_view kScfMagic = ".scf";
constexpr std::string_view kZtrMagic = "\xAEZTR\r\n\x1A\n";
// The nucleotide codes a call may be (IUPAC, either case).
constexpr char kBaseCodes[] = "ACGTURYSWKMBDHVNacgturyswkmbdhvn";
// The highest quality FASTQ's Phred+33 can write.
constexpr unsigned char kMaxQuality = 93;

} // namespace

TraceFormat DetectTraceFormat(std::string_view bytes)
{
    // With a MacBinary header the magic starts at byte 128; the size test keeps substr from being
    // called past the end.
    if (bytes.starts_with(kAbiMagic) ||
        (bytes.size() > kMacBinaryHeader && bytes.substr(kMacBinaryHeader).starts_with(kAbiMagic)))
        return TraceFormat::Abi;
    if (bytes.starts_with(kScfMagic))
        return TraceFormat::Scf;
    if (bytes.starts_with(kZtrMagic))
        return TraceFormat::Ztr;
    return TraceFormat::None;
}

const char* TraceFormatName(TraceFormat format)
{
    switch (format) {
    case TraceFormat::Abi: return "ABI";
    case TraceFormat::Scf: return "SCF";
    case TraceFormat::Ztr: return "ZTR";
    case TraceFormat::None: break;
    }
    // None gives the empty string.
    return "";
}

bool HasTraceFileName(std::string_view strPath)
{
    // The last dot or slash decides. "run.d/read" ends in a slash, so it has no extension, while
    // "a.AB1" lowers to "ab1" and matches.
    const std::size_t nDot = strPath.find_last_of("./");
    if (nDot == std::string_view::npos || strPath[nDot] != '.')
        return false;
    const std::string strExtension = AsciiLowered(strPath.substr(nDot + 1));
    return strExtension == "ab1" || strExtension == "abi" || strExtension == "scf" || strExtension == "ztr";
}

bool ReadTrace(std::string_view bytes, TraceRead* pRead, std::string* pstrReason)
{
    *pRead = TraceRead();
    // The read is reset before this, so every failure return leaves a default read carrying only
    // the detected format.
    pRead->format = DetectTraceFormat(bytes);
    switch (pRead->format) {
    case TraceFormat::None:
        *pstrReason = "sie beginnt nicht mit der Kennung einer Spurdatei (ABIF, .scf oder ZTR)";
        return false;
    case TraceFormat::Scf:
    case TraceFormat::Ztr:
        *pstrReason = std::string("sie ist eine ") + TraceFormatName(pRead->format) +
                      "-Spur; Corvina liest bisher nur ABI-Spuren (.ab1): bitte als FASTQ exportieren";
        return false;
    case TraceFormat::Abi:
        break;
    }
    AbifCalls calls;
    if (!ReadAbifCalls(bytes, &calls, pstrReason))
        return false;
    if (calls.strBases.empty()) {
        *pstrReason = "die Spur enth\xC3\xA4lt keine Basen (ein leerer Lauf oder eine Fragmentanalyse)";
        return false;
    }
    // A call that is no base code ('-' for an unknown base in some files) is an N.
    pRead->strBases = std::move(calls.strBases);
    for (char& c : pRead->strBases)
        if (c == '\0' || !std::strchr(kBaseCodes, c))
            c = 'N';
    pRead->qualities = std::move(calls.qualities);
    for (unsigned char& q : pRead->qualities)
        q = std::min(q, kMaxQuality);
    return true;
}
