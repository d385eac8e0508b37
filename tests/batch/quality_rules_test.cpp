// The quality rules on clones aligned by the real blastn: a hit as short as chance gives it
// fails by its Expect, a hit off the CpGs fails for covering none, and a reference that is
// converted already is refused before any alignment. analyze judges such a clone the same.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "reads/clone_reads.h"
#include "tests/support/dna_letters.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {


// Letters of a vector: all four bases at random, as a cloning vector's stretch holds them.
// Aligned in three-letter form such letters find short chance hits with a converted strand
// anywhere; their Expect must tell them from a clone.
std::string VectorLetters(std::mt19937& random, std::size_t nLength)
{
    std::string s;
    while (s.size() < nLength)
        s += "acgt"[random() % 4];
    return s;
}

struct Fixture {
    std::string reference; // 1000 letters rich in CpGs, with a stretch of 16 c amid them
    std::vector<std::pair<std::string, std::string>> clones; // name, letters
    std::string piece; // the short piece of the converted strand in the vector clone
};

Fixture MakeFixture()
{
    std::mt19937 random(20270105);
    Fixture f;
    while (f.reference.size() < 500)
        f.reference += random() % 8 == 0 ? std::string("cg") : std::string(1, "acgt"[random() % 4]);
    f.reference += "a" + std::string(16, 'c') + "a";
    while (f.reference.size() < 1000)
        f.reference += random() % 8 == 0 ? std::string("cg") : std::string(1, "acgt"[random() % 4]);
    const std::string top = Converted(f.reference);

    // The 12 letters of the converted strand from the first CpG after letter 100 on that also
    // hold a converted c and do not end in the c of a CpG (cut off, it would count as an
    // isolated c left unconverted): a piece of the reference as short as chance would give
    // it, set apart from the vector around it by two letters unlike the reference's on either
    // side.
    std::string piece;
    for (std::size_t i = 100; piece.empty() && i + 14 < f.reference.size(); ++i) {
        const std::string original = f.reference.substr(i, 12);
        if (original.substr(0, 2) != "cg" || original.find('c', 2) == std::string::npos || original[11] == 'c')
            continue;
        const auto unlike = [](char c) { return c == 'a' ? 'g' : 'a'; };
        piece = std::string{unlike(top[i - 2]), unlike(top[i - 1])} + top.substr(i, 12) +
                std::string{unlike(top[i + 12]), unlike(top[i + 13])};
    }
    f.clones = {
        {"gut", top.substr(100, 300)},
        {"vektor", VectorLetters(random, 600) + piece + VectorLetters(random, 600)},
        {"polyT", VectorLetters(random, 300) + std::string(16, 't') + VectorLetters(random, 300)},
    };
    f.piece = piece;
    return f;
}

std::string Fasta(const std::vector<std::pair<std::string, std::string>>& clones)
{
    std::string s;
    for (const auto& [name, letters] : clones)
        s += ">" + name + "\n" + letters + "\n";
    return s;
}

bool RunOn(const std::string& reference, const std::vector<std::pair<std::string, std::string>>& clones,
           BatchResult* pResult, std::string* pstrError)
{
    std::vector<CloneRecord> records;
    if (!ReadCloneRecords(Fasta(clones), "klone.fa", &records, pstrError))
        return false;
    const OptionenData options{};
    CloneAnalysisSettings settings;
    settings.pOptions = &options;
    return RunBatch(CCharz(reference.c_str()), records, AlignmentParameters(), settings, 1, "", nullptr, pResult,
                    pstrError);
}

TEST(QualityRules, ChanceHitsFailAndAreCountedPerKindOfReason)
{
    const Fixture f = MakeFixture();
    BatchResult result;
    std::string strError;
    ASSERT_TRUE(RunOn(f.reference, f.clones, &result, &strError)) << strError;
    ASSERT_EQ(result.clones.size(), 3u);
    // Both chance clones' best hits lie in their random vector letters (the three-letter forms
    // of 1200 and 600 random letters hold longer chance hits with a converted strand than the
    // piece or the 16 t): the vector clone's fails by its Expect, the poly-T clone's (Expect
    // about 0.005) by its conversion and identity.
    const struct {
        const char* name;
        std::vector<std::string> kinds; // empty: passed
    } rows[] = {
        {"gut", {}},
        {"vektor",
         {"Expect \xC3\xBC" "ber 0,01", "kein CpG der Referenz im Alignment", "Umwandlung unter 95,0 %"}},
        {"polyT", {"Umwandlung unter 95,0 %", "Identit\xC3\xA4t unter 90,0 %"}},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const CloneResult& clone = result.clones[i];
        EXPECT_EQ(clone.strName, rows[i].name);
        EXPECT_EQ(clone.bPassed, rows[i].kinds.empty()) << clone.strName;
        EXPECT_EQ(clone.reasonKinds, rows[i].kinds) << clone.strName << ": " << ::testing::PrintToString(clone.reasons);
        EXPECT_TRUE(clone.HasAlignment()) << clone.strName << ": blastn found the short hit";
    }
    // The chance hit's Expect, carried from the batch's search space to the clone's own.
    ASSERT_FALSE(result.clones[1].reasons.empty());
    EXPECT_EQ(result.clones[1].reasons[0].rfind("Expect 0,", 0), 0u) << result.clones[1].reasons[0];

    BatchResult failing;
    ASSERT_TRUE(RunOn(f.reference, {f.clones[1], f.clones[2], {"kaputt", "acgJ"}}, &failing, &strError)) << strError;
    EXPECT_EQ(ReasonCountsText(failing), "2 \xC3\x97 Umwandlung unter 95,0 %, 1 \xC3\x97 Expect \xC3\xBC" "ber 0,01, "
                                         "1 \xC3\x97 kein CpG der Referenz im Alignment, 1 \xC3\x97 Identit\xC3\xA4t "
                                         "unter 90,0 %, 1 \xC3\x97 Lesung nicht verwertbar");
}

TEST(QualityRules, AHigherExpectLetsTheChanceHitPass)
{
    // The piece alone: no vector letters around it hold a longer chance hit. Its Expect (a
    // 12-letter hit in three-letter form) lies far above 0.01 and below 100; nothing else fails.
    const Fixture f = MakeFixture();
    const struct {
        double dMaxEvalue;
        std::vector<std::string> kinds; // empty: passed
    } rows[] = {
        {0.01, {"Expect \xC3\xBC" "ber 0,01"}},
        {100, {}},
    };
    for (const auto& row : rows) {
        BatchResult result;
        result.parameters.dMaxEvalue = row.dMaxEvalue;
        std::string strError;
        ASSERT_TRUE(RunOn(f.reference, {{"stueck", f.piece}}, &result, &strError)) << strError;
        ASSERT_EQ(result.clones.size(), 1u);
        EXPECT_EQ(result.clones[0].bPassed, row.kinds.empty()) << row.dMaxEvalue;
        EXPECT_EQ(result.clones[0].reasonKinds, row.kinds) << ::testing::PrintToString(result.clones[0].reasons);
    }
}

TEST(QualityRules, AConvertedReferenceIsRefused)
{
    const Fixture f = MakeFixture();
    BatchResult result;
    std::string strError;
    EXPECT_FALSE(RunOn(Converted(f.reference), f.clones, &result, &strError));
    EXPECT_NE(strError.find("bereits umgewandelt"), std::string::npos) << strError;
    EXPECT_TRUE(result.clones.empty());
}

TEST(QualityRules, AnalyzeJudgesTheChanceHitsAsTheBatchDoes)
{
    const Fixture f = MakeFixture();
    TempFolder folder;
    WriteBytes(folder / "referenz.txt", f.reference + "\n");
    WriteBytes(folder / "umgewandelt.txt", Converted(f.reference) + "\n");
    const struct {
        const char* name;
        const char* reference;
        int nExitStatus;
        const char* message;
    } rows[] = {
        {"vektor", "referenz.txt", 0, "nicht bestanden (Expect 0,"},
        {"polyT", "referenz.txt", 0, "nicht bestanden (Umwandlung 50,0 % unter 95,0 %; Identit\xC3\xA4t 87,5 %"},
        {"gut", "umgewandelt.txt", 1, "bereits umgewandelt"},
    };
    for (const auto& row : rows) {
        for (const auto& [name, letters] : f.clones)
            if (name == row.name)
                WriteBytes(folder / "klon.fa", ">" + name + "\n" + letters + "\n");
        const ProgramResult run = RunProgram(CORVINA_CLI_PATH, {"analyze", "--reference", folder / row.reference,
                                                                "--read", folder / "klon.fa", "--report",
                                                                folder / "bericht.htm"});
        EXPECT_EQ(run.nExitStatus, row.nExitStatus) << row.name << ": " << run.strErr;
        EXPECT_NE(run.strErr.find(row.message), std::string::npos) << row.name << ": " << run.strErr;
    }
}

} // namespace
