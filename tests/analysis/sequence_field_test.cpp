// Text as the sequence field holds it: every kind of line end becomes CR LF, nothing else moves.

#include <gtest/gtest.h>

#include "analysis/sequence_field.h"

namespace {

TEST(SequenceField, EveryLineEndBecomesCarriageReturnAndLineFeed)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"acgt", "acgt"},
        {"ac\ngt", "ac\r\ngt"},
        {"ac\r\ngt", "ac\r\ngt"},
        {"ac\rgt", "ac\r\ngt"},
        {"\n\n", "\r\n\r\n"},
        {"\r\r\n\n", "\r\n\r\n\r\n"},
        {"ac\r", "ac\r\n"},
        {"a\n\rb", "a\r\n\r\nb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldLineEnds(c.text), c.expected) << c.text;
}

} // namespace
