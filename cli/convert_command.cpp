#include "cli/convert_command.h"

#include <cstdio>
#include <memory>
#include <string>

#include "analysis/convert_reference.h"
#include "cli/input_text.h"

namespace {

constexpr const char* kDescription =
    "Convert a reference sequence as bisulfite converts unmethylated DNA";

constexpr const char* kDetails =
    "Every c that is not directly followed by g becomes t; the c of every CpG stays.\n"
    "The input is read as UTF-8 and lowered as the desktop program's sequence field\n"
    "lowers it; characters outside Windows-1252 become '?'. Line breaks, blanks,\n"
    "digits and all other characters pass unchanged: the output keeps the line ends\n"
    "(LF or CR LF) of the input, and a CpG split by a line break is not recognised.\n"
    "The result goes to standard output as UTF-8.\n"
    "\n"
    "Exit status: 0 done, 1 input not readable or output not writable, 2 wrong usage.";

int RunConvert(const std::string& strFile)
{
    std::string strBytes;
    std::string strError;
    if (!ReadInputBytes(strFile, strBytes, strError)) {
        std::fprintf(stderr, "%s\n", strError.c_str());
        return 1;
    }
    const CCharz czSeqB = ConvertReference(SequenceFieldText(strBytes));
    if (!WriteUtf8(stdout, czSeqB)) {
        std::fprintf(stderr, "Die Ausgabe kann nicht geschrieben werden.\n");
        return 1;
    }
    return 0;
}

} // namespace

void AddConvertCommand(CLI::App& app, int& nExitStatus)
{
    CLI::App* convert = app.add_subcommand("convert", kDescription);
    convert->footer(kDetails);
    auto strFile = std::make_shared<std::string>("-");
    convert->add_option("FILE", *strFile, "reference sequence file; '-' or none reads standard input");
    convert->callback([strFile, &nExitStatus] { nExitStatus = RunConvert(*strFile); });
}
