#pragma once
// corvina-cli analyze: the whole analysis of one reference and one read (aligned by the local
// blastn) or one BLAST output page, with the report and the protocol the desktop program
// writes.

#include <CLI/CLI.hpp>

// Adds the subcommand "analyze" to app. When the command line chooses it, parsing runs it
// and sets nExitStatus: 0 the analysis ran, 1 an input could not be read or broke the input
// rules, or an output could not be written (German message on standard error, nothing
// written). Mistakes of the command line the parser cannot see (neither --read nor
// --blast-page, standard input twice, an output naming an input) throw UsageError.
void AddAnalyzeCommand(CLI::App& app, int& nExitStatus);
