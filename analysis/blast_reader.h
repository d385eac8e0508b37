#pragma once
// Reading the first alignment out of the text of a BLAST two-sequence output page.
//
// Two layouts of the alignment lines are read. The classic one labels them with a colon,
// "Query: 1 acgt 4" and "Sbjct: 12 acgt 15". Today's BLAST+ (blastn -outfmt 0, and NCBI's
// pages) writes the label without a colon, "Query  1  ACGT  4" and "Sbjct  12  ACGT  15".
// A page is read in today's layout when it holds such a query line and no classic label
// "query:" anywhere (any case); every other page in the classic layout.

#include <cstddef>
#include <string_view>

#include "text/charz.h"

// The letter columns (gaps included, digits, blanks and control characters removed) of
// every line of the first alignment block that begins with label ("query:" or "sbjct:", any
// letter case), joined in page order. A line ends at the first "<br>" or line feed. The block
// ends at the first "score" behind the first "query:". When pnFirstNumber is given, it
// receives the first number behind the first label (-1 when no digit follows); without a
// label the result is empty and *pnFirstNumber stays as it was. This is the classic layout.
CCharz ReadAlignmentLetters(const CCharz& page, const char* label, int* pnFirstNumber);

// Where the label ("query" or "sbjct", any case) of the first alignment line of today's layout
// at or after nFrom begins: a line whose first word is the label, blanks and a digit behind
// it. Blanks may come before the label; a line begins at the start of the text and behind a
// line feed, a carriage return or "<br>". "Query= name" and "Query #1:" are no such lines.
// npos when there is none.
std::size_t FindAlignmentLine(std::string_view text, std::string_view label, std::size_t nFrom);

// The same for the last such line; npos when there is none.
std::size_t FindLastAlignmentLine(std::string_view text, std::string_view label);

// ReadAlignmentLetters for today's layout: the letter columns of the lines labelled label
// ("query" or "sbjct") from the first query line up to the first "score" behind it (any
// case), or to the end; a line ends as in the classic layout. When pnFirstNumber is given,
// it receives the start number of the first of these lines; without a query line, or
// without a line labelled label in the block, the result is empty and *pnFirstNumber stays.
CCharz ReadBlastPlusLetters(const CCharz& page, const char* label, int* pnFirstNumber);

// True when the page is read in today's layout (see above).
bool HasBlastPlusLayout(const CCharz& page);

// The sentences by which a page says that BLAST found no alignment, in lower case as the
// stored page text holds them: the classic page's and the one of today's BLAST+.
inline constexpr std::string_view kNoSimilarityNotices[] = {"no significant similarity was found",
                                                            "no hits found"};

// True when the page holds one of kNoSimilarityNotices, letter for letter.
bool SaysNoSimilarity(const CCharz& page);

// B' of the first alignment, in whichever layout the page has; *pnFirstNumber as above.
CCharz ReadQueryLetters(const CCharz& page, int* pnFirstNumber);

// C' of the first alignment, in whichever layout the page has.
CCharz ReadSbjctLetters(const CCharz& page);
