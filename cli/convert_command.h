#pragma once
// corvina-cli convert [FILE]: the bisulfite conversion of a reference sequence.

#include <CLI/CLI.hpp>

// Adds the subcommand "convert" to app. When the command line chooses it, parsing runs it
// and sets nExitStatus: 0 done, 1 when the input cannot be read or the output not written.
void AddConvertCommand(CLI::App& app, int& nExitStatus);
