#pragma once
// The blastn runs for a whole batch: both bisulfite-converted strands of the reference as
// queries, every clone as a subject, aligned blind to the conversion.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "align/alignment_parameters.h"
#include "align/sequence_input.h"
#include "align/two_sequence_page.h"

// A clone's local alignments with the converted reference's strand and with the opposite
// strand's conversion.
struct StrandHits {
    std::vector<BlastHit> top;
    std::vector<BlastHit> bottom;
};

struct CloneAlignment {
    bool bOk = false;
    std::string strError;           // German, UTF-8, when !bOk
    std::vector<StrandHits> clones; // one per subject, in order
};

// The highest raw score among hits; -1 for none.
int BestScore(const std::vector<BlastHit>& hits);

// How long the batch's blastn may run: the single run's limit and a second for every ten clones.
int BatchTimeLimitSeconds(std::size_t nClones);

// Aligns topQuery and bottomQuery with every subject (both strands of each subject) by blastn
// with params, in three-letter form (see align/three_letter_alignment.h), in one run. Each
// pair's hits are kept as blastn reports them, the subject's plus strand's before its minus
// strand's, shown with the queries' and the subject's own letters, each Expect counted for the
// three-letter forms (see align/three_letter_expect.h). Every pair is counted in the search
// space nSearchSpace (blastn's -searchsp), so that neither the Expect values nor the hits kept
// depend on which subjects share the run; with 0 in the query's letters times all subjects'
// (whole lengths, no adjustment for the ends), the expect threshold scaled by their number, so
// that a single subject is counted against the query alone.
CloneAlignment AlignClones(const SequenceInput& topQuery, const SequenceInput& bottomQuery,
                           const std::vector<const SequenceInput*>& subjects, const AlignmentParameters& params,
                           long long nSearchSpace = 0);

// What a batch reads of each subject's hits.
enum class HitsKept {
    ChosenStrand, // every hit with the strand the better score chooses: its page is shown whole
    FirstHit,     // what decides the strand and the first hit of its page: nothing shows more
};

// The batch's alignment: every subject's hits as AlignClones gives them with nSearchSpace
// (above 0), on up to nWorkers threads, with the runs spared that cannot change what kept asks
// for. A subject meets the reference in four pairings (either strand of the reference, either
// strand of the subject); it is first aligned in those it shares the most words with (see
// align/shared_words.h): the strand's two pairings for ChosenStrand, the one pairing for
// FirstHit. A pairing left out is aligned as well only where its highest possible local score
// (see align/local_score_bound.h) reaches the best score found, or ties with it ahead of it
// (the top strand winning a tie, and on a strand the plus pairing). So the strand the better
// score chooses (a tie going to the top) holds, for ChosenStrand, the same hits as AlignClones
// finds for it and the other holds them too or none at all; for FirstHit, each strand's best
// score decides as it would with every hit, and the chosen strand's first hit of the best
// score is the one AlignClones gives first. No run depends on which subjects share it, so the
// hits are those of the pair alone. onAligned (when given) is called once for every subject as
// soon as its hits are final, on one of the threads and in no set order, often while runs for
// other subjects go on; it may change the hits, which the result then holds as changed.
using SubjectAligned = std::function<void(std::size_t nSubject, StrandHits& hits)>;
CloneAlignment AlignBatchClones(const SequenceInput& topQuery, const SequenceInput& bottomQuery,
                                const std::vector<const SequenceInput*>& subjects, const AlignmentParameters& params,
                                long long nSearchSpace, std::size_t nWorkers, HitsKept kept,
                                const SubjectAligned& onAligned = nullptr);
