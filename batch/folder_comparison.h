#pragma once
// Two groups of clones as the desktop program compares them: each group's batch run into a
// folder of its own inside the run's folder, then the comparison written beside them, its
// page linking to both summaries.

#include <atomic>
#include <functional>
#include <string>

#include "batch/batch_comparison.h"
#include "batch/folder_batch.h"

// The folders of the two groups inside the comparison's folder.
inline constexpr char kGroupAFolder[] = "gruppe_a";
inline constexpr char kGroupBFolder[] = "gruppe_b";

struct FolderComparisonRequest {
    FolderBatchRequest a; // strFolder is filled in: kGroupAFolder inside strFolder
    FolderBatchRequest b; // the same reference, parameters and settings, its own clone files
    std::string strNameA = "Gruppe A";
    std::string strNameB = "Gruppe B";
    std::string strFolder; // an existing folder
};

// Which group is running, for the progress.
enum class ComparisonGroupStep { A, B, Comparing };

using FolderComparisonProgress =
    std::function<void(ComparisonGroupStep group, FolderBatchStep step, std::size_t nDone, std::size_t nTotal)>;

struct FolderComparisonResult {
    BatchResult a;
    BatchResult b;
    BatchComparison comparison;
};

// Runs both batches and compares them. False with a German message (UTF-8), naming the group
// whose batch failed, as RunFolderBatch fails, or when the comparison cannot be written.
bool RunFolderComparison(const FolderComparisonRequest& request, const FolderComparisonProgress& progress,
                         const std::atomic<bool>* pbCancel, FolderComparisonResult* pResult, std::string* pstrError);
