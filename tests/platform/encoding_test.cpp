// Windows-1252 inside, UTF-8 outside.

#include <string>

#include <gtest/gtest.h>

#include "platform/encoding.h"

namespace {

TEST(Encoding, GermanTextsSurviveTheRoundTrip)
{
    const std::string cp1252 = "F\xFCr die Gr\xF6\xDF" "e: \xC4\xD6\xDC \x80 5\xB0";
    const std::string utf8 = Cp1252ToUtf8(cp1252);
    EXPECT_EQ(utf8, "F\xC3\xBCr die Gr\xC3\xB6\xC3\x9F" "e: \xC3\x84\xC3\x96\xC3\x9C \xE2\x82\xAC 5\xC2\xB0");
    EXPECT_EQ(Utf8ToCp1252(utf8), cp1252);
}

TEST(Encoding, EveryByteRoundTrips)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Encoding, WhatWindows1252CannotHoldBecomesAQuestionMark)
{
    EXPECT_EQ(Utf8ToCp1252("a\xE4\xB8\xAD" "b"), "a?b");     // a CJK character
    EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");                  // cut off
    EXPECT_EQ(Utf8ToCp1252("\xFF" "x"), "?x");               // no UTF-8 at all
    EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80"), "?");        // outside the basic plane
}

// A file's text as the tools take it: UTF-8 when it is that, else the Windows-1252 of older
// programs.
TEST(Encoding, TextAsUtf8TakesWhatIsNoUtf8AsWindows1252)
{
    struct Row {
        const char* name;
        std::string bytes;
        std::string utf8;
    };
    const Row rows[] = {
        {"empty", "", ""},
        {"UTF-8 as it is", "Kl\xC3\xB6n \xE2\x82\xAC", "Kl\xC3\xB6n \xE2\x82\xAC"},
        {"control characters kept", "a\x01" "b\x1F\x7F", "a\x01" "b\x1F\x7F"},
        {"an umlaut of Windows-1252", "Sequence 2: kl\xE4n", "Sequence 2: kl\xC3\xA4n"},
        {"the euro sign of Windows-1252", "\x80 5", "\xE2\x82\xAC 5"},
        {"UTF-8 and one stray byte: all Windows-1252", "\xC3\xB6\xFF", "\xC3\x83\xC2\xB6\xC3\xBF"},
        {"a byte-order mark stays", "\xEF\xBB\xBF" "a\xE4", "\xEF\xBB\xBF" "a\xC3\xA4"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(TextAsUtf8(row.bytes), row.utf8) << row.name;
}

} // namespace
