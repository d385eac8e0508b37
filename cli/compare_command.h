#pragma once
// corvina-cli compare: two batches' result folders compared as groups of clones.

#include <string>

#include <CLI/CLI.hpp>

// Adds the subcommand "compare" to app. When the command line chooses it, parsing runs it and
// sets nExitStatus: 0 compared, 1 a folder could not be read, is of an older batch, the two
// differ in reference or context, or an output could not be written (German message on
// standard error).
void AddCompareCommand(CLI::App& app, int& nExitStatus);

// The href from a page in strOutFolder to the summary page in strGroupFolder: relative when
// the group folder was given relative, else absolute, URL-encoded; "" when the folder has no
// summary page.
std::string SummaryLink(const std::string& strGroupFolder, const std::string& strOutFolder);

// A group's name as its folder gives it: the folder's last name ("." and ".." resolved).
std::string FolderName(const std::string& strFolder);
