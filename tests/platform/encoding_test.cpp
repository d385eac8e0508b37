// Windows-1252 inside, UTF-8 outside.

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

} // namespace
