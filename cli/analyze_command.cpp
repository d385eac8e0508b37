/*
 * Implements the "analyze" subcommand. AddAnalyzeCommand binds the options to a shared
 * AnalyzeOptions and registers a callback. The callback first throws UsageError for input and
 * output combinations that CLI11 cannot check, then stores RunAnalyze's status in the caller's
 * int. RunAnalyze reads the reference and either a read or a BLAST page, checks that the outputs
 * can be written, and loads the settings. It aligns a read itself, runs the analysis on the page
 * text, and writes the report and the protocol. It returns 0 on success and 1 when an input is
 * unreadable or an output unwritable.
 */
#include "cli/analyze_command.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "align/sequence_input.h"
#include "align/two_sequence_alignment.h"
#include "align/two_sequence_page.h"
#include "analysis/analysis_run.h"
#include "analysis/convert_reference.h"
#include "analysis/reference_check.h"
#include "analysis/result_report.h"
#include "analysis/sequence_field.h"
#include "analysis/settings.h"
#include "batch/clone_alignment.h"
#include "batch/clone_analysis.h"
#include "platform/german_command_line.h"
#include "cli/file_problem.h"
#include "cli/input_text.h"
#include "cli/clone_files.h"
#include "cli/max_evalue_option.h"
#include "cli/page_text.h"
#include "cli/report_path.h"
#include "platform/ctime.h"
#include "platform/encoding.h"
#include "platform/folders.h"
#include "platform/user_name.h"

namespace {

constexpr const char* kDescription =
    "eine Referenz gegen die eigene Sequenz oder gegen eine BLAST-Ausgabeseite auswerten";

constexpr const char* kDetails =
    "F\xC3\xBChrt die Auswertung des Desktop-Programms aus. Mit --read wird die umgewandelte\n"
    "Referenz mit der eigenen Sequenz (reiner Text, FASTA, FASTQ oder ABI-Spur, beide Str\xC3\xA4nge) vom lokalen\n"
    "blastn verglichen, wie es der BLAST-Dienst des Programms tut: blind f\xC3\xBCr die Methylierung\n"
    "ausgerichtet mit jedem c als t (f\xC3\xBCr die Gegenrichtung der Lesung jedem g als a), gezeigt\n"
    "mit den eigenen Basen (ohne --filter werden Bereiche geringer Komplexit\xC3\xA4t nicht\n"
    "maskiert); mit --blast-page wird die Seite genommen, wie sie ist\n"
    "(ihr Text oder die als HTML gespeicherte Seite). Das erste Alignment wird auf die Referenz\n"
    "abgebildet: jedes CpG des Abschnitts wird M (methyliert), n (nicht methyliert) oder\n"
    "? (nicht auswertbar), die umgewandelten alleinstehenden c werden gez\xC3\xA4hlt. Dann wird der\n"
    "HTML-Bericht geschrieben und das Protokoll ausgegeben. Besteht die Sequenz die Qualit\xC3\xA4tspr\xC3\xBC" "fung\n"
    "nicht (erstes Alignment mit einem Expect-Wert \xC3\xBC" "ber --max-evalue oder ohne CpG der Referenz,\n"
    "zu wenig Umwandlung oder \xC3\x9C" "bereinstimmung), nennt der Bericht die Gr\xC3\xBCnde \xC3\xBC" "ber den Ergebnissen.\n"
    "Mit --read wird eine Referenz ohne c au\xC3\x9F" "erhalb von CpG als schon umgewandelt abgelehnt.\n"
    "Eine Lesung mit Qualit\xC3\xA4ten (ABI-Spur, FASTQ) wird zuvor gek\xC3\xBCrzt: behalten wird der Abschnitt,\n"
    "dessen Basen im Mittel unter der Fehlergrenze --trim-limit liegen (modifizierter Mott-Algorithmus),\n"
    "und darin wird jede Base unter --min-base-quality zu N, sodass an ihr kein CpG entschieden wird.\n"
    "Die \xC3\xBC" "brigen Eingaben m\xC3\xBCssen Text sein (UTF-8, sonst als Windows-1252 gelesen); sie werden so gelesen, wie das Sequenzfeld\n"
    "des Programms sie h\xC3\xA4lt (Buchstaben klein, Zeilenenden CR LF). Die Einstellungsdateien\n"
    "ROVOZODU.INI und RIROZODE.INI werden aus dem Einstellungsordner gelesen, wenn es sie gibt;\n"
    "geschrieben wird dort nichts.\n"
    "\n"
    "R\xC3\xBC" "ckgabewert: 0 ausgewertet, 1 eine Eingabe nicht lesbar oder eine Ausgabe nicht\n"
    "schreibbar, 2 falscher Aufruf.";

// Filled by CLI11 while the command line is parsed. bCellTypeGiven is set in the callback from the
// option's count, because an empty --cell-type cannot otherwise be told apart from an absent one.
struct AnalyzeOptions {
    std::string strReference;
    std::string strBlastPage;
    std::string strRead;
    bool bFilter = false;
    std::string strReport;
    std::string strProtocol;
    std::string strCellType;
    bool bCellTypeGiven = false;
    std::string strReferenceInfo;
    std::string strDate;
    std::string strSettingsDir;
    double dMaxEvalue = 0.01;
    TrimmingSettings trimming;
};

// The guillemets » and « in UTF-8, quoting paths and words inside messages.
const std::string kOpen = "\xC2\xBB";
const std::string kClose = "\xC2\xAB";

// Every message goes to stderr, so stdout carries nothing but the protocol when no protocol file
// is named.
void Tell(const std::string& strMessage)
{
    std::fprintf(stderr, "%s\n", strMessage.c_str());
}

// A form field's text: typed by the user in any case, so only the encoding changes.
CCharz FormFieldText(const std::string& strUtf8)
{
    const std::string text = Utf8ToCp1252(strUtf8);
    return CCharz(text.c_str(), static_cast<int>(text.size()));
}

// The date line of the report, "Samstag, der 26.10.2002"; today without --date.
CCharz ReportDate(const std::string& strDate)
{
    CCharz date;
    if (strDate.empty()) {
        date.FormatTimeNow(kReportDateFormat);
        return date;
    }
    // Relies on CheckDate having accepted the text, so the fixed offsets hold: "2002-10-26" gives
    // year 2002 from 0..3, month 10 from 5..6 and day 26 from 8..9.
    const int nYear = std::atoi(strDate.substr(0, 4).c_str());
    const int nMonth = std::atoi(strDate.substr(5, 2).c_str());
    const int nDay = std::atoi(strDate.substr(8, 2).c_str());
    date.FormatDate(kReportDateFormat, nDay, nMonth, nYear);
    return date;
}

// The text of a BLAST output page, from its text or the page saved as HTML; false with the
// message shown when it holds nothing the analysis could read.
bool ReadBlastPage(const InputSource& source, std::string& strPage)
{
    if (!ReadPlainTextInput(source, strPage))
        return false;
    // A page saved as HTML is turned into its text first, so the BLAST check below sees the same
    // text in both cases.
    if (LooksLikeHtml(strPage))
        strPage = HtmlToPageText(strPage);
    if (LooksLikeBlastOutput(strPage))
        return true;
    Tell(InputName(source) + " ist keine Ausgabeseite von BLAST: sie enth\xC3\xA4lt weder ein Alignment (Zeilen " +
         kOpen + "Query:" + kClose + " und " + kOpen + "Sbjct:" + kClose + ", von BLAST+ ohne Doppelpunkt) noch den Satz " +
         kOpen + "No significant similarity was found" + kClose + " oder " + kOpen + "No hits found" + kClose +
         ". Bitte die Ergebnisseite des BLAST-Vergleichs zweier Sequenzen angeben, als Text oder als HTML "
         "gespeichert.");
    return false;
}

// False with the reason shown when the file cannot be written there.
bool CheckWritable(const std::string& strPath, const std::string& strWhat, const std::string& strOption,
                   bool bNamed)
{
    // An empty reason means the path can be written.
    const std::string strReason = WhyNotWritable(strPath);
    if (strReason.empty())
        return true;
    // Only a default path, one the user did not name, gets the hint that the option can move the
    // file elsewhere.
    Tell(strWhat + " " + kOpen + strPath + kClose + (bNamed ? " (" + strOption + ")" : "") +
         " kann nicht geschrieben werden: " + strReason + "." +
         (bNamed ? "" : " Mit " + strOption + " DATEI l\xC3\xA4sst er sich anderswo hin schreiben."));
    return false;
}

// The settings as the desktop program starts with them, from the settings folder (made when
// it is missing), but without its placeholder files and without writing anything back.
bool LoadSettings(const std::string& strSettingsDir, CorvinaSettings& settings)
{
    // Without --settings-dir the current folder is used as it is and is never created. An unknown
    // current folder gives an empty string, which is passed on as nullptr.
    std::string folder = strSettingsDir.empty() ? CurrentFolder() : strSettingsDir;
    if (!strSettingsDir.empty()) {
        std::string strReason;
        // Existence is tested before MakeFolders, so the "angelegt" note appears only when the
        // folder was really new.
        const bool bExisted = access(folder.c_str(), F_OK) == 0;
        if (!MakeFolders(folder, strReason)) {
            Tell("Der Einstellungsordner " + kOpen + folder + kClose + " (--settings-dir) kann nicht angelegt werden: " +
                 strReason + ".");
            return false;
        }
        if (!bExisted)
            Tell("Der Einstellungsordner " + kOpen + folder + kClose + " war nicht vorhanden und ist angelegt.");
        // A relative folder is made absolute against the current folder before the settings paths
        // are built from it. It stays relative when the current folder is unknown.
        if (folder[0] != '/' && !CurrentFolder().empty())
            folder = CurrentFolder() + "/" + folder;
    }
    const bool bFits =
        InitOptionDefaultsFrom(settings, folder.empty() ? nullptr : folder.c_str(), HomeFolder().c_str());
    // A false result means the folder path is too long for the settings paths. It is fatal only
    // for a folder named with --settings-dir.
    if (!bFits && !strSettingsDir.empty()) {
        Tell("Der Pfad des Einstellungsordners " + kOpen + strSettingsDir + kClose +
             " (--settings-dir) ist zu lang f\xC3\xBCr die Pfade der Einstellungen (h\xC3\xB6" "chstens 259 Zeichen).");
        return false;
    }
    TryOpenOptions(settings);
    return true;
}

// The page of the converted reference (pasted first, as the user does) against the read,
// as the BLAST service gives it, and whether the read comes from the opposite strand; false
// with the message shown. Without the filter AlignClones aligns the read with both converted
// strands, blind to the methylation; with it, the masked page needs runs of its own.
bool AlignWithRead(const CCharz& reference, const std::string& strRead, const SequenceInput& read, bool bFilter,
                   std::string& strPage, bool& bOppositeStrand)
{
    BatchReference strands;
    std::string strError;
    // Builds the two converted strands, top and bottom, that the read is aligned against; on
    // failure strError carries the message.
    if (!MakeBatchReference(reference, &strands, &strError)) {
        Tell(strError);
        return false;
    }
    AlignmentParameters params;
    // One read is passed as a one-element list, so its hits are clones[0].
    const CloneAlignment alignment = AlignClones(strands.top, strands.bottom, {&read}, params);
    if (!alignment.bOk) {
        Tell(alignment.strError);
        return false;
    }
    const StrandHits& hits = alignment.clones[0];
    // The read counts as opposite only when the bottom strand scores strictly higher; a tie keeps
    // the reference strand.
    bOppositeStrand = BestScore(hits.bottom) > BestScore(hits.top);
    if (!bFilter) {
        // The page is written from the top-strand hits even for an opposite-strand read;
        // RunAnalyze then adds the opposite-strand reason.
        strPage = WriteTwoSequencePage(strands.top, read, hits.top, params);
        return true;
    }
    // With --filter, the converted reference is taken to UTF-8 and aligned with the raw read text
    // in a run of its own with filtering on. bOppositeStrand still comes from the unfiltered
    // alignment above.
    const CCharz converted = ConvertReference(reference);
    const std::string query = Cp1252ToUtf8(std::string_view(converted.m_str, static_cast<std::size_t>(converted.m_len)));
    params.bFilter = true;
    const AlignmentResult result = AlignTwoSequences(query, strRead, params);
    if (!result.Ok()) {
        Tell(result.strText);
        return false;
    }
    strPage = result.strText;
    return true;
}

// "klon7" of the header ">klon7 vorwärts": the name a FASTA file gives its sequence.
std::string FirstWord(const std::string& text)
{
    const std::size_t nStart = text.find_first_not_of(" \t");
    if (nStart == std::string::npos)
        return {};
    // Example: "  klon7 vorwärts" gives start 2 and end 7, so "klon7". With no blank after the
    // word, npos minus the start takes the rest of the text. A blank-only text gives "".
    return text.substr(nStart, text.find_first_of(" \t", nStart) - nStart);
}

// "Ausgewertet: Basen 21 bis 480 von 512 (mittlere Qualität 41,3)": what trimming kept of a
// read with qualities.
std::string KeptStretchText(const CloneRecord& clone)
{
    char szMean[32];
    // One decimal with the point replaced by a comma, German style: 41.3 becomes "41,3".
    std::snprintf(szMean, sizeof szMean, "%.1f", clone.dMeanQuality);
    std::string strMean = szMean;
    for (char& c : strMean)
        if (c == '.')
            c = ',';
    return "Ausgewertet: Basen " + std::to_string(clone.nKeptFrom) + " bis " + std::to_string(clone.nKeptTo) +
           " der Lesung (mittlere Qualit\xC3\xA4t " + strMean + ")";
}

// Why a read from the opposite strand fails here: this analysis reads the reference's own.
const char kOppositeStrandReason[] = "die Sequenz stammt vom Gegenstrang der Referenz, ausgewertet ist hier der "
                                     "Referenzstrang: \xC2\xBB" "corvina-cli batch\xC2\xAB wertet beide Str\xC3\xA4nge aus";

int RunAnalyze(const AnalyzeOptions& options)
{
    const bool bRead = !options.strRead.empty();
    const InputSource referenceSource{options.strReference, "--reference"};
    const InputSource alignmentSource =
        bRead ? InputSource{options.strRead, "--read"} : InputSource{options.strBlastPage, "--blast-page"};

    std::string strReference;
    SequenceInput referenceSequence;
    if (!ReadSequenceTextInput(referenceSource, strReference, referenceSequence))
        return 1;
    std::string strRefused;
    // Only with --read is a reference without c outside CpG refused as already converted; a BLAST
    // page is taken as it comes.
    if (bRead && !CheckReferenceNotConverted(referenceSequence.strLetters, &strRefused)) {
        Tell(strRefused);
        return 1;
    }
    std::string strAlignmentInput;
    SequenceInput readSequence;
    CloneRecord readClone;
    // A read is trimmed and filled into readSequence and readClone, while a BLAST page only yields
    // its text; both leave the raw input in strAlignmentInput.
    if (bRead ? !ReadAnalysisRead(alignmentSource, options.trimming, strAlignmentInput, readSequence, &readClone)
              : !ReadBlastPage(alignmentSource, strAlignmentInput))
        return 1;

    // Where the results go, checked before blastn takes its time.
    const bool bReportNamed = !options.strReport.empty();
    // Without --report the path is derived from the read or page path.
    const std::string strReport = bReportNamed ? options.strReport
                                               : DefaultReportPath(alignmentSource.strPath,
                                                                   {referenceSource.strPath, alignmentSource.strPath});
    // "-" counts like no --protocol: the protocol goes to stdout.
    const bool bProtocolFile = !options.strProtocol.empty() && options.strProtocol != "-";
    if (!CheckWritable(strReport, "Der Bericht", "--report", bReportNamed) ||
        (bProtocolFile && !CheckWritable(options.strProtocol, "Das Protokoll", "--protocol", true)))
        return 1;
    CorvinaSettings settings;
    if (!LoadSettings(options.strSettingsDir, settings))
        return 1;

    // The reference is brought into the form of the program's sequence field, with CR LF line
    // ends, before it is stored and aligned.
    const CCharz reference = SequenceFieldText(FieldLineEnds(strReference));
    // Holds the BLAST page as read; AlignWithRead replaces it with the generated page when --read
    // is given.
    std::string strPage = strAlignmentInput;
    bool bOppositeStrand = false;
    if (bRead && !AlignWithRead(reference, strAlignmentInput, readSequence, options.bFilter, strPage, bOppositeStrand))
        return 1;

    // A given --cell-type wins even when empty. With --blast-page the option's value (possibly
    // empty) is used. Otherwise the first word of the read's FASTA header is used, e.g. "klon7".
    const std::string strCellType =
        options.bCellTypeGiven || !bRead ? options.strCellType : FirstWord(readSequence.strName);
    CAnalysisState state(settings.optionen);
    state.StoreReference(reference);
    AnalysisInputs inputs;
    inputs.czBlastText = SequenceFieldText(FieldLineEnds(strPage));
    inputs.czZellart = FormFieldText(strCellType);
    inputs.czRefInfo = FormFieldText(options.strReferenceInfo);
    inputs.czDatum = ReportDate(options.strDate);
    inputs.tMoment = std::time(nullptr);
    inputs.strUserName = CurrentUserName();
    inputs.thresholds.dMaxEvalue = options.dMaxEvalue;
    // An opposite-strand read is handed to the analysis as a reason and kind from the caller, so
    // the report names it among the failing reasons.
    if (bRead && bOppositeStrand) {
        inputs.callerReasons = {kOppositeStrandReason};
        inputs.callerKinds = {"Gegenstrang"};
    }
    const AnalysisResult result = AnalyseBlastPage(state, inputs);
    ShowAnalysisMessages(result.messages);

    // SaveFile signals success with 1. Afterwards the path is checked again to name a cause,
    // falling back to a generic write error.
    if (result.czReport.SaveFile(strReport.c_str(), true, false) != 1) {
        const std::string strReason = WhyNotWritable(strReport);
        Tell("Der Bericht " + kOpen + strReport + kClose + " kann nicht geschrieben werden: " +
             (strReason.empty() ? "Fehler beim Schreiben" : strReason) + ".");
        return 1;
    }

    const CCharz& protocol = result.czProtocol;
    if (!bProtocolFile) {
        // errno is cleared so that only an error from this write is reported.
        errno = 0;
        if (!WriteUtf8(stdout, protocol)) {
            Tell("Das Protokoll kann nicht auf die Standardausgabe geschrieben werden" +
                 (errno != 0 ? ": " + ReasonText(errno) : std::string()) + ".");
            return 1;
        }
        // The protocol ends without a line end; on a terminal the next line would join it.
        if (isatty(STDOUT_FILENO) && protocol.GetLength() > 0 && protocol.m_str[protocol.GetLength() - 1] != '\n')
            std::fputs("\n", stdout);
    } else if (protocol.SaveFile(options.strProtocol.c_str(), true, false) != 1) {
        const std::string strReason = WhyNotWritable(options.strProtocol);
        Tell("Das Protokoll " + kOpen + options.strProtocol + kClose + " kann nicht geschrieben werden: " +
             (strReason.empty() ? "Fehler beim Schreiben" : strReason) + ".");
        return 1;
    }
    // Only a read with qualities that was trimmed has a kept stretch to report.
    if (readClone.HasKeptStretch())
        Tell(KeptStretchText(readClone));
    Tell(QualityVerdict(result.quality));
    Tell("Bericht geschrieben: " + strReport);
    return 0;
}

// YYYY-MM-DD with a real day of the calendar.
std::string CheckDate(const std::string& text)
{
    // The shape must be exactly ten characters, with dashes at 4 and 7 and only digits and dashes.
    const bool bShape = text.size() == 10 && text[4] == '-' && text[7] == '-' &&
                        text.find_first_not_of("0123456789-") == std::string::npos;
    if (bShape) {
        const int y = std::atoi(text.substr(0, 4).c_str());
        const int m = std::atoi(text.substr(5, 2).c_str());
        const int d = std::atoi(text.substr(8, 2).c_str());
        // The table allows 29 days for February, and the leap test then narrows it. 2000 is leap
        // because it is divisible by 400; 1900 is not, being divisible by 100, so 1900-02-29 is
        // refused.
        static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool bLeap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        if (y >= 1900 && m >= 1 && m <= 12 && d >= 1 && d <= kDays[m - 1] && (m != 2 || d <= 28 || bLeap))
            return {};
    }
    // Used as a CLI11 validator: the empty string above accepts the value, and this text is the
    // error shown.
    return kOpen + text + kClose + " ist kein Tag der Form JJJJ-MM-TT ab 1900, z. B. 2002-10-26";
}

// The command-line mistakes CLI11 cannot see; thrown as usage errors.
void CheckInputsAndOutputs(const AnalyzeOptions& options)
{
    // One of the two is required; each excludes the other, so exactly one reaches here.
    if (options.strBlastPage.empty() && options.strRead.empty())
        throw UsageError("Es fehlt die eigene Sequenz oder die BLAST-Ausgabeseite: --read DATEI oder --blast-page DATEI.");
    const bool bRead = !options.strRead.empty();
    const InputSource reference{options.strReference, "--reference"};
    const InputSource alignment = bRead ? InputSource{options.strRead, "--read"}
                                        : InputSource{options.strBlastPage, "--blast-page"};
    // Standard input can be read once, so only one of the two inputs may use it.
    if (IsStandardInput(reference) && IsStandardInput(alignment))
        throw UsageError("Nur eine Eingabe kann die Standardeingabe sein, hier sind es --reference und " +
                         alignment.strOption + ".");
    // Each named output is compared with each input that is a file, so neither the report nor the
    // protocol can overwrite an input.
    const std::pair<const std::string*, const char*> outputs[] = {{&options.strReport, "--report"},
                                                                 {&options.strProtocol, "--protocol"}};
    for (const auto& [pstrOutput, pszOption] : outputs) {
        for (const InputSource* pInput : {&reference, &alignment}) {
            if (!pstrOutput->empty() && !IsStandardInput(*pInput) && IsSameFile(*pstrOutput, pInput->strPath))
                throw UsageError(std::string(pszOption) + " nennt dieselbe Datei wie " + pInput->strOption +
                                 "; sie w\xC3\xBCrde \xC3\xBC" "berschrieben.");
        }
    }
}

} // namespace

void AddAnalyzeCommand(CLI::App& app, int& nExitStatus)
{
    CLI::App* analyze = AddGermanSubcommand(app, "analyze", kDescription);
    analyze->footer(kDetails);
    // Shared so that the options outlive this function; the callback holds a copy of the pointer.
    auto options = std::make_shared<AnalyzeOptions>();
    analyze->add_option("--reference", options->strReference, "Referenzsequenz (reiner Text oder FASTA)")
        ->type_name("DATEI")
        ->required();
    CLI::Option* read = analyze->add_option(
        "--read", options->strRead,
        "die eigene Sequenz der bisulfitbehandelten Probe (reiner Text, FASTA, FASTQ oder ABI-Spur, beide "
        "Str\xC3\xA4nge)");
    read->type_name("DATEI");
    CLI::Option* page = analyze->add_option(
        "--blast-page", options->strBlastPage,
        "Text der BLAST-Ausgabeseite f\xC3\xBCr zwei Sequenzen oder die als HTML gespeicherte Seite");
    page->type_name("DATEI");
    // The exclusion is set in both directions, so CLI11 refuses the pair whichever comes first.
    page->excludes(read);
    read->excludes(page);
    analyze->add_flag("--filter", options->bFilter,
                      "mit --read: Bereiche geringer Komplexit\xC3\xA4t der Referenz maskieren (der Filter von BLAST)")
        ->needs(read);
    AddTrimmingOptions(analyze, &options->trimming, TrimSwitch::OnUnlessNoTrim);
    AddMaxEvalueOption(analyze, &options->dMaxEvalue);
    analyze->add_option("--report", options->strReport,
                        "HTML-Bericht (ohne: NAME.htm im aktuellen Ordner, NAME von --read oder --blast-page)")
        ->type_name("DATEI");
    analyze->add_option("--protocol", options->strProtocol,
                        "Protokolldatei, wie das Programm sie speichert (Windows-1252, CR LF); ohne: "
                        "Standardausgabe in UTF-8")
        ->type_name("DATEI");
    CLI::Option* cellType = analyze->add_option(
        "--cell-type", options->strCellType,
        "Zellart, Gewebe oder Patient f\xC3\xBCr den Bericht (ohne: der Name aus der FASTA-Kopfzeile von --read)");
    analyze->add_option("--reference-info", options->strReferenceInfo, "Angaben zur Referenz f\xC3\xBCr den Bericht");
    analyze->add_option("--date", options->strDate, "Datum des Berichts (ohne: heute)")
        ->type_name("JJJJ-MM-TT")
        ->check(CLI::Validator(CheckDate, ""));
    analyze->add_option("--settings-dir", options->strSettingsDir,
                        "Ordner mit ROVOZODU.INI und RIROZODE.INI (ohne: der aktuelle Ordner; fehlt er, wird er "
                        "angelegt)")
        ->type_name("ORDNER");
    // nExitStatus is captured by reference, so the caller's int must outlive parsing. Usage errors
    // thrown here skip RunAnalyze.
    analyze->callback([options, cellType, &nExitStatus] {
        options->bCellTypeGiven = cellType->count() > 0;
        CheckInputsAndOutputs(*options);
        nExitStatus = RunAnalyze(*options);
    });
}
