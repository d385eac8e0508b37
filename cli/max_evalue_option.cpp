/*
 * Adds --max-evalue to a command, accepting only a whole decimal number above 0, with a point.
 */
#include "cli/max_evalue_option.h"

#include <charconv>
#include <string>

namespace {

// Returns "" to accept, else the message CLI11 shows. The whole text must be consumed: "1e-5"
// passes, while "0,01" stops at the comma and is refused, as are "0" and "-1".
std::string CheckExpect(const std::string& text)
{
    double d = 0;
    const auto [pEnd, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (!text.empty() && ec == std::errc() && pEnd == text.data() + text.size() && d > 0)
        return {};
    return "\xC2\xBB" + text + "\xC2\xAB ist keine Zahl \xC3\xBC" "ber 0 (mit Punkt, z. B. 0.01 oder 1e-5)";
}

} // namespace

// CLI11 runs CheckExpect on the text before it converts the value into *pdMaxEvalue.
void AddMaxEvalueOption(CLI::App* command, double* pdMaxEvalue)
{
    command->add_option("--max-evalue", *pdMaxEvalue,
                        "h\xC3\xB6" "chster Expect-Wert des ersten Alignments, gerechnet f\xC3\xBCr den Klon allein "
                        "gegen die Referenz (ohne: 0.01)")
        ->type_name("ZAHL")
        ->check(CLI::Validator(CheckExpect, ""));
}
