// Expect values read and written as blastn writes them in its tables.

#include <gtest/gtest.h>

#include <optional>

#include "align/expect_text.h"

namespace {

TEST(ExpectText, WritesExpectsAsBlastnDoes)
{
    // Worked rows: exact zero and 1e-200 both give "0.0"; 2.4e-07 keeps one digit in e notation as
    // "2e-07"; 0.0081 becomes "0.008"; 0.344 and 0.1 keep two decimals; 1.23 keeps one; 12.4 keeps
    // none.
    const struct {
        double dExpect;
        const char* text;
    } rows[] = {
        {0.0, "0.0"},       {1e-200, "0.0"},    {3e-120, "3e-120"}, {2.4e-07, "2e-07"}, {0.0004, "4e-04"},
        {0.0081, "0.008"},  {0.344, "0.34"},    {1.23, "1.2"},      {12.4, "12"},       {0.1, "0.10"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(BlastExpectText(row.dExpect), row.text) << row.dExpect;
}

TEST(ExpectText, ReadsWhatBlastnWritesAndNothingElse)
{
    // Reading is strict. Empty text, words, a trailing letter and a leading blank all give
    // nullopt, not a partial number.
    const struct {
        const char* text;
        std::optional<double> expect;
    } rows[] = {
        {"0.0", 0.0}, {"3e-120", 3e-120}, {"2e-07", 2e-7}, {"0.34", 0.34}, {"12", 12.0},
        {"", std::nullopt}, {"n/a", std::nullopt}, {"0.3x", std::nullopt}, {" 1", std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ReadExpectText(row.text), row.expect) << row.text;
}

} // namespace
