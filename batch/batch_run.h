#pragma once
// A whole batch: the clones aligned by blastn (split over as many runs as there are jobs),
// each analysed on its better strand, checked, duplicates named. The outputs are the same
// whatever the number of jobs.

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "align/alignment_parameters.h"
#include "analysis/reference_check.h" // the check RunBatch makes, for callers to make it earlier
#include "batch/batch_result.h"
#include "batch/clone_analysis.h"
#include "reads/clone_reads.h"
#include "text/charz.h"

// Told as clones are done: how many are done, of how many. Called from one thread at a time.
using BatchProgress = std::function<void(std::size_t nDone, std::size_t nTotal)>;

// Runs the batch of clones against czReference (as the sequence field holds it), every clone
// analysed with settings and judged by the thresholds of pResult->parameters, on nJobs
// threads (at least one). With a non-empty strReportsFolder (which must exist) each analysed
// clone's report and protocol are written there once every clone is done, as `analyze` writes
// them but with a link back to the summary one folder up ("../summary.htm"), and the clone's
// strReport names the report. False with a German message when the reference cannot be
// aligned or looks converted already, blastn fails or a report cannot be written; failing
// clones are no error. When *pbCancel becomes true no further clone is started, and the run
// ends false with "Abgebrochen." without writing any report.
bool RunBatch(const CCharz& czReference, const std::vector<CloneRecord>& clones, const AlignmentParameters& params,
              const CloneAnalysisSettings& settings, int nJobs, const std::string& strReportsFolder,
              const BatchProgress& progress, BatchResult* pResult, std::string* pstrError,
              const std::atomic<bool>* pbCancel = nullptr);

// The message of a cancelled run.
inline constexpr char kCancelledMessage[] = "Abgebrochen.";

// A file name for the clone's report made of its name: letters, digits, '.', '-' and '_'
// kept, anything else '_', never starting with '.'; "_2", "_3" ... added when taken.
std::string ReportStem(const std::string& strName, std::vector<std::string>* pTaken);
