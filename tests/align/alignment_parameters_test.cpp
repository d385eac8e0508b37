// The alignment settings as the form sends them: parsing, ranges, messages.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "align/alignment_parameters.h"
#include "tests/align/alignment_test_support.h"

namespace {

// One table case: the field name and the raw text as the form sends them, and the settings
// expected after a single call on the defaults.
struct SetRow {
    const char* name;
    const char* field;
    const char* text;
    bool accepted;
    // Refused rows give AlignmentParameters(), so they also check that a refused value leaves
    // every field at its default.
    AlignmentParameters expected; // the settings afterwards (unchanged when refused)
    // Accepted rows give "", which would match any message, but it is only checked when the row is
    // refused.
    const char* messagePart;      // refused: the message names the setting with this
};

// A function pointer takes only captureless lambdas, which is all the rows use. The result is the
// defaults with that one change applied.
AlignmentParameters With(void (*change)(AlignmentParameters&))
{
    AlignmentParameters params;
    change(params);
    return params;
}

// Google Test finds this overload through argument-dependent lookup and prints a failing row by
// its name instead of its raw bytes.
void PrintTo(const SetRow& row, std::ostream* os)
{
    *os << row.name;
}

class SetAlignmentParameterTable : public testing::TestWithParam<SetRow> {};

// Each row starts from fresh defaults, so a row's expected settings differ from the defaults only
// in the field it sets.
TEST_P(SetAlignmentParameterTable, SetsOrRefuses)
{
    const SetRow& row = GetParam();
    AlignmentParameters params;
    std::string strError;
    // On failure, the message that SetAlignmentParameter wrote is printed beside the verdict.
    EXPECT_EQ(SetAlignmentParameter(params, row.field, row.text, &strError), row.accepted) << strError;
    EXPECT_EQ(params.nReward, row.expected.nReward);
    EXPECT_EQ(params.nPenalty, row.expected.nPenalty);
    EXPECT_EQ(params.nGapOpen, row.expected.nGapOpen);
    EXPECT_EQ(params.nGapExtend, row.expected.nGapExtend);
    EXPECT_DOUBLE_EQ(params.dExpect, row.expected.dExpect);
    EXPECT_EQ(params.nWordSize, row.expected.nWordSize);
    // The message part is checked only for refusals; an accepted call may leave strError empty or
    // unchanged.
    if (!row.accepted) {
        EXPECT_NE(strError.find(row.messagePart), std::string::npos) << strError;
    }
}

// The rows cover boundary values that are accepted (-10, 0, 100), accepted spellings (blanks, a
// leading plus, a decimal comma, an exponent), and refusals for range, trailing text, empty text,
// an overflowing integer, non-finite values and an unknown field.
INSTANTIATE_TEST_SUITE_P(
    Rows, SetAlignmentParameterTable,
    testing::Values(
        SetRow{"reward with blanks", "reward", " 2 ", true, With([](AlignmentParameters& p) { p.nReward = 2; }), ""},
        SetRow{"penalty lowest", "penalty", "-10", true, With([](AlignmentParameters& p) { p.nPenalty = -10; }), ""},
        SetRow{"gap open zero", "gapopen", "0", true, With([](AlignmentParameters& p) { p.nGapOpen = 0; }), ""},
        SetRow{"gap extend with plus", "gapextend", "+1", true, With([](AlignmentParameters& p) { p.nGapExtend = 1; }), ""},
        SetRow{"word size highest", "word_size", "100", true, With([](AlignmentParameters& p) { p.nWordSize = 100; }), ""},
        SetRow{"expect exponent", "evalue", "1e-5", true, With([](AlignmentParameters& p) { p.dExpect = 1e-5; }), ""},
        SetRow{"expect decimal comma", "evalue", "0,5", true, With([](AlignmentParameters& p) { p.dExpect = 0.5; }), ""},
        SetRow{"positive penalty", "penalty", "2", false, AlignmentParameters(), "Mismatch muss eine ganze Zahl von -10 bis -1"},
        SetRow{"reward zero", "reward", "0", false, AlignmentParameters(), "Match muss"},
        SetRow{"word size below blastn's least", "word_size", "3", false, AlignmentParameters(), "Wortl\xC3\xA4nge muss"},
        SetRow{"gap open not whole", "gapopen", "5.5", false, AlignmentParameters(), "L\xC3\xBC" "cke \xC3\xB6" "ffnen muss"},
        SetRow{"text after the number", "gapextend", "2x", false, AlignmentParameters(), "verl\xC3\xA4ngern muss"},
        SetRow{"empty", "reward", "", false, AlignmentParameters(), "Match muss"},
        SetRow{"huge integer", "word_size", "99999999999999999999", false, AlignmentParameters(), "Wortl\xC3\xA4nge"},
        SetRow{"expect zero", "evalue", "0", false, AlignmentParameters(), "Erwartungswert"},
        SetRow{"expect negative", "evalue", "-1", false, AlignmentParameters(), "Erwartungswert"},
        SetRow{"expect infinite", "evalue", "inf", false, AlignmentParameters(), "Erwartungswert"},
        SetRow{"expect not a number", "evalue", "nan", false, AlignmentParameters(), "Erwartungswert"},
        SetRow{"expect too large", "evalue", "1e7", false, AlignmentParameters(), "Erwartungswert"},
        SetRow{"unknown field", "matrix", "1", false, AlignmentParameters(), "Unbekannte Einstellung \xC2\xBBmatrix\xC2\xAB"}),
    [](const testing::TestParamInfo<SetRow>& info) { return RowName(info.param.name); });

TEST(CheckAlignmentParameters, TheDefaultsPassAndEachRangeAndTheScoreBalanceAreGuarded)
{
    EXPECT_EQ(CheckAlignmentParameters(AlignmentParameters()), "");
    // The comma operator sets both fields in one lambda. The balance is 5 + 3 × (-2) = -1, which
    // is below 0, so these settings pass.
    EXPECT_EQ(CheckAlignmentParameters(With([](AlignmentParameters& p) { p.nReward = 5, p.nPenalty = -2; })), "")
        << "the expected score -1 is negative";

    // Each row breaks one range or the score balance, and it names a part of the message that must
    // appear.
    const struct {
        void (*change)(AlignmentParameters&);
        const char* messagePart;
    } rows[] = {
        {[](AlignmentParameters& p) { p.nReward = 11; }, "Match"},
        {[](AlignmentParameters& p) { p.nPenalty = 0; }, "Mismatch"},
        {[](AlignmentParameters& p) { p.nGapOpen = -1; }, "\xC3\xB6" "ffnen"},
        {[](AlignmentParameters& p) { p.nGapExtend = 101; }, "verl\xC3\xA4ngern"},
        {[](AlignmentParameters& p) { p.nWordSize = 3; }, "Wortl\xC3\xA4nge"},
        {[](AlignmentParameters& p) { p.dExpect = 0.0; }, "Erwartungswert"},
        {[](AlignmentParameters& p) { p.nReward = 3, p.nPenalty = -1; }, "Match + 3 \xC3\x97 Mismatch muss kleiner als 0"},
        {[](AlignmentParameters& p) { p.nReward = 6, p.nPenalty = -2; }, "Match + 3 \xC3\x97 Mismatch muss kleiner als 0"},
    };
    // In the last two rows, 3 + 3 × (-1) and 6 + 3 × (-2) both give exactly 0. They show that a
    // balance of 0 is refused even though each value on its own is in range.
    for (const auto& row : rows) {
        const std::string strMessage = CheckAlignmentParameters(With(row.change));
        EXPECT_NE(strMessage.find(row.messagePart), std::string::npos) << row.messagePart << ": " << strMessage;
    }
}

} // namespace
