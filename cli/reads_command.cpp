/*
 * Registers the "reads" subcommand and, when it runs, reads each named clone file, trims every
 * clone, and writes each clone to standard output as a FASTQ or FASTA record. Options are filled
 * by the parser and read only by the callback. A clone with a problem or an unreadable file is
 * skipped, and the exit status becomes 1. The first failed write to standard output stops the run
 * at once.
 */
#include "cli/reads_command.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/clone_files.h"
#include "cli/file_problem.h"
#include "platform/german_command_line.h"
#include "reads/clone_trimming.h"

namespace {

constexpr const char* kDescription = "die Lesungen von Klondateien ausgeben, wie Corvina sie nimmt";

constexpr const char* kDetails =
    "Liest die Klone aus den Dateien (reiner Text, FASTA, FASTQ oder ABI-Spur, benannt wie in\n"
    "\xC2\xBB" "batch\xC2\xAB) und schreibt sie auf die Standardausgabe: Lesungen mit Qualit\xC3\xA4ten als FASTQ\n"
    "(Phred+33), die \xC3\xBC" "brigen als FASTA. Mit --trim gek\xC3\xBCrzt und maskiert, wie \xC2\xBB" "analyze\xC2\xAB und\n"
    "\xC2\xBB" "batch\xC2\xAB sie auswerten.\n"
    "\n"
    "R\xC3\xBC" "ckgabewert: 0 alle Lesungen geschrieben, 1 eine Datei nicht lesbar oder eine Lesung\n"
    "ausgelassen (die \xC3\xBC" "brigen werden geschrieben), 2 falscher Aufruf.";

struct ReadsOptions {
    TrimmingSettings trimming;
    std::vector<std::string> files;
};

void Tell(const std::string& strMessage)
{
    std::fprintf(stderr, "%s\n", strMessage.c_str());
}

// One record: FASTQ with qualities (Phred+33), FASTA without.
std::string ReadRecordText(const CloneRecord& clone)
{
    // A clone without qualities becomes FASTA. With qualities, each value q is written as the
    // character '!' + q, so q = 30 gives 33 + 30 = 63, which is '?'.
    const std::string& strLetters = clone.sequence.strLetters;
    if (!clone.HasQualities())
        return ">" + clone.strName + "\n" + strLetters + "\n";
    std::string strQualities;
    strQualities.reserve(clone.qualities.size());
    for (const unsigned char q : clone.qualities)
        strQualities += static_cast<char>('!' + q);
    return "@" + clone.strName + "\n" + strLetters + "\n+\n" + strQualities + "\n";
}

int RunReads(const ReadsOptions& options)
{
    bool bAllWritten = true;
    for (const std::string& strFile : options.files) {
        std::vector<CloneRecord> clones;
        // An unreadable file turns the status to 1, and the remaining files are still processed.
        if (!ReadCloneFile(InputSource{strFile, "DATEI"}, &clones)) {
            bAllWritten = false;
            continue;
        }
        for (CloneRecord& clone : clones) {
            TrimCloneRead(&clone, options.trimming);
            // A clone whose trimming left a problem text is not written: its message goes to
            // standard error, and the status becomes 1.
            if (!clone.strProblem.empty()) {
                Tell(clone.strProblem);
                bAllWritten = false;
                continue;
            }
            const std::string strRecord = ReadRecordText(clone);
            // A short write means standard output is gone, so the function returns at once instead
            // of trying the remaining clones and files.
            if (std::fwrite(strRecord.data(), 1, strRecord.size(), stdout) != strRecord.size()) {
                Tell("Die Lesungen k\xC3\xB6nnen nicht auf die Standardausgabe geschrieben werden: " +
                     ReasonText(errno) + ".");
                return 1;
            }
        }
    }
    // Standard output is buffered, so a write error may show only here; without the flush, a lost
    // tail would still return 0.
    if (std::fflush(stdout) != 0) {
        Tell("Die Lesungen k\xC3\xB6nnen nicht auf die Standardausgabe geschrieben werden: " + ReasonText(errno) + ".");
        return 1;
    }
    return bAllWritten ? 0 : 1;
}

} // namespace

void AddReadsCommand(CLI::App& app, int& nExitStatus)
{
    CLI::App* reads = AddGermanSubcommand(app, "reads", kDescription);
    reads->footer(kDetails);
    // Shared, because the callback runs during parsing after this function has returned and must
    // keep the options alive.
    auto options = std::make_shared<ReadsOptions>();
    AddTrimmingOptions(reads, &options->trimming, TrimSwitch::OffUnlessTrim);
    reads->add_option("DATEI", options->files, "Dateien mit den Klonen (reiner Text, FASTA, FASTQ oder ABI-Spur)")
        ->type_name("DATEI")
        ->required();
    reads->callback([options, &nExitStatus] { nExitStatus = RunReads(*options); });
}
