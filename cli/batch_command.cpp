/*
 * Registers and runs the batch subcommand, which checks one reference, reads and trims every clone
 * from the given files, aligns them all in parallel, and writes the tables, diagram and summary
 * into one folder. AddBatchCommand binds the parsed values into a shared BatchOptions, and its
 * callback hands them to RunBatchCommand. RunBatchCommand fails early on bad input or an
 * unwritable output, before the long alignment starts. It then fills a BatchResult through
 * RunBatch and writes it with WriteBatchOutputs. Every failure is told on standard error and ends
 * in exit status 1.
 */
#include "cli/batch_command.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "align/sequence_input.h"
#include "analysis/reference_check.h"
#include "analysis/result_report.h"
#include "analysis/sequence_field.h"
#include "analysis/settings.h"
#include "batch/batch_outputs.h"
#include "batch/batch_run.h"
#include "cli/clone_files.h"
#include "cli/file_problem.h"
#include "cli/input_text.h"
#include "cli/max_evalue_option.h"
#include "platform/file_system.h"
#include "platform/folders.h"
#include "platform/german_command_line.h"
#include "platform/user_name.h"
#include "reads/clone_reads.h"
#include "reads/clone_trimming.h"

namespace {

constexpr const char* kDescription = "viele Klone gegen eine Referenz auswerten, mit Qualit\xC3\xA4tspr\xC3\xBC" "fung";

constexpr const char* kDetails =
    "Liest die Klone aus den Dateien KLONE (reiner Text oder ABI-Spur: ein Klon, benannt nach der\n"
    "Datei; FASTA oder FASTQ: ein Klon je Datensatz, benannt nach dem ersten Wort seiner Kopfzeile) und\n"
    "vergleicht sie mit blastn mit beiden umgewandelten Str\xC3\xA4ngen der Referenz, blind f\xC3\xBCr die\n"
    "Methylierung: ausgerichtet werden die Sequenzen mit jedem c als t (f\xC3\xBCr die Gegenrichtung der\n"
    "Lesung jedem g als a), gezeigt und ausgewertet mit ihren eigenen Basen.\n"
    "Jeder Klon wird auf seinem besseren Strang so ausgewertet wie mit \xC2\xBB" "analyze --read\xC2\xAB;\n"
    "seine CpG werden auf die der Referenz abgebildet. Ein Klon besteht die Pr\xC3\xBC" "fung, wenn er\n"
    "ausgerichtet ist, sein erstes Alignment einen Expect-Wert von h\xC3\xB6" "chstens --max-evalue hat\n"
    "(gerechnet f\xC3\xBCr den Klon allein gegen die Referenz) und mindestens ein CpG der Referenz\n"
    "abdeckt, seine einzelstehenden c mindestens zu --min-conversion Prozent umgewandelt\n"
    "sind und die ausgerichtete Strecke mindestens zu --min-identity Prozent mit der Referenz\n"
    "\xC3\xBC" "bereinstimmt (c und t gelten an jedem c als gleich). Ein Klon mit denselben Basen wie ein\n"
    "fr\xC3\xBCherer ist ein Duplikat und z\xC3\xA4hlt ohne --keep-duplicates nicht mit.\n"
    "Lesungen mit Qualit\xC3\xA4ten (ABI-Spuren, FASTQ) werden zuvor gek\xC3\xBCrzt (modifizierter\n"
    "Mott-Algorithmus, --trim-limit) und ihre Basen unter --min-base-quality zu N; eine Lesung ohne\n"
    "brauchbaren Abschnitt f\xC3\xA4llt durch. --no-trim nimmt sie, wie sie sind.\n"
    "\n"
    "Eine Referenz ohne c au\xC3\x9F" "erhalb von CpG gilt als schon umgewandelt und wird abgelehnt.\n"
    "\n"
    "--context nome liest NOMe-seq-Klone: ein c im GpC, das c blieb, zeigt zug\xC3\xA4ngliches Chromatin\n"
    "(GCH), ein CpG meldet Methylierung nur als HCG, GCG-Stellen werden ausgelassen und genannt, und\n"
    "die Umwandlung wird an den c gemessen, die in keinem der beiden stehen (HCH). Die Kontexte\n"
    "gelten auf dem Strang, von dem der Klon stammt. Ohne --context nome erh\xC3\xA4lt ein Klon mit\n"
    "mindestens 4 nicht umgewandelten c au\xC3\x9F" "erhalb von CpG, davon mindestens drei Viertel im GpC,\n"
    "einen Hinweis darauf.\n"
    "\n"
    "Im Ordner --out entstehen run.tsv (Referenz und Einstellungen des Laufs, f\xC3\xBCr \xC2\xBB" "compare\xC2\xAB),\n"
    "calls.tsv (ein CpG je Zeile), clones.tsv (ein Klon je Zeile),\n"
    "matrix.tsv (ein Klon je Zeile, ein CpG je Spalte: M, n, ? oder - f\xC3\xBCr nicht abgedeckt),\n"
    "lollipop.svg (das Lollipop-Diagramm) und summary.htm (die Zusammenfassung); mit --reports\n"
    "au\xC3\x9F" "erdem Bericht und Protokoll jedes Klons in klone/, verlinkt mit der Zusammenfassung.\n"
    "\n"
    "R\xC3\xBC" "ckgabewert: 0 ausgewertet (auch mit durchgefallenen Klonen), 1 eine Eingabe nicht\n"
    "lesbar, kein Klon gefunden oder eine Ausgabe nicht schreibbar, 2 falscher Aufruf.";

// kOpen and kClose bracket a path or value in the messages, so spaces inside a name stay visible.
const std::string kOpen = "\xC2\xBB";
const std::string kClose = "\xC2\xAB";

// Holds what the batch command line sets. The initial values are the defaults the help text names,
// and they stay when an option is not given. readsFiles keeps the order of the command line, which
// is also the order clones are read in.
struct BatchOptions {
    std::string strReference;
    std::string strOut = "corvina-batch";
    double dMinConversion = 95.0;
    double dMinIdentity = 90.0;
    double dMaxEvalue = 0.01;
    bool bKeepDuplicates = false;
    bool bReports = false;
    std::string strContext = "cpg";
    std::vector<std::string> readsFiles;
    TrimmingSettings trimming;
};

void Tell(const std::string& strMessage)
{
    std::fprintf(stderr, "%s\n", strMessage.c_str());
}

// Creates strPath together with any missing parent folders. pszOption names the command-line
// option the folder came from, or is null for a folder the command derives itself, and it is only
// used in the message.
bool MakeFolder(const std::string& strPath, const char* pszOption)
{
    std::string strReason;
    if (MakeFolders(strPath, strReason))
        return true;
    Tell("Der Ordner " + kOpen + strPath + kClose + (pszOption ? std::string(" (") + pszOption + ")" : "") +
         " kann nicht angelegt werden: " + strReason + ".");
    return false;
}

// CORVINA_JOBS when it holds a number from 1 on, else every core.
int JobCount()
{
    // strtol must consume the whole value, and the value must be at least 1, so "8" gives 8 while
    // "0", "8x" or "" fall back to the core count. Large values are capped at 256.
    if (const char* jobs = std::getenv("CORVINA_JOBS")) {
        char* pEnd = nullptr;
        const long n = std::strtol(jobs, &pEnd, 10);
        if (pEnd != jobs && *pEnd == '\0' && n >= 1)
            return static_cast<int>(std::min(n, 256L));
    }
    // hardware_concurrency may report 0 when the count is unknown, and std::max turns that into a
    // single job.
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

int RunBatchCommand(const BatchOptions& options)
{
    const InputSource referenceSource{options.strReference, "--reference"};
    std::string strReference;
    SequenceInput referenceSequence;
    if (!ReadSequenceTextInput(referenceSource, strReference, referenceSequence))
        return 1;
    std::string strError;
    // The reference is checked before any clone file is read, so a reference that is already
    // converted stops the run without reading the clones.
    if (!CheckReferenceNotConverted(referenceSequence.strLetters, &strError)) {
        Tell(strError);
        return 1;
    }

    std::vector<CloneRecord> clones;
    // The first file that cannot be read ends the command. Clones from files read earlier are
    // dropped with it.
    for (const std::string& strFile : options.readsFiles) {
        if (!ReadCloneFile(InputSource{strFile, "KLONE"}, &clones))
            return 1;
    }
    // Trimming happens before alignment, so every later step sees only the kept stretch.
    // TrimCloneRead applies or skips trimming according to options.trimming.
    for (CloneRecord& clone : clones)
        TrimCloneRead(&clone, options.trimming);

    if (!MakeFolder(options.strOut, "--out"))
        return 1;
    // Empty when --reports is off. The folder is created only when reports are asked for.
    const std::string strReports = options.bReports ? options.strOut + "/" + kCloneReportsFolder : std::string();
    if (options.bReports && !MakeFolder(strReports, nullptr))
        return 1;
    // Every output name is probed before RunBatch. An unwritable result file is then reported
    // without first paying for the whole alignment.
    for (const char* name : kBatchOutputFiles) {
        const std::string strReason = WhyNotWritable(options.strOut + "/" + name);
        if (!strReason.empty()) {
            Tell("Die Datei " + kOpen + options.strOut + "/" + name + kClose + " kann nicht geschrieben werden: " +
                 strReason + ".");
            return 1;
        }
    }

    // The clones' reports are written as analyze writes them: the settings of the current
    // folder, nothing written back.
    CorvinaSettings settings;
    // An empty current folder is passed as null rather than as an empty path.
    InitOptionDefaultsFrom(settings, CurrentFolder().empty() ? nullptr : CurrentFolder().c_str(), HomeFolder().c_str());
    TryOpenOptions(settings);
    // The moment is read once: every clone's report and protocol bear the same.
    CloneAnalysisSettings cloneSettings;
    cloneSettings.pOptions = &settings.optionen;
    // The clock is read once here instead of per clone, so the formatted date in czDatum matches
    // tMoment for every clone.
    cloneSettings.tMoment = std::time(nullptr);
    cloneSettings.czDatum.FormatTime(kReportDateFormat, cloneSettings.tMoment);
    cloneSettings.strUserName = CurrentUserName();

    BatchResult result;
    result.parameters.strReferenceFile = options.strReference;
    result.parameters.readsFiles = options.readsFiles;
    result.parameters.dMinConversion = options.dMinConversion;
    result.parameters.dMinIdentity = options.dMinIdentity;
    result.parameters.dMaxEvalue = options.dMaxEvalue;
    result.parameters.bKeepDuplicates = options.bKeepDuplicates;
    result.parameters.bReports = options.bReports;
    // The return value is ignored because the --context validator has already rejected any text
    // ParseContextMode would refuse.
    ParseContextMode(options.strContext, &result.parameters.context); // checked by the option
    const std::size_t nSlash = options.strReference.find_last_of('/');
    // Prefers the name the reference file gives its sequence. Without one it uses the path after
    // its last slash, so "data/ref.txt" becomes "ref.txt", and a path without a slash stays whole.
    result.strReferenceName = !referenceSequence.strName.empty() ? referenceSequence.strName
                              : nSlash == std::string::npos      ? options.strReference
                                                                 : options.strReference.substr(nSlash + 1);

    // Progress lines use carriage return and the ANSI erase-line sequence. They are written only
    // when standard error is a terminal, which keeps redirected logs free of them.
    const bool bTerminal = isatty(STDERR_FILENO) != 0;
    if (bTerminal)
        std::fprintf(stderr, "blastn vergleicht %zu Klone mit beiden Str\xC3\xA4ngen der Referenz ...", clones.size());
    // Called by RunBatch with the count finished so far and the total. Each call overwrites the
    // previous line.
    const BatchProgress progress = [bTerminal](std::size_t nDone, std::size_t nTotal) {
        if (bTerminal)
            std::fprintf(stderr, "\r\x1B[KKlon %zu von %zu", nDone, nTotal);
    };
    // FieldLineEnds and SequenceFieldText turn the raw reference text into the form RunBatch
    // aligns against.
    const CCharz reference = SequenceFieldText(FieldLineEnds(strReference));
    const bool bRan = RunBatch(reference, clones, AlignmentParameters(), cloneSettings, JobCount(), strReports,
                               progress, &result, &strError);
    // The progress line is erased before any result or error message, so that message starts on a
    // clean line.
    if (bTerminal)
        std::fprintf(stderr, "\r\x1B[K");
    if (!bRan) {
        Tell(strError);
        return 1;
    }

    if (!WriteBatchOutputs(result, options.strOut, &strError)) {
        Tell(strError);
        return 1;
    }

    std::size_t nPassed = 0;
    std::size_t nDuplicates = 0;
    for (const CloneResult& clone : result.clones) {
        // The bools add as 0 or 1. A clone counts as a duplicate whenever strDuplicateOf names an
        // earlier clone.
        nPassed += clone.bPassed;
        nDuplicates += !clone.strDuplicateOf.empty();
    }
    // Counts use the singular only for exactly one, for example "1 Klon" but "3 Klone".
    Tell(std::to_string(result.clones.size()) + (result.clones.size() == 1 ? " Klon: " : " Klone: ") + std::to_string(nPassed) + " bestanden, " +
         std::to_string(result.clones.size() - nPassed) + " nicht bestanden, " + std::to_string(nDuplicates) +
         (nDuplicates == 1 ? " Duplikat" : " Duplikate") + "; Ergebnisse in " + options.strOut + "/");
    // Status stays 0 when every clone failed. ReasonCountsText then sums up why they failed.
    if (nPassed == 0 && !result.clones.empty())
        Tell("Keine Klone in der Auswertung: " + ReasonCountsText(result));
    return 0;
}

// A CLI11 validator, where an empty result means the value is accepted. The whole text must parse,
// and both 0 and 100 are allowed: "95" passes, while "95%", "" and "100.5" are rejected.
std::string CheckPercent(const std::string& text)
{
    char* pEnd = nullptr;
    const double d = std::strtod(text.c_str(), &pEnd);
    if (!text.empty() && pEnd && *pEnd == '\0' && d >= 0.0 && d <= 100.0)
        return {};
    return kOpen + text + kClose + " ist keine Zahl von 0 bis 100";
}

std::string CheckContext(const std::string& text)
{
    ContextMode mode;
    if (ParseContextMode(text, &mode))
        return {};
    return kOpen + text + kClose + " ist kein Kontext: cpg oder nome";
}

} // namespace

// All options in one BatchOptions are held by a shared_ptr, because CLI11 writes into its fields
// during the parse and the callback reads them afterwards. nExitStatus is captured by reference
// and must outlive the parse.
void AddBatchCommand(CLI::App& app, int& nExitStatus)
{
    CLI::App* batch = AddGermanSubcommand(app, "batch", kDescription);
    batch->footer(kDetails);
    auto options = std::make_shared<BatchOptions>();
    batch->add_option("--reference", options->strReference, "Referenzsequenz (reiner Text oder FASTA)")
        ->type_name("DATEI")
        ->required();
    batch->add_option("--out", options->strOut, "Ordner f\xC3\xBCr die Ergebnisse (ohne: corvina-batch im aktuellen Ordner)")
        ->type_name("ORDNER");
    batch->add_option("--min-conversion", options->dMinConversion,
                      "kleinste Umwandlung der einzelstehenden c in Prozent (ohne: 95)")
        ->type_name("PROZENT")
        ->check(CLI::Validator(CheckPercent, ""));
    batch->add_option("--min-identity", options->dMinIdentity,
                      "kleinste \xC3\x9C" "bereinstimmung der ausgerichteten Strecke in Prozent (ohne: 90)")
        ->type_name("PROZENT")
        ->check(CLI::Validator(CheckPercent, ""));
    AddMaxEvalueOption(batch, &options->dMaxEvalue);
    batch->add_flag("--keep-duplicates", options->bKeepDuplicates, "Duplikate in der Zusammenfassung mitz\xC3\xA4hlen");
    AddTrimmingOptions(batch, &options->trimming, TrimSwitch::OnUnlessNoTrim);
    batch->add_option("--context", options->strContext,
                      "was die Stellen melden: cpg (Methylierung jedes CpG, ohne Angabe) oder nome (NOMe-seq: "
                      "HCG Methylierung, GCH Zug\xC3\xA4nglichkeit)")
        ->type_name("cpg|nome")
        ->check(CLI::Validator(CheckContext, ""));
    batch->add_flag("--reports", options->bReports, "Bericht und Protokoll jedes Klons in ORDNER/klone/ schreiben");
    batch->add_option("KLONE", options->readsFiles, "Dateien mit den Klonen (reiner Text, FASTA, FASTQ oder ABI-Spur)")
        ->type_name("DATEI")
        ->required();
    // The callback runs only when parsing selected this subcommand and every validator passed.
    batch->callback([options, &nExitStatus] { nExitStatus = RunBatchCommand(*options); });
}
