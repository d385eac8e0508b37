#include "batch/clone_alignment.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string_view>
#include <utility>

#include "align/blast_programs.h"
#include "align/child_process.h"
#include "align/local_score_bound.h"
#include "align/shared_words.h"
#include "align/three_letter_expect.h"
#include "align/three_letter_alignment.h"
#include "align/two_sequence_alignment.h"
#include "batch/worker_threads.h"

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

const char kNoFolderMessage[] = "Der tempor\xC3\xA4re Ordner f\xC3\xBCr blastn lie\xC3\x9F sich nicht anlegen.";
const char kUnexpectedOutputMessage[] = "blastn hat eine unerwartete Ausgabe geliefert.";

// A converted strand of the reference as one blastn run is given it.
struct QueryStrand {
    const char* pszId;
    const SequenceInput* pInput;
};

// One blastn run: queries against every subject on run's strand. Each hit is appended to the
// hits of its query's strand in (*pClones)[subject]; the text of what went wrong, empty when
// the run went well.
std::string RunStrand(const std::vector<QueryStrand>& queries, const ThreeLetterRun& run,
                      const std::vector<const SequenceInput*>& subjects, const AlignmentParameters& params,
                      long long nSearchSpace, std::vector<StrandHits>* pClones)
{
    pClones->assign(subjects.size(), StrandHits());
    if (subjects.empty())
        return std::string();
    std::string strQueries;
    for (const QueryStrand& query : queries)
        strQueries += FastaRecord(query.pszId, ThreeLetterForm(query.pInput->strLetters, ThreeLetterReading::CAsT));
    std::string strSubjects;
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        std::string strId = "c";
        strId += std::to_string(i);
        strSubjects += FastaRecord(strId.c_str(), ThreeLetterForm(subjects[i]->strLetters, run.subjectReading));
    }
    const PrivateFolder folder;
    if (!folder.IsValid() || !folder.WriteFile(kQueryFile, strQueries) ||
        !folder.WriteFile(SubjectFile(run), strSubjects))
        return kNoFolderMessage;

    const int nLimit = BatchTimeLimitSeconds(subjects.size());
    std::vector<std::string> arguments = {
        "blastn", "-task", "blastn", "-query", kQueryFile, "-subject", SubjectFile(run), "-strand", run.pszStrand,
        "-outfmt", TableFormat(), "-reward", std::to_string(params.nReward), "-penalty",
        std::to_string(params.nPenalty), "-gapopen", std::to_string(params.nGapOpen), "-gapextend",
        std::to_string(params.nGapExtend), "-evalue",
        BlastExpectArgument(nSearchSpace > 0 ? params.dExpect
                                             : params.dExpect * static_cast<double>(subjects.size())),
        "-word_size", std::to_string(params.nWordSize), "-dust", "no", "-max_target_seqs",
        std::to_string(subjects.size())};
    if (nSearchSpace > 0) {
        arguments.push_back("-searchsp");
        arguments.push_back(std::to_string(nSearchSpace));
    }
    const ChildResult blast = RunChild(arguments, folder.Path(), std::chrono::seconds(nLimit), std::size_t(1) << 30);
    if (BlastRefusedSettings(blast))
        return BlastSettingsRefusal(blast);
    std::string strProblem = BlastRunProblem("blastn", blast, nLimit);
    if (!strProblem.empty())
        return strProblem;
    if (!ReadHits(blast.strOut, subjects.size(), pClones))
        return kUnexpectedOutputMessage;
    return std::string();
}

// Appends the hits of from to those of *pTo, strand by strand.
void AppendHits(StrandHits& from, StrandHits* pTo)
{
    for (auto [pFrom, pInto] : {std::pair{&from.top, &pTo->top}, std::pair{&from.bottom, &pTo->bottom}})
        pInto->insert(pInto->end(), std::make_move_iterator(pFrom->begin()), std::make_move_iterator(pFrom->end()));
}

// A subject's hits with one strand shown with the original letters, each Expect counted for the
// three-letter forms in the search space blastn counted in; false when a hit does not fit the
// letters.
bool FinishHits(const SequenceInput& query, const SequenceInput& subject, double dSearchSpace,
                const AlignmentParameters& params, std::vector<BlastHit>* pHits)
{
    if (!ShowOriginalLetters(query.strLetters, subject.strLetters, pHits))
        return false;
    CountThreeLetterExpects(query.strLetters, subject.strLetters, dSearchSpace, params, pHits);
    return true;
}

// letters reverse complemented; letters other than a, c, g and t (either case) kept.
std::string ReverseComplementBases(const std::string& letters)
{
    std::string s(letters.rbegin(), letters.rend());
    for (char& c : s) {
        switch (c) {
        case 'a': c = 't'; break;
        case 'c': c = 'g'; break;
        case 'g': c = 'c'; break;
        case 't': c = 'a'; break;
        case 'A': c = 'T'; break;
        case 'C': c = 'G'; break;
        case 'G': c = 'C'; break;
        case 'T': c = 'A'; break;
        default: break;
        }
    }
    return s;
}

// Which runs the batch makes: a strand of the reference, a strand of the subjects and the
// subjects it is run for (their numbers in the batch).
struct StrandJob {
    bool bTop = true;
    const ThreeLetterRun* pRun = nullptr;
    std::vector<std::size_t> members;
};

// The runs of strand (top or bottom) over members, one per strand of the subjects, the plus
// strand first: the order in which AlignClones gathers the hits.
void AddStrandJobs(bool bTop, const std::vector<std::size_t>& members, std::vector<StrandJob>* pJobs)
{
    if (members.empty())
        return;
    for (const ThreeLetterRun& run : kThreeLetterRuns)
        pJobs->push_back(StrandJob{bTop, &run, members});
}

// Runs jobs on up to nWorkers threads, with extra (the bounds) on the same threads once no run
// is left to start, and appends each run's hits to its subjects' in job order, whichever run
// ended first; the first problem in job order, empty when all went well.
std::string RunStrandJobs(const SequenceInput& topQuery, const SequenceInput& bottomQuery,
                          const std::vector<const SequenceInput*>& subjects, const AlignmentParameters& params,
                          long long nSearchSpace, std::size_t nWorkers, const std::vector<StrandJob>& jobs,
                          const std::vector<std::function<void()>>& extra, std::vector<StrandHits>* pClones)
{
    std::vector<std::vector<StrandHits>> jobHits(jobs.size());
    std::vector<std::string> problems(jobs.size());
    // Larger runs start first, so that the last one to end is a small one; of runs equally large
    // the minus strand's, which for reads in the converted strand's direction (most of them)
    // pairs a- and t-rich forms that give blastn the most chance hits.
    std::vector<std::size_t> startOrder(jobs.size());
    for (std::size_t t = 0; t < jobs.size(); ++t)
        startOrder[t] = t;
    std::stable_sort(startOrder.begin(), startOrder.end(), [&jobs](std::size_t a, std::size_t b) {
        if (jobs[a].members.size() != jobs[b].members.size())
            return jobs[a].members.size() > jobs[b].members.size();
        return jobs[a].pRun->subjectReading == ThreeLetterReading::GAsA &&
               jobs[b].pRun->subjectReading != ThreeLetterReading::GAsA;
    });
    const std::size_t nTasks = jobs.size() + extra.size();
    std::atomic<std::size_t> nNext{0};
    RunOnWorkers(std::max<std::size_t>(1, std::min(nWorkers, nTasks)), [&] {
        for (std::size_t n = nNext++; n < nTasks; n = nNext++) {
            if (n >= jobs.size()) {
                extra[n - jobs.size()]();
                continue;
            }
            const std::size_t t = startOrder[n];
            const StrandJob& job = jobs[t];
            std::vector<const SequenceInput*> members;
            for (const std::size_t i : job.members)
                members.push_back(subjects[i]);
            const QueryStrand query = job.bTop ? QueryStrand{kTopId, &topQuery} : QueryStrand{kBottomId, &bottomQuery};
            problems[t] = RunStrand({query}, *job.pRun, members, params, nSearchSpace, &jobHits[t]);
        }
    });
    for (std::size_t t = 0; t < jobs.size(); ++t) {
        if (!problems[t].empty())
            return problems[t];
        for (std::size_t k = 0; k < jobs[t].members.size(); ++k)
            AppendHits(jobHits[t][k], &(*pClones)[jobs[t].members[k]]);
    }
    return std::string();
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
    const std::vector<QueryStrand> queries = {{kTopId, &topQuery}, {kBottomId, &bottomQuery}};
    // The runs of the two strands do not depend on each other: side by side they take about the
    // time of one, start-up included.
    constexpr std::size_t nRuns = std::size(kThreeLetterRuns);
    std::vector<StrandHits> runHits[nRuns];
    std::string problems[nRuns];
    std::atomic<std::size_t> nNext{0};
    RunOnWorkers(nRuns, [&] {
        for (std::size_t r = nNext++; r < nRuns; r = nNext++)
            problems[r] = RunStrand(queries, kThreeLetterRuns[r], subjects, params, nSearchSpace, &runHits[r]);
    });
    result.clones.resize(subjects.size());
    for (std::size_t r = 0; r < nRuns; ++r) {
        if (!problems[r].empty()) {
            result.clones.clear();
            result.strError = problems[r];
            return result;
        }
        for (std::size_t i = 0; i < subjects.size(); ++i)
            AppendHits(runHits[r][i], &result.clones[i]);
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
        if (!FinishHits(topQuery, *subjects[i], dSearchSpace, params, &hits.top) ||
            !FinishHits(bottomQuery, *subjects[i], dSearchSpace, params, &hits.bottom)) {
            result.clones.clear();
            result.strError = kUnexpectedOutputMessage;
            return result;
        }
    }
    result.bOk = true;
    return result;
}

CloneAlignment AlignBatchClones(const SequenceInput& topQuery, const SequenceInput& bottomQuery,
                                const std::vector<const SequenceInput*>& subjects, const AlignmentParameters& params,
                                long long nSearchSpace, std::size_t nWorkers)
{
    if (nSearchSpace <= 0)
        return AlignClones(topQuery, bottomQuery, subjects, params, nSearchSpace);
    CloneAlignment result;
    const std::size_t nSubjects = subjects.size();
    // Each subject as blastn pairs it with the queries' c-as-t forms: in its c-as-t form on the
    // plus strand, as the reverse complement of its g-as-a form on the minus strand.
    std::vector<std::string> forms(2 * nSubjects);
    const std::string strTop = ThreeLetterForm(topQuery.strLetters, ThreeLetterReading::CAsT);
    const std::string strBottom = ThreeLetterForm(bottomQuery.strLetters, ThreeLetterReading::CAsT);
    std::vector<bool> topFirst(nSubjects);
    {
        const WordTable topWords(strTop);
        const WordTable bottomWords(strBottom);
        for (std::size_t i = 0; i < nSubjects; ++i) {
            const std::string& letters = subjects[i]->strLetters;
            forms[2 * i] = ThreeLetterForm(letters, ThreeLetterReading::CAsT);
            forms[2 * i + 1] = ReverseComplementBases(ThreeLetterForm(letters, ThreeLetterReading::GAsA));
            topFirst[i] = topWords.CountShared(forms[2 * i]) + topWords.CountShared(forms[2 * i + 1]) >=
                          bottomWords.CountShared(forms[2 * i]) + bottomWords.CountShared(forms[2 * i + 1]);
        }
    }
    std::vector<std::size_t> topMembers;
    std::vector<std::size_t> bottomMembers;
    for (std::size_t i = 0; i < nSubjects; ++i)
        (topFirst[i] ? topMembers : bottomMembers).push_back(i);
    std::vector<StrandJob> jobs;
    AddStrandJobs(true, topMembers, &jobs);
    AddStrandJobs(false, bottomMembers, &jobs);

    // The other strand's bound for every subject, in pieces that the threads share once the
    // runs are started.
    constexpr std::size_t kBoundPiece = 64;
    std::vector<int> otherBound(nSubjects, kNoScoreBound);
    std::vector<std::function<void()>> boundPieces;
    for (const bool bTopFirst : {true, false}) {
        const std::vector<std::size_t>& members = bTopFirst ? topMembers : bottomMembers;
        const std::string& strOther = bTopFirst ? strBottom : strTop;
        for (std::size_t nFrom = 0; nFrom < members.size(); nFrom += kBoundPiece) {
            const std::size_t nTo = std::min(members.size(), nFrom + kBoundPiece);
            boundPieces.push_back([&, nFrom, nTo] {
                std::vector<std::string_view> pieceForms;
                for (std::size_t k = nFrom; k < nTo; ++k) {
                    pieceForms.push_back(forms[2 * members[k]]);
                    pieceForms.push_back(forms[2 * members[k] + 1]);
                }
                const std::vector<int> bounds = LocalScoreBounds(strOther, pieceForms, params);
                for (std::size_t k = nFrom; k < nTo; ++k)
                    otherBound[members[k]] = std::max(bounds[2 * (k - nFrom)], bounds[2 * (k - nFrom) + 1]);
            });
        }
    }
    result.clones.resize(nSubjects);
    result.strError = RunStrandJobs(topQuery, bottomQuery, subjects, params, nSearchSpace, nWorkers, jobs,
                                    boundPieces, &result.clones);
    if (!result.strError.empty()) {
        result.clones.clear();
        return result;
    }

    // The other strand where its bound does not show that it loses: a tie goes to the top.
    std::vector<std::size_t> topAlso;
    std::vector<std::size_t> bottomAlso;
    for (std::size_t i = 0; i < nSubjects; ++i) {
        const int nFirst = BestScore(topFirst[i] ? result.clones[i].top : result.clones[i].bottom);
        const bool bLoses = topFirst[i] ? otherBound[i] <= nFirst : otherBound[i] < nFirst;
        if (!bLoses)
            (topFirst[i] ? bottomAlso : topAlso).push_back(i);
    }
    jobs.clear();
    AddStrandJobs(true, topAlso, &jobs);
    AddStrandJobs(false, bottomAlso, &jobs);
    result.strError =
        RunStrandJobs(topQuery, bottomQuery, subjects, params, nSearchSpace, nWorkers, jobs, {}, &result.clones);
    if (!result.strError.empty()) {
        result.clones.clear();
        return result;
    }

    std::atomic<std::size_t> nNext{0};
    std::atomic<bool> bFitting{true};
    RunOnWorkers(std::max<std::size_t>(1, std::min(nWorkers, nSubjects)), [&] {
        for (std::size_t i = nNext++; i < nSubjects; i = nNext++) {
            StrandHits& hits = result.clones[i];
            const double dSearchSpace = static_cast<double>(nSearchSpace);
            if (!FinishHits(topQuery, *subjects[i], dSearchSpace, params, &hits.top) ||
                !FinishHits(bottomQuery, *subjects[i], dSearchSpace, params, &hits.bottom))
                bFitting = false;
        }
    });
    if (!bFitting) {
        result.clones.clear();
        result.strError = kUnexpectedOutputMessage;
        return result;
    }
    result.bOk = true;
    return result;
}
