// A reference whose every c stands before a g looks converted already and is refused.

#include <gtest/gtest.h>

#include <string>

#include "analysis/reference_check.h"

namespace {

TEST(ReferenceCheck, RefusesAReferenceWithoutAnyCOutsideCpG)
{
    const struct {
        const char* letters;
        bool bAccepted;
    } rows[] = {
        {"ggagtctcaggctgcag", true},
        {"ggagttttaggttgtag", false},      // converted: no c at all
        {"ttcgattcgatttcggt", false},      // converted: c only in CpG
        {"TTCGATTCGATTTCGGT", false},      // any case
        {"ttcgattcgatttcggtc", true},      // a c at the end has no g behind it
        {"ttcgattca", true},               // a c before an a
        {"ttc\r\ngatt", false},            // the g behind the line end still follows the c
        {"ttc\r\natt", true},
        {"", false},
    };
    for (const auto& row : rows) {
        std::string strError;
        EXPECT_EQ(CheckReferenceNotConverted(row.letters, &strError), row.bAccepted) << row.letters;
        if (row.bAccepted)
            EXPECT_EQ(strError, "") << row.letters;
        else
            EXPECT_NE(strError.find("bereits umgewandelt"), std::string::npos) << strError;
    }
}

} // namespace
