#pragma once
// corvina-cli's command line: the program with its subcommands convert, analyze, batch, compare
// and reads.

#include <ostream>

// Runs corvina-cli with argc/argv (argv[0] the program). Help, the version and usage
// messages go to out and err; the subcommands themselves write to standard output and
// standard error. Returns the exit status: 0 done (or help or version shown), 1 an input not
// readable or an output not writable, 2 wrong usage.
int RunCorvinaCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
