// Reading a pasted sequence: what is kept, and what is refused with which message.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "align/sequence_input.h"
#include "tests/align/alignment_test_support.h"

namespace {

// One accepted input: the row name for the generated test name, the pasted text, and the header
// name and letters expected back.
struct AcceptedRow {
    const char* name;
    std::string text;
    const char* sequenceName;
    const char* letters;
};

// Lets gtest print just the row name when it shows a parameter. gtest finds it by
// argument-dependent lookup, so it must sit in the row type's namespace.
void PrintTo(const AcceptedRow& row, std::ostream* os)
{
    *os << row.name;
}

class SequenceInputAccepted : public testing::TestWithParam<AcceptedRow> {};

TEST_P(SequenceInputAccepted, KeepsTheLettersInOrder)
{
    const AcceptedRow& row = GetParam();
    SequenceInput sequence;
    std::string strError;
    // The label starts any error message, as the refused rows check. Here strError is printed only
    // if reading fails.
    ASSERT_TRUE(ReadSequenceInput(row.text, "Die Sequenz", &sequence, &strError)) << strError;
    EXPECT_EQ(sequence.strName, row.sequenceName);
    EXPECT_EQ(sequence.strLetters, row.letters);
}

// Digits, blanks, tabs, '-', '*' and both CR and LF line ends are dropped; case and IUPAC codes
// stay. The header name is trimmed of outer blanks but keeps inner markup and tabs. RowName turns
// "plain" into "Plain" for the test name.
INSTANTIATE_TEST_SUITE_P(
    Rows, SequenceInputAccepted,
    testing::Values(
        AcceptedRow{"plain", "acgtACGT", "", "acgtACGT"},
        AcceptedRow{"numbered lines with blanks and tabs", "1 acgta cgtac\r\n11\tggtta a\r\n", "", "acgtacgtacggttaa"},
        AcceptedRow{"fasta with name", ">  my read 7 <x> & y  \nACGT\nTTGA\n", "my read 7 <x> & y", "ACGTTTGA"},
        AcceptedRow{"header after blank lines", "\n  \r\n > ref\nacgt", "ref", "acgt"},
        AcceptedRow{"gaps and stops are no letters", "ac-gt**ac", "", "acgtac"},
        AcceptedRow{"lone CR line ends", ">r\racg\rtt", "r", "acgtt"},
        AcceptedRow{"IUPAC codes stay", "acgtURYKMSWBDHVN n", "", "acgtURYKMSWBDHVNn"},
        AcceptedRow{"a tab in the header", ">a\tb\nac", "a\tb", "ac"}),
    [](const testing::TestParamInfo<AcceptedRow>& info) { return RowName(info.param.name); });

struct RefusedRow {
    const char* name;
    // A std::string rather than a char pointer, so a row can hold a NUL byte, as the "NUL" row
    // does with its explicit length of 5.
    std::string text;
    const char* messagePart; // the message names the problem with this
};

void PrintTo(const RefusedRow& row, std::ostream* os)
{
    *os << row.name;
}

class SequenceInputRefused : public testing::TestWithParam<RefusedRow> {};

TEST_P(SequenceInputRefused, NamesTheProblem)
{
    const RefusedRow& row = GetParam();
    SequenceInput sequence;
    std::string strError;
    EXPECT_FALSE(ReadSequenceInput(row.text, "Die erste Sequenz", &sequence, &strError));
    // rfind with position 0 only matches at the start, so this checks that the message begins with
    // the label and a space.
    EXPECT_EQ(strError.rfind("Die erste Sequenz ", 0), 0u) << strError;
    EXPECT_NE(strError.find(row.messagePart), std::string::npos) << strError;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SequenceInputRefused,
    testing::Values(
        RefusedRow{"markup", "acgt\nac<b>gt", "Zeile 2, Stelle 3, ein unzul\xC3\xA4ssiges Zeichen \xC2\xBB<\xC2\xAB (Code 0x3C)"},
        RefusedRow{"a letter that is no base", "acgt\nacJt",
                   "in Zeile 2, Stelle 3, den Buchstaben \xC2\xBBJ\xC2\xAB, der f\xC3\xBCr keine Base steht"},
        RefusedRow{"semicolon", "acgt;", "Stelle 5, ein unzul\xC3\xA4ssiges Zeichen \xC2\xBB;\xC2\xAB (Code 0x3B)"},
        RefusedRow{"NUL", std::string("ac\0gt", 5), "(Code 0x00)"},
        RefusedRow{"umlaut", "ac\xC3\xA4gt", "(Code 0xC3)"},
        RefusedRow{"'>' inside a line", "acgt>ac", "Stelle 5"},
        RefusedRow{"second header", ">a\nacgt\n\n>b\nacgt", "in Zeile 4 eine weitere Kopfzeile"},
        RefusedRow{"header after the letters", "acgt\n>b\nacgt", "in Zeile 2 eine weitere Kopfzeile"},
        RefusedRow{"control character in the header", ">na\x01me\nacgt", "Kopfzeile (Zeile 1) ein Steuerzeichen (Code 0x01)"},
        RefusedRow{"empty", "", "ist leer"},
        RefusedRow{"blanks only", " \r\n\t\n", "ist leer"},
        RefusedRow{"header only", ">just a name\n", "ist leer"},
        RefusedRow{"digits and gaps only", "12 -- 34 **", "ist leer"},
        RefusedRow{"too long", std::string(kMaxSequenceTextBytes + 1, 'a'), "zu lang"}),
    [](const testing::TestParamInfo<RefusedRow>& info) { return RowName(info.param.name); });

// Paired with the "too long" row: exactly kMaxSequenceTextBytes bytes are accepted and one more is
// refused.
TEST(SequenceInput, TakesTheLongestAllowedText)
{
    SequenceInput sequence;
    std::string strError;
    EXPECT_TRUE(ReadSequenceInput(std::string(kMaxSequenceTextBytes, 'g'), "Die Sequenz", &sequence, &strError))
        << strError;
    // Every byte is a kept base here, so the letter count equals the text length at the limit.
    EXPECT_EQ(sequence.strLetters.size(), kMaxSequenceTextBytes);
}

} // namespace
