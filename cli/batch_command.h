#pragma once
// corvina-cli batch: many clones against one reference, with their quality check, the
// tables, the lollipop diagram and a summary page.

#include <CLI/CLI.hpp>

// Adds the subcommand "batch" to app. When the command line chooses it, parsing runs it and
// sets nExitStatus: 0 the batch ran (failing clones included), 1 an input could not be read,
// held no clone or an output could not be written (German message on standard error).
void AddBatchCommand(CLI::App& app, int& nExitStatus);
