#include "batch/clone_alignment.h"

#include <algorithm>
#include <cstdlib>

#include "align/blast_programs.h"
#include "align/child_process.h"
#include "align/three_letter_expect.h"
#include "align/three_letter_alignment.h"
#include "align/two_sequence_alignment.h"

namespace {

// Names of our own in the files, so that no clone's text ever reaches blastn's command line.
const char kQueryFile[] = "strands.fa";
const char kPlusSubjectFile[] = "clones_c_as_t.fa";
const char kMinusSubjectFile[] = "clones_g_as_a.fa";
const char kTopId[] = "top";
const char kBottomId[] = "bottom";

// The file holding the clones in the form that run aligns.
const char* SubjectFile(const ThreeLetterRun& run)
{
    return run.subjectReading == ThreeLetterReading::CAsT ? kPlusSubjectFile : kMinusSubjectFile;
}

// The query and subject columns in front of the columns the page reader takes.
std::string TableFormat()
{
    return std::string("6 qseqid sseqid") + (kBlastTableFormat + 1);
}

// The subject number of an id "cN"; -1 for anything else.
long SubjectNumber(std::string_view id, std::size_t nSubjects)
{
    if (id.size() < 2 || id[0] != 'c')
        return -1;
    long n = 0;
    for (const char c : id.substr(1)) {
        if (c < '0' || c > '9' || n > 100000000)
            return -1;
        n = n * 10 + (c - '0');
    }
    return n < static_cast<long>(nSubjects) ? n : -1;
}

bool ReadHits(const std::string& strOut, std::size_t nSubjects, std::vector<StrandHits>* pClones)
{
    std::size_t nPos = 0;
    while (nPos < strOut.size()) {
        std::size_t nEnd = strOut.find('\n', nPos);
        if (nEnd == std::string::npos)
            nEnd = strOut.size();
        const std::string_view line(strOut.data() + nPos, nEnd - nPos);
        nPos = nEnd + 1;
        if (line.empty())
            continue;
        const std::size_t nTab1 = line.find('\t');
        const std::size_t nTab2 = nTab1 == std::string_view::npos ? nTab1 : line.find('\t', nTab1 + 1);
        if (nTab2 == std::string_view::npos)
            return false;
        const std::string_view queryId = line.substr(0, nTab1);
        const long nSubject = SubjectNumber(line.substr(nTab1 + 1, nTab2 - nTab1 - 1), nSubjects);
        if (nSubject < 0 || (queryId != kTopId && queryId != kBottomId))
            return false;
        StrandHits& hits = (*pClones)[static_cast<std::size_t>(nSubject)];
        if (!ReadBlastTable(line.substr(nTab2 + 1), queryId == kTopId ? &hits.top : &hits.bottom))
            return false;
    }
    return true;
}

} // namespace

int BestScore(const std::vector<BlastHit>& hits)
{
    int nBest = -1;
    for (const BlastHit& hit : hits)
        nBest = std::max(nBest, hit.nScore);
    return nBest;
}

int BatchTimeLimitSeconds(std::size_t nClones)
{
    return kBlastTimeLimitSeconds + static_cast<int>(nClones / 10);
}

CloneAlignment AlignClones(const SequenceInput& topQuery, const SequenceInput& bottomQuery,
                           const std::vector<const SequenceInput*>& subjects, const AlignmentParameters& params,
                           long long nSearchSpace)
{
    CloneAlignment result;
    if (subjects.empty()) {
        result.bOk = true;
        return result;
    }
    const PrivateFolder folder;
    bool bWritten = folder.IsValid() &&
                    folder.WriteFile(kQueryFile, FastaRecord(kTopId, ThreeLetterForm(topQuery.strLetters,
                                                                                     ThreeLetterReading::CAsT)) +
                                                     FastaRecord(kBottomId, ThreeLetterForm(bottomQuery.strLetters,
                                                                                            ThreeLetterReading::CAsT)));
    for (const ThreeLetterRun& run : kThreeLetterRuns) {
        std::string strSubjects;
        for (std::size_t i = 0; i < subjects.size(); ++i)
            strSubjects += FastaRecord(("c" + std::to_string(i)).c_str(),
                                       ThreeLetterForm(subjects[i]->strLetters, run.subjectReading));
        bWritten = bWritten && folder.WriteFile(SubjectFile(run), strSubjects);
    }
    if (!bWritten) {
        result.strError = "Der tempor\xC3\xA4re Ordner f\xC3\xBCr blastn lie\xC3\x9F sich nicht anlegen.";
        return result;
    }

    const int nLimit = BatchTimeLimitSeconds(subjects.size());
    const std::string strCount = std::to_string(subjects.size());
    result.clones.resize(subjects.size());
    for (const ThreeLetterRun& run : kThreeLetterRuns) {
        std::vector<std::string> arguments = {
            "blastn", "-task", "blastn", "-query", kQueryFile, "-subject", SubjectFile(run), "-strand",
            run.pszStrand, "-outfmt", TableFormat(), "-reward", std::to_string(params.nReward), "-penalty",
            std::to_string(params.nPenalty), "-gapopen", std::to_string(params.nGapOpen), "-gapextend",
            std::to_string(params.nGapExtend), "-evalue",
            BlastExpectArgument(nSearchSpace > 0 ? params.dExpect
                                                 : params.dExpect * static_cast<double>(subjects.size())),
            "-word_size", std::to_string(params.nWordSize), "-dust", "no", "-max_target_seqs", strCount};
        if (nSearchSpace > 0) {
            arguments.push_back("-searchsp");
            arguments.push_back(std::to_string(nSearchSpace));
        }
        const ChildResult blast =
            RunChild(arguments, folder.Path(), std::chrono::seconds(nLimit), std::size_t(1) << 30);
        if (BlastRefusedSettings(blast)) {
            result.clones.clear();
            result.strError = BlastSettingsRefusal(blast);
            return result;
        }
        result.strError = BlastRunProblem("blastn", blast, nLimit);
        if (!result.strError.empty()) {
            result.clones.clear();
            return result;
        }
        if (!ReadHits(blast.strOut, subjects.size(), &result.clones)) {
            result.clones.clear();
            result.strError = "blastn hat eine unerwartete Ausgabe geliefert.";
            return result;
        }
    }
    // The search space blastn counted every pair in: the one given, or the query's letters
    // times all subjects' (their whole lengths standing for blastn's adjusted ones).
    double dSearchSpace = static_cast<double>(nSearchSpace);
    if (nSearchSpace <= 0) {
        double dSubjectLetters = 0;
        for (const SequenceInput* subject : subjects)
            dSubjectLetters += static_cast<double>(subject->strLetters.size());
        dSearchSpace = static_cast<double>(topQuery.strLetters.size()) * dSubjectLetters;
    }
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        StrandHits& hits = result.clones[i];
        if (!ShowOriginalLetters(topQuery.strLetters, subjects[i]->strLetters, &hits.top) ||
            !ShowOriginalLetters(bottomQuery.strLetters, subjects[i]->strLetters, &hits.bottom)) {
            result.clones.clear();
            result.strError = "blastn hat eine unerwartete Ausgabe geliefert.";
            return result;
        }
        CountThreeLetterExpects(topQuery.strLetters, subjects[i]->strLetters, dSearchSpace, params, &hits.top);
        CountThreeLetterExpects(bottomQuery.strLetters, subjects[i]->strLetters, dSearchSpace, params, &hits.bottom);
    }
    result.bOk = true;
    return result;
}
