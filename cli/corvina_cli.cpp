/*
 * Builds corvina-cli's CLI11 application with German help and registers the five subcommands. All
 * of them write one shared exit status. Parsing runs the chosen subcommand's callback. A
 * nonnegative result of ParseCommandLine (help, version or a parse error) is returned as it is.
 * Otherwise a missing subcommand is a usage error, and any other case returns the status the
 * subcommand set.
 */
#include "cli/corvina_cli.h"

#include <CLI/CLI.hpp>

#include "cli/analyze_command.h"
#include "cli/batch_command.h"
#include "cli/compare_command.h"
#include "cli/convert_command.h"
#include "cli/reads_command.h"
#include "platform/german_command_line.h"

int RunCorvinaCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    CLI::App app{"Corvina: die CpG-Methylierung aus Bisulfit-Sequenzierungen auswerten, ohne Fenster.",
                 "corvina-cli"};
    UseGermanHelp(app);
    // At most one subcommand, so that a second word is read as an argument of the first.
    app.require_subcommand(0, 1);
    app.footer("\xC2\xBB" "corvina-cli UNTERBEFEHL --help\xC2\xAB zeigt die Einzelheiten eines Unterbefehls.\n"
               "R\xC3\xBC" "ckgabewert: 0 fertig, 1 Eingabe nicht lesbar oder Ausgabe nicht schreibbar, "
               "2 falscher Aufruf.");

    // Bound by reference into every subcommand's callback, so it must live until ParseCommandLine
    // returns.
    int nExitStatus = 0;
    AddConvertCommand(app, nExitStatus);
    AddAnalyzeCommand(app, nExitStatus);
    AddBatchCommand(app, nExitStatus);
    AddCompareCommand(app, nExitStatus);
    AddReadsCommand(app, nExitStatus);

    const int nParsed = ParseCommandLine(app, argc, argv, out, err);
    if (nParsed >= 0)
        return nParsed;
    // require_subcommand(0, 1) lets a bare "corvina-cli" parse; that case is refused here with the
    // list of subcommands.
    if (app.get_subcommands().empty()) {
        err << "Es fehlt der Unterbefehl: convert (eine Referenz umwandeln), analyze (auswerten), batch "
               "(viele Klone auswerten), compare (zwei Gruppen von Klonen vergleichen) oder reads (Lesungen "
               "ausgeben).\n"
            << HelpHint(app) << "\n";
        return kUsageError;
    }
    return nExitStatus;
}
