// Construction, assignment, access, the raw buffer and the error state of CCharz.

#include <climits>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/allocation.h"
#include "tests/support/message_recorder.h"
#include "text/charz.h"

namespace {

// Tests the core of CCharz: construction from each source kind, default members, copying and
// assignment, clamped access, digit-driven float text, the error state after a failed allocation,
// and raw-buffer locking. TextOf reads exactly m_len bytes from m_str and reports "<null>" when
// the buffer is gone. Copies get only the text, while assignment keeps the target's settings.
// After a failed allocation the object refuses operations, with a message unless m_bMsgBox is off,
// until Empty succeeds. GetBuffer locks the object until ReleaseBuffer or ReleaseBufferClean
// adopts what was written.
std::string TextOf(const CCharz& z)
{
    return z.m_str ? std::string(z.m_str, static_cast<std::size_t>(z.m_len)) : "<null>";
}

TEST(CharzConstruction, BuildsTheTextOfEachSourceKind)
{
    EXPECT_EQ(TextOf(CCharz()), "");
    EXPECT_EQ(TextOf(CCharz(static_cast<const char*>(nullptr))), "");
    EXPECT_EQ(TextOf(CCharz("abc")), "abc");
    EXPECT_EQ(TextOf(CCharz("abcdef", 3)), "abc");
    EXPECT_EQ(TextOf(CCharz("ab", 10)), "ab") << "never reads past the source's end";
    // A negative length yields an empty text rather than failing.
    EXPECT_EQ(TextOf(CCharz("ab", -4)), "");
    EXPECT_EQ(TextOf(CCharz(CString("xyz"))), "xyz");
    EXPECT_EQ(TextOf(CCharz('q')), "q");
    EXPECT_EQ(TextOf(CCharz('\0')), "");
    EXPECT_EQ(TextOf(CCharz(0)), "0");
    EXPECT_EQ(TextOf(CCharz(-45)), "-45");
    EXPECT_EQ(TextOf(CCharz(INT_MIN)), "-2147483648");
    EXPECT_EQ(TextOf(CCharz(INT_MAX)), "2147483647");
    EXPECT_EQ(TextOf(CCharz(-7L)), "-7");
    EXPECT_EQ(TextOf(CCharz(4000000000UL)), "4000000000");
    EXPECT_EQ(TextOf(CCharz(true)), "1");
    EXPECT_EQ(TextOf(CCharz(false)), "0");
    // Doubles get a leading space and m_nDigits significant digits, ten by default, so 3.5 becomes
    // " 3.500000000". The extra argument sets the digits, so two thirds of 100 with 3 digits gives
    // " 66.7".
    EXPECT_EQ(TextOf(CCharz(3.5)), " 3.500000000");
    EXPECT_EQ(TextOf(CCharz(2.0f / 3.0f * 100.0f, 3)), " 66.7");
}

TEST(CharzConstruction, StartsWithTheInitialMembers)
{
    const CCharz z("abc");
    EXPECT_FALSE(z.m_bError);
    EXPECT_FALSE(z.m_bLocked);
    EXPECT_FALSE(z.m_bSortRange);
    EXPECT_FALSE(z.m_bNoCase);
    EXPECT_EQ(z.m_nDigits, 10);
    EXPECT_EQ(z.m_len, 3);
    EXPECT_EQ(z.m_nLastFind, 0);
    EXPECT_EQ(z.m_pszLastFind, nullptr);
    EXPECT_EQ(z.m_nLastPos, -1);
    EXPECT_TRUE(z.m_bMsgBox);
    EXPECT_EQ(z.m_chRecSep, '\n');
    EXPECT_EQ(z.m_chFieldSep, '\r');
    EXPECT_EQ(z.m_str[3], '\0');
    EXPECT_EQ(CCharz(1.5, 4).m_nDigits, 4);
}

TEST(CharzConstruction, CopyCarriesOnlyTheText)
{
    CCharz source("abc");
    source.m_bNoCase = true;
    source.m_nDigits = 3;
    source.m_chRecSep = '}';
    source.m_bMsgBox = false;
    // The copy gets its own buffer, but every setting returns to its default: case folding off, 10
    // digits, '\n' as record separator and messages on.
    const CCharz copy(source);
    EXPECT_EQ(TextOf(copy), "abc");
    EXPECT_NE(copy.m_str, source.m_str);
    EXPECT_FALSE(copy.m_bNoCase);
    EXPECT_EQ(copy.m_nDigits, 10);
    EXPECT_EQ(copy.m_chRecSep, '\n');
    EXPECT_TRUE(copy.m_bMsgBox);
}

TEST(CharzAssignment, ReplacesTheTextAndKeepsTheOtherMembers)
{
    CCharz z("abc");
    z.m_bNoCase = true;
    z.m_nDigits = 3;

    z = CCharz("de");
    EXPECT_EQ(TextOf(z), "de");
    z = "fgh";
    EXPECT_EQ(TextOf(z), "fgh");
    z = 'x';
    EXPECT_EQ(TextOf(z), "x");
    z = '\0';
    EXPECT_EQ(TextOf(z), "");
    z = -12;
    EXPECT_EQ(TextOf(z), "-12");
    z = 12L;
    EXPECT_EQ(TextOf(z), "12");
    z = 7UL;
    EXPECT_EQ(TextOf(z), "7");
    z = true;
    EXPECT_EQ(TextOf(z), "1");
    z = 12.5;
    EXPECT_EQ(TextOf(z), " 12.5") << "uses the object's own digits";
    z = 0.5f;
    // With the kept 3 digits, 0.5 gives " 0.500" because the leading zero is not counted.
    EXPECT_EQ(TextOf(z), " 0.500");
    EXPECT_EQ(z.SetString("set"), 3);
    EXPECT_EQ(TextOf(z), "set");

    EXPECT_TRUE(z.m_bNoCase);
    EXPECT_EQ(z.m_nDigits, 3);
}

TEST(CharzAssignment, EmptyCStringLeavesTheTextButEmptyPointerEmptiesIt)
{
    CCharz z("abc");
    // Assigning a CString returns the new length. An empty CString returns 0 and leaves the old
    // text, whereas an empty or null pointer empties it.
    EXPECT_EQ(z = CString(""), 0);
    EXPECT_EQ(TextOf(z), "abc");
    EXPECT_EQ(z = CString("de"), 2);
    EXPECT_EQ(TextOf(z), "de");
    z = "";
    EXPECT_EQ(TextOf(z), "");
    z = "x";
    z = static_cast<const char*>(nullptr);
    EXPECT_EQ(TextOf(z), "");
    // Even a null source leaves an allocated empty buffer rather than a null m_str.
    ASSERT_NE(z.m_str, nullptr);
}

TEST(CharzAssignment, EqualTextIsNotReallocatedButSetStringIs)
{
    MessageRecorder recorder;
    CCharz z("abc");
    const char* block = z.m_str;
    // Any allocation from here on fails. Keeping the same block proves that operator= skips
    // reallocating for an equal text, while SetString reallocates, fails with -1, sets the error
    // flag and records one message.
    AllocationFailureScope fail; // any reallocation would now fail
    z = "abc";
    EXPECT_EQ(z.m_str, block);
    EXPECT_FALSE(z.m_bError);
    EXPECT_EQ(z.SetString("abc"), -1);
    EXPECT_TRUE(z.m_bError);
    EXPECT_EQ(recorder.count(), 1u);
}

TEST(CharzAssignment, SelfAndOverlappingSourcesWork)
{
    CCharz z("abcdef");
    const char* block = z.m_str;
    CCharz& same = z;
    z = same;
    EXPECT_EQ(z.m_str, block);
    EXPECT_EQ(TextOf(z), "abcdef");

    // The source points into the object's own buffer, and the text must still come out whole.
    z = z.m_str + 2; // a tail of its own text
    EXPECT_EQ(TextOf(z), "cdef");
    z.SetString(z.m_str + 1);
    EXPECT_EQ(TextOf(z), "def");
}

TEST(CharzAccess, PositionsAreClampedIntoTheText)
{
    CCharz z("abc");
    EXPECT_EQ(z.GetLength(), 3);
    EXPECT_STREQ(z.GetString(), "abc");
    // GetAt clamps the position: 5 becomes 3, the terminating NUL, and -3 becomes 0.
    EXPECT_EQ(z.GetAt(5), '\0');
    EXPECT_EQ(z.GetAt(-3), 'a');
    EXPECT_EQ(z.GetAt(1), 'b');
    EXPECT_EQ(&z[7], z.m_str + 3) << "past the end refers to the terminating NUL";
    EXPECT_EQ(&z[-1], z.m_str);
    z[1] = 'X';
    EXPECT_EQ(TextOf(z), "aXc");
    const CCharz& constant = z;
    EXPECT_EQ(constant[2], 'c');
    EXPECT_FALSE(z.IsEmpty());
    EXPECT_TRUE(CCharz("").IsEmpty());
}

TEST(CharzAccess, DigitsNoCaseAndCopies)
{
    CCharz z("hello");
    // A request of 1 digit comes back as 2, while 6 is taken as given.
    EXPECT_EQ(z.SetDigits(1), 2);
    EXPECT_EQ(z.SetDigits(6), 6);
    EXPECT_EQ(z.GetDigits(), 6);
    EXPECT_TRUE(z.SetNoCase(true));
    EXPECT_TRUE(z.m_bNoCase);

    char buffer[8];
    ASSERT_TRUE(z.CopyTo(buffer));
    EXPECT_STREQ(buffer, "hello");
    CCharz target("x");
    ASSERT_TRUE(z.CopyTo(target));
    EXPECT_EQ(TextOf(target), "hello");
    CString str;
    ASSERT_TRUE(z.CopyTo(str));
    EXPECT_EQ(str.str(), "hello");
    char ch = 0;
    ASSERT_TRUE(z.CopyTo(ch));
    EXPECT_EQ(ch, 'h');
}

TEST(CharzFloatText, FollowsTheDigitSetting)
{
    struct Row {
        double value;
        int digits;
        const char* text;
    };
    // Worked cases of the digit rule: 123.0 with 3 digits keeps a trailing point, 99.96 rounds up
    // to " 100.", and 1234 rounds to " 1230" without an exponent. In 0.05 the leading zeros are
    // not counted, so ten digits follow them.
    const Row rows[] = {
        {3.5, 10, " 3.500000000"},
        {-0.25, 10, " -0.2500000000"},
        {0.05, 10, " 0.05000000000"},
        {12.5, 3, " 12.5"},
        {0.5, 3, " 0.500"},
        {123.0, 3, " 123."},
        {75.0, 3, " 75.0"},
        {99.96, 3, " 100."},
        {0.0, 3, " 0.00"},
        {1234.0, 3, " 1230"},
        {-2.0, 2, " -2.0"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(TextOf(CCharz(row.value, row.digits)), row.text) << row.value << " with " << row.digits;
}

TEST(CharzErrorState, FailedAllocationRefusesEverythingUntilEmpty)
{
    MessageRecorder recorder;
    CCharz z("abc");
    {
        AllocationFailureScope fail;
        // The longer text needs a new block, which fails. The object is left with m_str null and
        // one warning message naming the calloc condition and the source file.
        z = "longer text";
    }
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.messages()[0].type, static_cast<unsigned>(MB_ICONWARNING));
    EXPECT_EQ(recorder.last().rfind(
                  "Argument : (m_str = (char*) calloc( (size_t)ilen+1, (size_t)sizeof(char))) != NULL"
                  "\r\nist falsch !\r\ncharz_core.cpp\r\n",
                  0),
              0u)
        << recorder.last();
    EXPECT_TRUE(z.m_bError);
    EXPECT_EQ(z.m_str, nullptr);

    // Every operation's refusal is in the table of charz_blocked_state_test.cpp; the raw
    // buffer is the one that refuses without a message.
    recorder.clear();
    // After the clear only GetLength's refusal is recorded; GetBuffer returns null in silence, and
    // the error flag stays.
    EXPECT_EQ(z.GetLength(), -1);
    EXPECT_EQ(z.GetBuffer(3), nullptr) << "the raw buffer is refused without a message";
    EXPECT_TRUE(z.m_bError);
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().rfind("Fehler : charz_core.cpp\r\n", 0), 0u) << recorder.last();

    // Empty returns false on success, clears the error flag and leaves an empty text, after which
    // assignment works again.
    EXPECT_FALSE(z.Empty());
    EXPECT_FALSE(z.m_bError);
    EXPECT_EQ(TextOf(z), "");
    z = "back";
    EXPECT_EQ(TextOf(z), "back");
}

TEST(CharzErrorState, SilentObjectsGiveTheSameResultsWithoutBoxes)
{
    MessageRecorder recorder;
    CCharz z("abc");
    // With m_bMsgBox off the refusals still return -1, but no message is raised.
    z.m_bMsgBox = false;
    {
        AllocationFailureScope fail;
        z = "longer text";
    }
    EXPECT_TRUE(z.m_bError);
    EXPECT_EQ(z.GetLength(), -1);
    EXPECT_EQ(z.Find(0, 'a'), -1);
    EXPECT_EQ(recorder.count(), 0u);
}

TEST(CharzErrorState, ConstructorsOnlySetTheFlag)
{
    MessageRecorder recorder;
    AllocationFailureScope fail;
    // A constructor whose allocation fails sets m_bError, leaves m_str null and m_len 0, and
    // raises no message.
    const CCharz z("abc");
    EXPECT_TRUE(z.m_bError);
    EXPECT_EQ(z.m_str, nullptr);
    EXPECT_EQ(z.m_len, 0);
    EXPECT_EQ(recorder.count(), 0u);
}

TEST(CharzErrorState, CharacterAssignmentNamesItsOwnCondition)
{
    MessageRecorder recorder;
    CCharz z("abc");
    {
        AllocationFailureScope fail;
        // A character assignment allocates two bytes and a NUL character one, and each message
        // names its own size; the Empty between them leaves the error state first.
        z = 'x';
    }
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_NE(recorder.last().find("calloc( (size_t)2, (size_t)sizeof(char))) != NULL"), std::string::npos);
    EXPECT_FALSE(z.Empty());
    {
        AllocationFailureScope fail;
        z = '\0';
    }
    EXPECT_NE(recorder.last().find("calloc( (size_t)1, (size_t)sizeof(char))) != NULL"), std::string::npos);
}

TEST(CharzErrorState, FailedEmptyStaysInErrorState)
{
    MessageRecorder recorder;
    CCharz z("abc");
    AllocationFailureScope fail;
    // Empty returns true when its own allocation fails, so the object stays in error with one
    // message.
    EXPECT_TRUE(z.Empty());
    EXPECT_TRUE(z.m_bError);
    EXPECT_EQ(recorder.count(), 1u);
}

TEST(CharzRawBuffer, LockedObjectsRefuseUntilReleased)
{
    MessageRecorder recorder;
    CCharz z("abc");
    // GetBuffer(3) locks the object, sets m_len to 3 and zero-fills four bytes, leaving room for
    // the NUL.
    char* buffer = z.GetBuffer(3);
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(z.m_bLocked);
    EXPECT_EQ(z.m_len, 3);
    EXPECT_EQ(std::string(buffer, 4), std::string("\0\0\0\0", 4));
    std::memcpy(buffer, "xyz", 3);

    EXPECT_FALSE(z.Empty()) << "Empty refuses while locked";
    EXPECT_EQ(z.GetLength(), -1);
    EXPECT_EQ(recorder.count(), 2u);

    z.ReleaseBuffer();
    EXPECT_FALSE(z.m_bLocked);
    EXPECT_EQ(TextOf(z), "xyz");
}

TEST(CharzRawBuffer, CleanReleaseKeepsTheLeadingPrintableRun)
{
    struct Row {
        const char* filled;
        const char* kept;
    };
    // Tab, CR and LF keep the run going. Of the high bytes, 0xFC, 0xDF, 0xB0 and 0xB5 are kept
    // while 0xE9 ends the run, as do 0x01 and 0x7F. ReleaseBufferClean returns false in every row.
    const Row rows[] = {
        {"ab\tc\r\nd", "ab\tc\r\nd"},
        {"Gr\xFC\xDF\xB0 \xB5", "Gr\xFC\xDF\xB0 \xB5"},
        {"ab\x01" "cd", "ab"},
        {"caf\xE9!", "caf"},
        {"\x7F" "x", ""},
    };
    for (const Row& row : rows) {
        CCharz z;
        const int n = static_cast<int>(std::strlen(row.filled));
        std::memcpy(z.GetBuffer(n), row.filled, static_cast<std::size_t>(n));
        EXPECT_FALSE(z.ReleaseBufferClean());
        EXPECT_FALSE(z.m_bLocked);
        EXPECT_EQ(TextOf(z), row.kept);
    }
}

TEST(CharzRawBuffer, CleanReleaseAfterAFailedBufferStartsAfresh)
{
    CCharz z("abc");
    z.m_bMsgBox = false;
    z.Find(0, 'b');
    {
        AllocationFailureScope fail;
        EXPECT_EQ(z.GetBuffer(10), nullptr);
    }
    // The earlier Find set search state. After a GetBuffer that failed, the clean release starts
    // over with an empty text, messages back on and the find state at its defaults.
    EXPECT_FALSE(z.ReleaseBufferClean());
    EXPECT_EQ(TextOf(z), "");
    EXPECT_TRUE(z.m_bMsgBox);
    EXPECT_EQ(z.m_nLastFind, 0);
    EXPECT_EQ(z.m_nLastPos, -1);
}

} // namespace
