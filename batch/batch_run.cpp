#include "batch/batch_run.h"

#include <algorithm>
#include <map>

#include "batch/clone_alignment.h"
#include "batch/clone_analysis.h"

namespace {

std::string LowerLetters(const std::string& s)
{
    std::string lower = s;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return lower;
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
    for (int n = 2; std::find(pTaken->begin(), pTaken->end(), LowerLetters(candidate)) != pTaken->end(); ++n)
        candidate = stem + "_" + std::to_string(n);
    pTaken->push_back(LowerLetters(candidate));
    return candidate;
}

bool RunBatch(const CCharz& czReference, const std::vector<CloneRecord>& clones, const AlignmentParameters& params,
              const std::string& strReportsFolder, const BatchProgress& progress, BatchResult* pResult,
              std::string* pstrError)
{
    BatchReference reference;
    if (!MakeBatchReference(czReference, &reference, pstrError))
        return false;
    pResult->nReferenceLength = static_cast<int>(reference.strLetters.size());
    pResult->cpgPositions = reference.cpgPositions;

    std::vector<const SequenceInput*> subjects;
    std::vector<long> subjectOf(clones.size(), -1);
    for (std::size_t i = 0; i < clones.size(); ++i) {
        if (!clones[i].strProblem.empty())
            continue;
        subjectOf[i] = static_cast<long>(subjects.size());
        subjects.push_back(&clones[i].sequence);
    }
    const CloneAlignment alignment = AlignClones(reference.top, reference.bottom, subjects, params);
    if (!alignment.bOk) {
        *pstrError = alignment.strError;
        return false;
    }

    std::map<std::string, std::string> firstWithLetters;
    std::vector<std::string> takenStems;
    pResult->clones.clear();
    pResult->clones.reserve(clones.size());
    for (std::size_t i = 0; i < clones.size(); ++i) {
        const CloneRecord& clone = clones[i];
        CloneResult result;
        const StrandHits noHits;
        const StrandHits& hits = subjectOf[i] >= 0 ? alignment.clones[static_cast<std::size_t>(subjectOf[i])] : noHits;
        CloneReportFiles files;
        if (!strReportsFolder.empty() && clone.strProblem.empty()) {
            const std::string stem = strReportsFolder + "/" + ReportStem(clone.strName, &takenStems);
            files.strReport = stem + ".htm";
            files.strProtocol = stem + "_protokoll.txt";
        }
        if (!AnalyseClone(reference, clone, hits, params, files, &result, pstrError))
            return false;
        CheckCloneQuality(clone, pResult->parameters, &result);
        if (clone.strProblem.empty()) {
            const auto [it, bFirst] = firstWithLetters.emplace(LowerLetters(clone.sequence.strLetters), clone.strName);
            if (!bFirst)
                result.strDuplicateOf = it->second;
        }
        pResult->clones.push_back(std::move(result));
        if (progress)
            progress(i + 1, clones.size());
    }
    return true;
}
