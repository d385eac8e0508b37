#pragma once
// Aligning two sequences with the local NCBI BLAST+ blastn, as the BLAST two-sequence service
// did: the result is the text of its output page, which the analysis reads. corvina-bl2seq
// serves it in its output page; corvina-cli calls it directly.

#include <string>
#include <string_view>

#include "align/alignment_parameters.h"

enum class AlignmentStatus {
    Ok,            // strText is the page text
    BadInput,      // a sequence text broke the input rules
    BadParameters, // a value out of range, or a combination that blastn refuses
    BlastFailed,   // blastn or dustmasker missing, failing, too slow, or no temporary folder
};

struct AlignmentResult {
    AlignmentStatus status = AlignmentStatus::BlastFailed;
    std::string strText; // the page text, or a German message; UTF-8, lines ending in '\n'

    bool Ok() const { return status == AlignmentStatus::Ok; }
};

// How long one blastn (or dustmasker) run may take before it is killed.
inline constexpr int kBlastTimeLimitSeconds = 60;

// Aligns queryText (first sequence: the converted reference) with subjectText (second: the own
// sequence), each as a user pastes it (see ReadSequenceInput), by blastn -task blastn on both
// strands of the subject with params, blind to the bisulfite conversion: blastn aligns the
// three-letter forms and the page shows the sequences' own letters (see
// align/three_letter_alignment.h), each hit's Expect counted for the three-letter forms (see
// align/three_letter_expect.h). With params.bFilter, dustmasker's low-complexity stretches of the query
// are replaced by N before blastn runs, so the page shows them as N and the alignment counts
// them as unknown bases. The result's text is what a browser shows of the output page (see
// WriteTwoSequencePage). One blastn runs at a time in this process; callers wait their turn.
AlignmentResult AlignTwoSequences(std::string_view queryText, std::string_view subjectText,
                                  const AlignmentParameters& params);
