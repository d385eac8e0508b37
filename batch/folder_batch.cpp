/*
 * Runs one batch into a folder in a fixed order. It reads and checks the reference, then reads
 * every clone file with a cancel check before each, trims the clones, and creates the reports
 * subfolder. It then resets and fills the result's parameters, runs RunBatch, and writes the
 * outputs. The first failure ends the run with its message in *pstrError.
 */
#include "batch/folder_batch.h"

#include "align/alignment_parameters.h"
#include "align/sequence_input.h"
#include "analysis/sequence_field.h"
#include "batch/batch_outputs.h"
#include "analysis/reference_check.h"
#include "batch/batch_run.h"
#include "platform/file_system.h"
#include "reads/clone_file.h"
#include "reads/clone_trimming.h"

namespace {

bool Cancelled(const std::atomic<bool>* pbCancel)
{
    // A null pointer means the run cannot be cancelled.
    return pbCancel && pbCancel->load();
}

} // namespace

bool RunFolderBatch(const FolderBatchRequest& request, const FolderBatchProgress& progress,
                    const std::atomic<bool>* pbCancel, BatchResult* pResult, std::string* pstrError)
{
    SequenceInput reference;
    if (!ReadSequenceInput(request.strReferenceText, "Die Referenz", &reference, pstrError))
        return false;
    if (!CheckReferenceNotConverted(reference.strLetters, pstrError))
        return false;

    std::vector<CloneRecord> clones;
    for (std::size_t i = 0; i < request.cloneFiles.size(); ++i) {
        if (Cancelled(pbCancel)) {
            *pstrError = "Abgebrochen.";
            return false;
        }
        if (progress)
            progress(FolderBatchStep::Reading, i, request.cloneFiles.size());
        if (!ReadCloneFileAt(request.cloneFiles[i], &clones, pstrError))
            return false;
    }
    // This is checked only after every file has been read, so files that are all empty end here.
    if (clones.empty()) {
        *pstrError = "Es ist kein Klon ausgew\xC3\xA4hlt.";
        return false;
    }
    for (CloneRecord& clone : clones)
        TrimCloneRead(&clone, request.trimming);

    const std::string strReports = request.strFolder + "/" + kCloneReportsFolder;
    // The reports folder is created only when the path is not already a folder.
    if (QueryPath(strReports.c_str()).kind != PathKind::Folder && !MakeFolder(strReports.c_str())) {
        *pstrError = "Der Ordner \xC2\xBB" + strReports + "\xC2\xAB kann nicht angelegt werden.";
        return false;
    }

    *pResult = BatchResult();
    pResult->parameters = request.parameters;
    // The result records the files actually read, and that reports were written.
    pResult->parameters.readsFiles = request.cloneFiles;
    pResult->parameters.bReports = true;
    pResult->strReferenceName = reference.strName.empty() ? request.strReferenceName : reference.strName;
    if (progress)
        progress(FolderBatchStep::Aligning, 0, clones.size());
    // Reports RunBatch's per-clone progress as the Analysing step.
    const BatchProgress cloneProgress = [&progress](std::size_t nDone, std::size_t nTotal) {
        if (progress)
            progress(FolderBatchStep::Analysing, nDone, nTotal);
    };
    // The aligner gets the reference as entered, with its line ends normalised, not the parsed
    // letters.
    const CCharz czReference = SequenceFieldText(FieldLineEnds(request.strReferenceText));
    if (!RunBatch(czReference, clones, AlignmentParameters(), request.cloneSettings, request.nJobs, strReports,
                  cloneProgress, pResult, pstrError, pbCancel))
        return false;
    // Outputs are written only after RunBatch has succeeded.
    return WriteBatchOutputs(*pResult, request.strFolder, pstrError);
}
