#include "batch/batch_run.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>

#include "analysis/reference_check.h"
#include "batch/clone_alignment.h"
#include "batch/expect_scaling.h"
#include "batch/worker_threads.h"
#include "platform/strings.h"

namespace {

// The search space every clone of a batch is aligned in: the reference's letters against a
// clone of the batch's median length, the pair a single alignment of such a clone counts.
long long BatchSearchSpace(const SequenceInput& reference, const std::vector<const SequenceInput*>& subjects)
{
    if (subjects.empty())
        return 0;
    std::vector<std::size_t> lengths;
    lengths.reserve(subjects.size());
    for (const SequenceInput* subject : subjects)
        lengths.push_back(subject->strLetters.size());
    std::nth_element(lengths.begin(), lengths.begin() + static_cast<long>(lengths.size() / 2), lengths.end());
    const long long nMedian = static_cast<long long>(lengths[lengths.size() / 2]);
    return std::max(1LL, static_cast<long long>(reference.strLetters.size()) * std::max(1LL, nMedian));
}

// Aligns every subject with both strands of the reference on nWorkers threads, all runs
// counting in the same search space, so that the hits are those of a single run, and hands
// each subject's hits to onAligned as soon as they are final (see AlignBatchClones).
bool AlignAllClones(const BatchReference& reference, const std::vector<const SequenceInput*>& subjects,
                    const AlignmentParameters& params, std::size_t nWorkers, HitsKept kept,
                    const SubjectAligned& onAligned, std::string* pstrError)
{
    const long long nSearchSpace = BatchSearchSpace(reference.top, subjects);
    // The Expect of a hit grows linearly with the search space it is counted in. blastn
    // counted every pair in the batch's one search space; the quality check asks for the
    // clone's own Expect against the reference alone, so each pair's values are carried to
    // its own search space, the reference's letters times the clone's.
    const double dReference = static_cast<double>(reference.top.strLetters.size());
    const auto scaled = [&](std::size_t nSubject, StrandHits& hits) {
        const double dFactor = dReference * static_cast<double>(subjects[nSubject]->strLetters.size()) /
                               static_cast<double>(nSearchSpace);
        ScaleExpects(&hits.top, dFactor);
        ScaleExpects(&hits.bottom, dFactor);
        onAligned(nSubject, hits);
    };
    const CloneAlignment run =
        AlignBatchClones(reference.top, reference.bottom, subjects, params, nSearchSpace, nWorkers, kept, scaled);
    if (!run.bOk) {
        *pstrError = run.strError;
        return false;
    }
    return true;
}

bool Cancelled(const std::atomic<bool>* pbCancel)
{
    return pbCancel && pbCancel->load();
}

bool WriteCloneReport(const std::string& strStem, const CloneReport& report, std::string* pstrError)
{
    const std::string strReport = strStem + ".htm";
    if (report.czReport.SaveFile(strReport.c_str(), true, false) != 1) {
        *pstrError = "Der Bericht \xC2\xBB" + strReport + "\xC2\xAB kann nicht geschrieben werden.";
        return false;
    }
    const std::string strProtocol = strStem + "_protokoll.txt";
    if (report.czProtocol.SaveFile(strProtocol.c_str(), true, false) != 1) {
        *pstrError = "Das Protokoll \xC2\xBB" + strProtocol + "\xC2\xAB kann nicht geschrieben werden.";
        return false;
    }
    return true;
}

} // namespace

std::string ReportStem(const std::string& strName, std::vector<std::string>* pTaken)
{
    std::string stem;
    for (const char c : strName) {
        const bool bKept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '-' || c == '_';
        stem += bKept ? c : '_';
    }
    if (stem.empty() || stem[0] == '.')
        stem.insert(stem.begin(), '_');
    if (stem.size() > 100)
        stem.resize(100);
    std::string candidate = stem;
    for (int n = 2; std::find(pTaken->begin(), pTaken->end(), AsciiLowered(candidate)) != pTaken->end(); ++n)
        candidate = stem + "_" + std::to_string(n);
    pTaken->push_back(AsciiLowered(candidate));
    return candidate;
}

bool RunBatch(const CCharz& czReference, const std::vector<CloneRecord>& clones, const AlignmentParameters& params,
              const CloneAnalysisSettings& settings, int nJobs, const std::string& strReportsFolder,
              const BatchProgress& progress, BatchResult* pResult, std::string* pstrError,
              const std::atomic<bool>* pbCancel)
{
    BatchReference reference;
    if (!MakeBatchReference(czReference, &reference, pstrError) ||
        !CheckReferenceNotConverted(reference.strLetters, pstrError))
        return false;
    pResult->nReferenceLength = static_cast<int>(reference.strLetters.size());
    pResult->strReferenceLetters = reference.strLetters;
    DescribeSites(reference, pResult->parameters.context, pResult);
    const std::size_t nWorkers = static_cast<std::size_t>(std::max(1, nJobs));

    std::vector<const SequenceInput*> subjects;
    std::vector<std::size_t> cloneOf;
    for (std::size_t i = 0; i < clones.size(); ++i) {
        if (!clones[i].strProblem.empty())
            continue;
        cloneOf.push_back(i);
        subjects.push_back(&clones[i].sequence);
    }
    if (Cancelled(pbCancel)) {
        *pstrError = kCancelledMessage;
        return false;
    }

    // Names first, in input order, so that the files do not depend on which thread is first.
    const bool bReports = !strReportsFolder.empty();
    std::vector<std::string> takenStems;
    std::vector<std::string> stems(clones.size());
    for (std::size_t i = 0; i < clones.size(); ++i) {
        if (bReports && clones[i].strProblem.empty())
            stems[i] = ReportStem(clones[i].strName, &takenStems);
    }

    QualityThresholds thresholds;
    thresholds.dMinConversion = pResult->parameters.dMinConversion;
    thresholds.dMinIdentity = pResult->parameters.dMinIdentity;
    thresholds.dMaxEvalue = pResult->parameters.dMaxEvalue;
    CloneAnalysisSettings cloneSettings = settings;
    cloneSettings.context = pResult->parameters.context;
    std::vector<CloneResult> results(clones.size());
    // The reports are written once all clones are done, so that a cancelled run leaves none.
    std::vector<CloneReport> reports(bReports ? clones.size() : 0);
    std::size_t nDone = 0;
    std::mutex progressMutex;
    const auto analyse = [&](std::size_t i, const StrandHits& cloneHits) {
        if (Cancelled(pbCancel))
            return;
        AnalyseClone(reference, clones[i], cloneHits, params, cloneSettings, thresholds, &results[i],
                     bReports && !stems[i].empty() ? &reports[i] : nullptr);
        if (progress) {
            const std::lock_guard<std::mutex> lock(progressMutex);
            progress(++nDone, clones.size());
        }
    };
    // Each clone is analysed as soon as its alignment is final, often while blastn still runs
    // for others; a clone that could not be read has none and is analysed here.
    // Without reports a clone's analysis reads no more of its page than the first hit.
    if (!AlignAllClones(reference, subjects, params, nWorkers, bReports ? HitsKept::ChosenStrand : HitsKept::FirstHit,
                        [&](std::size_t nSubject, StrandHits& hits) { analyse(cloneOf[nSubject], hits); },
                        pstrError))
        return false;
    const StrandHits noHits;
    for (std::size_t i = 0; i < clones.size(); ++i)
        if (!clones[i].strProblem.empty())
            analyse(i, noHits);
    if (Cancelled(pbCancel)) {
        *pstrError = kCancelledMessage;
        return false;
    }
    for (std::size_t i = 0; i < clones.size(); ++i) {
        if (stems[i].empty() || reports[i].czReport.IsEmpty())
            continue; // no report asked for, or no alignment to report on
        if (!WriteCloneReport(strReportsFolder + "/" + stems[i], reports[i], pstrError))
            return false;
        results[i].strReport = stems[i] + ".htm";
        reports[i] = CloneReport(); // written: its memory is no longer needed
    }

    std::map<std::string, std::string> firstWithLetters;
    for (std::size_t i = 0; i < clones.size(); ++i) {
        const CloneRecord& clone = clones[i];
        if (!clone.strProblem.empty())
            continue;
        const auto [it, bFirst] = firstWithLetters.emplace(AsciiLowered(clone.sequence.strLetters), clone.strName);
        if (!bFirst)
            results[i].strDuplicateOf = it->second;
    }
    pResult->clones = std::move(results);
    return true;
}
