#include "batch/clone_alignment.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <mutex>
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
const char kBothSubjectFile[] = "clones_both_forms.fa";
const char kTopId[] = "top";
const char kBottomId[] = "bottom";

// A subject's id names the form it is written in: "c" and its number for the c-as-t form,
// "g" for the g-as-a form.
char FormLetter(ThreeLetterReading reading)
{
    return reading == ThreeLetterReading::CAsT ? 'c' : 'g';
}

// The query and subject columns in front of the columns the page reader takes.
std::string TableFormat()
{
    return std::string("6 qseqid sseqid") + (kBlastTableFormat + 1);
}

// The subject number of an id "cN" or "gN" (its form letter in *pcForm); -1 for anything else.
long SubjectNumber(std::string_view id, std::size_t nSubjects, char* pcForm)
{
    if (id.size() < 2 || (id[0] != 'c' && id[0] != 'g'))
        return -1;
    *pcForm = id[0];
    long n = 0;
    for (const char c : id.substr(1)) {
        if (c < '0' || c > '9' || n > 100000000)
            return -1;
        n = n * 10 + (c - '0');
    }
    return n < static_cast<long>(nSubjects) ? n : -1;
}

// Reads the table of a run into *pClones. A form is aligned on its own strand only (the
// c-as-t form on the plus strand, the g-as-a form on the minus strand), so a run holding both
// forms searched on both strands gives what one run for each would; a subject's hits with a
// query are its plus strand's, then its minus strand's, each in blastn's order.
bool ReadHits(const std::string& strOut, std::size_t nSubjects, std::vector<StrandHits>* pClones)
{
    // Per subject: top plus, top minus, bottom plus, bottom minus.
    std::vector<std::array<std::vector<BlastHit>, 4>> found(nSubjects);
    std::vector<BlastHit> lineHits;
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
        char cForm = 0;
        const long nSubject = SubjectNumber(line.substr(nTab1 + 1, nTab2 - nTab1 - 1), nSubjects, &cForm);
        if (nSubject < 0 || (queryId != kTopId && queryId != kBottomId))
            return false;
        lineHits.clear();
        if (!ReadBlastTable(line.substr(nTab2 + 1), &lineHits))
            return false;
        for (BlastHit& hit : lineHits) {
            if (hit.bMinus != (cForm == FormLetter(ThreeLetterReading::GAsA)))
                continue; // a form on the strand it is not made for
            found[static_cast<std::size_t>(nSubject)][(queryId == kTopId ? 0 : 2) + (hit.bMinus ? 1 : 0)].push_back(
                std::move(hit));
        }
    }
    for (std::size_t i = 0; i < nSubjects; ++i) {
        StrandHits& hits = (*pClones)[i];
        for (std::size_t k = 0; k < 4; ++k) {
            std::vector<BlastHit>& into = k < 2 ? hits.top : hits.bottom;
            into.insert(into.end(), std::make_move_iterator(found[i][k].begin()),
                        std::make_move_iterator(found[i][k].end()));
        }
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

// One blastn run: queries against every subject in the forms of runs (one of kThreeLetterRuns
// searched on its strand, or both on both strands), every pair counted in the search space
// nSearchSpace with the expect threshold dThreshold. Each hit is stored with its query's strand in
// (*pClones)[subject] (see ReadHits); the text of what went wrong, empty when the run went well.
std::string RunStrand(const std::vector<QueryStrand>& queries, const std::vector<ThreeLetterRun>& runs,
                      const std::vector<const SequenceInput*>& subjects, const AlignmentParameters& params,
                      long long nSearchSpace, double dThreshold, std::vector<StrandHits>* pClones)
{
    pClones->assign(subjects.size(), StrandHits());
    if (subjects.empty())
        return std::string();
    std::string strQueries;
    for (const QueryStrand& query : queries)
        strQueries += FastaRecord(query.pszId, ThreeLetterForm(query.pInput->strLetters, ThreeLetterReading::CAsT));
    std::string strSubjects;
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        for (const ThreeLetterRun& run : runs) {
            const std::string strId = FormLetter(run.subjectReading) + std::to_string(i);
            strSubjects += FastaRecord(strId.c_str(), ThreeLetterForm(subjects[i]->strLetters, run.subjectReading));
        }
    }
    const char* pszSubjectFile = runs.size() > 1                                          ? kBothSubjectFile
                                 : runs[0].subjectReading == ThreeLetterReading::CAsT ? kPlusSubjectFile
                                                                                      : kMinusSubjectFile;
    const PrivateFolder folder;
    if (!folder.IsValid() || !folder.WriteFile(kQueryFile, strQueries) || !folder.WriteFile(pszSubjectFile, strSubjects))
        return kNoFolderMessage;

    const int nLimit = BatchTimeLimitSeconds(subjects.size());
    const std::vector<std::string> arguments = {
        "blastn", "-task", "blastn", "-query", kQueryFile, "-subject", pszSubjectFile, "-strand",
        runs.size() > 1 ? "both" : runs[0].pszStrand, "-outfmt", TableFormat(), "-reward",
        std::to_string(params.nReward), "-penalty", std::to_string(params.nPenalty), "-gapopen",
        std::to_string(params.nGapOpen), "-gapextend", std::to_string(params.nGapExtend), "-evalue",
        BlastExpectArgument(dThreshold), "-word_size", std::to_string(params.nWordSize), "-dust", "no",
        "-max_target_seqs", std::to_string(subjects.size() * runs.size()), "-searchsp", std::to_string(nSearchSpace)};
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

// The four pairings of a subject with the reference, in the order in which a tie of best
// scores is decided: the top strand wins over the bottom strand, and on a strand's page the
// plus strand's hits come before the minus strand's, so that the first of the best is taken
// from the lower pairing.
constexpr std::size_t kPairings = 4;

bool PairsWithTop(std::size_t nPairing)
{
    return nPairing < 2;
}

const ThreeLetterRun& RunOf(std::size_t nPairing)
{
    return kThreeLetterRuns[nPairing % 2];
}

// One blastn run of the batch: a pairing, the subjects it is run for (their numbers in the
// batch) and the expect threshold of the hits it keeps.
struct PairingJob {
    std::size_t nPairing = 0;
    std::vector<std::size_t> members;
    double dThreshold = 0;
};

// Where only a clone's first hit counts, its first round keeps hits up to this Expect: a clone
// of the reference scores far below it, and the chance hits above it, many in three-letter
// forms poor in words, would take most of blastn's time. A hit that scores at least as well as
// the best one found has an Expect no higher, so the strict threshold loses nothing that could
// come first; a clone without such a hit is aligned again with the usual one.
constexpr double kFirstHitExpect = 1e-5;

// Every subject's hits, pairing by pairing.
using PairingHits = std::array<std::vector<BlastHit>, kPairings>;

// Runs jobs on up to nWorkers threads and stores each run's hits with their subjects' pairing. onJobDone(t) is called on the thread
// that ran job t once its hits are stored, while other runs may go on; not for a job that
// failed. It may add tasks to pool, which the threads share until none is left. The first
// problem in job order, empty when all went well.
std::string RunPairingJobs(const SequenceInput& topQuery, const SequenceInput& bottomQuery,
                           const std::vector<const SequenceInput*>& subjects, const AlignmentParameters& params,
                           long long nSearchSpace, std::size_t nWorkers, const std::vector<PairingJob>& jobs,
                           const std::function<void(std::size_t)>& onJobDone, TaskPool* pPool,
                           std::vector<PairingHits>* pHits)
{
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
        return RunOf(jobs[a].nPairing).subjectReading == ThreeLetterReading::GAsA &&
               RunOf(jobs[b].nPairing).subjectReading != ThreeLetterReading::GAsA;
    });
    for (const std::size_t t : startOrder) {
        pPool->Add([&, t] {
            const PairingJob& job = jobs[t];
            std::vector<const SequenceInput*> members;
            for (const std::size_t i : job.members)
                members.push_back(subjects[i]);
            const bool bTop = PairsWithTop(job.nPairing);
            const QueryStrand query = bTop ? QueryStrand{kTopId, &topQuery} : QueryStrand{kBottomId, &bottomQuery};
            std::vector<StrandHits> jobHits;
            problems[t] =
                RunStrand({query}, {RunOf(job.nPairing)}, members, params, nSearchSpace, job.dThreshold, &jobHits);
            if (!problems[t].empty())
                return;
            for (std::size_t k = 0; k < job.members.size(); ++k)
                (*pHits)[job.members[k]][job.nPairing] = std::move(bTop ? jobHits[k].top : jobHits[k].bottom);
            if (onJobDone)
                onJobDone(t);
        });
    }
    pPool->Run(std::max<std::size_t>(1, std::min(nWorkers, jobs.size())));
    for (std::size_t t = 0; t < jobs.size(); ++t)
        if (!problems[t].empty())
            return problems[t];
    return std::string();
}

// Appends the jobs of a round: one run for each pairing that some subject asks for
// (wanted[subject] holding one bit per pairing), keeping hits up to dThreshold.
void AddPairingJobs(const std::vector<unsigned>& wanted, double dThreshold, std::vector<PairingJob>* pJobs)
{
    std::vector<PairingJob>& jobs = *pJobs;
    for (std::size_t nPairing = 0; nPairing < kPairings; ++nPairing) {
        PairingJob job;
        job.nPairing = nPairing;
        job.dThreshold = dThreshold;
        for (std::size_t i = 0; i < wanted.size(); ++i)
            if (wanted[i] & (1u << nPairing))
                job.members.push_back(i);
        if (!job.members.empty())
            jobs.push_back(std::move(job));
    }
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
    // Without a search space given, the query's letters times all subjects' (their whole
    // lengths), the expect threshold scaled by their number: a single subject is counted against
    // the query alone.
    double dThreshold = params.dExpect;
    if (nSearchSpace <= 0) {
        long long nSubjectLetters = 0;
        for (const SequenceInput* subject : subjects)
            nSubjectLetters += static_cast<long long>(subject->strLetters.size());
        nSearchSpace = std::max(1LL, static_cast<long long>(topQuery.strLetters.size()) * std::max(1LL, nSubjectLetters));
        dThreshold *= static_cast<double>(subjects.size());
    }
    // One run for both strands of every subject, both converted strands as queries: blastn
    // starts once (its start-up is most of the time for a few clones).
    const std::vector<QueryStrand> queries = {{kTopId, &topQuery}, {kBottomId, &bottomQuery}};
    result.strError = RunStrand(queries, {std::begin(kThreeLetterRuns), std::end(kThreeLetterRuns)}, subjects, params,
                                nSearchSpace, dThreshold, &result.clones);
    if (!result.strError.empty()) {
        result.clones.clear();
        return result;
    }
    const double dSearchSpace = static_cast<double>(nSearchSpace);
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
                                long long nSearchSpace, std::size_t nWorkers, HitsKept kept,
                                const SubjectAligned& onAligned)
{
    if (nSearchSpace <= 0) {
        CloneAlignment all = AlignClones(topQuery, bottomQuery, subjects, params, nSearchSpace);
        for (std::size_t i = 0; all.bOk && onAligned && i < all.clones.size(); ++i)
            onAligned(i, all.clones[i]);
        return all;
    }
    CloneAlignment result;
    const std::size_t nSubjects = subjects.size();
    // Each subject as blastn pairs it with the queries' c-as-t forms: in its c-as-t form on the
    // plus strand, as the reverse complement of its g-as-a form on the minus strand.
    std::vector<std::string> forms(2 * nSubjects);
    const std::string strTop = ThreeLetterForm(topQuery.strLetters, ThreeLetterReading::CAsT);
    const std::string strBottom = ThreeLetterForm(bottomQuery.strLetters, ThreeLetterReading::CAsT);
    const auto formOf = [&forms](std::size_t i, std::size_t nPairing) -> const std::string& {
        return forms[2 * i + nPairing % 2];
    };
    // The first round: the pairings the subject shares the most words with; the whole strand
    // where every hit of it is kept.
    std::vector<unsigned> firstRound(nSubjects);
    std::vector<std::array<std::size_t, kPairings>> sharedWords(nSubjects);
    std::vector<char> plainForms(2 * nSubjects);
    const auto predict = [&](const WordTable& topWords, const WordTable& bottomWords, std::size_t i) {
        const std::string& letters = subjects[i]->strLetters;
        forms[2 * i] = ThreeLetterForm(letters, ThreeLetterReading::CAsT);
        forms[2 * i + 1] = ReverseComplementBases(ThreeLetterForm(letters, ThreeLetterReading::GAsA));
        plainForms[2 * i] = HoldsOnlyBases(forms[2 * i]);
        plainForms[2 * i + 1] = HoldsOnlyBases(forms[2 * i + 1]);
        std::array<std::size_t, kPairings>& shared = sharedWords[i];
        for (std::size_t k = 0; k < kPairings; ++k)
            shared[k] = (PairsWithTop(k) ? topWords : bottomWords).CountShared(formOf(i, k));
        if (kept == HitsKept::ChosenStrand) {
            firstRound[i] = shared[0] + shared[1] >= shared[2] + shared[3] ? 0b0011u : 0b1100u;
        } else {
            std::size_t nBest = 0;
            for (std::size_t k = 1; k < kPairings; ++k)
                if (shared[k] > shared[nBest])
                    nBest = k;
            firstRound[i] = 1u << nBest;
        }
    };
    {
        // Before any run can start: shared by the workers.
        const WordTable topWords(strTop);
        const WordTable bottomWords(strBottom);
        ForEachOnWorkers(nWorkers, nSubjects, [&](std::size_t i) { predict(topWords, bottomWords, i); });
    }

    // A pairing left out of the first round is told apart by the words it shares where both
    // forms hold bases only (see WordsForScore); where that cannot show it to lose, by its
    // Smith-Waterman bound, counted after the first round for the subjects that need it.
    const bool bPlainTop = HoldsOnlyBases(strTop);
    const bool bPlainBottom = HoldsOnlyBases(strBottom);
    const auto plain = [&](std::size_t i, std::size_t k) {
        return (PairsWithTop(k) ? bPlainTop : bPlainBottom) && plainForms[2 * i + k % 2];
    };
    constexpr int kUnknownBound = -2;
    std::vector<std::array<int, kPairings>> bounds(nSubjects);
    for (std::array<int, kPairings>& subjectBounds : bounds)
        subjectBounds.fill(kUnknownBound);

    const double dFirstThreshold =
        kept == HitsKept::FirstHit ? std::min(params.dExpect, kFirstHitExpect) : params.dExpect;
    std::vector<PairingJob> firstJobs;
    AddPairingJobs(firstRound, dFirstThreshold, &firstJobs);
    std::vector<std::atomic<int>> waiting(nSubjects);
    for (const PairingJob& job : firstJobs)
        for (const std::size_t i : job.members)
            ++waiting[i];
    std::vector<PairingHits> hits(nSubjects);
    std::vector<unsigned> secondRound(nSubjects);
    std::vector<unsigned> againRound(nSubjects); // aligned again with the usual threshold
    std::vector<char> finishedEarly(nSubjects);
    result.clones.resize(nSubjects);
    std::atomic<bool> bFitting{true};
    const double dSearchSpace = static_cast<double>(nSearchSpace);
    const auto finish = [&](std::size_t i) {
        StrandHits& strandHits = result.clones[i];
        for (std::size_t k = 0; k < kPairings; ++k) {
            std::vector<BlastHit>& into = PairsWithTop(k) ? strandHits.top : strandHits.bottom;
            into.insert(into.end(), std::make_move_iterator(hits[i][k].begin()), std::make_move_iterator(hits[i][k].end()));
        }
        if (!FinishHits(topQuery, *subjects[i], dSearchSpace, params, &strandHits.top) ||
            !FinishHits(bottomQuery, *subjects[i], dSearchSpace, params, &strandHits.bottom))
            bFitting = false;
        else if (onAligned)
            onAligned(i, strandHits);
    };
    // The second round: a pairing left out is run unless it can neither beat the best score
    // found nor tie with it ahead of the pairing that holds it. Where every hit of the chosen
    // strand is kept, the other strand is run whole or not at all. False when the subject's
    // bounds are needed and not yet counted.
    const auto decide = [&](std::size_t i) {
        int nBest = -1;
        std::size_t nBestPairing = 0;
        for (std::size_t k = 0; k < kPairings; ++k) {
            const int nScore = BestScore(hits[i][k]);
            if (nScore > nBest) {
                nBest = nScore;
                nBestPairing = k;
            }
        }
        if (nBest < 0 && dFirstThreshold < params.dExpect) {
            // Nothing under the strict threshold: every pairing that can give blastn a hit at
            // all (one shares a word at least), the first one's included, with the usual one.
            againRound[i] = firstRound[i];
            for (std::size_t k = 0; k < kPairings; ++k)
                if (!(firstRound[i] & (1u << k)) && (!plain(i, k) || sharedWords[i][k] > 0))
                    againRound[i] |= 1u << k;
            return true;
        }
        unsigned wanted = 0;
        for (std::size_t k = 0; k < kPairings; ++k) {
            if (firstRound[i] & (1u << k))
                continue;
            const std::size_t nShorter =
                std::min((PairsWithTop(k) ? strTop : strBottom).size(), formOf(i, k).size());
            if (plain(i, k) && static_cast<double>(sharedWords[i][k]) < WordsForScore(nBest, nShorter, params))
                continue; // too few words to reach the best score
            if (bounds[i][k] == kUnknownBound)
                return false;
            const bool bLoses = bounds[i][k] < nBest || (bounds[i][k] == nBest && k > nBestPairing);
            if (!bLoses)
                wanted |= kept == HitsKept::ChosenStrand ? (PairsWithTop(k) ? 0b0011u : 0b1100u) : 1u << k;
        }
        secondRound[i] = wanted;
        return true;
    };
    // A subject is decided once its first-round runs are in, by the thread that brings the last
    // of them: finished at once (and handed to onAligned while other runs go on) unless it needs
    // its bounds or a second round.
    TaskPool firstPool;
    std::mutex deferring;
    std::vector<std::size_t> deferred;
    result.strError = RunPairingJobs(topQuery, bottomQuery, subjects, params, nSearchSpace, nWorkers, firstJobs,
                                     [&](std::size_t t) {
                                         for (const std::size_t i : firstJobs[t].members) {
                                             if (waiting[i].fetch_sub(1, std::memory_order_acq_rel) != 1)
                                                 continue;
                                             if (!decide(i)) {
                                                 const std::lock_guard<std::mutex> lock(deferring);
                                                 deferred.push_back(i);
                                             } else if (secondRound[i] == 0 && againRound[i] == 0) {
                                                 finishedEarly[i] = 1;
                                                 firstPool.Add([&finish, i] { finish(i); });
                                             }
                                         }
                                     },
                                     &firstPool, &hits);
    if (!result.strError.empty()) {
        result.clones.clear();
        return result;
    }

    // The bounds of the subjects that need them, many subjects to a vector of lanes.
    std::sort(deferred.begin(), deferred.end());
    std::vector<std::pair<std::size_t, std::size_t>> boundPairs[2]; // (subject, pairing), by query strand
    for (const std::size_t i : deferred)
        for (std::size_t k = 0; k < kPairings; ++k)
            if (!(firstRound[i] & (1u << k)))
                boundPairs[PairsWithTop(k) ? 0 : 1].emplace_back(i, k);
    constexpr std::size_t kBoundPiece = 128;
    std::vector<std::function<void()>> boundPieces;
    for (const bool bTop : {true, false}) {
        const std::vector<std::pair<std::size_t, std::size_t>>& pairs = boundPairs[bTop ? 0 : 1];
        const std::string& strQuery = bTop ? strTop : strBottom;
        for (std::size_t nFrom = 0; nFrom < pairs.size(); nFrom += kBoundPiece) {
            const std::size_t nTo = std::min(pairs.size(), nFrom + kBoundPiece);
            boundPieces.push_back([&, nFrom, nTo] {
                std::vector<std::string_view> pieceForms;
                for (std::size_t n = nFrom; n < nTo; ++n)
                    pieceForms.push_back(formOf(pairs[n].first, pairs[n].second));
                const std::vector<int> pieceBounds = LocalScoreBounds(strQuery, pieceForms, params);
                for (std::size_t n = nFrom; n < nTo; ++n)
                    bounds[pairs[n].first][pairs[n].second] = pieceBounds[n - nFrom];
            });
        }
    }
    ForEachOnWorkers(nWorkers, boundPieces.size(), [&](std::size_t n) { boundPieces[n](); });
    for (const std::size_t i : deferred)
        decide(i);

    std::vector<PairingJob> secondJobs;
    AddPairingJobs(secondRound, dFirstThreshold, &secondJobs);
    AddPairingJobs(againRound, params.dExpect, &secondJobs);
    TaskPool secondPool;
    result.strError = RunPairingJobs(topQuery, bottomQuery, subjects, params, nSearchSpace, nWorkers, secondJobs, nullptr,
                                     &secondPool, &hits);
    if (!result.strError.empty()) {
        result.clones.clear();
        return result;
    }
    std::vector<std::size_t> left;
    for (std::size_t i = 0; i < nSubjects; ++i)
        if (!finishedEarly[i])
            left.push_back(i);
    ForEachOnWorkers(nWorkers, left.size(), [&](std::size_t n) { finish(left[n]); });
    if (!bFitting) {
        result.clones.clear();
        result.strError = kUnexpectedOutputMessage;
        return result;
    }
    result.bOk = true;
    return result;
}
