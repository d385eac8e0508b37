// The small text helpers the whole program shares.

#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "platform/strings.h"

namespace {

TEST(Strings, TrimmedTakesBlanksAndTabsFromBothEndsOnly)
{
    // Only blanks and tabs at the two ends are removed; the inner blank stays.
    EXPECT_EQ(Trimmed(" \t a b \t"), "a b");
    EXPECT_EQ(Trimmed("\t \t"), "");
    EXPECT_EQ(Trimmed(""), "");
    EXPECT_EQ(Trimmed("\na\r"), "\na\r") << "line ends are no blanks";
}

TEST(Strings, AsciiLoweredLowersOnlyAToZ)
{
    EXPECT_EQ(AsciiLowered("ACGT Query: 1"), "acgt query: 1");
    // Bytes of 0x80 and above pass unchanged. '@', '[', '`' and '{' lie right next to the letter
    // ranges in ASCII, so they show that the bounds are exact.
    EXPECT_EQ(AsciiLowered("\xC3\x84\xDC@[`{"), "\xC3\x84\xDC@[`{") << "umlauts and neighbours of A-Z stay";
}

TEST(Strings, EscapeHtmlWritesTheFiveMarkupCharactersAsEntities)
{
    // The ampersand is escaped once, and no entity is escaped again.
    EXPECT_EQ(EscapeHtml("<a href=\"x\">Tom & Jerry's</a>"),
              "&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&#39;s&lt;/a&gt;");
    // Multi-byte UTF-8 passes through untouched.
    EXPECT_EQ(EscapeHtml("gr\xC3\xBC\xC3\x9F"), "gr\xC3\xBC\xC3\x9F");
}

// The function returns the byte length of the sequence starting at the index, or 0 when that
// sequence is malformed or runs past the end.
TEST(Strings, Utf8SequenceLengthAcceptsWellFormedSequencesOnly)
{
    struct Row {
        const char* bytes;
        std::size_t nLength;
    };
    const Row rows[] = {
        {"a", 1},
        {"\xC3\xBC", 2},            // ü
        {"\xE2\x80\x93", 3},        // en dash
        {"\xF0\x9F\x98\x80", 4},    // U+1F600
        {"\x80", 0},                // stray continuation byte
        {"\xC0\xAF", 0},            // overlong '/'
        {"\xE0\x80\xAF", 0},        // overlong, three bytes
        {"\xED\xA0\x80", 0},        // surrogate
        {"\xF4\x90\x80\x80", 0},    // beyond U+10FFFF
        {"\xE2\x80", 0},            // cut off by the end
        {"\xFF", 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Utf8SequenceLength(row.bytes, 0), row.nLength) << testing::PrintToString(std::string(row.bytes));
    // The index counts bytes, so index 1 lands on the two-byte sequence after "a".
    EXPECT_EQ(Utf8SequenceLength("a\xC3\xBC", 1), 2u) << "from an index inside the text";
    // An index equal to the text length gives 0.
    EXPECT_EQ(Utf8SequenceLength("a", 1), 0u) << "past the end";
}

TEST(Strings, IsWellFormedUtf8LooksAtEveryPlace)
{
    EXPECT_TRUE(IsWellFormedUtf8(""));
    EXPECT_TRUE(IsWellFormedUtf8("acgt \xC3\xBC\xE2\x80\x93\xF0\x9F\x98\x80"));
    // The length is passed explicitly so the string keeps the NUL and the "b" after it.
    EXPECT_TRUE(IsWellFormedUtf8(std::string("a\0b", 3))) << "NUL is a character of UTF-8";
    EXPECT_FALSE(IsWellFormedUtf8("acgt\xE4"));
    // A malformed byte fails the check wherever it stands, at the end or at the start.
    EXPECT_FALSE(IsWellFormedUtf8("\xE4" "acgt"));
    EXPECT_FALSE(IsWellFormedUtf8("a\xE2\x80")) << "cut off by the end";
}

} // namespace
