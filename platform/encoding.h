#pragma once
// Texts inside the core are Windows-1252 bytes; the world outside (terminal, Qt, files
// of other programs) speaks UTF-8, or Windows-1252 in files written by older programs.
// These convert at the edges.

#include <string>
#include <string_view>

// Every byte has a meaning; the five unassigned ones (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// become the C1 control characters of the same number, as Windows does.
std::string Cp1252ToUtf8(std::string_view cp1252);

// Appends the UTF-8 form of one code point (at most U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

// Characters outside Windows-1252, and broken UTF-8 sequences, become '?'.
std::string Utf8ToCp1252(std::string_view utf8);

// A text read from a file as UTF-8: well-formed UTF-8 stays as it is; any other text is taken
// as Windows-1252 and converted. A leading UTF-8 byte-order mark stays in either case.
std::string TextAsUtf8(std::string_view bytes);
