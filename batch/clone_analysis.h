#pragma once
// One clone of a batch through the single analysis: its better strand's classic page, read,
// mapped and called exactly as `corvina-cli analyze --read` does, the calls carried back to
// the reference's own CpGs, and its quality check.

#include <ctime>
#include <string>

#include "align/alignment_parameters.h"
#include "align/sequence_input.h"
#include "analysis/options_data.h"
#include "analysis/quality_check.h"
#include "batch/batch_result.h"
#include "batch/clone_alignment.h"
#include "reads/clone_reads.h"
#include "text/charz.h"

// The reference in both strands, as the analysis and blastn take it.
struct BatchReference {
    CCharz czTop;          // the reference as the sequence field holds it
    CCharz czBottom;       // the opposite strand: the reverse complement of its letters
    SequenceInput top;     // the converted reference, as the first sequence of the form
    SequenceInput bottom;  // the opposite strand converted the same way
    std::string strLetters; // the reference's letters, lower case
    std::vector<int> cpgPositions; // each CpG's c, 1-based, in order
    std::vector<Site> cpgSites;    // the same as the default mode's sites
    // NOMe mode: the HCG and GCH either strand reads, and the GCG it leaves out, named on the
    // reference's strand (see Site).
    std::vector<Site> nomeSites;
    std::vector<ExcludedSite> excludedSites;
};

// Makes the reference of a batch from the sequence field text; false with a German message
// when it holds no letter that blastn could align.
bool MakeBatchReference(const CCharz& czReference, BatchReference* pReference, std::string* pstrError);

// Puts the sites of the reference that the batch's context mode calls (and in NOMe mode the
// GCG left out) into pResult.
void DescribeSites(const BatchReference& reference, ContextMode context, BatchResult* pResult);

// A clone's report and protocol as the batch writes them into its reports folder.
struct CloneReport {
    CCharz czReport;   // the HTML page, with a link back to the summary beside the reports folder
    CCharz czProtocol; // the protocol text
};

// Where the report of a batch's clone links back to: the summary page, one folder up.
inline constexpr char kSummaryFromReport[] = "../summary.htm";

// What every clone of a batch is analysed with: the same for all, read once per run.
struct CloneAnalysisSettings {
    const OptionenData* pOptions = nullptr; // the reports' styles
    CCharz czDatum;                         // the reports' date line
    std::time_t tMoment = 0;                // the moment of the run
    std::string strUserName;                // the protocols' user
    ContextMode context = ContextMode::CpG; // what the sites report
};

// Analyses one clone with its hits on an analysis state of its own and judges it by
// thresholds. Fills everything in result but strDuplicateOf and strReport. With pReport, a
// clone that could be analysed gets its report and protocol built there (a clone whose read
// is unusable or that has no hit gets none: pReport is left empty). Touches no state but its own and writes no
// file, so clones may be analysed on several threads at once.
void AnalyseClone(const BatchReference& reference, const CloneRecord& clone, const StrandHits& hits,
                  const AlignmentParameters& params, const CloneAnalysisSettings& settings,
                  const QualityThresholds& thresholds, CloneResult* pResult, CloneReport* pReport);
