#include "batch/run_table.h"

#include <charconv>


namespace {

// The shortest text that reads back as the same double, with a point whatever the locale.
std::string ExactNumber(double d)
{
    char sz[32];
    const auto [pEnd, ec] = std::to_chars(sz, sz + sizeof sz, d);
    return ec == std::errc() ? std::string(sz, pEnd) : "";
}

// A TAB, CR or LF in a name would add a column or a row.
std::string Field(std::string text)
{
    for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return text;
}

} // namespace

std::string RunTable(const BatchResult& result)
{
    const BatchParameters& parameters = result.parameters;
    const std::pair<const char*, std::string> rows[] = {
        {kRunReferenceKey, Field(result.strReferenceName)},
        {kRunReferenceLettersKey, Field(result.strReferenceLetters)},
        {kRunContextKey, ContextModeName(parameters.context)},
        {kRunMinConversionKey, ExactNumber(parameters.dMinConversion)},
        {kRunMinIdentityKey, ExactNumber(parameters.dMinIdentity)},
        {kRunMaxEvalueKey, ExactNumber(parameters.dMaxEvalue)},
        {kRunKeepDuplicatesKey, parameters.bKeepDuplicates ? "yes" : "no"},
    };
    std::string table = "key\tvalue\n";
    for (const auto& [pszKey, strValue] : rows)
        table += std::string(pszKey) + "\t" + strValue + "\n";
    return table;
}
