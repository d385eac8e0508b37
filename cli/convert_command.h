#pragma once
// corvina-cli convert [DATEI]: the bisulfite conversion of a reference sequence.

#include <CLI/CLI.hpp>

#include <string>
#include <string_view>

// What convert prints for a plain UTF-8 text: every sequence line lowered and converted as
// the sequence field and the conversion of the analysis do it, line ends kept; a FASTA
// header line ('>' as its first character after blanks) passes as it is, so that its name
// reaches the BLAST form unchanged. A leading byte-order mark is dropped.
std::string ConvertedText(std::string_view utf8);

// Adds the subcommand "convert" to app. When the command line chooses it, parsing runs it
// and sets nExitStatus: 0 done, 1 when the input cannot be read, is no plain text, or the
// output cannot be written (German message on standard error).
void AddConvertCommand(CLI::App& app, int& nExitStatus);
