#pragma once
// The clones of a batch, read from files of plain text (one clone), FASTA (a clone per
// record), FASTQ (a clone per four-line record) or sequencer traces (ABI, SCF, ZTR: one
// clone, told by their content).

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
    // Reads with a quality per base (traces, FASTQ): the Phred quality of each letter of
    // sequence.strLetters; empty for reads without.
    std::vector<unsigned char> qualities;
    bool bTrace = false; // read from a trace file, and named by it
    // What quality trimming kept of the read as given, 1-based, and the mean quality there;
    // 0 and negative while the read is untrimmed or has no qualities.
    int nKeptFrom = 0;
    int nKeptTo = 0;
    double dMeanQuality = -1.0;

    bool HasQualities() const { return !qualities.empty(); }
    bool HasKeptStretch() const { return nKeptFrom > 0; }
};

// Appends the clones of one file's bytes to *pClones. False, with a German message naming
// the file in *pstrError, when the bytes are no reads file at all: no clone in it, or a
// FASTQ record cut short. A record with letters that are no bases is kept, with its problem;
// so is a trace that cannot be read, and a file named like a trace that holds none.
bool ReadCloneRecords(std::string_view bytes, const std::string& strFile, std::vector<CloneRecord>* pClones,
                      std::string* pstrError);
