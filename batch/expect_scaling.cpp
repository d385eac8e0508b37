/*
 * Rescales each hit's Expect text by parsing it with ReadExpectText, multiplying it, and writing
 * it back with BlastExpectText.
 */
#include "batch/expect_scaling.h"

#include <optional>

void ScaleExpects(std::vector<BlastHit>* pHits, double dFactor)
{
    for (BlastHit& hit : *pHits) {
        const std::optional<double> expect = ReadExpectText(hit.strExpect);
        if (expect)
            hit.strExpect = BlastExpectText(*expect * dFactor);
    }
}
