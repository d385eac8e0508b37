#pragma once
// One clone of a batch through the single analysis: its better strand's classic page, read,
// mapped and called exactly as `corvina-cli analyze --read` does, the calls carried back to
// the reference's own CpGs, and its quality check.

#include <string>

#include "align/alignment_parameters.h"
#include "align/sequence_input.h"
#include "batch/batch_result.h"
#include "batch/clone_alignment.h"
#include "batch/clone_reads.h"
#include "text/charz.h"
#include "text/liste.h"

// The reference in both strands, as the analysis and blastn take it.
struct BatchReference {
    CCharz czTop;          // the reference as the sequence field holds it
    CCharz czBottom;       // the opposite strand: the reverse complement of its letters
    SequenceInput top;     // the converted reference, as the first sequence of the form
    SequenceInput bottom;  // the opposite strand converted the same way
    std::string strLetters; // the reference's letters, lower case
    std::vector<int> cpgPositions; // each CpG's c, 1-based, in order
};

// Makes the reference of a batch from the sequence field text; false with a German message
// when it holds no letter that blastn could align.
bool MakeBatchReference(const CCharz& czReference, BatchReference* pReference, std::string* pstrError);

// Where a clone's report and protocol go; empty paths: none is written.
struct CloneReportFiles {
    std::string strReport;
    std::string strProtocol;
};

// Analyses one clone with its hits. Fills everything in result but strDuplicateOf and the
// quality verdict; the analysis record (g_Protokoll) holds the clone's analysis afterwards.
// False with a German message in *pstrError only when a report or protocol could not be
// written.
bool AnalyseClone(const BatchReference& reference, const CloneRecord& clone, const StrandHits& hits,
                  const AlignmentParameters& params, const CloneReportFiles& files, CloneResult* pResult,
                  std::string* pstrError);

// Takes the counts, the agreement and the calls of an analysis record made on strand into
// result (which strand's reference the record was analysed against).
void ReadCloneAnalysis(const CListe& record, const BatchReference& reference, CloneStrand strand,
                       CloneResult* pResult);

// "Qualitätsprüfung: bestanden", or "... nicht bestanden (REASON; REASON)".
std::string QualityVerdict(const CloneResult& result);

// The quality verdict: the German reasons a clone fails (none when it passes).
void CheckCloneQuality(const CloneRecord& clone, const BatchParameters& parameters, CloneResult* pResult);
