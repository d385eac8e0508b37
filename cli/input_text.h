#pragma once
// What the subcommands of corvina-cli read and write: the user's text, taken the way the
// desktop program's sequence field takes it, and the result, given back as UTF-8.

#include <cstdio>
#include <string>
#include <string_view>

#include "text/charz.h"

// Reads the file strPath whole, or standard input when strPath is empty or "-". Returns true
// with the bytes in strBytes; false with a German message naming the input (UTF-8, no line
// end) in strError. Inputs too large for a CCharz are refused.
bool ReadInputBytes(const std::string& strPath, std::string& strBytes, std::string& strError);

// The text as the sequence field would hold it: UTF-8 taken into Windows-1252 (characters
// outside it become '?'), a leading byte-order mark and NUL bytes dropped, every letter in
// lower case (A to Z and the upper-case letters of Windows-1252, umlauts included). Line
// breaks, blanks, digits and other characters are kept as they are.
CCharz SequenceFieldText(std::string_view utf8);

// Writes czText (Windows-1252) to out as UTF-8 and flushes; false when writing failed.
bool WriteUtf8(std::FILE* out, const CCharz& czText);
