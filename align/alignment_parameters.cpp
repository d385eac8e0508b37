/*
 * Checks and sets the alignment settings that the form sends as text. A single table of integer
 * fields holds each field's form name, German label, member pointer and inclusive range. That
 * table drives both the whole-struct check and the per-field setter, so an entry added there is
 * covered by both. The expect value is a double and is handled on its own.
 * CheckAlignmentParameters reports the first rule broken: fields in table order, then the expect
 * value, then the score balance.
 */
#include "align/alignment_parameters.h"
#include "platform/strings.h"

#include <charconv>
#include <cmath>

namespace {

struct IntegerField {
    const char* pszName;  // the form field
    const char* pszLabel; // as the form shows it
    // A pointer to member lets one loop read and write any of the int fields through
    // params.*pValue.
    int AlignmentParameters::*pValue;
    // nMin and nMax are inclusive; RangeMessage quotes both.
    int nMin;
    int nMax;
};

const IntegerField kIntegerFields[] = {
    {"reward", "Match", &AlignmentParameters::nReward, 1, 10},
    {"penalty", "Mismatch", &AlignmentParameters::nPenalty, -10, -1},
    {"gapopen", "L\xC3\xBC" "cke \xC3\xB6" "ffnen", &AlignmentParameters::nGapOpen, 0, 100},
    {"gapextend", "L\xC3\xBC" "cke verl\xC3\xA4ngern", &AlignmentParameters::nGapExtend, 0, 100},
    {"word_size", "Wortl\xC3\xA4nge", &AlignmentParameters::nWordSize, 4, 100},
};

const char kExpectName[] = "evalue";
const char kExpectLabel[] = "Erwartungswert (Expect)";
constexpr double kExpectMax = 1000000.0;

std::string RangeMessage(const IntegerField& field)
{
    return std::string(field.pszLabel) + " muss eine ganze Zahl von " + std::to_string(field.nMin) + " bis " +
           std::to_string(field.nMax) + " sein.";
}

std::string ExpectMessage()
{
    return std::string(kExpectLabel) + " muss eine Zahl gr\xC3\xB6\xC3\x9F" "er als 0 und h\xC3\xB6" "chstens 1000000 sein.";
}

bool ExpectInRange(double d)
{
    // The accepted range is (0, 1000000]: 0 is refused and 1000000 passes.
    return std::isfinite(d) && d > 0.0 && d <= kExpectMax;
}

} // namespace

std::string CheckAlignmentParameters(const AlignmentParameters& params)
{
    for (const IntegerField& field : kIntegerFields) {
        const int n = params.*field.pValue;
        if (n < field.nMin || n > field.nMax)
            return RangeMessage(field);
    }
    if (!ExpectInRange(params.dExpect))
        return ExpectMessage();
    // BLAST's statistics need a negative expected score for random sequences of even base
    // composition; otherwise blastn finds nothing and only warns.
    if (params.nReward + 3 * params.nPenalty >= 0)
        return "Mismatch muss Match \xC3\xBC" "berwiegen: Match + 3 \xC3\x97 Mismatch muss kleiner als 0 sein "
               "(sonst kann BLAST keine Statistik berechnen).";
    // Reached only when every rule holds; the defaults give 1 + 3 × -2 = -5, below 0.
    return std::string();
}

bool SetAlignmentParameter(AlignmentParameters& params, std::string_view name, std::string_view text,
                           std::string* pstrError)
{
    // The sign is dropped because std::from_chars accepts a leading '-' but not a '+'.
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const char* const pBegin = text.data();
    const char* const pEnd = text.data() + text.size();

    for (const IntegerField& field : kIntegerFields) {
        if (name != field.pszName)
            continue;
        int n = 0;
        const auto [pStop, ec] = std::from_chars(pBegin, pEnd, n);
        // The check pStop != pEnd refuses trailing text such as "12a", and a number too big for
        // int sets ec.
        if (text.empty() || ec != std::errc() || pStop != pEnd || n < field.nMin || n > field.nMax) {
            *pstrError = RangeMessage(field);
            return false;
        }
        // The field is written only after every check, so on failure params is unchanged.
        params.*field.pValue = n;
        return true;
    }

    if (name == kExpectName) {
        // German users write a decimal comma.
        std::string strNumber(text);
        for (char& c : strNumber)
            if (c == ',')
                c = '.';
        double d = 0.0;
        const auto [pStop, ec] = std::from_chars(strNumber.data(), strNumber.data() + strNumber.size(), d);
        if (strNumber.empty() || ec != std::errc() || pStop != strNumber.data() + strNumber.size() ||
            !ExpectInRange(d)) {
            *pstrError = ExpectMessage();
            return false;
        }
        params.dExpect = d;
        return true;
    }

    *pstrError = "Unbekannte Einstellung \xC2\xBB" + std::string(name) + "\xC2\xAB.";
    // An unknown name also leaves params untouched.
    return false;
}
