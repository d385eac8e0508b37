#pragma once
// The classic BLAST two-sequence text page, written from blastn's tabular output. The BLAST
// reader of the analysis scrapes this text, so its labels and line layout are fixed.

#include <string>
#include <string_view>
#include <vector>

#include "align/alignment_parameters.h"
#include "align/sequence_input.h"

// One local alignment (HSP) as blastn reports it. The query is always on the plus strand.
struct BlastHit {
    int nQueryStart = 0;          // 1-based, nQueryStart <= nQueryEnd
    int nQueryEnd = 0;
    int nSubjectStart = 0;        // 1-based; on the minus strand nSubjectStart > nSubjectEnd
    int nSubjectEnd = 0;
    std::string strQueryLetters;  // aligned letters, '-' for a gap
    std::string strSubjectLetters; // as long as strQueryLetters; reverse complement on the minus strand
    std::string strBits;          // bit score, as blastn writes it
    int nScore = 0;               // raw score
    std::string strExpect;        // expect value, as blastn writes it
    int nIdentities = 0;
    int nLength = 0;              // alignment columns
    int nGaps = 0;                // gap columns
    bool bMinus = false;          // subject on the minus strand
};

// True when the page's match line marks the column of a and b: the same base in any case,
// neither a gap nor an unknown (or masked) N.
bool SameBase(char a, char b);

// The -outfmt argument whose output ReadBlastTable reads.
extern const char kBlastTableFormat[];

// Appends the hits of blastn's tabular output (one a line, the fields of kBlastTableFormat)
// to *pHits; false when a line does not hold such a hit.
bool ReadBlastTable(std::string_view text, std::vector<BlastHit>* pHits);

// The page text, lines ending in '\n': a head naming both sequences and their lengths; per hit,
// best (highest raw score) first, the lines " Score = X bits (Y), Expect = Z",
// " Identities = N/L (P%), Gaps = G/L (Q%)", " Strand = Plus / Plus" (or "Plus / Minus"), an
// empty line and blocks of "Query: START letters END", the match line ('|' under identical
// bases), "Sbjct: START letters END", 60 columns each, an empty line behind each block; or
// "***** No significant similarity was found *****" without hits; the parameters at the end.
// Sequence names are shown with a blank put before the colon of "query:" and "sbjct:", so that
// no name can pose as an alignment line.
std::string WriteTwoSequencePage(const SequenceInput& query, const SequenceInput& subject,
                                 const std::vector<BlastHit>& hits, const AlignmentParameters& params);
