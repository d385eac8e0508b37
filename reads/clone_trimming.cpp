/*
 * Turns a clone's read with per-base qualities into the read the analysis uses. Untrimmed reads
 * are recorded as kept whole. Trimmed reads are cut to their Mott stretch, with poor bases masked
 * and the qualities cut to match. A read with no stretch left gets a German problem built from
 * CloneShown and ErrorLimitText.
 */
#include "reads/clone_trimming.h"

#include <cstdio>

namespace {

const char kOpen[] = "\xC2\xBB";  // »
const char kClose[] = "\xC2\xAB"; // «

// "Die Spur »a.ab1«" for a trace, named by its file; "Der Klon »k7« in »reads.fq«" else.
std::string CloneShown(const CloneRecord& clone)
{
    if (clone.bTrace)
        return "Die Spur " + std::string(kOpen) + clone.strFile + kClose;
    return "Der Klon " + std::string(kOpen) + clone.strName + kClose + " in " + kOpen + clone.strFile + kClose;
}

} // namespace

std::string ErrorLimitText(double dErrorLimit)
{
    char szText[32];
    // %g writes at most six significant digits and no trailing zeros, so 0.05 gives "0.05"; the
    // loop then turns the point into the German decimal comma, "0,05".
    std::snprintf(szText, sizeof szText, "%g", dErrorLimit);
    std::string strText = szText;
    for (char& c : strText)
        if (c == '.')
            c = ',';
    return strText;
}

void TrimCloneRead(CloneRecord* pClone, const TrimmingSettings& settings)
{
    CloneRecord& clone = *pClone;
    // Such clones keep nKeptFrom at 0, so HasKeptStretch stays false for them.
    if (!clone.HasQualities() || !clone.strProblem.empty())
        return;
    const std::size_t nLength = clone.sequence.strLetters.size();
    // Taken whole: a read of 300 letters is recorded as kept from 1 to 300, and letters and
    // qualities are left as they are.
    if (!settings.bTrim) {
        const ReadStretch whole{0, nLength};
        clone.nKeptFrom = 1;
        clone.nKeptTo = static_cast<int>(nLength);
        clone.dMeanQuality = MeanQuality(clone.qualities, whole);
        return;
    }
    const ReadStretch kept = MottStretch(clone.qualities, settings.dErrorLimit);
    if (kept.Empty()) {
        clone.strProblem = CloneShown(clone) + " hat keinen Abschnitt brauchbarer Qualit\xC3\xA4t: an keiner Stelle "
                           "liegt die Fehlerwahrscheinlichkeit der Basen im Mittel unter " +
                           ErrorLimitText(settings.dErrorLimit) + " (--trim-limit).";
        // Only the letters are cleared, which keeps the rule that a clone with a problem has no
        // sequence.
        clone.sequence.strLetters.clear();
        return;
    }
    // The half-open, 0-based stretch becomes 1-based and inclusive: [10, 250) is kept from 11 to
    // 250.
    clone.nKeptFrom = static_cast<int>(kept.nBegin) + 1;
    clone.nKeptTo = static_cast<int>(kept.nEnd);
    clone.dMeanQuality = MeanQuality(clone.qualities, kept);
    // Masking indexes the qualities of the uncut read, so it has to run before the qualities are
    // replaced by their kept part on the next line.
    clone.sequence.strLetters = MaskedLetters(clone.sequence.strLetters, clone.qualities, kept, settings.nMinBaseQuality);
    clone.qualities = std::vector<unsigned char>(clone.qualities.begin() + static_cast<std::ptrdiff_t>(kept.nBegin),
                                                 clone.qualities.begin() + static_cast<std::ptrdiff_t>(kept.nEnd));
}
