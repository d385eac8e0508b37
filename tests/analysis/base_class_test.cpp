// The class of a base of the examined section by what the read shows there.

#include <gtest/gtest.h>

#include <string>

#include "analysis/base_class.h"

namespace {

TEST(BaseClass, WhatTheReadShowsAtEachKindOfBase)
{
    struct Row {
        const char* section;
        const char* read;
        int i;
        const char* id;
    };
    const Row rows[] = {
        // Bases other than c, whatever the read shows, even a c.
        {"acgt", "acgt", 0, "Normal"},
        {"tg", "cg", 0, "Normal"},
        {"cg", "cg", 1, "Normal"},
        // Isolated c: not followed by g inside the section.
        {"ac", "ac", 1, "CinC"},
        {"ac", "at", 1, "CinT"},
        {"ac", "aa", 1, "CMism"},
        {"ac", "ag", 1, "CMism"},
        {"ac", "a-", 1, "CMism"},
        {"ccg", "tcg", 0, "CinT"},
        {"c", "c", 0, "CinC"},
        // CpG: the c and the g of the read decide together.
        {"cg", "cg", 0, "CGinCG"},
        {"cg", "tg", 0, "CGinCT"},
        {"cg", "ag", 0, "CGMism"},
        {"cg", "-g", 0, "CGMism"},
        {"cg", "ca", 0, "CGMism"},
        {"cg", "ta", 0, "CGMism"},
        {"cg", "c-", 0, "CGMism"},
        {"acga", "acga", 1, "CGinCG"},
        // Past the end of the read its terminating NUL shows nothing evaluable.
        {"ac", "a", 1, "CMism"},
        {"cg", "c", 0, "CGMism"},
        {"cg", "t", 0, "CGMism"},
        {"cg", "", 0, "CGMism"},
    };
    for (const Row& row : rows) {
        const BaseClass cls = ClassifyBase(row.section, row.read, row.i);
        const std::string where = std::string(row.section) + " against " + row.read + " at " + std::to_string(row.i);
        EXPECT_STREQ(BaseClassId(cls), row.id) << where;
        EXPECT_EQ(IsCpGClass(cls), std::string(row.id).starts_with("CG")) << where;
    }
}

} // namespace
