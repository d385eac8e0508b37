#pragma once
// Reading the first alignment out of the text of a BLAST two-sequence output page.

#include "text/charz.h"

// The letter columns (gaps included, digits and blanks removed) of every line of the
// first alignment block that begins with label ("query:" or "sbjct:", any letter case),
// joined in page order. A line ends at the first "<br>" or line feed. The block ends at
// the first "score" behind the first "query:". When pnFirstNumber is given, it receives
// the first number behind the first label (-1 when no digit follows); without a label the
// result is empty and *pnFirstNumber stays as it was.
CCharz ReadAlignmentLetters(const CCharz& page, const char* label, int* pnFirstNumber);
