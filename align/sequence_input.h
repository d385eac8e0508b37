#pragma once
// A nucleotide sequence as a user pastes it into the two-sequence form or hands it to the
// command-line tool: plain letters or FASTA, any case, broken into lines.

#include <cstddef>
#include <string>
#include <string_view>

// The most bytes one sequence text may hold.
inline constexpr std::size_t kMaxSequenceTextBytes = 1024 * 1024;

struct SequenceInput {
    std::string strName;    // text of the FASTA header line behind '>', blanks trimmed; empty without one
    std::string strLetters; // every letter in order
};

// Reads text: an optional header line ('>' as the first non-blank character of the first
// non-blank line; its text is free, control characters apart from TAB excluded), then lines
// of nucleotide codes (IUPAC, any case), digits, '-', '*', blanks and TABs; lines end in LF,
// CR LF or CR. Only the letters are kept, so that positions count letters as BLAST counts them;
// another letter is refused with its line and place, since blastn would read it as N. Returns false with a German
// message in *pstrError when the text breaks these rules, is too long or holds no letter;
// pszWhich names the sequence at the start of the message (e.g. "Die erste Sequenz").
// nFirstLine is the number the messages give the text's first line (a record of a longer file).
bool ReadSequenceInput(std::string_view text, const char* pszWhich, SequenceInput* pSequence,
                       std::string* pstrError, int nFirstLine = 1);
