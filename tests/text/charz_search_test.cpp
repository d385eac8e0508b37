// Searching CCharz texts: every kind, the search record, FindNext, and the cell tables.

#include <cctype>
#include <functional>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/message_recorder.h"
#include "text/charz.h"

namespace {

// One row of the table: the text to search, a label printed when the row fails, the call to run
// and the position it must return.
struct SearchRow {
    const char* text;
    const char* call;
    std::function<int(CCharz&)> search;
    int expected;
};

class CharzSearchTable : public testing::TestWithParam<SearchRow> {};

TEST_P(CharzSearchTable, FindsTheExpectedPosition)
{
    const SearchRow& row = GetParam();
    // Each row searches a new object, so a row that sets m_bNoCase or leaves a search record
    // cannot change the rows after it.
    CCharz z(row.text);
    EXPECT_EQ(row.search(z), row.expected) << row.call << " on '" << row.text << "'";
}

// The rows fix the position rules. A start below 0 searches from 0, and one past the end finds
// nothing. The End forms return the position after the match, so FindEnd(0, "bc") is 1 + 2 = 3.
// FindBack searches backwards from its start, and a start of 99 begins at the last character.
// ReverseFind searches backwards from the end and accepts a match only if it reaches its start:
// ReverseFind(5, "bc") still finds 4, whose last character is at 5, while ReverseFind(4, 'a')
// misses the 'a' at 3.
const SearchRow kSearchRows[] = {
    {"abcabc", "Find(4, 'a')", [](CCharz& z) { return z.Find(4, 'a'); }, -1},
    {"abcabc", "Find(-3, 'a')", [](CCharz& z) { return z.Find(-3, 'a'); }, 0},
    {"abcabc", "Find(99, 'a')", [](CCharz& z) { return z.Find(99, 'a'); }, -1},
    {"abcabc", "ReverseFind(0, 'a')", [](CCharz& z) { return z.ReverseFind(0, 'a'); }, 3},
    {"abcabc", "ReverseFind(4, 'a')", [](CCharz& z) { return z.ReverseFind(4, 'a'); }, -1},
    {"abcabc", "FindBack(4, 'a')", [](CCharz& z) { return z.FindBack(4, 'a'); }, 3},
    {"abcabc", "FindBack(2, 'a')", [](CCharz& z) { return z.FindBack(2, 'a'); }, 0},
    {"abcabc", "FindBack(99, 'c')", [](CCharz& z) { return z.FindBack(99, 'c'); }, 5},
    {"abcabc", "Find(0, \"bc\")", [](CCharz& z) { return z.Find(0, "bc"); }, 1},
    {"abcabc", "FindEnd(0, \"bc\")", [](CCharz& z) { return z.FindEnd(0, "bc"); }, 3},
    {"abcabc", "Find(0, \"cx\")", [](CCharz& z) { return z.Find(0, "cx"); }, -1},
    {"abcabc", "Find(5, \"cd\")", [](CCharz& z) { return z.Find(5, "cd"); }, -1},
    {"abcabc", "ReverseFind(0, \"bc\")", [](CCharz& z) { return z.ReverseFind(0, "bc"); }, 4},
    {"abcabc", "ReverseFindEnd(0, \"bc\")", [](CCharz& z) { return z.ReverseFindEnd(0, "bc"); }, 6},
    {"abcabc", "ReverseFind(6, \"bc\")", [](CCharz& z) { return z.ReverseFind(6, "bc"); }, -1},
    {"abcabc", "ReverseFind(5, \"bc\")", [](CCharz& z) { return z.ReverseFind(5, "bc"); }, 4},
    {"abcabc", "ReverseFind(0, \"zab\")", [](CCharz& z) { return z.ReverseFind(0, "zab"); }, -1},
    {"abcabc", "FindBack(3, \"bc\")", [](CCharz& z) { return z.FindBack(3, "bc"); }, 1},
    {"abcabc", "FindBackEnd(6, \"bc\")", [](CCharz& z) { return z.FindBackEnd(6, "bc"); }, 6},
    {"abcabc", "Find(0, \"BC\")", [](CCharz& z) { return z.Find(0, "BC"); }, -1},
    {"abcabc", "nocase Find(0, \"BC\")", [](CCharz& z) { z.m_bNoCase = true; return z.Find(0, "BC"); }, 1},
    {"abcabc", "nocase Find(0, 'C')", [](CCharz& z) { z.m_bNoCase = true; return z.Find(0, 'C'); }, 2},
    {"abcabc", "FindOneOf(0, \"xyc\")", [](CCharz& z) { return z.FindOneOf(0, "xyc"); }, 2},
    {"abcabc", "FindNoneOf(0, \"ab\")", [](CCharz& z) { return z.FindNoneOf(0, "ab"); }, 2},
    {"abcabc", "FindNoneOf(0, \"abc\")", [](CCharz& z) { return z.FindNoneOf(0, "abc"); }, 6},
    {"abcabc", "FindNoneOf(2, \"\")", [](CCharz& z) { return z.FindNoneOf(2, ""); }, 2},
    {"abcabc", "FindOneOf(0, \"\")", [](CCharz& z) { return z.FindOneOf(0, ""); }, -1},
    {"abcabc", "ReverseFindOneOf(0, \"ab\")", [](CCharz& z) { return z.ReverseFindOneOf(0, "ab"); }, 4},
    {"abcabc", "ReverseFindNoneOf(0, \"c\")", [](CCharz& z) { return z.ReverseFindNoneOf(0, "c"); }, 4},
    {"abcabc", "ReverseFindNoneOf(3, \"abc\")", [](CCharz& z) { return z.ReverseFindNoneOf(3, "abc"); }, 2},
    {"abcabc", "FindBackOneOf(4, \"c\")", [](CCharz& z) { return z.FindBackOneOf(4, "c"); }, 2},
    {"abcabc", "FindBackNoneOf(99, \"bc\")", [](CCharz& z) { return z.FindBackNoneOf(99, "bc"); }, 3},
    {"abcabc", "FindBackNoneOf(5, \"abc\")", [](CCharz& z) { return z.FindBackNoneOf(5, "abc"); }, -1},
    {"abcabc", "nocase FindOneOf(0, \"XC\")", [](CCharz& z) { z.m_bNoCase = true; return z.FindOneOf(0, "XC"); }, 2},
    {"abcabc", "Find(0, \"\")", [](CCharz& z) { return z.Find(0, ""); }, -1},
    {"xaBc", "FindPattern(0, \"a+\", false)", [](CCharz& z) { return z.FindPattern(0, "a+", false); }, 1},
    {"xaBc", "FindPattern(0, \"-+-\", true)", [](CCharz& z) { return z.FindPattern(0, "-+-", true); }, 4},
    {"ab12c", "FindPattern(0, \"\xA7\xA7\", true)", [](CCharz& z) { return z.FindPattern(0, "\xA7\xA7", true); }, 4},
    {"x%", "FindPattern(0, \"%*\", false)", [](CCharz& z) { return z.FindPattern(0, "%*", false); }, 1},
    {"x%", "FindPattern(0, \"%**\", false)", [](CCharz& z) { return z.FindPattern(0, "%**", false); }, -1},
    {"ABC", "nocase FindPattern(0, \"b\", false)", [](CCharz& z) { z.m_bNoCase = true; return z.FindPattern(0, "b", false); }, -1},
    {"a+b", "FindPattern(0, \"+\", false)", [](CCharz& z) { return z.FindPattern(0, "+", false); }, 1},
    {"\xC4\xE4", "FindPattern(0, \"+\", false)", [](CCharz& z) { return z.FindPattern(0, "+", false); }, -1},
    {"a1b2c3", "ReverseFindPattern(0, \"-\xA7\", false)", [](CCharz& z) { return z.ReverseFindPattern(0, "-\xA7", false); }, 4},
    {"a1b2c3", "ReverseFindPattern(0, \"-\xA7\", true)", [](CCharz& z) { return z.ReverseFindPattern(0, "-\xA7", true); }, 6},
    {"a1b2c3", "ReverseFindPattern(6, \"-\xA7\", true)", [](CCharz& z) { return z.ReverseFindPattern(6, "-\xA7", true); }, -1},
    {"Hello World", "FindWildcard(\"w*r\", true)", [](CCharz& z) { return z.FindWildcard("w*r", true); }, -1},
    {"Hello World", "FindWildcard(\"w*r\", false)", [](CCharz& z) { return z.FindWildcard("w*r", false); }, 6},
    {"Hello World", "FindWildcard(\"\", false)", [](CCharz& z) { return z.FindWildcard("", false); }, -1},
    {"Hello World", "ContainsWildcard(\"l*o\", true)", [](CCharz& z) { return int(z.ContainsWildcard("l*o", true)); }, 1},
    {"Hello World", "ContainsWildcard(\"d*\", true)", [](CCharz& z) { return int(z.ContainsWildcard("d*", true)); }, 0},
    {"aAa", "nocase Count('a')", [](CCharz& z) { z.m_bNoCase = true; return z.Count('a'); }, 2},
};

// An empty search text or empty set finds nothing, but FindNoneOf with an empty set returns its
// start. When every character is in the set, FindNoneOf returns the length 6, and the backward
// none-of kinds return the position before where they stop: ReverseFindNoneOf(3, "abc") gives 2
// and FindBackNoneOf(5, "abc") gives -1. Count ignores m_bNoCase ("aAa" gives 2, not 3), and so
// does FindPattern. With true, the wildcard kinds compare case exactly, so "w*r" misses the
// capital W that false finds at 6.
INSTANTIATE_TEST_SUITE_P(AllKinds, CharzSearchTable, testing::ValuesIn(kSearchRows));

// CCharz arguments give the same positions as equal text pointers, and the object may be passed as
// its own search text.
TEST(CharzSearch, CharzArgumentsSearchLikeTextPointers)
{
    CCharz z("abcabc");
    EXPECT_EQ(z.Find(0, CCharz("ca")), 2);
    EXPECT_EQ(z.FindEnd(0, CCharz("ca")), 4);
    EXPECT_EQ(z.FindOneOf(0, CCharz("c")), 2);
    EXPECT_EQ(z.ReverseFindEnd(0, CCharz("ab")), 5);
    EXPECT_EQ(z.FindBack(5, CCharz("ab")), 3);
    EXPECT_EQ(z.FindPattern(0, CCharz("b*a"), false), 1);
    EXPECT_EQ(z.FindWildcard(CCharz("C*B"), false), 2);
    // A text can contain itself only at 0; from 1 on, the five remaining characters are too short.
    EXPECT_EQ(z.Find(1, z), -1) << "a text searched for itself";
    EXPECT_EQ(z.Find(0, z), 0);
}

// Each search fills the record fields with its kind, its clamped start, its argument and the
// position it found.
TEST(CharzSearch, SearchRecordDescribesTheLastSearch)
{
    CCharz z("abcabc");
    // The start -2 is recorded as 0, and a character search keeps no text pointer.
    z.Find(-2, 'c');
    EXPECT_EQ(z.m_nLastFind, 1);
    EXPECT_EQ(z.m_nLastStart, 0);
    EXPECT_EQ(z.m_chLastFind, 'c');
    EXPECT_EQ(z.m_pszLastFind, nullptr);
    EXPECT_EQ(z.m_nLastPos, 2);

    // A pattern search clears the character to '\0', stores the pattern text, and keeps its end
    // flag in m_bLastFlag.
    z.FindPattern(1, "a*", true);
    EXPECT_EQ(z.m_nLastFind, 6);
    EXPECT_EQ(z.m_nLastStart, 1);
    EXPECT_EQ(z.m_chLastFind, '\0');
    EXPECT_STREQ(z.m_pszLastFind, "a*");
    EXPECT_TRUE(z.m_bLastFlag);
    EXPECT_EQ(z.m_nLastPos, 5);

    z.Count('a');
    z = "changed";
    EXPECT_EQ(z.m_nLastFind, 6) << "neither Count nor assignment touch the record";

    z.ContainsWildcard("zz", true);
    EXPECT_EQ(z.m_nLastFind, 14);
    EXPECT_EQ(z.m_nLastPos, 5) << "the wildcard test writes only the kind";
}

// FindNext repeats the last search from after its last hit. After a -1, the next call starts over
// from the beginning, so the 'c' at 2 comes back.
TEST(CharzSearch, FindNextRepeatsAndRestartsAfterAFailure)
{
    CCharz z("abcabc");
    EXPECT_EQ(z.Find(0, 'c'), 2);
    EXPECT_EQ(z.FindNext(), 5);
    EXPECT_EQ(z.FindNext(), -1);
    EXPECT_EQ(z.FindNext(), 2);

    EXPECT_EQ(z.FindEnd(0, "bc"), 3);
    EXPECT_EQ(z.FindNext(), 6);
    EXPECT_EQ(z.FindNext(), -1);

    EXPECT_EQ(z.FindNoneOf(0, "ab"), 2);
    EXPECT_EQ(z.FindNext(), 5);
    EXPECT_EQ(z.FindNext(), -1) << "nothing is left behind the last character";
    // Every character from 3 on is in the set, so the forward none-of search reports the length 6.
    EXPECT_EQ(z.FindNoneOf(3, "abc"), 6);
    EXPECT_EQ(z.FindNext(), -1) << "no restart once the end was reported";
}

// Each repeatable kind is run on "abxxab". The backward kinds keep going backwards, so
// FindBack(99, 'a') gives 4 and then 0. ReverseFind and FindWildcard give -1 on the second call,
// although a further 'a' exists at 0.
TEST(CharzSearch, FindNextOfEveryRepeatableKind)
{
    struct Row {
        const char* name;
        std::function<int(CCharz&)> first;
        int firstPos;
        int nextPos;
    };
    // FindPattern with the end flag repeats as an end search: first 2, the end of the match at 0,
    // then 6, the end of the match at 4.
    const Row rows[] = {
        {"FindOneOf", [](CCharz& z) { return z.FindOneOf(0, "zb"); }, 1, 5},
        {"Find text", [](CCharz& z) { return z.Find(0, "ab"); }, 0, 4},
        {"FindPattern start", [](CCharz& z) { return z.FindPattern(0, "-b", false); }, 0, 4},
        {"FindPattern end", [](CCharz& z) { return z.FindPattern(0, "-b", true); }, 2, 6},
        {"FindBack char", [](CCharz& z) { return z.FindBack(99, 'a'); }, 4, 0},
        {"FindBackOneOf", [](CCharz& z) { return z.FindBackOneOf(99, "b"); }, 5, 1},
        {"FindBackNoneOf", [](CCharz& z) { return z.FindBackNoneOf(99, "ab"); }, 3, 2},
        {"FindBack text", [](CCharz& z) { return z.FindBack(99, "ab"); }, 4, 0},
        {"FindBackEnd", [](CCharz& z) { return z.FindBackEnd(99, "ab"); }, 6, 2},
        {"ReverseFind", [](CCharz& z) { return z.ReverseFind(0, 'a'); }, 4, -1},
        {"FindWildcard", [](CCharz& z) { return z.FindWildcard("a", true); }, 0, -1},
    };
    // A new object per row makes FindNext repeat only that row's first search.
    for (const Row& row : rows) {
        CCharz z("abxxab");
        EXPECT_EQ(row.first(z), row.firstPos) << row.name;
        EXPECT_EQ(z.FindNext(), row.nextPos) << row.name;
    }
    CCharz fresh("abc");
    EXPECT_EQ(fresh.FindNext(), -1) << "nothing to repeat";
}

// FindNext must not depend on the caller's text. The caller's string is overwritten and destroyed,
// and the temporary CCharz dies at the end of its statement, yet both repeats still find the next
// match.
TEST(CharzSearch, FindNextSurvivesTheCallersTextGoingAway)
{
    CCharz z("one;two;three");
    {
        std::string delimiter = ";";
        EXPECT_EQ(z.Find(0, delimiter.c_str()), 3);
        delimiter = "#####"; // the caller's text changes and is then freed
    }
    EXPECT_EQ(z.FindNext(), 7);
    EXPECT_EQ(z.Find(0, CCharz("t")), 4); // a temporary argument
    EXPECT_EQ(z.FindNext(), 8);
}

// Null or empty arguments return -1 (or false) with one warning each. The record of Find(0, 'b')
// stays in place: kind 1 at position 1.
TEST(CharzSearch, ArgumentChecksRefuseWithoutTouchingTheRecord)
{
    MessageRecorder recorder;
    CCharz z("abcabc");
    z.Find(0, 'b');
    const CCharz empty;
    EXPECT_EQ(z.Find(0, static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(z.Find(0, empty), -1);
    EXPECT_EQ(z.FindOneOf(0, static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(z.FindNoneOf(0, empty), -1);
    EXPECT_EQ(z.FindPattern(0, empty, false), -1);
    EXPECT_FALSE(z.ContainsWildcard(static_cast<const char*>(nullptr), true));
    ASSERT_EQ(recorder.count(), 6u);
    // The conditions appear in call order. FindPattern names zfind like the text Find, and
    // ContainsWildcard names find.
    const char* conditions[] = {"find != NULL", "zfind[0] != '\\0'", "chars != NULL",
                                "zchars[0] != '\\0'", "zfind[0] != '\\0'", "find != NULL"};
    // rfind(prefix, 0) == 0 holds only when the message starts with the prefix, so the source
    // place after it is not compared.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(recorder.messages()[i].text.rfind(std::string("Argument : ") + conditions[i] + "\r\nist falsch !\r\n", 0), 0u)
            << recorder.messages()[i].text;
    EXPECT_EQ(z.m_nLastFind, 1);
    EXPECT_EQ(z.m_nLastPos, 1);
}

// An empty text answers the forward none-of search with its length 0, while the backward and
// reverse forms give -1.
TEST(CharzSearch, EmptyTextHasNothingToFind)
{
    CCharz z;
    EXPECT_EQ(z.Find(0, 'a'), -1);
    EXPECT_EQ(z.FindNoneOf(0, "a"), 0);
    EXPECT_EQ(z.ReverseFindNoneOf(0, "a"), -1);
    EXPECT_EQ(z.FindBack(0, 'a'), -1);
    EXPECT_EQ(z.FindBackNoneOf(0, "a"), -1);
    EXPECT_EQ(z.FindPattern(0, "*", false), -1);
    EXPECT_EQ(z.ReverseFind(0, "a"), -1);
}

TEST(CharzTable, ShapeCellsAndPositions)
{
    CCharz z;
    const char* table = "a\tb\tc\rd\te\tf\rg\th\ti\r";
    // Three CR-ended rows of two TABs each give 3 * 65536 + 2 = 196610.
    EXPECT_EQ(z.SetTable(table), 3 * 65536 + 2);
    EXPECT_EQ(std::string(z.GetCell(0, 0).m_str), "a");
    EXPECT_EQ(std::string(z.GetCell(1, 1).m_str), "e");
    EXPECT_EQ(std::string(z.GetCell(2, 2).m_str), "i\r") << "a cell runs up to the next TAB or the end";
    // Only a TAB ends a cell, so column 2 of row 0 carries the CR and the first cell of the next
    // row.
    EXPECT_EQ(std::string(z.GetCell(0, 2).m_str), "c\rd");
    // FindCell packs its result the same way: "e" at row 1, column 1 gives 65536 + 1 = 65537.
    EXPECT_EQ(z.FindCell("e"), 1 * 65536 + 1);
    EXPECT_EQ(z.FindCell(CCharz("g")), 2 * 65536 + 0);
    EXPECT_EQ(z.FindCell("a"), 0);
    EXPECT_EQ(z.FindCell("i"), -1) << "not followed by a TAB";
    EXPECT_EQ(z.FindCell("x"), -1);
    // CountTabs gives the TABs of one row, and a row past the last CR gives 0.
    EXPECT_EQ(z.CountTabs(1), 2);
    EXPECT_EQ(z.CountTabs(3), 0);
    EXPECT_EQ(z.CountTabs(7), 0);

    EXPECT_EQ(z.SetTable("a\tbb\tc"), 2) << "without a CR the TABs alone";
    EXPECT_EQ(z.CountTabs(0), 0) << "a last row without its CR counts nothing";
    EXPECT_EQ(z.FindCell("b"), -1) << "'b' inside 'bb' starts no cell";
    EXPECT_EQ(z.FindCell("bb"), 1);
    EXPECT_EQ(std::string(z.GetCell(5, 1).m_str), "bb") << "missing rows count from the start again";
}

// Letter folding compares bytes as toupper of the "C" locale does: a to z with A to Z and
// nothing else, bytes from 128 on included. Every pair of bytes through every kind of
// comparison that folds: a character, a text, backwards, a set, a wildcard.
TEST(CharzSearchFolding, EveryPairOfBytesMatchesAsToupperDoes)
{
    // Every mismatch is collected into one text, so a single failure lists all wrong pairs and
    // kinds.
    std::string wrong;
    // Byte 0 is left out because it would end the texts.
    for (int a = 1; a < 256; ++a) {
        // The byte under test sits at position 1 between two 'x', so a match at 0 or 2 can only
        // come from b folding to 'X'.
        const char text[] = {'x', static_cast<char>(a), 'x', '\0'};
        CCharz z(text);
        z.m_bNoCase = true;
        for (int b = 1; b < 256; ++b) {
            const char ch = static_cast<char>(b);
            const char find[] = {ch, 'X', '\0'};
            const char wildcard[] = {ch, '*', '\0'};
            const char set[] = {ch, '\0'};
            // For a = 'a' and b = 'A', each kind expects position 1. For b = 'x', the character
            // kinds expect the 'x' at 0, and FindBack from 2 expects the 'x' at 2.
            const bool bSame = std::toupper(a) == std::toupper(b);
            const bool bX = std::toupper(b) == 'X';
            const int nChar = bX ? 0 : (bSame ? 1 : -1);
            // The text search looks for b followed by 'X'. It matches at 0 only when the byte at 1
            // also folds to 'X'; otherwise b must fold like the byte at 1, with the 'x' at 2
            // following.
            const int nText = bX && std::toupper(a) == 'X' ? 0 : (bSame ? 1 : -1);
            const int nBack = bX ? 2 : (bSame ? 1 : -1);
            const int nWildcard = bX || ch == '*' ? 0 : (bSame ? 1 : -1); // '*' stands for any byte
            const int nFound[] = {z.Find(0, ch), z.Find(0, find), z.FindBack(2, ch), z.FindOneOf(0, set),
                                  z.FindWildcard(wildcard, false)};
            const int nExpected[] = {nChar, nText, nBack, nChar, nWildcard};
            for (int k = 0; k < 5; ++k)
                if (nFound[k] != nExpected[k])
                    wrong += "byte " + std::to_string(a) + " against " + std::to_string(b) + " (kind " +
                             std::to_string(k) + "): " + std::to_string(nFound[k]) + "\n";
        }
    }
    EXPECT_EQ(wrong, "");
}

// One search: the text, its start, the search text, and the position the search and the record
// must both give.
struct FoldedSearchRow {
    const char* text;
    int nStart;
    const char* find;
    int expected;
};

class CharzSearchFoldedText : public testing::TestWithParam<FoldedSearchRow> {};

// Letters match in either case, the nearer form first, and nothing beyond z folds.
TEST_P(CharzSearchFoldedText, FindsTheFirstMatchInEitherCase)
{
    const FoldedSearchRow& row = GetParam();
    CCharz z(row.text);
    z.m_bNoCase = true;
    EXPECT_EQ(z.Find(row.nStart, row.find), row.expected) << row.find << " in '" << row.text << "'";
    // The record takes the returned position and the start as given, also when the result is -1.
    EXPECT_EQ(z.m_nLastPos, row.expected);
    EXPECT_EQ(z.m_nLastStart, row.nStart);
    // A one-byte search text is also tried as a character, which must give the same position.
    if (std::strlen(row.find) == 1) {
        EXPECT_EQ(z.Find(row.nStart, row.find[0]), row.expected) << "as a character";
    }
}

// Folding reaches only a to z: "\xE4XY\xC4xy" finds its search text only at 3, and "\xE4xy" not at
// all. A start inside the text skips earlier matches in either case, so "zzxzzX" from 3 finds 5.
INSTANTIATE_TEST_SUITE_P(
    MixedCaseAndHighBytes, CharzSearchFoldedText,
    testing::Values(FoldedSearchRow{"zzXzzx", 0, "x", 2}, FoldedSearchRow{"zzxzzX", 0, "X", 2},
                    FoldedSearchRow{"zzxzzX", 3, "x", 5}, FoldedSearchRow{"zzXzzx", 3, "X", 5},
                    FoldedSearchRow{"abAbABx", 0, "ABX", 4}, FoldedSearchRow{"aBaBAX", 1, "bax", 3},
                    FoldedSearchRow{"xxA", 0, "aa", -1}, FoldedSearchRow{"aaA", 1, "AA", 1},
                    FoldedSearchRow{"\xE4XY\xC4xy", 0, "\xC4XY", 3}, FoldedSearchRow{"\xE4xy", 0, "\xC4XY", -1},
                    FoldedSearchRow{"\xFF\xDFss", 0, "SS", 2}, FoldedSearchRow{"\xFFsS", 0, "\xDF", -1},
                    FoldedSearchRow{"a\xB5\xB5" "B", 0, "\xB5" "b", 2}, FoldedSearchRow{"\x80\xE0\xC0", 0, "\xC0", 2},
                    FoldedSearchRow{"<!--[$tabelle1$]-->", 0, "<!--[$TABELLE1$]", 0},
                    FoldedSearchRow{"[$INSERT$] [$insert$]", 1, "[$Insert$]", 11}));

} // namespace
