/*
 * Builds the FASTA text that blastn reads and turns a finished child run into German messages.
 * BlastRunProblem checks the causes of failure in a fixed order: not started, timed out, too much
 * output, then an exit status other than 0 or error text on standard error. BlastRefusedSettings
 * recognises a refusal of the scores and gap costs, and BlastSettingsRefusal words it. Both
 * messages condense standard error through ErrorLine.
 */
#include "align/blast_programs.h"

#include <cstdio>
#include <vector>

namespace {

constexpr std::size_t kFastaLine = 80;

// A program's complaint, short enough to show: its first error line (else its first line),
// followed by the lines that list what blastn would support instead.
std::string ErrorLine(const std::string& strErr)
{
    std::vector<std::string> lines;
    // Splits on '\n', strips a trailing CR and spaces, and skips lines left empty.
    for (std::size_t nStart = 0; nStart < strErr.size();) {
        std::size_t nEnd = strErr.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = strErr.size();
        std::string line = strErr.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    if (lines.empty())
        return std::string();
    std::size_t nFirst = 0;
    // The substring "rror" matches both "Error" and "error".
    while (nFirst < lines.size() && lines[nFirst].find("rror") == std::string::npos)
        ++nFirst;
    if (nFirst == lines.size())
        nFirst = 0;
    std::string s = lines[nFirst];
    // Only the 12 lines after the chosen one are searched for " supported".
    for (std::size_t i = nFirst + 1; i < lines.size() && i <= nFirst + 12; ++i)
        if (lines[i].find(" supported") != std::string::npos)
            s += "; " + lines[i];
    // Cut to 1000 characters plus "...".
    if (s.size() > 1000)
        s = s.substr(0, 1000) + "...";
    return s;
}

bool ComplainedOfError(const std::string& strErr)
{
    // The test is case-sensitive, so "ERROR" alone does not count.
    return strErr.find("Error") != std::string::npos || strErr.find("error") != std::string::npos;
}

} // namespace

std::string FastaRecord(const char* pszId, const std::string& strLetters)
{
    std::string s = std::string(">") + pszId + "\n";
    // 170 letters give lines of 80, 80 and 10; no letters give the header alone.
    for (std::size_t nPos = 0; nPos < strLetters.size(); nPos += kFastaLine)
        s += strLetters.substr(nPos, kFastaLine) + "\n";
    return s;
}

std::string BlastExpectArgument(double dExpect)
{
    char sz[40];
    // %.10g keeps up to ten significant digits, so 10 prints as "10" and 1e-5 as "1e-05".
    std::snprintf(sz, sizeof sz, "%.10g", dExpect);
    return sz;
}

std::string BlastRunProblem(const char* pszProgram, const ChildResult& run, int nLimitSeconds)
{
    const std::string strProgram(pszProgram);
    if (!run.bStarted)
        return strProgram + " wurde nicht gefunden oder lie\xC3\x9F sich nicht starten "
                            "(es geh\xC3\xB6rt zum Debian-Paket ncbi-blast+).";
    // A killed run keeps nExitStatus -1, so the kill causes are checked before the exit status to
    // give the specific message.
    if (run.bTimedOut)
        return strProgram + " hat l\xC3\xA4nger als " + std::to_string(nLimitSeconds) +
               " Sekunden gebraucht und wurde abgebrochen.";
    if (run.bOutputTooLong)
        return strProgram + " hat zu viel ausgegeben und wurde abgebrochen.";
    // blastn reports some refusals with exit status 0, on standard error only.
    if (run.nExitStatus != 0 || ComplainedOfError(run.strErr))
        return strProgram + " meldet einen Fehler: " + ErrorLine(run.strErr);
    return std::string();
}

bool BlastRefusedSettings(const ChildResult& run)
{
    // Partial error text from a run that was never started or was killed is not taken as a
    // refusal.
    return run.bStarted && !run.bTimedOut && !run.bOutputTooLong &&
           (run.strErr.find("not supported") != std::string::npos ||
            run.strErr.find("options error") != std::string::npos);
}

std::string BlastSettingsRefusal(const ChildResult& run)
{
    // blastn accepts only some combinations of scores and gap costs; say so in plain words.
    return "blastn lehnt diese Einstellungen ab: nicht jede Kombination von Match, Mismatch und "
           "L\xC3\xBC" "ckenkosten ist erlaubt (mit den Vorgaben 1, -2, 5 und 2 geht es immer). "
           "blastn meldet: " + ErrorLine(run.strErr);
}
