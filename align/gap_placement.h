#pragma once
// Where a gap goes among letters that a three-letter alignment cannot tell apart.
//
// blastn sees c and t as one letter, so beside a run like "tct" a gap may stand at any of
// several places with the same score, and which one it takes says nothing about the
// bisulfite reading. Shown with the own letters, the places differ: a CpG's c facing the gap
// cannot be called. Among the places of equal three-letter score, each gap is moved to the one
// where the columns agree best as bisulfite reads them: a query c (a CpG's c) facing the read's
// c or t weighs most, so that a CpG's c meets a letter of the read whatever its methylation,
// and its g facing a g more than other matches; on a tie the gap stays nearest to where
// blastn put it.

#include <string>

// queryLetters and subjectLetters are the aligned rows (equally long, '-' for a gap, upper
// case, the subject in the query's orientation). Moves each gap within the columns where the
// letters opposite it read the same as three letters; neither end of the alignment becomes a
// gap, and no letter of either row changes its order.
void PlaceGapsByConversion(std::string* pQueryLetters, std::string* pSubjectLetters);
