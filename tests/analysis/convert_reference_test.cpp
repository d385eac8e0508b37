// The bisulfite conversion rule on the texts a user can paste into the sequence field.

#include <gtest/gtest.h>

#include <string>

#include "analysis/convert_reference.h"

namespace {

// seqA is the text as pasted, and seqB is what the conversion must make of it.
struct ConversionCase {
    const char* name;
    std::string seqA;
    std::string seqB;
};

void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConvertReferenceTest : public testing::TestWithParam<ConversionCase> {};

// Every lower-case c turns into t unless the very next byte is a lower-case g. Every other byte is
// kept.
TEST_P(ConvertReferenceTest, ConvertsEveryCytosineOutsideCpG)
{
    const ConversionCase& c = GetParam();
    const CCharz czSeqA(c.seqA.c_str());

    const CCharz czSeqB = ConvertReference(czSeqA);

    // Letters are replaced one for one, so the length never changes.
    ASSERT_EQ(czSeqB.GetLength(), czSeqA.GetLength());
    EXPECT_EQ(std::string(czSeqB.GetString()), c.seqB);
    EXPECT_EQ(std::string(czSeqA.GetString()), c.seqA) << "the input must stay as it was";
}

// Anything between c and g breaks the pair: a CR LF, a blank or a digit. So "c g" becomes "t g".
// Upper case is never touched, and an upper-case G does not protect the c before it. In "ccgg"
// only the c directly before the g stays, which gives "tcgg".
const ConversionCase kCases[] = {
    {"Empty", "", ""},
    {"LoneC", "c", "t"},
    {"FinalC", "acgtc", "acgtt"},
    {"CpGAlone", "cg", "cg"},
    {"RunBeforeCpG", "ccgg", "tcgg"},
    {"LongRunBeforeCpG", "acccg", "attcg"},
    {"OverlappingCpGs", "cgcg", "cgcg"},
    {"CpGAtEnd", "tacg", "tacg"},
    {"CpGSplitByCrLf", "ac\r\ngt", "at\r\ngt"},
    {"CpGSplitByLf", "ac\ngt", "at\ngt"},
    {"CrLfKeptAfterCpG", "acg\r\ncga\r\n", "acg\r\ncga\r\n"},
    {"NumberedListing", "1 acgtc ccgat\r\n11 cacgt c", "1 acgtt tcgat\r\n11 tacgt t"},
    {"CpGSplitByBlank", "c g", "t g"},
    {"CpGSplitByDigit", "c1g", "t1g"},
    {"UpperCaseUntouched", "ACGT", "ACGT"},
    {"UpperCaseGDoesNotProtect", "cG", "tG"},
    {"UpperCaseCKept", "Cg", "Cg"},
    {"OtherLettersUntouched", "nagt-ryn", "nagt-ryn"},
    {"HighBytesUntouched", "\xE4" "c\xFC" "cg", "\xE4" "t\xFC" "cg"},
};

// The row names become the test names.
INSTANTIATE_TEST_SUITE_P(Table, ConvertReferenceTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ConversionCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ConvertReference, ConvertsLongTextsToTheEnd)
{
    // A reference of many lines: every CpG keeps its c, all other cytosines go, to the last one.
    std::string seqA;
    std::string seqB;
    // 5000 lines of 12 bytes plus a final c make 60001 bytes. In each line the c before the CR is
    // converted, since CR is no g.
    for (int i = 0; i < 5000; ++i) {
        seqA += "ccgacttcgc\r\n";
        seqB += "tcgatttcgt\r\n";
    }
    seqA += "c";
    seqB += "t";

    const CCharz czSeqB = ConvertReference(CCharz(seqA.c_str()));

    ASSERT_EQ(czSeqB.GetLength(), static_cast<int>(seqB.size()));
    EXPECT_EQ(std::string(czSeqB.GetString()), seqB);
}

} // namespace
