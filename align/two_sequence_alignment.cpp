#include "align/two_sequence_alignment.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <semaphore>
#include <thread>
#include <utility>
#include <vector>

#include "align/blast_programs.h"
#include "align/child_process.h"
#include "align/sequence_input.h"
#include "align/three_letter_expect.h"
#include "align/three_letter_alignment.h"
#include "align/two_sequence_page.h"

namespace {

// blastn and dustmasker each keep one core busy; more runs at once than there are cores
// only make every one of them slower, so the others wait their turn.
std::counting_semaphore<> g_blastRunSlots(std::max<std::ptrdiff_t>(1, std::thread::hardware_concurrency()));

class BlastRunSlot {
public:
    BlastRunSlot() { g_blastRunSlots.acquire(); }
    ~BlastRunSlot() { g_blastRunSlots.release(); }
    BlastRunSlot(const BlastRunSlot&) = delete;
    BlastRunSlot& operator=(const BlastRunSlot&) = delete;
};

constexpr std::size_t kMaxProgramOutput = 64 * 1024 * 1024;

// The files carry fixed names, so the user's header text never reaches a BLAST+ program.
const char kQueryFile[] = "seq_1.fa";
const char kThreeLetterQueryFile[] = "seq_1_three_letters.fa";
const char kCAsTSubjectFile[] = "seq_2_c_as_t.fa";
const char kGAsASubjectFile[] = "seq_2_g_as_a.fa";

AlignmentResult Failure(AlignmentStatus status, std::string strMessage)
{
    AlignmentResult result;
    result.status = status;
    result.strText = std::move(strMessage);
    return result;
}

// dustmasker's intervals ("FROM - TO", 0-based, inclusive) as N in strLetters.
bool MaskIntervals(const std::string& strIntervals, std::string* pstrLetters)
{
    std::size_t nStart = 0;
    while (nStart < strIntervals.size()) {
        std::size_t nEnd = strIntervals.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = strIntervals.size();
        const std::string line = strIntervals.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        if (line.empty() || line[0] == '>')
            continue;
        unsigned long nFrom = 0;
        unsigned long nTo = 0;
        if (std::sscanf(line.c_str(), "%lu - %lu", &nFrom, &nTo) != 2 || nFrom > nTo ||
            nTo >= pstrLetters->size())
            return false;
        for (unsigned long i = nFrom; i <= nTo; ++i)
            (*pstrLetters)[i] = 'N';
    }
    return true;
}

} // namespace

AlignmentResult AlignTwoSequences(std::string_view queryText, std::string_view subjectText,
                                  const AlignmentParameters& params)
{
    SequenceInput query;
    SequenceInput subject;
    std::string strError;
    if (!ReadSequenceInput(queryText, "Die erste Sequenz (umgewandelte Referenz)", &query, &strError) ||
        !ReadSequenceInput(subjectText, "Die zweite Sequenz (eigene Sequenz)", &subject, &strError))
        return Failure(AlignmentStatus::BadInput, strError);
    strError = CheckAlignmentParameters(params);
    if (!strError.empty())
        return Failure(AlignmentStatus::BadParameters, strError);

    const std::chrono::milliseconds limit = std::chrono::seconds(kBlastTimeLimitSeconds);
    const BlastRunSlot slot;
    const PrivateFolder folder;
    if (!folder.IsValid() || !folder.WriteFile(kQueryFile, FastaRecord("seq_1", query.strLetters)))
        return Failure(AlignmentStatus::BlastFailed,
                       "Der tempor\xC3\xA4re Ordner f\xC3\xBCr blastn lie\xC3\x9F sich nicht anlegen.");

    // Masking the letters ourselves, rather than leaving it to blastn's -dust, puts the N on
    // the page and makes the identities count what the page shows; the stretches are the same
    // (dustmasker's defaults are blastn's).
    if (params.bFilter) {
        const ChildResult dust = RunChild({"dustmasker", "-in", kQueryFile, "-outfmt", "interval", "-level", "20",
                                           "-window", "64", "-linker", "1"},
                                          folder.Path(), limit, kMaxProgramOutput);
        strError = BlastRunProblem("dustmasker", dust, kBlastTimeLimitSeconds);
        if (!strError.empty())
            return Failure(AlignmentStatus::BlastFailed, strError);
        if (!MaskIntervals(dust.strOut, &query.strLetters))
            return Failure(AlignmentStatus::BlastFailed, "dustmasker hat eine unerwartete Ausgabe geliefert.");
    }

    // Blind to the conversion: the (masked) query and each strand of the subject in
    // three-letter form, one run per strand of the subject.
    if (!folder.WriteFile(kThreeLetterQueryFile,
                          FastaRecord("seq_1", ThreeLetterForm(query.strLetters, ThreeLetterReading::CAsT))))
        return Failure(AlignmentStatus::BlastFailed,
                       "Der tempor\xC3\xA4re Ordner f\xC3\xBCr blastn lie\xC3\x9F sich nicht anlegen.");
    std::vector<BlastHit> hits;
    for (const ThreeLetterRun& run : kThreeLetterRuns) {
        const char* pszSubjectFile =
            run.subjectReading == ThreeLetterReading::CAsT ? kCAsTSubjectFile : kGAsASubjectFile;
        if (!folder.WriteFile(pszSubjectFile,
                              FastaRecord("seq_2", ThreeLetterForm(subject.strLetters, run.subjectReading))))
            return Failure(AlignmentStatus::BlastFailed,
                           "Der tempor\xC3\xA4re Ordner f\xC3\xBCr blastn lie\xC3\x9F sich nicht anlegen.");
        const ChildResult blast =
            RunChild({"blastn", "-task", "blastn", "-query", kThreeLetterQueryFile, "-subject",
                      pszSubjectFile, "-strand", run.pszStrand, "-outfmt", kBlastTableFormat, "-reward",
                      std::to_string(params.nReward), "-penalty", std::to_string(params.nPenalty), "-gapopen",
                      std::to_string(params.nGapOpen), "-gapextend", std::to_string(params.nGapExtend), "-evalue",
                      BlastExpectArgument(params.dExpect), "-word_size", std::to_string(params.nWordSize), "-dust",
                      "no"},
                     folder.Path(), limit, kMaxProgramOutput);
        strError = BlastRunProblem("blastn", blast, kBlastTimeLimitSeconds);
        if (!strError.empty()) {
            if (BlastRefusedSettings(blast))
                return Failure(AlignmentStatus::BadParameters, BlastSettingsRefusal(blast));
            return Failure(AlignmentStatus::BlastFailed, strError);
        }
        if (!ReadBlastTable(blast.strOut, &hits))
            return Failure(AlignmentStatus::BlastFailed, "blastn hat eine unerwartete Ausgabe geliefert.");
    }
    if (!ShowOriginalLetters(query.strLetters, subject.strLetters, &hits))
        return Failure(AlignmentStatus::BlastFailed, "blastn hat eine unerwartete Ausgabe geliefert.");
    // The page shows the Expect counted for the three-letter forms, not blastn's for four
    // equally likely letters, so that whoever reads it (the desktop program reads the Expect
    // from the page text) judges the hit by how often chance gives it. blastn counts in the
    // sequences' lengths less its length adjustment; their whole lengths stand for them here.
    CountThreeLetterExpects(query.strLetters, subject.strLetters,
                            static_cast<double>(query.strLetters.size()) * static_cast<double>(subject.strLetters.size()),
                            params, &hits);

    AlignmentResult result;
    result.status = AlignmentStatus::Ok;
    result.strText = WriteTwoSequencePage(query, subject, hits, params);
    return result;
}
