/*
 * Compares two folders of clones. Group A and then group B run as separate folder batches, each
 * into its own subfolder of the comparison folder. Their results stay in *pResult, and
 * CompareBatches then compares them. The comparison outputs are written last, linking each group's
 * summary page. B runs only when A succeeded.
 */
#include "batch/folder_comparison.h"

#include "batch/comparison_outputs.h"
#include "platform/file_system.h"

namespace {

// One group's batch into its folder; its errors name the group.
bool RunGroup(FolderBatchRequest request, const std::string& strFolder, const std::string& strGroupFolder,
              const std::string& strName, ComparisonGroupStep group, const FolderComparisonProgress& progress,
              const std::atomic<bool>* pbCancel, BatchResult* pResult, std::string* pstrError)
{
    // request is a copy, so changing its folder does not touch the caller's request.
    request.strFolder = strFolder + "/" + strGroupFolder;
    if (QueryPath(request.strFolder.c_str()).kind != PathKind::Folder && !MakeFolder(request.strFolder.c_str())) {
        *pstrError = "Der Ordner \xC2\xBB" + request.strFolder + "\xC2\xAB kann nicht angelegt werden.";
        return false;
    }
    // Tags each progress call of the inner batch with this group.
    const FolderBatchProgress groupProgress = [&](FolderBatchStep step, std::size_t nDone, std::size_t nTotal) {
        if (progress)
            progress(group, step, nDone, nTotal);
    };
    if (RunFolderBatch(request, groupProgress, pbCancel, pResult, pstrError))
        return true;
    // A cancellation keeps its message without the group name.
    if (!(pbCancel && pbCancel->load()))
        *pstrError = strName + ": " + *pstrError;
    return false;
}

} // namespace

bool RunFolderComparison(const FolderComparisonRequest& request, const FolderComparisonProgress& progress,
                         const std::atomic<bool>* pbCancel, FolderComparisonResult* pResult, std::string* pstrError)
{
    if (!RunGroup(request.a, request.strFolder, kGroupAFolder, request.strNameA, ComparisonGroupStep::A, progress,
                  pbCancel, &pResult->a, pstrError) ||
        !RunGroup(request.b, request.strFolder, kGroupBFolder, request.strNameB, ComparisonGroupStep::B, progress,
                  pbCancel, &pResult->b, pstrError))
        return false;
    // Comparing reports as a single step, 0 of 1.
    if (progress)
        progress(ComparisonGroupStep::Comparing, FolderBatchStep::Analysing, 0, 1);
    // The groups point into *pResult, whose a and b must stay in place while the comparison uses
    // them.
    const ComparisonGroup a{&pResult->a, request.strNameA, kGroupAFolder};
    const ComparisonGroup b{&pResult->b, request.strNameB, kGroupBFolder};
    if (!CompareBatches(a, b, &pResult->comparison, pstrError))
        return false;
    ComparisonLinks links;
    // The links are relative to the comparison folder, where the page is written.
    links.strSummaryA = std::string(kGroupAFolder) + "/summary.htm";
    links.strSummaryB = std::string(kGroupBFolder) + "/summary.htm";
    return WriteComparisonOutputs(pResult->comparison, pResult->a, pResult->b, links, request.strFolder, pstrError);
}
