#pragma once
// Text as the program's sequence field holds it: what a user pastes or loads there, in the
// field's encoding, case and line ends. The command-line tools and the batch take their
// inputs the same way, so that they analyse exactly what the field would.

#include <string>
#include <string_view>

#include "text/charz.h"

// The text as the sequence field would hold it: UTF-8 taken into Windows-1252 (characters
// outside it become '?'), a leading byte-order mark and NUL bytes dropped, every letter in
// lower case (A to Z and the upper-case letters of Windows-1252, umlauts included). Line
// breaks, blanks, digits and other characters are kept as they are.
CCharz SequenceFieldText(std::string_view utf8);

// Every line end as CR LF, as the sequence field holds it: a lone LF or a lone CR becomes CR LF.
std::string FieldLineEnds(std::string_view text);
