// A batch's result folder read back: what the comparison needs comes back as it was written.

#include <gtest/gtest.h>

#include <cstdio>

#include "batch/batch_comparison.h"
#include "batch/batch_folder_reader.h"
#include "batch/batch_outputs.h"
#include "batch/clone_analysis.h"
#include "batch/comparison_tables.h"
#include "tests/batch/comparison_groups.h"
#include "tests/support/temp_folder.h"

namespace {

// Compares, clone by clone and in order, the fields that the comparison reads back from a folder:
// name, pass flag, duplicate link, and each call's site, position, status and context.
void ExpectSameCalls(const BatchResult& read, const BatchResult& written)
{
    // ASSERT ends the helper when the counts differ, so the indexed loops never read past the
    // shorter vector.
    ASSERT_EQ(read.clones.size(), written.clones.size());
    for (std::size_t i = 0; i < read.clones.size(); ++i) {
        const CloneResult& a = read.clones[i];
        const CloneResult& b = written.clones[i];
        EXPECT_EQ(a.strName, b.strName);
        EXPECT_EQ(a.bPassed, b.bPassed) << a.strName;
        EXPECT_EQ(a.strDuplicateOf, b.strDuplicateOf) << a.strName;
        ASSERT_EQ(a.calls.size(), b.calls.size()) << a.strName;
        for (std::size_t j = 0; j < a.calls.size(); ++j) {
            EXPECT_EQ(a.calls[j].nSite, b.calls[j].nSite);
            EXPECT_EQ(a.calls[j].nPosition, b.calls[j].nPosition);
            EXPECT_EQ(a.calls[j].cStatus, b.calls[j].cStatus);
            EXPECT_EQ(a.calls[j].context, b.calls[j].context);
        }
    }
}

TEST(BatchFolderReader, ReadsBackWhatTheBatchWrote)
{
    BatchResult written = TumourGroup();
    // The conversion, e-value and duplicate settings are changed before writing, so the checks
    // after reading can only pass if they were written. dMinIdentity is left untouched and is
    // expected back as 90.
    written.parameters.dMinConversion = 97.5;
    written.parameters.dMaxEvalue = 1e-7;
    written.parameters.bKeepDuplicates = true;
    // Two clones of one name keep their calls apart; a clone without calls takes none.
    written.clones.push_back(ComparisonClone("t1", "nnnn", SitePositions(written.sites)));
    written.clones.push_back(ComparisonClone("t1", "----", SitePositions(written.sites)));
    written.clones.push_back(ComparisonClone("t1", "M---", SitePositions(written.sites)));
    TempFolder folder;
    std::string strError;
    ASSERT_TRUE(WriteBatchOutputs(written, folder.path(), &strError)) << strError;

    BatchResult read;
    ASSERT_TRUE(ReadBatchFolder(folder.path(), &read, &strError)) << strError;
    EXPECT_EQ(read.strReferenceName, "ref");
    EXPECT_EQ(read.strReferenceLetters, kComparisonLetters);
    ASSERT_EQ(read.sites.size(), written.sites.size());
    for (std::size_t i = 0; i < read.sites.size(); ++i) {
        EXPECT_EQ(read.sites[i].nPosition, written.sites[i].nPosition);
        EXPECT_EQ(read.sites[i].context, written.sites[i].context);
    }
    EXPECT_EQ(read.parameters.dMinConversion, 97.5);
    EXPECT_EQ(read.parameters.dMinIdentity, 90.0);
    EXPECT_EQ(read.parameters.dMaxEvalue, 1e-7);
    EXPECT_TRUE(read.parameters.bKeepDuplicates);
    ExpectSameCalls(read, written);

    // The comparison of the folders is that of the results.
    BatchComparison fromFolders, fromResults;
    const BatchResult normal = NormalGroup();
    // Both comparisons use the same second group and names, so any difference between the tables
    // comes from what the folder round trip changed.
    ASSERT_TRUE(CompareBatches({&read, "A", ""}, {&normal, "B", ""}, &fromFolders, &strError));
    ASSERT_TRUE(CompareBatches({&written, "A", ""}, {&normal, "B", ""}, &fromResults, &strError));
    EXPECT_EQ(CompareTable(fromFolders), CompareTable(fromResults));
    EXPECT_EQ(GroupsTable(fromFolders), GroupsTable(fromResults));
}

TEST(BatchFolderReader, NomeSitesComeBackWithTheirContexts)
{
    BatchResult written = ComparisonGroupResult("k", {});
    written.parameters.context = ContextMode::NOMe;
    written.strReferenceLetters = "atgcaacgttgcatcgaa"; // GCH at 4 and 12, HCG at 7 and 15
    written.nReferenceLength = static_cast<int>(written.strReferenceLetters.size());
    BatchReference reference;
    std::string strError;
    // The sites come from the letters through MakeBatchReference and DescribeSites rather than
    // being written out, so they match what a NOMe batch finds.
    ASSERT_TRUE(MakeBatchReference(CCharz(written.strReferenceLetters.c_str()), &reference, &strError));
    DescribeSites(reference, ContextMode::NOMe, &written);
    // At least four sites are needed so that each context receives more than one status.
    ASSERT_GE(written.sites.size(), 4u);
    // Each site's status rotates through M, n and ? with the clone index; for example, clone 1 at
    // site 0 takes statuses[1], which is 'n'.
    const char statuses[] = "Mn?";
    for (int nClone = 0; nClone < 3; ++nClone) {
        CloneResult clone = ComparisonClone("k" + std::to_string(nClone), "", {});
        for (std::size_t i = 0; i < written.sites.size(); ++i)
            clone.calls.push_back({static_cast<int>(i) + 1, written.sites[i].nPosition,
                                   statuses[(i + static_cast<std::size_t>(nClone)) % 3], written.sites[i].context});
        written.clones.push_back(clone);
    }
    TempFolder folder;
    ASSERT_TRUE(WriteBatchOutputs(written, folder.path(), &strError)) << strError;

    BatchResult read;
    ASSERT_TRUE(ReadBatchFolder(folder.path(), &read, &strError)) << strError;
    EXPECT_EQ(read.parameters.context, ContextMode::NOMe);
    ASSERT_EQ(read.sites.size(), written.sites.size());
    for (std::size_t i = 0; i < read.sites.size(); ++i) {
        EXPECT_EQ(read.sites[i].nPosition, written.sites[i].nPosition);
        EXPECT_EQ(read.sites[i].context, written.sites[i].context);
    }
    ExpectSameCalls(read, written);
}

TEST(BatchFolderReader, RefusesFoldersItCannotUse)
{
    TempFolder folder;
    std::string strError;
    ASSERT_TRUE(WriteBatchOutputs(TumourGroup(), folder.path(), &strError)) << strError;
    BatchResult read;
    // The good bytes are kept so that each broken case below can restore one file before breaking
    // the other.
    const std::string strRun = ReadBytes(folder / "run.tsv");
    const std::string strCalls = ReadBytes(folder / "calls.tsv");

    // With run.tsv gone, the error must name the missing file and point to an older version.
    std::remove((folder / "run.tsv").c_str());
    EXPECT_FALSE(ReadBatchFolder(folder.path(), &read, &strError));
    EXPECT_NE(strError.find("enth\xC3\xA4lt keine run.tsv"), std::string::npos) << strError;
    EXPECT_NE(strError.find("\xC3\xA4lteren Version"), std::string::npos) << strError;

    // run.tsv is cut off just before its first "context", which must be refused as no table.
    WriteBytes(folder / "run.tsv", strRun.substr(0, strRun.find("context")));
    EXPECT_FALSE(ReadBatchFolder(folder.path(), &read, &strError));
    EXPECT_NE(strError.find("run.tsv\xC2\xAB ist keine Tabelle"), std::string::npos) << strError;

    WriteBytes(folder / "run.tsv", strRun);
    // One extra appended row is enough for calls.tsv to be refused as no table.
    WriteBytes(folder / "calls.tsv", strCalls + "t6\t4\t15\tM\tpass\n");
    EXPECT_FALSE(ReadBatchFolder(folder.path(), &read, &strError));
    EXPECT_NE(strError.find("calls.tsv\xC2\xAB ist keine Tabelle"), std::string::npos) << strError;

    // A header naming a column twice is no batch's table, however wide its rows.
    WriteBytes(folder / "calls.tsv", strCalls);
    WriteBytes(folder / "run.tsv", "key\tkey\tvalue\nreference\tx\n");
    EXPECT_FALSE(ReadBatchFolder(folder.path(), &read, &strError));
    EXPECT_NE(strError.find("run.tsv\xC2\xAB ist keine Tabelle"), std::string::npos) << strError;

    // A folder path that does not exist gets its own message.
    EXPECT_FALSE(ReadBatchFolder(folder / "fehlt", &read, &strError));
    EXPECT_NE(strError.find("gibt es nicht"), std::string::npos) << strError;
}

} // namespace
