// Assigning the part of a source that delimiters mark: SetUpTo, SetFrom..., SetBetween...

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/allocation.h"
#include "tests/support/message_recorder.h"
#include "tests/text/charz_test_support.h"
#include "text/charz.h"

namespace {

// Every row runs on an object holding "previous", so a missing delimiter shows as that text.
struct ExtractCase {
    const char* name;
    std::function<int(CCharz&)> extract;
    const char* expected;
    int result;
};

class CharzExtract : public testing::TestWithParam<ExtractCase> {};

TEST_P(CharzExtract, AssignsThePartAndReturns)
{
    CCharz z("previous");
    EXPECT_EQ(GetParam().extract(z), GetParam().result);
    EXPECT_EQ(Text(z), GetParam().expected);
    EXPECT_FALSE(z.m_bError);
}

using Z = CCharz;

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
    // letter case: a text-pointer source follows this object's m_bNoCase, a CCharz its own
    {"NoCaseText", [](CCharz& z) { z.m_bNoCase = true; return z.SetFrom("Key=VALUE", 0, "value"); }, "VALUE", 5},
    {"NoCaseCharzOwnFlag",
     [](CCharz& z) { Z src("Key=VALUE"); src.m_bNoCase = true; return z.SetFrom(src, 0, "value"); }, "VALUE", 5},
    {"NoCaseNotTakenFromTarget",
     [](CCharz& z) { z.m_bNoCase = true; return z.SetFrom(Z("Key=VALUE"), 0, "value"); }, "previous", -1},
    {"NoCaseHighBytes",
     [](CCharz& z) { z.m_bNoCase = true; return z.SetFrom("\xE4\xFC=1", 0, "\xFC"); }, "\xFC=1", 3},
    {"NoCaseChars", [](CCharz& z) { z.m_bNoCase = true; return z.SetUpTo("keyXvalue", 0, 'x'); }, "key", 3},
    // the object's own text as the source
    {"FromItself", [](CCharz& z) { return z.SetFrom(z, 0, 'v'); }, "vious", 5},
    {"UpToItsOwnText", [](CCharz& z) { return z.SetUpTo(z.m_str + 2, 0, 'o'); }, "evi", 3},
    {"BetweenItself", [](CCharz& z) { return z.SetBetween(z, 0, z, "s"); }, "previou", 7},
};

INSTANTIATE_TEST_SUITE_P(All, CharzExtract, testing::ValuesIn(kExtractCases),
                         [](const testing::TestParamInfo<ExtractCase>& info) { return info.param.name; });

TEST(CharzExtractSearch, LeavesBothSearchRecordsAlone)
{
    Z src("a.b");
    src.Find(0, 'b');
    CCharz z("x");
    z.Find(0, "x");
    EXPECT_EQ(z.SetFrom(src, 0, '.'), 2);
    EXPECT_EQ(src.m_nLastFind, 1);
    EXPECT_EQ(src.m_nLastPos, 2);
    EXPECT_EQ(z.m_nLastFind, 4);
    EXPECT_EQ(z.m_nLastPos, 0);
    EXPECT_EQ(Text(src), "a.b");
}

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
    for (const Row& row : rows) {
        MessageRecorder recorder;
        CCharz z("previous");
        EXPECT_EQ(row.extract(z), row.result) << row.name;
        EXPECT_EQ(Text(z), row.expected) << row.name;
        ASSERT_EQ(recorder.count(), 1u) << row.name;
        EXPECT_THAT(recorder.last(), IsArgumentMessage(row.condition)) << row.name;
    }
}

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
    EXPECT_TRUE(z.m_bError);
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_THAT(recorder.last(), IsArgumentMessage(kCondCallocMid));
}

TEST(CharzExtractSearch, RefusesInErrorState)
{
    MessageRecorder recorder;
    CCharz z("abc");
    ForceErrorState(z);
    const Z src("a=b");
    EXPECT_EQ(z.SetUpTo("a=b", 0, '='), -1);
    EXPECT_EQ(z.SetUpTo(src, 0, Z("=")), -1);
    EXPECT_EQ(z.SetUpToLast(src, 0, '='), -1);
    EXPECT_EQ(z.SetFrom(src, 0, "="), -1);
    EXPECT_EQ(z.SetFromLast("a=b", 0, Z("=")), -1);
    EXPECT_EQ(z.SetFromIn(src, 0, -1, '='), -1);
    EXPECT_EQ(z.SetFromLastIn("a=b", 0, -1, "="), -1);
    EXPECT_EQ(z.SetFromCount(src, 0, 1, Z("=")), -1);
    EXPECT_EQ(z.SetFromLastCount("a=b", 0, 1, '='), -1);
    EXPECT_EQ(z.SetBetween(src, 0, "a", Z("b")), -1);
    EXPECT_EQ(z.SetBetweenLast("a=b", 0, "a", "b"), -1);
    EXPECT_EQ(z.SetBetween("a=b", 0, 'a', 'b'), -1);
    EXPECT_EQ(z.SetBetween(src, 0, 'a', 'b'), -1);
    EXPECT_EQ(z.SetUpTo("a=b", 0, static_cast<const char*>(nullptr)), -1) << "the state message comes first";
    EXPECT_EQ(recorder.count(), 14u);
    for (const RecordedMessage& message : recorder.messages())
        EXPECT_THAT(message.text, IsStateMessage());
}

} // namespace
