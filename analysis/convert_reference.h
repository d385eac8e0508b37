#pragma once
// The in-silico bisulfite conversion of the reference: the first step of every analysis.

#include "text/charz.h"

// Returns a copy of czSeqA in which every lower-case 'c' that is not directly followed by a
// lower-case 'g' has become 't'; the end of the text counts as "not 'g'". Every other
// character, upper-case letters, line breaks, blanks and digits included, is kept, so
// position i of the result is position i of czSeqA. No side effects; the empty text gives
// the empty text.
CCharz ConvertReference(const CCharz& czSeqA);
