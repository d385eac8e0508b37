/*
 * Wires up the compare subcommand. CLI11 fills a shared CompareOptions, and the callback runs
 * RunCompare. RunCompare reads both batch folders, compares them, makes the output folder and
 * checks every output file for writability. Only then does it write the outputs, with links back
 * to each group's summary page, and report a one-line tally on standard error. Because of this
 * order, an unreadable or incomparable folder, or an unwritable target, is reported before any
 * output file is touched. FolderName supplies a group's name when --name-a or --name-b is left
 * empty, and SummaryLink builds the href the outputs use.
 */
#include "cli/compare_command.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "batch/batch_comparison.h"
#include "batch/batch_folder_reader.h"
#include "batch/comparison_outputs.h"
#include "cli/file_problem.h"
#include "platform/file_system.h"
#include "platform/german_command_line.h"

namespace {

constexpr const char* kDescription = "zwei Gruppen von Klonen vergleichen (zwei Ergebnisordner von batch)";

// Footer of the subcommand's help. Exit status 2 comes from the command-line parse; RunCompare
// itself only returns 0 or 1.
constexpr const char* kDetails =
    "Liest die Ergebnisordner --a und --b zweier Auswertungen mit \xC2\xBB" "corvina-cli batch\xC2\xAB (run.tsv,\n"
    "clones.tsv, calls.tsv) und vergleicht die Klone ihrer Zusammenfassungen. Beide m\xC3\xBCssen gegen\n"
    "dieselbe Referenz im selben Kontext ausgewertet sein; ein Ordner ohne run.tsv (einer \xC3\xA4lteren\n"
    "Version) wird abgelehnt.\n"
    "Je Position: exakter Test nach Fisher (zweiseitig) auf M und n beider Gruppen, q nach\n"
    "Benjamini-Hochberg \xC3\xBC" "ber die getesteten Positionen. F\xC3\xBCr die Gruppen: Fisher auf die\n"
    "zusammengefassten Aufrufe und der Mann-Whitney-U-Test auf die Prozentwerte der Klone (exakt bis\n"
    "20 Klone je Gruppe ohne gleiche Werte, sonst mit der Normalverteilung). Im NOMe-Modus gilt das\n"
    "f\xC3\xBCr die HCG (Methylierung) und f\xC3\xBCr die GCH (Zug\xC3\xA4nglichkeit) je f\xC3\xBCr sich.\n"
    "\n"
    "Im Ordner --out entstehen compare.tsv (eine Position je Zeile), groups.tsv (die Tests der\n"
    "Gruppen), compare.svg (beide Lollipop-Diagramme und die Differenzen) und compare.htm (die\n"
    "Seite mit allem, verlinkt mit den Zusammenfassungen).\n"
    "\n"
    "R\xC3\xBC" "ckgabewert: 0 verglichen, 1 ein Ordner nicht lesbar oder nicht vergleichbar oder eine\n"
    "Ausgabe nicht schreibbar, 2 falscher Aufruf.";

// The marks that enclose a path in this file's messages, so that a path with spaces stays
// readable.
const std::string kOpen = "\xC2\xBB";
const std::string kClose = "\xC2\xAB";

// Filled by CLI11 while parsing and read by the callback afterwards. An empty strNameA or strNameB
// means "name the group after its folder".
struct CompareOptions {
    std::string strFolderA;
    std::string strFolderB;
    std::string strNameA;
    std::string strNameB;
    std::string strOut;
};

// Every message of compare goes here, the success summary included, so standard output stays
// empty.
void Tell(const std::string& strMessage)
{
    std::fprintf(stderr, "%s\n", strMessage.c_str());
}

// A path as a URL path: bytes other than letters, digits, '/', '.', '-', '_' and '~' as %XX, so
// that a folder named "a#1" or "mit Leerzeichen" still links.
std::string UrlPath(const std::string& strPath)
{
    // Indexed by the high and low four bits of a byte: a space (0x20) becomes "%20", a byte 0xC3
    // becomes "%C3".
    static const char kHex[] = "0123456789ABCDEF";
    std::string s;
    for (const char c : strPath) {
        // Unsigned so that bytes above 0x7F give shifts in 0..15 rather than negative indices.
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || std::strchr("/.-_~", c))
            s += c;
        else
            s += std::string{'%', kHex[u >> 4], kHex[u & 15]};
    }
    return s;
}

// Stops at the first failure with its message on standard error and returns 1; returns 0 only
// after all outputs are written. strError is shared by both reads, so it holds the message of
// whichever read failed; B is not read when A fails.
int RunCompare(const CompareOptions& options)
{
    BatchResult resultA, resultB;
    std::string strError;
    if (!ReadBatchFolder(options.strFolderA, &resultA, &strError) ||
        !ReadBatchFolder(options.strFolderB, &resultB, &strError)) {
        Tell(strError);
        return 1;
    }
    // The group keeps a pointer to resultA, so resultA must outlive a; both are locals of this
    // function.
    const ComparisonGroup a{&resultA, options.strNameA.empty() ? FolderName(options.strFolderA) : options.strNameA,
                            options.strFolderA};
    const ComparisonGroup b{&resultB, options.strNameB.empty() ? FolderName(options.strFolderB) : options.strNameB,
                            options.strFolderB};
    BatchComparison comparison;
    if (!CompareBatches(a, b, &comparison, &strError)) {
        Tell(strError);
        return 1;
    }

    std::string strReason;
    // The folder is made before the files are checked, since WhyNotWritable reports a missing
    // folder as a reason.
    if (!MakeFolders(options.strOut, strReason)) {
        Tell("Der Ordner " + kOpen + options.strOut + kClose + " (--out) kann nicht angelegt werden: " + strReason +
             ".");
        return 1;
    }
    // Every output file is checked before WriteComparisonOutputs runs, so a read-only compare.tsv,
    // for example, stops the run with nothing written.
    for (const char* name : kComparisonOutputFiles) {
        strReason = WhyNotWritable(options.strOut + "/" + name);
        if (!strReason.empty()) {
            Tell("Die Datei " + kOpen + options.strOut + "/" + name + kClose + " kann nicht geschrieben werden: " +
                 strReason + ".");
            return 1;
        }
    }
    // A link is "" when that group's folder has no summary.htm.
    const ComparisonLinks links{SummaryLink(options.strFolderA, options.strOut),
                                SummaryLink(options.strFolderB, options.strOut)};
    if (!WriteComparisonOutputs(comparison, resultA, resultB, links, options.strOut, &strError)) {
        Tell(strError);
        return 1;
    }

    // nTested counts sites with a p value; nDifferent counts those whose q is set and below
    // kSignificantQ. The bools add as 0 or 1.
    int nTested = 0, nDifferent = 0;
    for (const ComparedSite& site : comparison.sites) {
        nTested += site.p.has_value();
        nDifferent += site.q && *site.q < kSignificantQ;
    }
    Tell("A " + a.strName + ": " + std::to_string(comparison.a.nClonesCounted) + " Klone, B " + b.strName + ": " +
         std::to_string(comparison.b.nClonesCounted) + " Klone; " + std::to_string(nTested) +
         " Positionen getestet, " + std::to_string(nDifferent) + " mit q < 0,05; Ergebnisse in " + options.strOut +
         "/");
    return 0;
}

} // namespace

// Resolves the folder to an absolute path so that "." or ".." give a real name; if that fails, the
// text as given is used. Example: "runs/a/" with working folder /w becomes "/w/runs/a", the
// trailing slash is cut and "a" is returned.
std::string FolderName(const std::string& strFolder)
{
    std::string strAbsolute;
    if (!AbsolutePath(strFolder.c_str(), strAbsolute))
        strAbsolute = strFolder;
    // Trailing slashes go, but a lone "/" is kept.
    while (strAbsolute.size() > 1 && strAbsolute.back() == '/')
        strAbsolute.pop_back();
    const std::size_t nSlash = strAbsolute.find_last_of('/');
    return nSlash == std::string::npos ? strAbsolute : strAbsolute.substr(nSlash + 1);
}

// Returns "" unless summary.htm exists as a file. An absolute group folder, or a failed
// AbsolutePath, yields the normalized summary path as it stands. Otherwise the path is made
// relative from the output folder. Example: group "runs/a" and out "cmp" under /w give
// "../runs/a/summary.htm". Either way the result goes through UrlPath.
std::string SummaryLink(const std::string& strGroupFolder, const std::string& strOutFolder)
{
    const std::filesystem::path summary = std::filesystem::path(strGroupFolder) / "summary.htm";
    if (QueryPath(summary.c_str()).kind != PathKind::File)
        return "";
    std::string strGroup, strOut;
    if (strGroupFolder.starts_with('/') || !AbsolutePath(strGroupFolder.c_str(), strGroup) ||
        !AbsolutePath(strOutFolder.c_str(), strOut))
        return UrlPath(summary.lexically_normal().string());
    return UrlPath(
        (std::filesystem::path(strGroup).lexically_relative(strOut) / "summary.htm").lexically_normal().string());
}

// options lives in a shared_ptr captured by the callback, so it outlives this function.
// nExitStatus is captured by reference and must outlive the parse. Missing --a, --b or --out makes
// parsing fail before the callback runs.
void AddCompareCommand(CLI::App& app, int& nExitStatus)
{
    CLI::App* compare = AddGermanSubcommand(app, "compare", kDescription);
    compare->footer(kDetails);
    auto options = std::make_shared<CompareOptions>();
    compare->add_option("--a", options->strFolderA, "Ergebnisordner der Gruppe A (von batch)")
        ->type_name("ORDNER")
        ->required();
    compare->add_option("--b", options->strFolderB, "Ergebnisordner der Gruppe B (von batch)")
        ->type_name("ORDNER")
        ->required();
    compare->add_option("--name-a", options->strNameA, "Name der Gruppe A (ohne: der Name ihres Ordners)")
        ->type_name("TEXT");
    compare->add_option("--name-b", options->strNameB, "Name der Gruppe B (ohne: der Name ihres Ordners)")
        ->type_name("TEXT");
    compare->add_option("--out", options->strOut, "Ordner f\xC3\xBCr die Ergebnisse (wird angelegt)")
        ->type_name("ORDNER")
        ->required();
    compare->callback([options, &nExitStatus] { nExitStatus = RunCompare(*options); });
}
