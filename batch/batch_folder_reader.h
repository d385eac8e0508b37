#pragma once
// A batch's result folder read back into a BatchResult: run.tsv, clones.tsv and calls.tsv, as
// WriteBatchOutputs writes them.

#include <string>

#include "batch/batch_result.h"

// Reads the folder strFolder: the reference, its letters and sites, the run's thresholds and
// whether duplicates were kept (run.tsv); every clone with its verdict and its duplicate
// (clones.tsv); every clone's calls (calls.tsv). The reasons, strands and other figures of the
// clones are not read back. False with a German message (UTF-8) naming the folder when a file
// is missing or not as a batch writes it; a folder without run.tsv (of an older batch) is told
// so.
bool ReadBatchFolder(const std::string& strFolder, BatchResult* pResult, std::string* pstrError);
