/*
 * Turns CLI11 parse failures into German messages and sets up German help texts. ParseCommandLine
 * first installs validators that reject option names as values, then parses. On a ParseError,
 * UsageErrorText looks in turn for a value that swallowed an option name, for words CLI11 left
 * over, and finally at the error's type, pulling option names out of its English text. Suggestions
 * for misspelt options and subcommands come from NearestName: first a typing distance, then a
 * unique prefix.
 */
#include "platform/german_command_line.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/strings.h"

namespace {

// »«: the quotation marks of the program's German messages.
const std::string kOpen = "\xC2\xBB";
const std::string kClose = "\xC2\xAB";
const std::string kDash = " \xE2\x80\x93 ";

// The optimal string alignment distance: substitutions, insertions, deletions and swaps of
// two neighbours, the slips of a typing hand.
std::size_t TypingDistance(const std::string& a, const std::string& b)
{
    // d[i][j] is the distance between the first i characters of a and the first j of b. The first
    // row and column count pure insertions or deletions.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Two neighbours swapped cost one edit: "ab" against "ba" gives d[0][0] + 1 = 1, where
            // plain substitutions would give 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// "-x" and "--name" are option words; "-" (standard input) and "-5" (a number) are values.
bool IsOptionWord(const std::string& word)
{
    // The second character decides: a digit or '.' makes a number, so "-.5" is a value too.
    return word.size() > 1 && word[0] == '-' && !std::isdigit(static_cast<unsigned char>(word[1])) &&
           word[1] != '.';
}

// The option names CLI11 put into its message, in order: "--date: ..." gives "--date".
std::vector<std::string> OptionNamesIn(std::string_view text)
{
    std::vector<std::string> names;
    std::size_t i = 0;
    while (i < text.size()) {
        // A name starts only at the text's beginning or after a space, '[' or ','. It then runs
        // over letters, digits, '-' and '_'.
        const bool bStart = i == 0 || text[i - 1] == ' ' || text[i - 1] == '[' || text[i - 1] == ',';
        if (!bStart || text[i] != '-') {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '-' || text[j] == '_'))
            ++j;
        const std::string word(text.substr(i, j - i));
        // The final-letter test drops words ending in '-' or '_', such as a bare "--".
        if (IsOptionWord(word) && std::isalpha(static_cast<unsigned char>(word.back())))
            names.push_back(word);
        i = j;
    }
    return names;
}

// The subcommand the command line chose, or app itself.
const CLI::App& ChosenCommand(const CLI::App& app)
{
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    // Only the first subcommand the parse chose is taken, and only one level below app.
    return chosen.empty() ? app : *chosen.front();
}

std::vector<const CLI::App*> NamedSubcommands(const CLI::App& app)
{
    return app.get_subcommands([](const CLI::App* pSub) { return !pSub->get_name().empty(); });
}

// "corvina-cli analyze".
std::string CommandPath(const CLI::App& command)
{
    std::string path = command.get_name();
    for (const CLI::App* pParent = command.get_parent(); pParent; pParent = pParent->get_parent())
        path = pParent->get_name() + " " + path;
    return path;
}

// Flags take none; CLI11 2.1 tells them by the number of values they expect.
bool TakesValue(const CLI::Option* pOption)
{
    return pOption->get_expected_max() > 0;
}

std::vector<std::string> OptionNames(const CLI::App& command)
{
    std::vector<std::string> names;
    // Positional arguments are left out. Each long name gets "--" and each short one "-", so
    // "-r,--reference" gives "--reference" then "-r".
    for (const CLI::Option* pOption : command.get_options()) {
        if (!pOption->nonpositional())
            continue;
        for (const std::string& name : pOption->get_lnames())
            names.push_back("--" + name);
        for (const std::string& name : pOption->get_snames())
            names.push_back("-" + name);
    }
    return names;
}

const CLI::Option* FindOption(const CLI::App& app, const std::string& strName)
{
    // The chosen subcommand is searched before app, so a name both define resolves to the
    // subcommand's option.
    if (const CLI::Option* pOption = ChosenCommand(app).get_option_no_throw(strName))
        return pOption;
    return app.get_option_no_throw(strName);
}

// "--reference DATEI" as the help of owner shows the option.
std::string OptionWithValue(const CLI::App& owner, const std::string& strName)
{
    const CLI::Option* pOption = owner.get_option_no_throw(strName);
    // Without a value or a type name the bare name is returned. Otherwise the formatter's label
    // replaces the type, so type INT shows as ZAHL once UseGermanHelp has run.
    if (!pOption || !TakesValue(pOption) || pOption->get_type_name().empty())
        return strName;
    return strName + " " + owner.get_formatter()->get_label(pOption->get_type_name());
}

// "Bei --reference fehlt der Wert (DATEI)", without the full stop.
std::string MissingValueText(const CLI::App& owner, const std::string& strName)
{
    const std::string strValue = OptionWithValue(owner, strName);
    // The label is whatever follows the name and a space in OptionWithValue's result: "--reference
    // DATEI" gives "(DATEI)". An option without a label gets no brackets.
    return "Bei " + strName + " fehlt der Wert" +
           (strValue != strName ? " (" + strValue.substr(strName.size() + 1) + ")" : "");
}

const CLI::App& OwnerOf(const CLI::App& app, const std::string& strName)
{
    const CLI::App& command = ChosenCommand(app);
    // An option the chosen subcommand defines is shown with that subcommand; any other name falls
    // back to app.
    return command.get_option_no_throw(strName) ? command : app;
}

std::string UnknownOptionText(const CLI::App& app, const std::string& strWord)
{
    // Everything from '=' on is cut off: "--date=x" is looked up as "--date".
    const std::string strName = strWord.substr(0, strWord.find('='));
    const CLI::App& command = ChosenCommand(app);
    // A known option in the wrong place: CLI11 reads the options of a subcommand only
    // behind it, and the program's own before it.
    if (&command != &app && command.get_option_no_throw(strName))
        return "Die Option " + strName + " geh\xC3\xB6rt hinter den Unterbefehl: " + CommandPath(command) + " " +
               OptionWithValue(command, strName);
    if (&command != &app && app.get_option_no_throw(strName))
        return "Die Option " + strName + " geh\xC3\xB6rt vor den Unterbefehl: " + app.get_name() + " " +
               OptionWithValue(app, strName);
    // Next comes an option that only another subcommand knows, shown with that subcommand's full
    // path.
    for (const CLI::App* pSub : NamedSubcommands(app)) {
        if (pSub != &command && pSub->get_option_no_throw(strName))
            return "Die Option " + strName + " geh\xC3\xB6rt zum Unterbefehl " + pSub->get_name() + ": " +
                   CommandPath(*pSub) + " " + OptionWithValue(*pSub, strName);
    }
    const std::string strText = "Unbekannte Option: " + strName;
    // Suggestions come only from the options of the chosen command.
    const std::string strNear = NearestName(strName, OptionNames(command));
    return strNear.empty() ? strText : strText + kDash + "meinten Sie " + strNear + "?";
}

std::string UnknownSubcommandText(const CLI::App& app, const std::string& strWord)
{
    std::vector<std::string> names;
    for (const CLI::App* pSub : NamedSubcommands(app))
        names.push_back(pSub->get_name());
    const std::string strText = "Unbekannter Unterbefehl: " + strWord;
    const std::string strNear = NearestName(strWord, names);
    if (!strNear.empty())
        return strText + kDash + "meinten Sie " + strNear + "?";
    std::string list;
    // Names are joined with commas, and " und " goes before the last: a, b, c gives "a, b und c".
    // A single name stands alone.
    for (std::size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? " und " : ", ") + names[i];
    return strText + " (es gibt " + list + ")";
}

std::string ExtraArgumentsText(const CLI::App& app, const std::vector<std::string>& words)
{
    std::string list;
    for (const std::string& word : words)
        list += (list.empty() ? "" : " ") + word;
    const CLI::App& command = ChosenCommand(app);
    // Positional options decide whether the command takes arguments at all.
    const bool bTakesArguments =
        !command.get_options([](const CLI::Option* pOption) { return pOption->get_positional(); }).empty();
    if (bTakesArguments) {
        std::string usage;
        // make_usage belongs to CLI::Formatter, not to the FormatterBase that get_formatter
        // returns, so a formatter of another kind leaves the usage out.
        if (const auto pFormatter = std::dynamic_pointer_cast<CLI::Formatter>(app.get_formatter()))
            usage = pFormatter->make_usage(&command, CommandPath(command));
        // Trailing line breaks are stripped so the usage fits inside the brackets of the one-line
        // message.
        while (!usage.empty() && usage.back() == '\n')
            usage.pop_back();
        return "Zu viele Argumente: " + list + (usage.empty() ? "" : " (" + usage + ")");
    }
    // Values belong behind their option: name the first option that takes one.
    std::string example;
    for (const CLI::Option* pOption : command.get_options()) {
        if (pOption->nonpositional() && TakesValue(pOption) && !pOption->get_lnames().empty()) {
            // LeftOverText only comes here when the first word is no option word, so words has at
            // least one entry.
            example = "--" + pOption->get_lnames().front() + " " + words.front();
            break;
        }
    }
    return std::string(words.size() > 1 ? "Unerwartete Argumente: " : "Unerwartetes Argument: ") + list +
           (example.empty() ? "" : " (ein Wert steht hinter seiner Option, z. B. " + example + ")");
}

bool IsOptionName(const std::vector<std::string>& names, const std::string& word)
{
    const std::string name = word.substr(0, word.find('='));
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The option names that command's options may not take as their value: its own and those
// of the program before it.
std::vector<std::string> NamesNotToTake(const CLI::App& command)
{
    std::vector<std::string> names = OptionNames(command);
    // Only the direct parent adds names; a command with no parent uses just its own.
    if (const CLI::App* pParent = command.get_parent()) {
        const std::vector<std::string> more = OptionNames(*pParent);
        names.insert(names.end(), more.begin(), more.end());
    }
    return names;
}

// CLI11 gives an option the next word as its value, whatever it is: "--reference --read x"
// gives --reference the value "--read". That is a value forgotten.
std::string ForgottenValueText(const CLI::App& app)
{
    // The chosen command is checked first, then app. When nothing was chosen, both entries are
    // app, and the break below stops after one pass.
    const std::vector<const CLI::App*> commands = {&ChosenCommand(app), &app};
    for (const CLI::App* pCommand : commands) {
        const std::vector<std::string> names = NamesNotToTake(*pCommand);
        for (const CLI::Option* pOption : pCommand->get_options()) {
            if (!pOption->nonpositional())
                continue;
            // results() holds the words each option received, so an option name among them marks a
            // value that was skipped.
            for (const std::string& value : pOption->results()) {
                if (IsOptionName(names, value))
                    return MissingValueText(*pCommand, pOption->get_name()) + "; " + kOpen + value + kClose +
                           " ist eine Option.";
            }
        }
        if (pCommand == &app)
            break;
    }
    return {};
}

void RefuseOptionNamesAsValues(CLI::App& command)
{
    const std::vector<std::string> names = NamesNotToTake(command);
    for (CLI::Option* pOption : command.get_options()) {
        if (!pOption->nonpositional() || !TakesValue(pOption))
            continue;
        // A CLI11 validator returns an empty string to accept and a message to reject. The names
        // are copied into the lambda because the validator outlives this call.
        pOption->check(CLI::Validator(
            [names](std::string& value) {
                return IsOptionName(names, value) ? kOpen + value + kClose + " ist eine Option" : std::string();
            },
            ""));
    }
    // Named subcommands are handled in turn, so each is checked against its own names and its
    // parent's.
    for (CLI::App* pSub : command.get_subcommands([](CLI::App* p) { return !p->get_name().empty(); }))
        RefuseOptionNamesAsValues(*pSub);
}

// The words CLI11 could not place, in the order given: the first tells what went wrong.
std::string LeftOverText(const CLI::App& app, const std::vector<std::string>& words)
{
    // The first left-over word decides: an option word means an unknown or misplaced option.
    if (IsOptionWord(words.front()))
        return UnknownOptionText(app, words.front());
    // No subcommand was chosen although app has named ones, so the first word is taken as a
    // mistyped subcommand.
    if (app.get_subcommands().empty() && !NamedSubcommands(app).empty())
        return UnknownSubcommandText(app, words.front());
    std::vector<std::string> arguments;
    for (const std::string& word : words)
        if (!IsOptionWord(word))
            arguments.push_back(word);
    return ExtraArgumentsText(app, arguments);
}

} // namespace

std::string VersionLine(const std::string& strProgram)
{
    return strProgram + " " + CORVINA_VERSION;
}

void UseGermanHelp(CLI::App& app)
{
    const std::shared_ptr<CLI::FormatterBase> formatter = app.get_formatter();
    // Pairs of CLI11's English label keys and their German text; the three number types all show
    // as ZAHL.
    const std::pair<const char*, const char*> kLabels[] = {
        {"Usage", "Aufruf"},
        {"OPTIONS", "OPTIONEN"},
        {"SUBCOMMAND", "UNTERBEFEHL"},
        {"SUBCOMMANDS", "UNTERBEFEHLE"},
        {"Positionals", "Argumente"},
        {"REQUIRED", "PFLICHT"},
        {"Needs", "braucht"},
        {"Excludes", "nicht mit"},
        {"Env", "Umgebungsvariable"},
        {"TEXT", "TEXT"},
        {"INT", "ZAHL"},
        {"UINT", "ZAHL"},
        {"FLOAT", "ZAHL"},
    };
    for (const auto& [pszKey, pszLabel] : kLabels)
        formatter->label(pszKey, pszLabel);
    formatter->column_width(32);
    // option_defaults apply to options added afterwards, so this must run before app's options are
    // defined.
    app.option_defaults()->group("Optionen");
    app.group("Unterbefehle");
    app.set_help_flag("-h,--help", "diese Hilfe zeigen");
    // The version text is carried by CLI::CallForVersion, which ParseCommandLine prints.
    app.set_version_flag("--version", VersionLine(app.get_name()), "die Versionsnummer zeigen");
}

CLI::App* AddGermanSubcommand(CLI::App& app, const std::string& strName, const std::string& strDescription)
{
    CLI::App* pSub = app.add_subcommand(strName, strDescription);
    // The subcommand makes its help flag before it takes over app's option defaults.
    pSub->set_help_flag("-h,--help", app.get_help_ptr() ? app.get_help_ptr()->get_description() : "");
    return pSub;
}

std::string HelpHint(const CLI::App& app)
{
    // Points at the help of the chosen subcommand, with its full command path.
    return "Hilfe: " + CommandPath(ChosenCommand(app)) + " --help";
}

std::string UsageErrorText(const CLI::App& app, const CLI::ParseError& error)
{
    // This check runs first, so a value that is an option name gets the missing-value message
    // rather than the validator's text or the left-over words it causes.
    const std::string strForgotten = ForgottenValueText(app);
    if (!strForgotten.empty())
        return strForgotten;
    // remaining(true) also collects words left over by subcommands.
    const std::vector<std::string> leftOver = app.remaining(true);
    if (!leftOver.empty())
        return LeftOverText(app, leftOver);

    const std::string strWhat = error.what();
    // From here on the message is built from the names CLI11 wrote into its English text. strFirst
    // is empty when that text named none.
    const std::vector<std::string> names = OptionNamesIn(strWhat);
    const std::string strFirst = names.empty() ? std::string() : names.front();
    if (dynamic_cast<const UsageError*>(&error))
        return strWhat;
    if (dynamic_cast<const CLI::RequiredError*>(&error)) {
        if (strFirst.empty()) {
            // A required argument without a name (the files of batch) names no option.
            for (const CLI::Option* pOption : ChosenCommand(app).get_options()) {
                // The first required positional still without a value is named. If there is none,
                // the missing piece must be a subcommand.
                if (pOption->nonpositional() || !pOption->get_required() || pOption->count() > 0)
                    continue;
                return "Es fehlt die Angabe " + pOption->get_name() +
                       (pOption->get_description().empty() ? "" : ": " + pOption->get_description()) + ".";
            }
            return "Es fehlt der Unterbefehl.";
        }
        const CLI::Option* pOption = FindOption(app, strFirst);
        return "Es fehlt die Option " + OptionWithValue(OwnerOf(app, strFirst), strFirst) +
               (pOption && !pOption->get_description().empty() ? ": " + pOption->get_description() : "") + ".";
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        const CLI::Option* pOption = FindOption(app, strFirst);
        // More than one value counted means the option was repeated; otherwise its value was
        // missing.
        if (pOption && pOption->count() > 1)
            return strFirst + " ist mehrfach angegeben; erlaubt ist ein Wert.";
        return MissingValueText(OwnerOf(app, strFirst), strFirst) + ".";
    }
    if (dynamic_cast<const CLI::ValidationError*>(&error)) {
        // "--date: <the validator's own German text>"
        const std::size_t nColon = strWhat.find(": ");
        return "Ung\xC3\xBCltiger Wert f\xC3\xBCr " + strFirst +
               (nColon == std::string::npos ? "." : ": " + strWhat.substr(nColon + 2));
    }
    if (dynamic_cast<const CLI::ConversionError*>(&error)) {
        const CLI::Option* pOption = FindOption(app, strFirst);
        // A conversion error on a flag means a value was given to a switch.
        if (pOption && !TakesValue(pOption))
            return strFirst + " ist ein Schalter und nimmt keinen Wert.";
        return "Ung\xC3\xBCltiger Wert f\xC3\xBCr " + strFirst + ".";
    }
    // Both of these need two names from the text; with fewer they fall through to the general
    // message.
    if (dynamic_cast<const CLI::RequiresError*>(&error) && names.size() >= 2)
        return names[0] + " geht nur zusammen mit " + names[1] + ".";
    if (dynamic_cast<const CLI::ExcludesError*>(&error) && names.size() >= 2)
        return names[0] + " und " + names[1] + " schlie\xC3\x9F" "en einander aus: bitte nur eine der beiden angeben.";
    return "Die Befehlszeile ist nicht verst\xC3\xA4ndlich.";
}

int ParseCommandLine(CLI::App& app, int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    // Validators go in before parsing so that an option name given as a value fails the parse.
    RefuseOptionNamesAsValues(app);
    try {
        app.parse(argc, argv);
        // -1 means the parse succeeded and the program should go on; 0 means help or the version
        // was printed.
        return -1;
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        out << app.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& error) {
        err << UsageErrorText(app, error) << "\n" << HelpHint(app) << "\n";
        return kUsageError;
    }
}

std::string NearestName(std::string_view word, const std::vector<std::string>& names)
{
    // Both sides are compared in ASCII lower case, but the name is returned as given.
    const std::string strWord = AsciiLowered(word);
    std::string best;
    std::size_t nBest = 0;
    for (const std::string& name : names) {
        const std::size_t d = TypingDistance(strWord, AsciiLowered(name));
        // Short names need a closer match: "x" is no slip of "-h".
        if (d <= 2 && d * 3 < name.size() && (best.empty() || d < nBest)) {
            best = name;
            nBest = d;
        }
    }
    if (!best.empty())
        return best;
    // The beginning of exactly one name, with two letters at least.
    const std::size_t nLetters = strWord.size() - std::min(strWord.find_first_not_of('-'), strWord.size());
    if (nLetters < 2)
        return {};
    for (const std::string& name : names) {
        if (AsciiLowered(name).rfind(strWord, 0) != 0)
            continue;
        // A second name with the same beginning makes the prefix ambiguous, so nothing is
        // suggested.
        if (!best.empty())
            return {};
        best = name;
    }
    return best;
}
