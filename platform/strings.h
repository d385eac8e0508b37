#pragma once
// Small helpers for std::string texts (UTF-8 or plain bytes), written once for the whole
// program: trimming, lowering, escaping for HTML and XML, reading UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

// text without the blanks and tabs at either end.
std::string_view Trimmed(std::string_view text);

// text with A to Z lowered and every other byte kept, whatever the locale.
std::string AsciiLowered(std::string_view text);

// text with &, <, >, " and ' written as entities, for HTML and XML text and attributes.
std::string EscapeHtml(std::string_view text);

// The length of the well-formed UTF-8 sequence at text[i]: 1 for a byte below 0x80, 0 when
// none starts there (a stray continuation byte, an overlong form, a surrogate, a code point
// beyond U+10FFFF, or a sequence cut off by the end).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

// True when text is well-formed UTF-8 throughout (Utf8SequenceLength finds a sequence at every
// place); the empty text is.
bool IsWellFormedUtf8(std::string_view text);
