#pragma once
// corvina-cli analyze: the whole analysis of one reference and one BLAST output page (or
// read), with the report and the protocol the desktop program writes.

#include <CLI/CLI.hpp>

// Adds the subcommand "analyze" to app. When the command line chooses it, parsing runs it
// and sets nExitStatus: 0 the analysis ran, 1 an input could not be read or an output not
// written (German message on standard error, nothing written).
void AddAnalyzeCommand(CLI::App& app, int& nExitStatus);
