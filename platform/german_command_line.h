#pragma once
// The command lines of Corvina's tools in German, as the rest of the program speaks: CLI11's
// help layout with German labels, and every parse error told in German words with the
// option it concerns. corvina-cli and corvina-bl2seq both use it.

#include <CLI/CLI.hpp>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Exit status of a command line that could not be parsed.
inline constexpr int kUsageError = 2;

// "corvina-cli 0.1": the program's name and the project's version.
std::string VersionLine(const std::string& strProgram);

// Makes app's help German: the labels of the layout, the group names of options and
// subcommands, -h/--help, and --version printing VersionLine(app's name). Call it before
// adding options and subcommands, which take these over from app.
void UseGermanHelp(CLI::App& app);

// Adds a subcommand to app with app's German help flag.
CLI::App* AddGermanSubcommand(CLI::App& app, const std::string& strName, const std::string& strDescription);

// A usage error whose German text the thrower wrote; parsing reports it as it is.
class UsageError : public CLI::ParseError {
public:
    explicit UsageError(std::string strMessage)
        : CLI::ParseError("UsageError", std::move(strMessage), CLI::ExitCodes::RequiredError)
    {
    }
};

// Parses the command line with app; the callback of the chosen subcommand runs inside.
// First every option of app and its subcommands is made to refuse an option name as its
// value, which CLI11 would take for a forgotten value.
// Returns -1 when it was parsed; 0 after printing the help or the version to out; kUsageError
// after a German message and a pointer to the help on err.
int ParseCommandLine(CLI::App& app, int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// The German message for a parse error of app (app as parsing left it), one line without
// its end. A forgotten value comes first, then words CLI11 could not place: CLI11 checks
// required options before it looks at those, and a mistyped name is what the user has to
// hear about.
std::string UsageErrorText(const CLI::App& app, const CLI::ParseError& error);

// "Hilfe: corvina-cli analyze --help": the help of the command the line was meant for.
std::string HelpHint(const CLI::App& app);

// Of names, the one nearest to word (letters wrong, missing, extra or swapped; case ignored),
// or one that word begins, when it is near enough to be the one meant; "" otherwise.
std::string NearestName(std::string_view word, const std::vector<std::string>& names);
