#pragma once
// The sequence context of a c, for NOMe-seq: a GpC methyltransferase marks the c of every
// accessible GpC before the bisulfite step, so a c that stayed c means an open GpC there, a
// methylated CpG there, or both where the two overlap (GCG), and only the c in neither
// context (HCH) still measure the conversion.

#include <string>
#include <string_view>
#include <vector>

#include "text/charz.h"

// What the sites of an analysis report.
enum class ContextMode {
    CpG,  // every CpG: methylation
    NOMe, // HCG: methylation; GCH: accessibility; GCG left out
};

// "cpg" or "nome", as the command line and the tables write it.
const char* ContextModeName(ContextMode mode);
// The mode of a name as ContextModeName writes it; false for any other text.
bool ParseContextMode(std::string_view name, ContextMode* pMode);

// What a called site reports.
enum class SiteContext {
    CpG, // the default mode's CpG
    HCG, // a CpG not preceded by g: methylation
    GCH, // a GpC not followed by g: accessibility
};

// "CpG", "HCG" or "GCH".
const char* SiteContextName(SiteContext context);

// The context of a c on its own strand (H is a, c or t).
enum class CytosineContext { HCG, GCH, GCG, HCH };

// The context of the c at the 0-based index i of letters (lower case, one strand); the
// letters before the first and after the last count as H.
CytosineContext ContextOfC(std::string_view letters, std::size_t i);

// One site of the examined section in NOMe mode.
struct NomeSiteCall {
    int nRefPos = 0; // 1-based position of its c in the strand's letters
    SiteContext context = SiteContext::HCG;
    char cStatus = '?'; // 'M' where the c stayed c (methylated or accessible), 'n' where it became t
};

// The examined section of one analysis read by context.
struct NomeReading {
    std::vector<NomeSiteCall> calls; // HCG and GCH sites in order of position
    std::vector<int> excludedGcg;    // 1-based positions of the GCG c in the strand's letters
    // The HCH c: converted, not converted, not evaluable.
    int nConverted = 0;
    int nNotConverted = 0;
    int nUnclearC = 0;
};

// Reads the section (A'', the strand's letters from nPosBlast on) against the read (C'', the
// same columns) by the contexts the strand's letters give. An HCG is read as the classic CpG
// is (c and g both), a GCH and an HCH by their c alone.
NomeReading ReadNomeSites(std::string_view strandLetters, const CCharz& section, const CCharz& read, int nPosBlast);

// The c outside CpG that the read kept as c, and how many of them stand behind a g.
struct UnconvertedPattern {
    int nUnconverted = 0;
    int nInGpC = 0;
};

// Counts the isolated c of the section (as the classic calling names them) that the read
// shows as c, and those of them in a GpC of the strand's letters.
UnconvertedPattern CountUnconvertedC(std::string_view strandLetters, const CCharz& section, const CCharz& read,
                                     int nPosBlast);

// At least four unconverted c outside CpG of which at least three quarters sit in a GpC: the
// footprint of a GpC methyltransferase, which the default mode reads as failed conversion.
bool LooksLikeGpcMethylation(const UnconvertedPattern& pattern);

// The note such a clone gets in the default mode (UTF-8).
inline constexpr char kGpcMethylationNote[] = "Muster einer GpC-Methylierung (NOMe-seq?): --context nome verwenden";
