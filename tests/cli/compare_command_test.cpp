// corvina-cli compare run as the built program on batches it ran itself with the real blastn.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/compare_command.h"
#include "tests/batch/table_agreement.h"
#include "tests/support/dna_letters.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

// The built program, which is started as a separate process, and the example reference that both
// the clones and the batches are made from.
const std::string kCli = CORVINA_CLI_PATH;
const std::string kReference = std::string(CORVINA_SOURCE_DIR) + "/examples/reference.txt";

// Each test gets a fresh temporary folder. The constructor reads the reference and picks two CpG
// positions before any clones are written.
class CompareCommandTest : public testing::Test {
protected:
    CompareCommandTest()
    {
        m_reference = Letters(ReadBytes(kReference));
        // Positions are 1-based: a 'c' at index 4 followed by 'g' records position 5. The bound i
        // + 1 < size keeps i + 1 in range, and a reference shorter than two letters records no
        // CpGs.
        for (std::size_t i = 0; i + 1 < m_reference.size(); ++i)
            if (m_reference[i] == 'c' && m_reference[i + 1] == 'g')
                m_cpgs.push_back(static_cast<int>(i) + 1);
        // A CpG in the middle differs between the groups; one before it is half methylated in both.
        for (const int nPosition : m_cpgs) {
            // Zero marks "not found yet", which works because positions start at 1. The first CpG
            // at or after 60 becomes the half one, and the first at or after 130 the different
            // one; if none qualifies, the member stays 0.
            if (m_nHalf == 0 && nPosition >= 60)
                m_nHalf = nPosition;
            if (m_nDifferent == 0 && nPosition >= 130)
                m_nDifferent = nPosition;
        }
    }

    // Twelve clones of the top strand, each starting one letter later (so none is a duplicate),
    // every CpG methylated but the half one in every other clone and, with bDifferentUnmethylated,
    // the different one.
    void WriteClones(const std::string& strFile, bool bDifferentUnmethylated)
    {
        // Offsets run from 10 to 21, and each clone is the 240 letters of the converted reference
        // starting there.
        std::string text;
        for (int i = 0; i < 12; ++i) {
            const std::size_t nOffset = 10 + static_cast<std::size_t>(i);
            std::string clone = Converted(m_reference).substr(nOffset, 240);
            // Turns a 1-based reference position into an index in this clone and writes 't' at the
            // CpG's C; e.g. position 130 in the clone at offset 15 lands at index 114.
            const auto unmethylate = [&](int nPosition) { clone[static_cast<std::size_t>(nPosition - 1) - nOffset] = 't'; };
            // Even i gives six of the twelve clones, which is where the expected 6 of 12 and 50
            // percent at m_nHalf come from.
            if (i % 2 == 0)
                unmethylate(m_nHalf);
            if (bDifferentUnmethylated)
                unmethylate(m_nDifferent);
            text += ">" + strFile + std::to_string(i + 1) + "\n" + clone + "\n";
        }
        WriteBytes(m_folder / (strFile + ".fa"), text);
    }

    // args is taken by value, so the prepended words do not change the caller's vector. `env -C`
    // runs the program inside the temporary folder, so relative names such as "tumor.fa" and
    // "gruppen/tumor" resolve there.
    ProgramResult Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"-C", m_folder.path(), kCli});
        return RunProgram("/usr/bin/env", args);
    }

    // Runs batch on the clone file and requires success, showing the program's error text if it
    // fails.
    void Batch(const std::string& strReference, const std::string& strClones, const std::string& strOut)
    {
        const ProgramResult run = Run({"batch", "--reference", strReference, "--out", strOut, strClones + ".fa"});
        ASSERT_EQ(run.nExitStatus, 0) << run.strErr;
    }

    TempFolder m_folder;
    std::string m_reference;
    std::vector<int> m_cpgs;
    int m_nHalf = 0;
    int m_nDifferent = 0;
};

// Tumor clones have m_nDifferent unmethylated in all twelve clones, and normal clones have it
// methylated in all twelve; both groups have m_nHalf unmethylated in the same six clones.
TEST_F(CompareCommandTest, FindsTheOneDifferentCpGAndNoneOfTheEqualOnes)
{
    WriteClones("tumor", true);
    WriteClones("normal", false);
    Batch(kReference, "tumor", "gruppen/tumor");
    Batch(kReference, "normal", "gruppen/normal");

    const ProgramResult run = Run({"compare", "--a", "gruppen/tumor", "--b", "gruppen/normal", "--name-b",
                                   "Normalgewebe", "--out", "neu/vergleich"});
    ASSERT_EQ(run.nExitStatus, 0) << run.strErr;
    // Only the start and end of the summary are fixed, because the number of tested positions in
    // between depends on the reference.
    EXPECT_TRUE(run.strErr.starts_with("A tumor: 12 Klone, B Normalgewebe: 12 Klone; ")) << run.strErr;
    EXPECT_TRUE(run.strErr.ends_with(" Positionen getestet, 1 mit q < 0,05; Ergebnisse in neu/vergleich/\n"))
        << run.strErr;
    // The folder's top level holds only the two inputs and the two parents of the outputs, so
    // compare must write nothing beside them.
    EXPECT_EQ(m_folder.names(), (std::set<std::string>{"tumor.fa", "normal.fa", "gruppen", "neu"}));
    for (const char* name : {"compare.tsv", "groups.tsv", "compare.svg", "compare.htm"})
        EXPECT_GT(ReadBytes(m_folder / ("neu/vergleich/" + std::string(name))).size(), 0u) << name;

    const std::vector<std::string> lines = SplitTableText(ReadBytes(m_folder / "neu/vergleich/compare.tsv"), '\n');
    // One header line plus one line per CpG of the reference.
    ASSERT_EQ(lines.size(), m_cpgs.size() + 1);
    EXPECT_EQ(lines[0], "position\tm_a\tn_a\tm_b\tn_b\tpercent_a\tpercent_b\tp\tq");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // A closing TAB keeps the empty fields at the end of a row.
        const std::vector<std::string> fields = SplitTableText(lines[i] + '\t', '\t');
        ASSERT_EQ(fields.size(), 9u) << lines[i];
        const int nPosition = std::stoi(fields[0]);
        // Rows follow the CpGs in reference order, one row for each.
        EXPECT_EQ(nPosition, m_cpgs[i - 1]);
        // Fields 1 to 6 are m_a, n_a, m_b, n_b, percent_a and percent_b: tumor has 0 of 12
        // methylated, normal has 12 of 12.
        if (nPosition == m_nDifferent) {
            EXPECT_EQ(std::vector<std::string>(fields.begin() + 1, fields.begin() + 7),
                      (std::vector<std::string>{"0", "12", "12", "0", "0", "100"}));
            EXPECT_LT(std::stod(fields[8]), 0.05) << lines[i];
        } else if (!fields[8].empty()) {
            EXPECT_GE(std::stod(fields[8]), 0.05) << lines[i];
        }
        if (nPosition == m_nHalf) {
            // Equal groups at 6 of 12 give 50 percent each, and both p and q are printed as 1.
            EXPECT_EQ(lines[i], std::to_string(nPosition) + "\t6\t6\t6\t6\t50\t50\t1\t1");
        }
    }

    const std::string groups = ReadBytes(m_folder / "neu/vergleich/groups.tsv");
    EXPECT_TRUE(groups.starts_with("test\tstatistic\tp\nfisher_pooled\t")) << groups;
    EXPECT_NE(groups.find("\nmann_whitney\t"), std::string::npos) << groups;
    const std::string page = ReadBytes(m_folder / "neu/vergleich/compare.htm");
    // The links are relative to neu/vergleich, so they climb two levels to reach the batch
    // folders.
    EXPECT_NE(page.find("<a href=\"../../gruppen/tumor/summary.htm\">"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"../../gruppen/normal/summary.htm\">"), std::string::npos);
    EXPECT_NE(page.find("<td>Normalgewebe</td>"), std::string::npos);
    // No --name-a is given, so group A is named after its folder.
    EXPECT_NE(page.find("<td>tumor</td>"), std::string::npos) << "the folder's name";
}

TEST_F(CompareCommandTest, RefusesFoldersThatCannotBeCompared)
{
    WriteClones("tumor", true);
    Batch(kReference, "tumor", "tumor");
    // The same clones against a reference one letter longer.
    WriteBytes(m_folder / "laenger.txt", ReadBytes(kReference) + "a\n");
    Batch("laenger.txt", "tumor", "laenger");

    // A refused comparison exits with 1 and must not create the output folder.
    ProgramResult run = Run({"compare", "--a", "tumor", "--b", "laenger", "--out", "vergleich"});
    EXPECT_EQ(run.nExitStatus, 1);
    EXPECT_NE(run.strErr.find("gegen verschiedene Referenzen ausgewertet"), std::string::npos) << run.strErr;
    EXPECT_FALSE(std::filesystem::exists(m_folder / "vergleich"));

    // A folder of an older batch has no run.tsv.
    std::filesystem::remove(m_folder / "laenger/run.tsv");
    run = Run({"compare", "--a", "tumor", "--b", "laenger", "--out", "vergleich"});
    EXPECT_EQ(run.nExitStatus, 1);
    EXPECT_EQ(run.strErr, "Der Ordner \xC2\xBBlaenger\xC2\xAB enth\xC3\xA4lt keine run.tsv: er stammt von einer "
                          "\xC3\xA4lteren Version von corvina-cli batch. Bitte die Klone noch einmal mit corvina-cli "
                          "batch auswerten.\n");

    // Leaving out --b is a usage mistake, which gives exit status 2 as the command-line tests
    // expect for usage mistakes.
    run = Run({"compare", "--a", "tumor", "--out", "vergleich"});
    EXPECT_EQ(run.nExitStatus, 2) << run.strErr;
}

TEST(CompareLinks, SummaryLinksAndGroupNames)
{
    TempFolder folder;
    std::filesystem::create_directories(folder / "gruppe #1");
    WriteBytes(folder / "gruppe #1/summary.htm", "<html></html>");
    // Given absolute: an absolute link; a character a URL reserves is encoded.
    EXPECT_EQ(SummaryLink(folder / "gruppe #1", folder / "aus"), folder.path() + "gruppe%20%231/summary.htm");
    EXPECT_EQ(SummaryLink(folder / "fehlt", folder / "aus"), "") << "no summary page, no link";
    EXPECT_EQ(FolderName(folder / "gruppe #1/"), "gruppe #1");
    // The ".." leads back to the temporary folder, so the expected name is the last component of
    // that folder's own path.
    EXPECT_EQ(FolderName(folder / "gruppe #1/.."), std::filesystem::path(folder.path()).parent_path().filename());
}

} // namespace
