#pragma once
// A batch as the desktop program runs it: the clone files read and trimmed, the clones
// analysed, and every output with each clone's report written into one folder.

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "batch/batch_result.h"
#include "batch/clone_analysis.h"
#include "reads/quality_trimming.h"

struct FolderBatchRequest {
    std::string strReferenceText; // UTF-8, plain or FASTA, as the user entered or chose it
    std::string strReferenceName; // the summary's name for it where the text has no FASTA name
    std::vector<std::string> cloneFiles;
    BatchParameters parameters; // thresholds and duplicates; the files are filled in
    TrimmingSettings trimming;
    CloneAnalysisSettings cloneSettings;
    std::string strFolder; // an existing folder: the outputs go there, the reports into klone/
    int nJobs = 1;
};

enum class FolderBatchStep { Reading, Aligning, Analysing };

// Called from the running thread (and, while analysing, from the worker threads one at a time).
using FolderBatchProgress = std::function<void(FolderBatchStep step, std::size_t nDone, std::size_t nTotal)>;

// Runs the batch. False with a German message (UTF-8) when the reference is no sequence or is
// already converted, a clone file cannot be read, blastn fails, an output cannot be written,
// or *pbCancel became true ("Abgebrochen."). Clones that fail their check are part of the
// result, not an error.
bool RunFolderBatch(const FolderBatchRequest& request, const FolderBatchProgress& progress,
                    const std::atomic<bool>* pbCancel, BatchResult* pResult, std::string* pstrError);
