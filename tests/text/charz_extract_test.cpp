// Assigning the part of a source that delimiters mark: SetUpTo, SetFrom..., SetBetween...

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/allocation.h"
#include "tests/support/message_recorder.h"
#include "tests/text/charz_test_support.h"
#include "text/charz.h"

namespace {

// Every row runs on an object holding "previous", so a missing delimiter shows as that text.
struct ExtractCase {
    // Name given to the instance by the parameter generator, so it must be unique and a valid
    // identifier.
    const char* name;
    // Runs one extraction on the target and returns its result: the length of the assigned part,
    // or -1 when a delimiter is not found.
    std::function<int(CCharz&)> extract;
    // Text the target must hold afterwards; "previous" when nothing was assigned.
    const char* expected;
    int result;
};

// Parameterized over kExtractCases, one test per row.
class CharzExtract : public testing::TestWithParam<ExtractCase> {};

// Runs one row on a fresh target, then checks the result, the text and the error flag.
TEST_P(CharzExtract, AssignsThePartAndReturns)
{
    CCharz z("previous");
    EXPECT_EQ(GetParam().extract(z), GetParam().result);
    EXPECT_EQ(Text(z), GetParam().expected);
    // No row may leave the error flag set, not even one whose delimiter is missing.
    EXPECT_FALSE(z.m_bError);
}

using Z = CCharz;

// Rows are grouped by method. In the Between rows, the letters after the name give the kinds of
// source, first delimiter and second delimiter: T for a text pointer, Z for a CCharz. Ends are
// exclusive: "FromInChar" finds '=' at 3 and stops before 6, giving "=va". Without a delimiter,
// SetUpTo takes the rest, while the SetFrom family keeps "previous" and returns -1. With
// m_bSortRange set, an end before the found position is swapped with it. In
// "FromInFoundBehindEndSorted", '=' at 3 with end 2 gives positions 2 to 3, "y"; a count of -2
// from 3 gives "ey".
const ExtractCase kExtractCases[] = {
    // SetUpTo
    {"UpToChar", [](CCharz& z) { return z.SetUpTo("key=value;", 0, '='); }, "key", 3},
    {"UpToCharCharz", [](CCharz& z) { return z.SetUpTo(Z("key=value;"), 0, '='); }, "key", 3},
    {"UpToMissingTakesTheRest", [](CCharz& z) { return z.SetUpTo("key=value;", 4, "="); }, "value;", 6},
    {"UpToTextCharz", [](CCharz& z) { return z.SetUpTo(Z("a::b::c"), 3, "::"); }, "b", 1},
    {"UpToCharzCharz", [](CCharz& z) { return z.SetUpTo(Z("a::b::c"), 0, Z("::")); }, "a", 1},
    {"UpToStartPastEnd", [](CCharz& z) { return z.SetUpTo("a,b", 99, ','); }, "", 0},
    {"UpToNegativeStart", [](CCharz& z) { return z.SetUpTo("a,b", -5, ','); }, "a", 1},
    {"UpToNullSource", [](CCharz& z) { return z.SetUpTo(static_cast<const char*>(nullptr), 0, ','); }, "", 0},
    {"UpToEmptyTextNeverFound", [](CCharz& z) { return z.SetUpTo("a,b", 0, ""); }, "a,b", 3},
    // SetUpToLast
    {"UpToLast", [](CCharz& z) { return z.SetUpToLast("a.b.c", 0, '.'); }, "a.b", 3},
    {"UpToLastCharz", [](CCharz& z) { return z.SetUpToLast(Z("a.b.c"), 2, '.'); }, "b", 1},
    {"UpToLastMissing", [](CCharz& z) { return z.SetUpToLast(Z("a.b.c"), 4, '.'); }, "c", 1},
    // SetFrom
    {"FromChar", [](CCharz& z) { return z.SetFrom("key=value;", 0, '='); }, "=value;", 7},
    {"FromCharCharz", [](CCharz& z) { return z.SetFrom(Z("key=value;"), 0, '='); }, "=value;", 7},
    {"FromText", [](CCharz& z) { return z.SetFrom("key=value;", 0, "val"); }, "value;", 6},
    {"FromTextCharzText", [](CCharz& z) { return z.SetFrom("key=value;", 0, Z("e;")); }, "e;", 2},
    {"FromCharzText", [](CCharz& z) { return z.SetFrom(Z("key=value;"), 0, "="); }, "=value;", 7},
    {"FromCharzCharz", [](CCharz& z) { return z.SetFrom(Z("key=value;"), 5, Z("e")); }, "e;", 2},
    {"FromMissing", [](CCharz& z) { return z.SetFrom("key=value;", 0, '#'); }, "previous", -1},
    {"FromMissingBehindStart", [](CCharz& z) { return z.SetFrom(Z("key=value;"), 4, "="); }, "previous", -1},
    // SetFromLast
    {"FromLastChar", [](CCharz& z) { return z.SetFromLast("a.b.c", 0, '.'); }, ".c", 2},
    {"FromLastCharCharz", [](CCharz& z) { return z.SetFromLast(Z("a.b.c"), 0, '.'); }, ".c", 2},
    {"FromLastMissing", [](CCharz& z) { return z.SetFromLast("a.b.c", 4, '.'); }, "previous", -1},
    {"FromLastText", [](CCharz& z) { return z.SetFromLast("abcabc", 0, "bc"); }, "bc", 2},
    {"FromLastTextEndingAtStart", [](CCharz& z) { return z.SetFromLast("xabcx", 3, "abc"); }, "abcx", 4},
    {"FromLastTextEndingBeforeStart", [](CCharz& z) { return z.SetFromLast("xabcx", 4, "abc"); }, "previous", -1},
    {"FromLastTextCharzText", [](CCharz& z) { return z.SetFromLast("abcabc", 2, Z("ab")); }, "abc", 3},
    {"FromLastCharzText", [](CCharz& z) { return z.SetFromLast(Z("a.b.c"), 0, "."); }, ".c", 2},
    {"FromLastCharzCharz", [](CCharz& z) { return z.SetFromLast(Z("a.b.c"), 0, Z(".b")); }, ".b.c", 4},
    // SetFromIn
    {"FromInChar", [](CCharz& z) { return z.SetFromIn("key=value;", 0, 6, '='); }, "=va", 3},
    {"FromInCharCharzToEnd", [](CCharz& z) { return z.SetFromIn(Z("key=value;"), 0, -1, '='); }, "=value;", 7},
    {"FromInText", [](CCharz& z) { return z.SetFromIn("key=value;", 0, 99, "="); }, "=value;", 7},
    {"FromInTextCharzText", [](CCharz& z) { return z.SetFromIn("a;b;c", 2, 4, Z(";")); }, ";", 1},
    {"FromInFoundBehindEnd", [](CCharz& z) { return z.SetFromIn(Z("key=value;"), 0, 2, "="); }, "", 0},
    {"FromInFoundBehindEndSorted",
     [](CCharz& z) { z.m_bSortRange = true; return z.SetFromIn(Z("key=value;"), 0, 2, "="); }, "y", 1},
    {"FromInCharzCharz", [](CCharz& z) { return z.SetFromIn(Z("key=value;"), 0, 5, Z("va")); }, "v", 1},
    {"FromInMissing", [](CCharz& z) { return z.SetFromIn("key=value;", 0, -1, '#'); }, "previous", -1},
    // SetFromLastIn
    {"FromLastInChar", [](CCharz& z) { return z.SetFromLastIn("a.b.c", 0, 4, '.'); }, ".", 1},
    {"FromLastInSearchesPastEnd", [](CCharz& z) { return z.SetFromLastIn(Z("a.b.c"), 0, 2, '.'); }, "", 0},
    {"FromLastInSearchesPastEndSorted",
     [](CCharz& z) { z.m_bSortRange = true; return z.SetFromLastIn(Z("a.b.c"), 0, 2, '.'); }, "b", 1},
    {"FromLastInText", [](CCharz& z) { return z.SetFromLastIn("a.b.c.", 0, -1, "."); }, ".", 1},
    {"FromLastInTextCharzText", [](CCharz& z) { return z.SetFromLastIn("x=1;y=2;", 0, 7, Z("=")); }, "=2", 2},
    {"FromLastInCharzText", [](CCharz& z) { return z.SetFromLastIn(Z("x=1;y=2;"), 0, -1, ";y"); }, ";y=2;", 5},
    {"FromLastInCharzCharz", [](CCharz& z) { return z.SetFromLastIn(Z("x=1;y=2;"), 0, 99, Z("=")); }, "=2;", 3},
    {"FromLastInMissing", [](CCharz& z) { return z.SetFromLastIn(Z("a.b"), 2, -1, '.'); }, "previous", -1},
    // SetFromCount
    {"FromCountChar", [](CCharz& z) { return z.SetFromCount("key=value;", 0, 3, '='); }, "=va", 3},
    {"FromCountCharCharz", [](CCharz& z) { return z.SetFromCount(Z("key=value;"), 0, 99, '='); }, "=value;", 7},
    {"FromCountZero", [](CCharz& z) { return z.SetFromCount("key=value;", 0, 0, "="); }, "", 0},
    {"FromCountNegative", [](CCharz& z) { return z.SetFromCount("key=value;", 0, -2, Z("=")); }, "", 0},
    {"FromCountNegativeSorted",
     [](CCharz& z) { z.m_bSortRange = true; return z.SetFromCount("key=value;", 0, -2, Z("=")); }, "ey", 2},
    {"FromCountHuge", [](CCharz& z) { return z.SetFromCount("key=value;", 0, 2147483647, "="); }, "=value;", 7},
    {"FromCountCharzText", [](CCharz& z) { return z.SetFromCount(Z("key=value;"), 0, 2, "va"); }, "va", 2},
    {"FromCountCharzCharz", [](CCharz& z) { return z.SetFromCount(Z("key=value;"), 0, 4, Z("v")); }, "valu", 4},
    {"FromCountMissing", [](CCharz& z) { return z.SetFromCount("key=value;", 0, 3, '#'); }, "previous", -1},
    // SetFromLastCount
    {"FromLastCountChar", [](CCharz& z) { return z.SetFromLastCount("a.b.c", 0, 2, '.'); }, ".c", 2},
    {"FromLastCountCharCharz", [](CCharz& z) { return z.SetFromLastCount(Z("a.b.c"), 0, 1, '.'); }, ".", 1},
    {"FromLastCountText", [](CCharz& z) { return z.SetFromLastCount("a.b.c", 0, 2, ".b"); }, ".b", 2},
    {"FromLastCountTextCharzText", [](CCharz& z) { return z.SetFromLastCount("a.b.c", 0, 9, Z(".")); }, ".c", 2},
    {"FromLastCountCharzText", [](CCharz& z) { return z.SetFromLastCount(Z("a.b.c"), 0, 3, "."); }, ".c", 2},
    {"FromLastCountCharzCharz", [](CCharz& z) { return z.SetFromLastCount(Z("a.b.c"), 0, 3, Z("a")); }, "a.b", 3},
    {"FromLastCountMissing", [](CCharz& z) { return z.SetFromLastCount("a.b.c", 0, 3, "x"); }, "previous", -1},
    // SetBetween with texts: every combination of kinds
    {"BetweenTTT", [](CCharz& z) { return z.SetBetween("x[ab]y", 0, "[", "]"); }, "[ab", 3},
    {"BetweenTTZ", [](CCharz& z) { return z.SetBetween("x[ab]y", 0, "[", Z("]")); }, "[ab", 3},
    {"BetweenTZT", [](CCharz& z) { return z.SetBetween("x[ab]y", 0, Z("["), "]"); }, "[ab", 3},
    {"BetweenTZZ", [](CCharz& z) { return z.SetBetween("x[ab]y", 0, Z("["), Z("]")); }, "[ab", 3},
    {"BetweenZTT", [](CCharz& z) { return z.SetBetween(Z("x[ab]y"), 0, "[", "]"); }, "[ab", 3},
    {"BetweenZTZ", [](CCharz& z) { return z.SetBetween(Z("x[ab]y"), 0, "[", Z("]")); }, "[ab", 3},
    {"BetweenZZT", [](CCharz& z) { return z.SetBetween(Z("x[ab]y"), 0, Z("["), "]"); }, "[ab", 3},
    {"BetweenZZZ", [](CCharz& z) { return z.SetBetween(Z("x[ab]y"), 0, Z("["), Z("]")); }, "[ab", 3},
    {"BetweenTags", [](CCharz& z) { return z.SetBetween("<td>cell</td>", 0, "<td>", "</td>"); }, "<td>cell", 8},
    {"BetweenSecondSearchedFromFirst", [](CCharz& z) { return z.SetBetween("x<b>y", 0, "<b", "b"); }, "<", 1},
    {"BetweenFirstMissing", [](CCharz& z) { return z.SetBetween("xab]y", 0, "[", "]"); }, "previous", -1},
    {"BetweenSecondMissing", [](CCharz& z) { return z.SetBetween(Z("x[ab"), 0, "[", "]"); }, "[ab", -1},
    {"BetweenFromStart", [](CCharz& z) { return z.SetBetween("[a][b]", 1, "[", "]"); }, "[b", 2},
    // SetBetweenLast
    {"BetweenLastTTT", [](CCharz& z) { return z.SetBetweenLast("[a][b]", 0, "[", "]"); }, "[b", 2},
    {"BetweenLastZTT", [](CCharz& z) { return z.SetBetweenLast(Z("[a][b]"), 0, "[", "]"); }, "[b", 2},
    {"BetweenLastZZZ", [](CCharz& z) { return z.SetBetweenLast(Z("<a><bc>"), 0, Z("<"), Z(">")); }, "<bc", 3},
    {"BetweenLastFirstMissing", [](CCharz& z) { return z.SetBetweenLast("a]b]", 0, "[", "]"); }, "previous", -1},
    {"BetweenLastSecondMissing", [](CCharz& z) { return z.SetBetweenLast("[a][b", 0, "[", "]"); }, "[b", -1},
    // SetBetween with characters, text-pointer source: both delimiters included in the count
    {"BetweenChars", [](CCharz& z) { return z.SetBetween("x[ab]y", 0, '[', ']'); }, "[ab", 3},
    {"BetweenCharsFirstMissing", [](CCharz& z) { return z.SetBetween("xab]y", 0, '[', ']'); }, "xab", -1},
    {"BetweenCharsFirstMissingFromStart", [](CCharz& z) { return z.SetBetween("xab]y", 1, '[', ']'); }, "ab", -1},
    {"BetweenCharsSecondMissing", [](CCharz& z) { return z.SetBetween("x[ab", 0, '[', ']'); }, "[ab", -1},
    {"BetweenCharsBothMissing", [](CCharz& z) { return z.SetBetween("xab", 1, '[', ']'); }, "ab", -1},
    {"BetweenCharsSame", [](CCharz& z) { return z.SetBetween("a|b|c", 0, '|', '|'); }, "", 0},
    // ... CCharz source: the first delimiter left out, the count still from it
    {"BetweenCharsCharz", [](CCharz& z) { return z.SetBetween(Z("x[ab]y"), 0, '[', ']'); }, "ab", 3},
    {"BetweenCharsCharzFirstMissing", [](CCharz& z) { return z.SetBetween(Z("xab]y"), 0, '[', ']'); }, "ab", -1},
    {"BetweenCharsCharzSecondMissing", [](CCharz& z) { return z.SetBetween(Z("x[ab"), 0, '[', ']'); }, "ab", -1},
    {"BetweenCharsCharzSame", [](CCharz& z) { return z.SetBetween(Z("a|b|c"), 0, '|', '|'); }, "b", 2},
    {"BetweenCharsCharzFirstIsLast", [](CCharz& z) { return z.SetBetween(Z("ab["), 0, '[', ']'); }, "", -1},
    {"BetweenCharsCharzNothingAfterStart", [](CCharz& z) { return z.SetBetween(Z("ab"), 5, '[', ']'); }, "", -1},
    // letter case: a CCharz source is searched with its own m_bNoCase, a text pointer as a
    // fresh copy of it is, exactly, whatever this object's flag says
    {"TextSourceIsSearchedExactly",
     [](CCharz& z) { z.m_bNoCase = true; return z.SetFrom("Key=VALUE", 0, "value"); }, "previous", -1},
    {"TextSourceFindsTheExactText",
     [](CCharz& z) { z.m_bNoCase = true; return z.SetFrom("Key=VALUE;value", 0, "value"); }, "value", 5},
    {"NoCaseCharzOwnFlag",
     [](CCharz& z) { Z src("Key=VALUE"); src.m_bNoCase = true; return z.SetFrom(src, 0, "value"); }, "VALUE", 5},
    {"NoCaseNotTakenFromTarget",
     [](CCharz& z) { z.m_bNoCase = true; return z.SetFrom(Z("Key=VALUE"), 0, "value"); }, "previous", -1},
    {"NoCaseCharzHighBytesExact",
     [](CCharz& z) { Z src("\xE4\xFC=1"); src.m_bNoCase = true; return z.SetFrom(src, 0, "\xFC"); }, "\xFC=1", 3},
    {"TextSourceCharsExactly",
     [](CCharz& z) { z.m_bNoCase = true; return z.SetUpTo("keyXvalue", 0, 'x'); }, "keyXvalue", 9},
    {"NoCaseCharzChars",
     [](CCharz& z) { Z src("keyXvalue"); src.m_bNoCase = true; return z.SetUpTo(src, 0, 'x'); }, "key", 3},
    {"TextSourceBetweenExactly",
     [](CCharz& z) { z.m_bNoCase = true; return z.SetBetween("<B>x</b></B>", 0, "<b>", "</B>"); }, "previous", -1},
    {"NoCaseCharzBetweenBothDelimiters",
     [](CCharz& z) { Z src("<B>x</b></B>"); src.m_bNoCase = true; return z.SetBetween(src, 0, "<b>", "</B>"); },
     "<B>x", 4},
    // the object's own text as the source
    {"FromItself", [](CCharz& z) { return z.SetFrom(z, 0, 'v'); }, "vious", 5},
    {"UpToItsOwnText", [](CCharz& z) { return z.SetUpTo(z.m_str + 2, 0, 'o'); }, "evi", 3},
    {"BetweenItself", [](CCharz& z) { return z.SetBetween(z, 0, z, "s"); }, "previou", 7},
};

// The fourth argument names each instance after its row, so a failure names the case.
INSTANTIATE_TEST_SUITE_P(All, CharzExtract, testing::ValuesIn(kExtractCases),
                         [](const testing::TestParamInfo<ExtractCase>& info) { return info.param.name; });

// ---- the search record ----------------------------------------------------------------------------

// The six members of a search record, m_pszLastFind as its text.
struct SearchRecord {
    // Kind of the last search, from m_nLastFind. The rows below use 1 for a character and 4 for a
    // text with Find, and 7 and 10 with ReverseFind.
    int nKind;
    // Start position recorded, after clamping into 0 to the text length.
    int nStart;
    // Character searched for; '\0' after a text search.
    char ch;
    std::optional<std::string> text; // nullopt: m_pszLastFind is null
    bool bFlag;
    // Position found, or -1 when nothing was found.
    int nPos;

    // Defaulted equality compares member by member, so EXPECT_EQ can compare whole records.
    bool operator==(const SearchRecord&) const = default;
};

// Takes a snapshot of the record. The text is copied into a std::string, so a later comparison
// does not depend on the object's pointer.
SearchRecord RecordOf(const CCharz& z)
{
    // m_pszLastFind may be null; the snapshot then holds nullopt instead of building a string from
    // a null pointer.
    return {z.m_nLastFind, z.m_nLastStart, z.m_chLastFind,
            z.m_pszLastFind ? std::optional<std::string>(z.m_pszLastFind) : std::nullopt, z.m_bLastFlag,
            z.m_nLastPos};
}

// Lets googletest print a record in a failure message. The character is printed as a number so
// that '\0' stays visible.
void PrintTo(const SearchRecord& r, std::ostream* os)
{
    *os << "{kind " << r.nKind << ", start " << r.nStart << ", char " << int(r.ch) << ", text "
        << (r.text ? "'" + *r.text + "'" : std::string("null")) << ", flag " << r.bFlag << ", pos " << r.nPos << "}";
}

// The record the source holds before the extraction: a pattern search, so that every member
// of a later character or text search differs from it.
const SearchRecord kEarlierSearch{6, 2, '\0', "Q*", true, -1};
// ... and the one the target holds.
const SearchRecord kTargetSearch{18, 5, '\0', "re", false, 1};

// One extraction with a CCharz source "x=1;Y=2;x=3" (or a text pointer to the same text) into
// an object holding "previous": its result and text, and the search record the source holds
// after it. A text-pointer row expects the source's record untouched (kEarlierSearch): the
// search ran on a copy. The target's own record never changes.
struct RecordCase {
    const char* name;
    // Receives the target holding "previous" and the source prepared by the test; text-pointer
    // rows ignore the source.
    std::function<int(CCharz& z, CCharz& src)> extract;
    int result;
    const char* text;
    // Record the source must hold afterwards.
    SearchRecord record;
};

class CharzExtractRecord : public testing::TestWithParam<RecordCase> {};

// Each row starts from known records on both objects: the source's from a failed pattern search,
// the target's from a backward search.
TEST_P(CharzExtractRecord, TheSourceRecordsItsSearches)
{
    //                0123456789A
    CCharz src("x=1;Y=2;x=3");
    // Pattern "Q*" does not occur, so this leaves a record with position -1 and flag true. Every
    // later character or text search must change each of these members.
    ASSERT_EQ(src.FindPattern(2, "Q*", true), -1);
    ASSERT_EQ(RecordOf(src), kEarlierSearch);
    CCharz z("previous");
    // The last "re" found backwards from 5 is at 1, giving kTargetSearch. This record must survive
    // the extraction, which shows the target itself never searches.
    ASSERT_EQ(z.FindBack(5, "re"), 1);
    ASSERT_EQ(RecordOf(z), kTargetSearch);

    // Counts message boxes shown while the recorder lives; none may appear in these rows.
    MessageRecorder boxes;
    EXPECT_EQ(GetParam().extract(z, src), GetParam().result);
    EXPECT_EQ(Text(z), GetParam().text);
    EXPECT_EQ(RecordOf(src), GetParam().record);
    // Assigning the part is no search on the target, so its record stays kTargetSearch.
    EXPECT_EQ(RecordOf(z), kTargetSearch);
    // A search must not change the source's text.
    EXPECT_EQ(Text(src), "x=1;Y=2;x=3");
    EXPECT_EQ(boxes.count(), 0u);
}

// Same text as the fixture's source, so the pointer rows can be compared with the CCharz rows.
const char* const kSource = "x=1;Y=2;x=3";

// Traced for "UpToChar": from start 2 the first '=' is at 5, so the part runs from 2 up to 5,
// "1;Y", length 3. The record holds kind 1, start 2, position 5. Start -4 is recorded as 0 and
// start 99 as 11, the text length. In "BetweenTexts" the second search starts at the first
// delimiter's position 4 and finds ';' at 7, giving "Y=2". "BetweenLast" finds the last "x" at 8
// by a reverse search, then records a forward search for "=" from 8, found at 9.
const RecordCase kRecordCases[] = {
    // first occurrence: Find, kind 1 for a character, 4 for a text of either kind
    {"UpToChar", [](CCharz& z, CCharz& s) { return z.SetUpTo(s, 2, '='); }, 3, "1;Y", {1, 2, '=', {}, false, 5}},
    {"UpToTextStartClamped", [](CCharz& z, CCharz& s) { return z.SetUpTo(s, -4, ";"); }, 3, "x=1",
     {4, 0, '\0', ";", false, 3}},
    {"UpToCharzFromTheEnd", [](CCharz& z, CCharz& s) { return z.SetUpTo(s, 99, Z(";")); }, 0, "",
     {4, 11, '\0', ";", false, -1}},
    {"FromChar", [](CCharz& z, CCharz& s) { return z.SetFrom(s, 0, 'Y'); }, 7, "Y=2;x=3", {1, 0, 'Y', {}, false, 4}},
    {"FromTextNotFoundInOtherCase", [](CCharz& z, CCharz& s) { return z.SetFrom(s, 0, "y="); }, -1, "previous",
     {4, 0, '\0', "y=", false, -1}},
    {"FromTextWithTheSourcesNoCase",
     [](CCharz& z, CCharz& s) {
         // The source's own flag makes "y=" match "Y=" at 4.
         s.m_bNoCase = true;
         return z.SetFrom(s, 0, "y=");
     },
     7, "Y=2;x=3", {4, 0, '\0', "y=", false, 4}},
    {"FromCharWithTheSourcesNoCase",
     [](CCharz& z, CCharz& s) {
         // With the source folding case, 'X' matches the first 'x' at or after position 1, which
         // is at 8.
         s.m_bNoCase = true;
         return z.SetFrom(s, 1, 'X');
     },
     3, "x=3", {1, 1, 'X', {}, false, 8}},
    {"FromEmptyTextPointer", [](CCharz& z, CCharz& s) { return z.SetFrom(s, 0, ""); }, -1, "previous",
     {4, 0, '\0', "", false, -1}},
    {"FromInChar", [](CCharz& z, CCharz& s) { return z.SetFromIn(s, 1, 7, 'Y'); }, 3, "Y=2", {1, 1, 'Y', {}, false, 4}},
    {"FromCountCharz", [](CCharz& z, CCharz& s) { return z.SetFromCount(s, 0, 2, Z("=")); }, 2, "=1",
     {4, 0, '\0', "=", false, 1}},
    // last occurrence: ReverseFind, kind 7 for a character, 10 for a text
    {"UpToLastChar", [](CCharz& z, CCharz& s) { return z.SetUpToLast(s, 0, '='); }, 9, "x=1;Y=2;x",
     {7, 0, '=', {}, false, 9}},
    {"FromLastText", [](CCharz& z, CCharz& s) { return z.SetFromLast(s, 0, "x="); }, 3, "x=3",
     {10, 0, '\0', "x=", false, 8}},
    {"FromLastCharzEndingAtTheStart", [](CCharz& z, CCharz& s) { return z.SetFromLast(s, 9, Z("x=")); }, 3, "x=3",
     {10, 9, '\0', "x=", false, 8}},
    {"FromLastCharzEndingBeforeTheStart", [](CCharz& z, CCharz& s) { return z.SetFromLast(s, 10, Z("x=")); }, -1,
     "previous", {10, 10, '\0', "x=", false, -1}},
    {"FromLastInChar", [](CCharz& z, CCharz& s) { return z.SetFromLastIn(s, 0, 4, ';'); }, 0, "",
     {7, 0, ';', {}, false, 7}},
    {"FromLastCountText", [](CCharz& z, CCharz& s) { return z.SetFromLastCount(s, 0, 2, "="); }, 2, "=3",
     {10, 0, '\0', "=", false, 9}},
    // two delimiters: the record is the second search's once the first is found
    {"BetweenTexts", [](CCharz& z, CCharz& s) { return z.SetBetween(s, 0, "Y", ";"); }, 3, "Y=2",
     {4, 4, '\0', ";", false, 7}},
    {"BetweenFirstMissing", [](CCharz& z, CCharz& s) { return z.SetBetween(s, 0, "Q", ";"); }, -1, "previous",
     {4, 0, '\0', "Q", false, -1}},
    {"BetweenSecondMissing", [](CCharz& z, CCharz& s) { return z.SetBetween(s, 0, Z("Y"), Z("#")); }, -1,
     "Y=2;x=3", {4, 4, '\0', "#", false, -1}},
    {"BetweenLast", [](CCharz& z, CCharz& s) { return z.SetBetweenLast(s, 0, "x", "="); }, 1, "x",
     {4, 8, '\0', "=", false, 9}},
    {"BetweenLastFirstMissing", [](CCharz& z, CCharz& s) { return z.SetBetweenLast(s, 0, Z("Q"), Z("=")); }, -1,
     "previous", {10, 0, '\0', "Q", false, -1}},
    {"BetweenChars", [](CCharz& z, CCharz& s) { return z.SetBetween(s, 0, '=', ';'); }, 2, "1",
     {1, 2, ';', {}, false, 3}},
    {"BetweenCharsFirstMissing", [](CCharz& z, CCharz& s) { return z.SetBetween(s, 9, 'Y', ';'); }, -1, "3",
     {1, 10, ';', {}, false, -1}},
    {"BetweenCharsFromTheEnd", [](CCharz& z, CCharz& s) { return z.SetBetween(s, 99, '=', ';'); }, -1, "",
     {1, 11, ';', {}, false, -1}},
    // text-pointer sources: searched on a copy, exactly; no record anywhere
    {"TextUpTo", [](CCharz& z, CCharz&) { return z.SetUpTo(kSource, 2, '='); }, 3, "1;Y", kEarlierSearch},
    {"TextFromExactlyThoughTheTargetFolds",
     [](CCharz& z, CCharz&) {
         // The target's flag is ignored: the copy of the pointer text is searched exactly, so "y="
         // is not found.
         z.m_bNoCase = true;
         return z.SetFrom(kSource, 0, "y=");
     },
     -1, "previous", kEarlierSearch},
    {"TextFromLastCharzText", [](CCharz& z, CCharz&) { return z.SetFromLast(kSource, 0, Z("x=")); }, 3, "x=3",
     kEarlierSearch},
    {"TextBetweenChars", [](CCharz& z, CCharz&) { return z.SetBetween(kSource, 0, '=', ';'); }, 2, "=1",
     kEarlierSearch},
    {"TextBetweenLastExactly",
     [](CCharz& z, CCharz&) {
         // Same for SetBetweenLast: "y" is not found exactly, so nothing is assigned.
         z.m_bNoCase = true;
         return z.SetBetweenLast(kSource, 0, "y", ";");
     },
     -1, "previous", kEarlierSearch},
};

INSTANTIATE_TEST_SUITE_P(All, CharzExtractRecord, testing::ValuesIn(kRecordCases),
                         [](const testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

// FindNext repeats the search held in the source's record, so the extraction replaces the Find(0,
// 'b') held before. The ',' found at 1 is searched again, and the next one is at 3.
TEST(CharzExtractSearch, FindNextGoesOnFromTheExtraction)
{
    CCharz src("a,b,c");
    src.Find(0, 'b');
    CCharz z;
    EXPECT_EQ(z.SetUpTo(src, 0, ','), 1);
    EXPECT_EQ(src.FindNext(), 3) << "the repeated search is the extraction's ','";
    // The reverse search finds "b," at 2 and takes "b,c", length 3, leaving a record of kind 10.
    EXPECT_EQ(z.SetFromLast(src, 0, Z("b,")), 3);
    EXPECT_EQ(src.FindNext(), -1) << "a reverse search is not repeated";
}

// Even through a const object, the extraction leaves its record: '=' searched from 0, found at 1.
TEST(CharzExtractSearch, AConstSourceRecordsToo)
{
    const CCharz src("k=v");
    CCharz z;
    EXPECT_EQ(z.SetFrom(src, 0, '='), 2);
    EXPECT_EQ(RecordOf(src), (SearchRecord{1, 0, '=', {}, false, 1}));
}

// The search runs on "previous" and finds "vi" at 3 before the part is assigned. The record keeps
// that position although it no longer fits the new text "vious".
TEST(CharzExtractSearch, TheObjectAsItsOwnSourceKeepsTheRecordOfTheSearch)
{
    CCharz z("previous");
    EXPECT_EQ(z.SetFrom(z, 0, "vi"), 5);
    EXPECT_EQ(Text(z), "vious");
    EXPECT_EQ(RecordOf(z), (SearchRecord{4, 0, '\0', "vi", false, 3})) << "assignment keeps the record";
}

// A refused delimiter, null or an empty CCharz, shows a message box and leaves the source's record
// as Find(0, 'b') left it.
TEST(CharzExtractSearch, RefusedDelimiterOfACharzSourceLeavesItsRecord)
{
    CCharz src("a,b");
    src.Find(0, 'b');
    const SearchRecord before = RecordOf(src);
    MessageRecorder boxes;
    CCharz z("previous");
    EXPECT_EQ(z.SetFrom(src, 0, static_cast<const char*>(nullptr)), -1);
    // With a refused delimiter, SetUpTo takes the whole rest, "a,b", as it does when a delimiter
    // is missing.
    EXPECT_EQ(z.SetUpTo(src, 0, CCharz()), 3);
    EXPECT_EQ(RecordOf(src), before);
    // One box for the null pointer and one for the empty CCharz.
    EXPECT_EQ(boxes.count(), 2u);

    // With two delimiters the first search stands when the second is refused.
    EXPECT_EQ(z.SetBetween(src, 0, ",", static_cast<const char*>(nullptr)), -1);
    // ',' was found at 1, so the part runs from it to the end before the refused second delimiter
    // ends the call with -1.
    EXPECT_EQ(Text(z), ",b");
    // The record is that of the first search, "," found at 1; the refused second search did not
    // replace it.
    EXPECT_EQ(RecordOf(src), (SearchRecord{4, 0, '\0', ",", false, 1}));

    // The source's m_bMsgBox decides about the box: it is the source that searches.
    boxes.clear();
    src.m_bMsgBox = false;
    EXPECT_EQ(z.SetFrom(src, 0, static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(boxes.count(), 0u);
}

// Each refused delimiter yields exactly one argument message naming the failed condition, and the
// call answers as if the delimiter were missing. SetUpTo takes the rest from its start, the From
// forms keep "previous", and a refused second delimiter of SetBetween keeps the part from the
// first delimiter to the end.
TEST(CharzExtractSearch, RefusedDelimiterCountsAsNotFound)
{
    const char* const kNull = nullptr;
    const CCharz empty;
    struct Row {
        const char* name;
        std::function<int(CCharz&)> extract;
        const char* expected;
        int result;
        const char* condition;
    };
    const Row rows[] = {
        {"UpTo", [&](CCharz& z) { return z.SetUpTo("a,b", 0, kNull); }, "a,b", 3, "find != NULL"},
        {"UpToCharz", [&](CCharz& z) { return z.SetUpTo(Z("a,b"), 1, empty); }, ",b", 2, "zfind[0] != '\\0'"},
        {"From", [&](CCharz& z) { return z.SetFrom(Z("a,b"), 0, kNull); }, "previous", -1, "find != NULL"},
        {"FromLastIn", [&](CCharz& z) { return z.SetFromLastIn("a,b", 0, -1, empty); }, "previous", -1,
         "zfind[0] != '\\0'"},
        {"Between", [&](CCharz& z) { return z.SetBetween("a,b", 0, empty, ","); }, "previous", -1,
         "zfind[0] != '\\0'"},
        {"BetweenSecond", [&](CCharz& z) { return z.SetBetween("a,b", 0, ",", kNull); }, ",b", -1, "find != NULL"},
        {"BetweenLastSecond", [&](CCharz& z) { return z.SetBetweenLast(Z("a,b"), 0, Z(","), empty); }, ",b", -1,
         "zfind[0] != '\\0'"},
    };
    // A new recorder per row, so each row's count starts at zero.
    for (const Row& row : rows) {
        MessageRecorder recorder;
        CCharz z("previous");
        EXPECT_EQ(row.extract(z), row.result) << row.name;
        EXPECT_EQ(Text(z), row.expected) << row.name;
        // ASSERT ends the test before last() would be read when no message was recorded.
        ASSERT_EQ(recorder.count(), 1u) << row.name;
        EXPECT_THAT(recorder.last(), IsArgumentMessage(row.condition)) << row.name;
    }
}

// With every allocation failing, a missing delimiter leaves nothing to assign and so raises no
// error. A found '=' needs memory for "=value": the call returns -1, sets m_bError and shows one
// message naming the failed allocation condition.
TEST(CharzExtractSearch, FailedAllocationOnlyWhenThereIsAPartToAssign)
{
    MessageRecorder recorder;
    CCharz z("previous");
    {
        AllocationFailureScope fail;
        EXPECT_EQ(z.SetFrom("key=value", 0, '#'), -1) << "nothing to assign";
        EXPECT_FALSE(z.m_bError);
        EXPECT_EQ(recorder.count(), 0u);
        EXPECT_EQ(z.SetFrom("key=value", 0, '='), -1);
    }
    // The error flag is checked after the scope ends; it stays set once allocation works again.
    EXPECT_TRUE(z.m_bError);
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_THAT(recorder.last(), IsArgumentMessage(kCondCallocMid));
}

} // namespace
