#pragma once
// The clones of a batch, read from files of plain text (one clone), FASTA (a clone per
// record) or FASTQ (a clone per four-line record).

#include <string>
#include <string_view>
#include <vector>

#include "align/sequence_input.h"

struct CloneRecord {
    std::string strName; // the header's first word; a plain file: its file name
    std::string strFile; // the reads file, as given
    // The letters and the header text, read as the two-sequence form reads a pasted sequence;
    // empty when strProblem is set.
    SequenceInput sequence;
    std::string strProblem; // German, UTF-8: why the record is no DNA sequence; "" when it is
};

// Appends the clones of one file's bytes to *pClones. False, with a German message naming
// the file in *pstrError, when the bytes are no reads file at all: no clone in it, or a
// FASTQ record cut short. A record with letters that are no bases is kept, with its problem.
bool ReadCloneRecords(std::string_view bytes, const std::string& strFile, std::vector<CloneRecord>* pClones,
                      std::string* pstrError);
