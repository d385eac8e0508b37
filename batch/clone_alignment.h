#pragma once
// The blastn runs for a whole batch: both bisulfite-converted strands of the reference as
// queries, every clone as a subject, aligned blind to the conversion.

#include <cstddef>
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
// with params, in three-letter form (see align/three_letter_alignment.h): one run for the
// subjects' plus strands, one for their minus strands. Each pair's hits are kept as blastn
// reports them, shown with the queries' and the subject's own letters, each Expect counted for
// the three-letter forms (see align/three_letter_expect.h). With nSearchSpace > 0 every
// pair's statistics are counted in that search space (blastn's -searchsp), so that neither
// the Expect values nor the hits kept depend on which subjects share the run; with 0 blastn
// counts the search space over all the run's subjects and the expect threshold is scaled by
// their number.
CloneAlignment AlignClones(const SequenceInput& topQuery, const SequenceInput& bottomQuery,
                           const std::vector<const SequenceInput*>& subjects, const AlignmentParameters& params,
                           long long nSearchSpace = 0);

// The batch's alignment: every subject's hits as AlignClones gives them with nSearchSpace
// (above 0), on up to nWorkers threads, with the runs spared that cannot change which strand
// of the reference a subject is taken with. Each subject is first aligned with the strand it
// shares more words with (see align/shared_words.h); the other strand is aligned as well only
// where its highest possible local score (see align/local_score_bound.h) reaches that best
// score (exceeds it, for the top strand, which wins a tie). So the strand the better score
// chooses (a tie going to the top) holds the same hits as AlignClones finds for it, and the
// other holds them too or none at all. No run depends on which subjects share it, so the hits
// are those of the pair alone.
CloneAlignment AlignBatchClones(const SequenceInput& topQuery, const SequenceInput& bottomQuery,
                                const std::vector<const SequenceInput*>& subjects, const AlignmentParameters& params,
                                long long nSearchSpace, std::size_t nWorkers);
