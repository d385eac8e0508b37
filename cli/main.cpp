// corvina-cli: Corvina's bisulfite analysis without a window.

#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/analyze_command.h"
#include "cli/convert_command.h"

namespace {

// Exit status of a command line that could not be parsed.
constexpr int kUsageError = 2;

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Corvina's CpG methylation analysis of bisulfite sequencing reads, without a window.",
                 "corvina-cli"};
    // At most one subcommand, so that an unknown word is reported as such; none is checked below.
    app.require_subcommand(0, 1);
    app.footer("Run 'corvina-cli SUBCOMMAND --help' for the details of a subcommand.\n"
               "Exit status: 0 done, 1 input not readable or output not writable, 2 wrong usage.");

    int nExitStatus = 0;
    AddConvertCommand(app, nExitStatus);
    AddAnalyzeCommand(app, nExitStatus);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // app.exit prints help for --help (status 0) and the message for real errors, whose
        // CLI11 codes (100 and up) we fold into the usual status for wrong usage.
        return app.exit(e) == 0 ? 0 : kUsageError;
    }
    if (app.get_subcommands().empty()) {
        std::cerr << "A subcommand is required\nRun with --help for more information.\n";
        return kUsageError;
    }
    return nExitStatus;
}
