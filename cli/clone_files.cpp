/*
 * Reads reads for the commands: batch takes every clone of a file, and analyze --read takes a
 * single read or a plain sequence. Both share ReadCloneFileBytes, which keeps trace bytes
 * untouched and requires other files to be text, converting them to UTF-8. IsCloneFile then
 * decides whether analyze parses clone records and trims them, or reads the bytes as a pasted
 * sequence. AddTrimmingOptions binds the trimming options into a TrimmingSettings that
 * ReadAnalysisRead and the batch later pass to TrimCloneRead.
 */
#include "cli/clone_files.h"

#include <cstdio>

#include "analysis/quality_check.h"
#include "platform/encoding.h"
#include "platform/strings.h"
#include "reads/clone_trimming.h"
#include "reads/trace_file.h"

namespace {

void Tell(const std::string& strMessage)
{
    std::fprintf(stderr, "%s\n", strMessage.c_str());
}

// The open interval is required, so "0.05" passes but "0", "1" and "0.5x" do not.
std::string CheckErrorLimit(const std::string& text)
{
    char* pEnd = nullptr;
    const double d = std::strtod(text.c_str(), &pEnd);
    if (!text.empty() && pEnd && *pEnd == '\0' && d > 0.0 && d < 1.0)
        return {};
    return "\xC2\xBB" + text + "\xC2\xAB ist keine Wahrscheinlichkeit gr\xC3\xB6\xC3\x9F" "er als 0 und kleiner als 1";
}

// The name a clone file goes by in the messages and the tables: "-" for standard input.
std::string CloneFileName(const InputSource& source)
{
    return IsStandardInput(source) ? "-" : source.strPath;
}

// True when the bytes are to be read as a clone of their own, not as a pasted sequence: a
// trace, a file named like one, or FASTQ.
bool IsCloneFile(std::string_view bytes, const std::string& strName)
{
    // Content is checked before the name, so a trace is recognised whatever the file is called.
    if (DetectTraceFormat(bytes) != TraceFormat::None || HasTraceFileName(strName))
        return true;
    const std::size_t nFirst = bytes.find_first_not_of(" \t\r\n");
    // Empty or whitespace-only input is no clone file.
    return nFirst != std::string_view::npos && bytes[nFirst] == '@';
}

// The bytes of a clone file: a trace, or a file named like one, as they are (its content
// decides what it is); any other file must be text and is given as UTF-8. False after
// telling why not.
bool ReadCloneFileBytes(const InputSource& source, std::string* pstrBytes)
{
    std::string strError;
    if (!ReadInputBytes(source, *pstrBytes, strError)) {
        Tell(strError);
        return false;
    }
    // Trace bytes skip the text check and the UTF-8 conversion, which would corrupt binary data.
    if (DetectTraceFormat(*pstrBytes) != TraceFormat::None || HasTraceFileName(CloneFileName(source)))
        return true;
    if (!CheckPlainText(*pstrBytes, source, strError)) {
        Tell(strError);
        return false;
    }
    *pstrBytes = TextAsUtf8(*pstrBytes);
    return true;
}

} // namespace

void AddTrimmingOptions(CLI::App* command, TrimmingSettings* pSettings, TrimSwitch trimSwitch)
{
    if (trimSwitch == TrimSwitch::OnUnlessNoTrim) {
        command->add_flag_function(
            "--no-trim", [pSettings](std::int64_t) { pSettings->bTrim = false; },
            "Lesungen mit Qualit\xC3\xA4ten (Spuren, FASTQ) ungek\xC3\xBCrzt und ohne Maskierung nehmen");
    } else {
        // Turning trimming off at registration makes off the default for this switch, and only a
        // given --trim turns it back on.
        pSettings->bTrim = false;
        command->add_flag_function(
            "--trim", [pSettings](std::int64_t) { pSettings->bTrim = true; },
            "Lesungen mit Qualit\xC3\xA4ten so k\xC3\xBCrzen und maskieren, wie die Auswertung sie nimmt");
    }
    command->add_option("--trim-limit", pSettings->dErrorLimit,
                        "Fehlergrenze des Trimmens (modifizierter Mott-Algorithmus; ohne: 0.05)")
        ->type_name("WAHRSCHEINLICHKEIT")
        ->check(CLI::Validator(CheckErrorLimit, ""));
    command->add_option("--min-base-quality", pSettings->nMinBaseQuality,
                        "Basen darunter werden im behaltenen Abschnitt zu N (ohne: 20)")
        ->type_name("PHRED")
        ->check(CLI::Range(0, 93));
}

bool ReadCloneFile(const InputSource& source, std::vector<CloneRecord>* pClones)
{
    std::string strBytes;
    std::string strError;
    if (!ReadCloneFileBytes(source, &strBytes))
        return false;
    if (!ReadCloneRecords(strBytes, CloneFileName(source), pClones, &strError)) {
        Tell(strError);
        return false;
    }
    return true;
}

bool ReadAnalysisRead(const InputSource& source, const TrimmingSettings& trimming, std::string& strText,
                      SequenceInput& sequence, CloneRecord* pClone)
{
    std::string strBytes;
    std::string strError;
    if (!ReadCloneFileBytes(source, &strBytes))
        return false;
    const std::string strName = CloneFileName(source);
    // Plain text and FASTA keep their bytes as strText and are not trimmed.
    if (!IsCloneFile(strBytes, strName)) {
        strText = strBytes;
        if (ReadSequenceInput(strText, InputName(source).c_str(), &sequence, &strError))
            return true;
        Tell(strError);
        return false;
    }

    std::vector<CloneRecord> clones;
    if (!ReadCloneRecords(strBytes, strName, &clones, &strError)) {
        Tell(strError);
        return false;
    }
    // Accepts exactly one record. A FASTQ file with 2 records fails with the count 2 and points to
    // the batch command.
    if (clones.size() != 1) {
        Tell(InputName(source) + " enth\xC3\xA4lt " + std::to_string(clones.size()) +
             " Klone; analyze wertet einen aus: f\xC3\xBCr viele Klone \xC2\xBB" "corvina-cli batch\xC2\xAB.");
        return false;
    }
    CloneRecord& clone = clones.front();
    // A problem found while reading, such as a clone that is no DNA sequence, is told as it is. A
    // problem found by trimming is told as a failed quality check.
    if (!clone.strProblem.empty()) {
        Tell(clone.strProblem);
        return false;
    }
    TrimCloneRead(&clone, trimming);
    if (!clone.strProblem.empty()) {
        QualityCheck failed;
        failed.bPassed = false;
        failed.reasons = {clone.strProblem};
        Tell(QualityVerdict(failed));
        return false;
    }
    sequence = clone.sequence;
    // strText is rebuilt as FASTA from the trimmed letters, so later steps work on the trimmed
    // read rather than the file's own bytes.
    strText = ">" + clone.strName + "\n" + clone.sequence.strLetters + "\n";
    *pClone = std::move(clone);
    return true;
}
