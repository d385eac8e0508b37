#pragma once
// Alignment blind to bisulfite conversion: blastn aligns the three-letter forms of both
// sequences (every c read as t), so that a methylated CpG (read c) and an unmethylated one
// (read t) weigh the same and neither ends nor gaps depend on the methylation. The hits are
// then shown with the sequences' own letters in the columns blastn found.
//
// A read in the converted strand's orientation holds t for every unmethylated c; a read in
// the opposite orientation is the reverse complement of such a strand and holds a for every
// unmethylated c's g. So the plus strand of the read is aligned in its c-as-t form and the
// minus strand in its g-as-a form: the reverse complement of that form is the reverse
// complemented read with every c as t.

#include <string>
#include <string_view>
#include <vector>

#include "align/two_sequence_page.h"

// Which letters a three-letter form reads as another.
enum class ThreeLetterReading {
    CAsT, // c (and y, c or t) as t
    GAsA, // g (and r, g or a) as a
};

// letters with every letter of reading replaced; case and every other letter kept.
std::string ThreeLetterForm(std::string_view letters, ThreeLetterReading reading);

// One of the two blastn runs of a three-letter alignment: the subject strand blastn searches
// (its -strand, which names the query's strand: "minus" pairs the query with the subject's
// reverse complement) and the form the subject is given in for it. The query is always given
// in its c-as-t form.
struct ThreeLetterRun {
    const char* pszStrand;
    ThreeLetterReading subjectReading;
};

inline constexpr ThreeLetterRun kThreeLetterRuns[] = {
    {"plus", ThreeLetterReading::CAsT},
    {"minus", ThreeLetterReading::GAsA},
};

// Writes hit's aligned letters again from the original letters: strQuery's at the query
// columns, strSubject's (complemented on the minus strand) at the subject columns, upper
// columns, strSubject's (complemented on the minus strand) at the subject columns, upper
// case, each gap where blastn put it or moved among the places of the same three-letter score
// (see PlaceGapsByConversion). Identities are counted again on these letters as the page's
// match line marks them; score, bits and Expect stay those of the three-letter run. are counted again on these letters as the
// page's match line marks them; score, bits and Expect stay those of the three-letter run.
// False when the hit's coordinates do not lie within the letters.
bool ShowOriginalLetters(const std::string& strQuery, const std::string& strSubject, BlastHit* pHit);

// ShowOriginalLetters for every hit; false when one of them fails.
bool ShowOriginalLetters(const std::string& strQuery, const std::string& strSubject, std::vector<BlastHit>* pHits);
