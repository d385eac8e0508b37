#pragma once
// What the subcommands of corvina-cli read and write: the user's text, taken the way the
// desktop program's sequence field takes it, and the result, given back as UTF-8. Every
// message names the input by its file and the option that named it.

#include <cstdio>
#include <string>
#include <string_view>

#include "align/sequence_input.h"
#include "text/charz.h"

// An input of a command: the file ("-" or empty for standard input) and what named it on
// the command line ("--read", "convert", ...).
struct InputSource {
    std::string strPath;
    std::string strOption;
};

// True for standard input.
bool IsStandardInput(const InputSource& source);

// "Die Datei »reads/x.fa« (--read)" or "Die Standardeingabe (--read)": the input as the
// messages begin with it (UTF-8).
std::string InputName(const InputSource& source);

// Reads the input whole. Returns true with the bytes in strBytes; false with a German
// message naming the input and the reason (UTF-8, no line end) in strError. Inputs too large
// for a CCharz are refused.
bool ReadInputBytes(const InputSource& source, std::string& strBytes, std::string& strError);

// True when bytes can be read as text: they hold no NUL byte. Every other byte is kept:
// control characters (old NCBI pages join definition lines with 0x01), and bytes that are no
// well-formed UTF-8, for such a text is read as Windows-1252 (TextAsUtf8). Otherwise false
// with a German message in strError naming the input, the first NUL with its place (line,
// and character within the line, both from 1) and what to do about it.
bool CheckPlainText(std::string_view bytes, const InputSource& source, std::string& strError);

// Reads the input whole when it is text (ReadInputBytes, then CheckPlainText) and gives it as
// UTF-8 (TextAsUtf8: a text that is no well-formed UTF-8 is taken as Windows-1252); false
// after writing the German message to standard error.
bool ReadPlainTextInput(const InputSource& source, std::string& strText);

// A sequence file: plain text that keeps the rules of the two-sequence form (ReadSequenceInput,
// whose messages name the line and place of anything else), its text in strText and its
// letters in sequence; false after writing the German message to standard error.
bool ReadSequenceTextInput(const InputSource& source, std::string& strText, SequenceInput& sequence);

// Writes czText (Windows-1252) to out as UTF-8 and flushes; false when writing failed.
bool WriteUtf8(std::FILE* out, const CCharz& czText);
