/*
 * Names and parses the context modes, and reads an aligned clone section by the sequence context
 * of each reference c. ContextOfC classifies a c by its neighbours in the strand's letters.
 * ReadNomeSites maps each c column of the section to a strand index through StrandIndex, then
 * files it as a GCG exclusion, an HCG or GCH call, or an HCH conversion count. CountUnconvertedC
 * and LooksLikeGpcMethylation together flag default-mode clones whose unconverted c cluster behind
 * a g.
 */
#include "analysis/site_context.h"

#include "analysis/base_class.h"

const char* ContextModeName(ContextMode mode)
{
    // Every value other than NOMe is named "cpg".
    return mode == ContextMode::NOMe ? "nome" : "cpg";
}

// *pMode is written only on a match; on false it keeps its previous value.
bool ParseContextMode(std::string_view name, ContextMode* pMode)
{
    if (name == "cpg")
        *pMode = ContextMode::CpG;
    else if (name == "nome")
        *pMode = ContextMode::NOMe;
    else
        return false;
    return true;
}

const char* SiteContextName(SiteContext context)
{
    switch (context) {
    case SiteContext::HCG:
        return "HCG";
    case SiteContext::GCH:
        return "GCH";
    case SiteContext::CpG:
        break;
    }
    // Reached for CpG and for any value outside the three enumerators.
    return "CpG";
}

CytosineContext ContextOfC(std::string_view letters, std::size_t i)
{
    // The bounds checks make the letters before the first and after the last count as H: index 1
    // of "gcg" gives GCG, of "acg" HCG, of "gca" GCH.
    const bool bAfterG = i > 0 && letters[i - 1] == 'g';
    const bool bBeforeG = i + 1 < letters.size() && letters[i + 1] == 'g';
    if (bAfterG && bBeforeG)
        return CytosineContext::GCG;
    if (bBeforeG)
        return CytosineContext::HCG;
    if (bAfterG)
        return CytosineContext::GCH;
    return CytosineContext::HCH;
}

namespace {

// The index in the strand's letters of the section's column i; npos outside them.
std::size_t StrandIndex(std::string_view strandLetters, int nPosBlast, int i)
{
    // Computed in long long so that nPosBlast - 1 + i cannot overflow int; nPosBlast 5 and column
    // 2 give index 6, which is 1-based position 7.
    const long long index = static_cast<long long>(nPosBlast) - 1 + i;
    return index >= 0 && index < static_cast<long long>(strandLetters.size()) ? static_cast<std::size_t>(index)
                                                                              : std::string_view::npos;
}

} // namespace

NomeReading ReadNomeSites(std::string_view strandLetters, const CCharz& section, const CCharz& read, int nPosBlast)
{
    NomeReading reading;
    for (int i = 0; i < section.m_len; ++i) {
        if (section.m_str[i] != 'c')
            continue;
        const std::size_t index = StrandIndex(strandLetters, nPosBlast, i);
        if (index == std::string_view::npos || strandLetters[index] != 'c')
            continue; // the section is the strand's letters; anything else is no c to read
        const int nRefPos = static_cast<int>(index) + 1;
        const char y = read.GetAt(i);
        switch (ContextOfC(strandLetters, index)) {
        case CytosineContext::GCG:
            reading.excludedGcg.push_back(nRefPos);
            break;
        case CytosineContext::HCG: {
            // As the classic calling reads a CpG: its g must be read as g too.
            const BaseClass cls = ClassifyBase(section, read, i);
            // Only the two CpG classes count as read; every other class leaves the site unclear as
            // '?'.
            const char cStatus = cls == BaseClass::CGinCG ? 'M' : cls == BaseClass::CGinCT ? 'n' : '?';
            reading.calls.push_back({nRefPos, SiteContext::HCG, cStatus});
            break;
        }
        case CytosineContext::GCH:
            // A GCH is judged by the read's letter alone: c stays 'M', t becomes 'n', anything
            // else is '?'.
            reading.calls.push_back({nRefPos, SiteContext::GCH, y == 'c' ? 'M' : y == 't' ? 'n' : '?'});
            break;
        case CytosineContext::HCH:
            // HCH c carry no methylation or accessibility, so they only count toward the
            // conversion rate.
            if (y == 't')
                ++reading.nConverted;
            else if (y == 'c')
                ++reading.nNotConverted;
            else
                ++reading.nUnclearC;
            break;
        }
    }
    return reading;
}

UnconvertedPattern CountUnconvertedC(std::string_view strandLetters, const CCharz& section, const CCharz& read,
                                     int nPosBlast)
{
    UnconvertedPattern pattern;
    for (int i = 0; i < section.m_len; ++i) {
        // Only a c of the reference can stay a c: the other columns are passed over at once.
        if ((section.m_str && section.m_str[i] != 'c') || ClassifyBase(section, read, i) != BaseClass::CinC)
            continue;
        ++pattern.nUnconverted;
        const std::size_t index = StrandIndex(strandLetters, nPosBlast, i);
        // A column outside the strand's letters, or at its first letter, counts as unconverted but
        // never as in a GpC.
        if (index != std::string_view::npos && index > 0 && strandLetters[index - 1] == 'g')
            ++pattern.nInGpC;
    }
    return pattern;
}

bool LooksLikeGpcMethylation(const UnconvertedPattern& pattern)
{
    // Integer form of nInGpC / nUnconverted >= 3/4: 3 of 4 in GpC gives 12 >= 12 and passes, 3 of
    // 5 gives 12 >= 15 and fails.
    return pattern.nUnconverted >= 4 && 4 * pattern.nInGpC >= 3 * pattern.nUnconverted;
}
