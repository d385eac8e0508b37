// Gaps among letters that the three-letter alignment cannot tell apart: moved to where a
// CpG's c meets a letter of the read, whatever its methylation.

#include <gtest/gtest.h>

#include <string>

#include "align/gap_placement.h"

namespace {

TEST(PlaceGapsByConversion, PutsEachGapWhereTheCpGMeetsTheRead)
{
    const struct {
        const char* what;
        const char* query; // as blastn placed the gap
        const char* subject;
        const char* placedQuery;
        const char* placedSubject;
    } rows[] = {
        // "TC" of the reference before the CpG's g, one letter of them missing in the read.
        {"letter missing beside a methylated CpG", "ATCGA", "AC-GA", "ATCGA", "A-CGA"},
        {"letter missing beside an unmethylated CpG", "ATCGA", "AT-GA", "ATCGA", "A-TGA"},
        {"either way round the same place", "ATCGA", "A-TGA", "ATCGA", "A-TGA"},
        // A t more in the read before the CpG.
        {"letter more beside a methylated CpG", "AC-GA", "ATCGA", "A-CGA", "ATCGA"},
        {"letter more beside an unmethylated CpG", "A-CGA", "ATTGA", "A-CGA", "ATTGA"},
        {"a g missing behind a CpG", "ACGGA", "AT-GA", "ACGGA", "ATG-A"},
        {"gap moved off a CpG's c", "AGCTA", "AG-TA", "AGCTA", "AGT-A"},
        {"two letters missing", "ATTCGA", "A--CGA", "ATTCGA", "A--CGA"},
        {"two letters missing, placed at the far end", "ATTCGA", "AC--GA", "ATTCGA", "A--CGA"},
        // Letters that differ as three letters too hold the gap where it is.
        {"nothing to choose", "AGCGA", "AG-GA", "AGCGA", "AG-GA"},
        // The better place would open the alignment with a gap.
        {"no end becomes a gap", "TCG", "C-G", "TCG", "C-G"},
        {"a gap in each row", "AC-GAATCGA", "ATCGA-TCGA", "A-CGAATCGA", "ATCGA-TCGA"},
        {"rows of different length are left", "ATCGA", "AT-G", "ATCGA", "AT-G"},
    };
    for (const auto& row : rows) {
        std::string query = row.query;
        std::string subject = row.subject;
        PlaceGapsByConversion(&query, &subject);
        EXPECT_EQ(query, row.placedQuery) << row.what;
        EXPECT_EQ(subject, row.placedSubject) << row.what;
    }
}

} // namespace
