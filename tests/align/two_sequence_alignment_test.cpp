// The alignment as the command-line tool calls it: the real blastn, its temporary files, and
// how refusals and failures come back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "align/two_sequence_alignment.h"
#include "tests/align/alignment_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* pszName, const std::string& strValue)
        : m_strName(pszName)
    {
        const char* pszOld = std::getenv(pszName);
        m_bHadValue = pszOld != nullptr;
        if (pszOld)
            m_strOld = pszOld;
        setenv(pszName, strValue.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (m_bHadValue)
            setenv(m_strName.c_str(), m_strOld.c_str(), 1);
        else
            unsetenv(m_strName.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_strName;
    std::string m_strOld;
    bool m_bHadValue = false;
};

TEST(AlignTwoSequences, LeavesNoTemporaryFilesAfterARunOrARefusal)
{
    TempFolder temp;
    const ScopedEnv tmpdir("TMPDIR", temp.path());
    const std::string strReference = RandomBases(11, 100);

    AlignmentParameters params;
    params.bFilter = true; // dustmasker runs too
    const AlignmentResult found = AlignTwoSequences(">ref\n" + strReference, strReference, params);
    ASSERT_TRUE(found.Ok()) << found.strText;
    EXPECT_EQ(ReadPageBack(found.strText).strQuery, strReference);
    EXPECT_TRUE(temp.names().empty());

    // In range, but not a pair of scores blastn has statistics for; it says so on standard
    // error with exit status 0.
    params.nReward = 2;
    params.nPenalty = -1;
    const AlignmentResult refused = AlignTwoSequences(strReference, strReference, params);
    EXPECT_EQ(refused.status, AlignmentStatus::BadParameters);
    EXPECT_NE(refused.strText.find("nicht jede Kombination von Match, Mismatch und L\xC3\xBC" "ckenkosten"),
              std::string::npos)
        << refused.strText;
    EXPECT_NE(refused.strText.find("2 and -1 are not supported"), std::string::npos) << refused.strText;
    EXPECT_TRUE(temp.names().empty());
}

TEST(AlignTwoSequences, RefusesGapCostsBlastnCannotUseAndPassesOnWhatItWouldTake)
{
    const std::string strReference = RandomBases(12, 60);
    AlignmentParameters params;
    params.bFilter = false;
    params.nPenalty = -1;
    params.nGapOpen = 1;
    params.nGapExtend = 1;
    const AlignmentResult unsupported = AlignTwoSequences(strReference, strReference, params);
    EXPECT_EQ(unsupported.status, AlignmentStatus::BadParameters) << unsupported.strText;
    EXPECT_NE(unsupported.strText.find("values 1 and 1 are not supported for substitution scores 1 and -1; "),
              std::string::npos)
        << unsupported.strText;
    EXPECT_NE(unsupported.strText.find("; 2 and 2 are supported existence and extension values"), std::string::npos)
        << unsupported.strText;

    // Refused by blastn's option check rather than its statistics, with exit status 1.
    params.nPenalty = -2;
    params.nGapOpen = 0;
    params.nGapExtend = 0;
    const AlignmentResult noGapCost = AlignTwoSequences(strReference, strReference, params);
    EXPECT_EQ(noGapCost.status, AlignmentStatus::BadParameters) << noGapCost.strText;
}

TEST(AlignTwoSequences, NamesTheSequenceAndTheSettingAtFault)
{
    const AlignmentResult first = AlignTwoSequences("ac;gt", "acgt", AlignmentParameters());
    EXPECT_EQ(first.status, AlignmentStatus::BadInput);
    EXPECT_EQ(first.strText.rfind("Die erste Sequenz (umgewandelte Referenz) enth\xC3\xA4lt", 0), 0u) << first.strText;

    const AlignmentResult second = AlignTwoSequences("acgt", ">only a name", AlignmentParameters());
    EXPECT_EQ(second.status, AlignmentStatus::BadInput);
    EXPECT_EQ(second.strText.rfind("Die zweite Sequenz (eigene Sequenz) ist leer", 0), 0u) << second.strText;

    AlignmentParameters params;
    params.nWordSize = 2;
    const AlignmentResult setting = AlignTwoSequences("acgt", "acgt", params);
    EXPECT_EQ(setting.status, AlignmentStatus::BadParameters);
    EXPECT_NE(setting.strText.find("Wortl\xC3\xA4nge"), std::string::npos) << setting.strText;
}

TEST(AlignTwoSequences, SaysWhichProgramIsMissing)
{
    TempFolder emptyPath;
    const ScopedEnv path("PATH", emptyPath.path());
    AlignmentParameters params;
    params.bFilter = true;
    const AlignmentResult withFilter = AlignTwoSequences("acgtacgt", "acgtacgt", params);
    EXPECT_EQ(withFilter.status, AlignmentStatus::BlastFailed);
    EXPECT_EQ(withFilter.strText.rfind("dustmasker wurde nicht gefunden", 0), 0u) << withFilter.strText;

    params.bFilter = false;
    const AlignmentResult withoutFilter = AlignTwoSequences("acgtacgt", "acgtacgt", params);
    EXPECT_EQ(withoutFilter.status, AlignmentStatus::BlastFailed);
    EXPECT_EQ(withoutFilter.strText.rfind("blastn wurde nicht gefunden", 0), 0u) << withoutFilter.strText;
}

} // namespace
