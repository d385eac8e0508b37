#include "align/three_letter_expect.h"

#include <cmath>
#include <optional>

#include "align/expect_text.h"
#include "align/three_letter_alignment.h"
#include "align/three_letter_statistics.h"

void CountThreeLetterExpects(const std::string& strQuery, const std::string& strSubject, double dSearchSpace,
                             const AlignmentParameters& params, std::vector<BlastHit>* pHits)
{
    if (pHits->empty())
        return; // nothing to count: spare the letter counts
    // Each strand's ratio is counted only where a hit needs it: finding λ is the dear part.
    const LetterFrequencies query = CountLetterFrequencies(ThreeLetterForm(strQuery, ThreeLetterReading::CAsT));
    std::optional<double> plusRatio;
    std::optional<double> minusRatio;
    const auto ratio = [&](bool bMinus) {
        std::optional<double>& known = bMinus ? minusRatio : plusRatio;
        if (!known) {
            // The minus strand pairs the query with the reverse complement of the g-as-a form.
            const LetterFrequencies subject =
                bMinus ? Complemented(CountLetterFrequencies(ThreeLetterForm(strSubject, ThreeLetterReading::GAsA)))
                       : CountLetterFrequencies(ThreeLetterForm(strSubject, ThreeLetterReading::CAsT));
            known = LambdaRatio(query, subject, params.nReward, params.nPenalty);
        }
        return *known;
    };
    for (BlastHit& hit : *pHits) {
        std::optional<double> expect = ReadExpectText(hit.strExpect);
        if (!expect)
            continue;
        if (*expect == 0) {
            const std::optional<double> bits = ReadExpectText(hit.strBits);
            if (!bits)
                continue;
            expect = dSearchSpace * std::exp2(-*bits);
        }
        hit.strExpect =
            BlastExpectText(ThreeLetterExpect(*expect, kKarlinK * dSearchSpace, ratio(hit.bMinus)));
    }
}
