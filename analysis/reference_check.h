#pragma once
// Whether a reference is the untreated sequence the analysis converts itself. A reference
// whose every c stands before a g looks converted already: the analysis would convert
// nothing, and no clone's conversion could be measured.

#include <string>
#include <string_view>

// False with a German message (UTF-8) when strLetters hold no c outside a CpG; true when
// they hold at least one. Case does not count; anything but letters is skipped, so a c at
// the end of a line still stands before the g at the start of the next.
bool CheckReferenceNotConverted(std::string_view strLetters, std::string* pstrError);
