#pragma once
// corvina-cli reads: the reads of clone files as Corvina takes them, for a look or for other
// tools.

#include <CLI/CLI.hpp>

// Adds the subcommand "reads" to app. When the command line chooses it, parsing runs it and
// sets nExitStatus: 0 every read written, 1 a file could not be read or a read was left out
// (German message on standard error; the other reads are written).
void AddReadsCommand(CLI::App& app, int& nExitStatus);
