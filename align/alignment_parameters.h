#pragma once
// The settings of a two-sequence alignment, as the form offers them, with their ranges.

#include <string>
#include <string_view>

struct AlignmentParameters {
    int nReward = 1;       // score of a match, 1 to 10
    int nPenalty = -2;     // score of a mismatch, -10 to -1
    int nGapOpen = 5;      // cost of opening a gap, 0 to 100
    int nGapExtend = 2;    // cost of each gap letter, 0 to 100
    double dExpect = 10.0; // expect value threshold, above 0 up to 1000000
    int nWordSize = 11;    // seed length, 4 to 100
    // Mask low-complexity stretches of the first sequence (DUST), shown as N. Off at first: a
    // masked stretch drops out of the alignment and its CpGs with it, without a word.
    bool bFilter = false;
};

// Empty when every value lies in its range and Match + 3 x Mismatch is below 0, otherwise a
// German message about the first rule broken. blastn may still refuse a combination of scores
// and gap costs that passes.
std::string CheckAlignmentParameters(const AlignmentParameters& params);

// Sets the value named by a form field ("reward", "penalty", "gapopen", "gapextend", "evalue",
// "word_size") from its text: blanks around it are ignored, the expect value may use a decimal
// comma and an exponent. Returns false with a German message when the name is unknown, the text
// is no number of the right kind or the value lies outside its range; params stays as it was.
bool SetAlignmentParameter(AlignmentParameters& params, std::string_view name, std::string_view text,
                           std::string* pstrError);
