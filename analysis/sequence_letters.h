#pragma once
// The letters of a sequence as BLAST counts them.

#include "text/charz.h"

// The ASCII letters of text, in order; line breaks, blanks, digits, every other character
// and FASTA header lines (a line whose first character other than blanks and tabs is '>')
// are left out. Positions in the
// result are the positions BLAST reports (0-based here).
CCharz SequenceLetters(const CCharz& text);
