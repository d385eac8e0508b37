// A batch of simulated clones of known truth through the real blastn: both strands, reads
// either way round, an inserted and a deleted base, bad conversion, poor identity, a
// duplicate, a record that is no DNA and a clone from elsewhere. The calls must be the true
// ones and equal what `corvina-cli analyze --read` calls on the same clone.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "reads/clone_reads.h"
#include "tests/support/dna_letters.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

// A reference of 360 letters rich in CpGs, and the methylation of each CpG (by its c's position).
struct Truth {
    std::string reference;
    std::map<int, char> status; // 'M' or 'n'
};

Truth MakeTruth()
{
    std::mt19937 random(20261213);
    Truth truth;
    while (truth.reference.size() < 360)
        truth.reference += random() % 6 == 0 ? std::string("cg") : std::string(1, "acgt"[random() % 4]);
    for (std::size_t i = 0; i + 1 < truth.reference.size(); ++i)
        if (truth.reference[i] == 'c' && truth.reference[i + 1] == 'g')
            truth.status[static_cast<int>(i) + 1] = random() % 2 ? 'M' : 'n';
    return truth;
}

// The strand as bisulfite leaves it: every c converted but that of a methylated CpG; a
// fraction fKeep of the isolated c left unconverted (a poorly converted clone).
std::string Convert(const std::string& strand, const std::map<int, char>& methylatedAt, double fKeep, unsigned seed)
{
    std::mt19937 random(seed);
    std::string s = strand;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (strand[i] != 'c')
            continue;
        const bool bCpG = i + 1 < s.size() && strand[i + 1] == 'g';
        if (bCpG) {
            const auto it = methylatedAt.find(static_cast<int>(i) + 1);
            if (it == methylatedAt.end() || it->second != 'M')
                s[i] = 't';
        } else if (std::uniform_real_distribution<double>(0, 1)(random) >= fKeep) {
            s[i] = 't';
        }
    }
    return s;
}

// The methylation of the opposite strand: the CpG whose c lies at p there is the reference's
// CpG whose c lies at length - p.
std::map<int, char> OppositeStrand(const Truth& truth)
{
    std::map<int, char> opposite;
    const int nLength = static_cast<int>(truth.reference.size());
    for (const auto& [nPos, cStatus] : truth.status)
        opposite[nLength - nPos] = cStatus;
    return opposite;
}

struct SimulatedClone {
    std::string name;
    std::string letters;
};

// A place from nFrom on amid a's and t's only, where a base more or less cannot touch a CpG.
std::size_t QuietPlace(const std::string& s, std::size_t nFrom)
{
    for (std::size_t i = nFrom; i + 3 < s.size(); ++i)
        if (s.substr(i - 3, 7).find_first_of("cg") == std::string::npos)
            return i;
    ADD_FAILURE() << "no quiet place";
    return nFrom;
}

std::vector<SimulatedClone> MakeClones(const Truth& truth)
{
    const std::string top = Convert(truth.reference, truth.status, 0.0, 1);
    const std::string bottom = Convert(ReverseComplement(truth.reference), OppositeStrand(truth), 0.0, 2);
    std::vector<SimulatedClone> clones;
    clones.push_back({"top", top.substr(20, 300)});
    clones.push_back({"top_reversed", ReverseComplement(top.substr(40, 290))});
    clones.push_back({"bottom", bottom.substr(30, 300)});
    std::string inserted = top.substr(10, 320);
    inserted.insert(QuietPlace(inserted, 150), "a");
    clones.push_back({"inserted", inserted});
    std::string deleted = bottom.substr(0, 330);
    deleted.erase(QuietPlace(deleted, 170), 1);
    clones.push_back({"deleted", ReverseComplement(deleted)});
    clones.push_back({"badly_converted", Convert(truth.reference, truth.status, 0.5, 3).substr(20, 300)});
    // Clean at first, then every sixth letter wrong: blastn still aligns it whole.
    std::string mutated = top.substr(20, 300);
    for (std::size_t i = 60; i < mutated.size(); i += 6)
        mutated[i] = mutated[i] == 'a' ? 'g' : 'a';
    clones.push_back({"poor_identity", mutated});
    std::string upper = top.substr(20, 300);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return static_cast<char>(c - 32); });
    clones.push_back({"duplicate", upper});
    clones.push_back({"no_dna", "acgtJacgt"});
    // Nothing like either converted strand, where a c stands only before a g.
    clones.push_back({"foreign", std::string(300, 'c')});
    return clones;
}

std::string Fasta(const std::vector<SimulatedClone>& clones)
{
    std::string s;
    for (const SimulatedClone& clone : clones)
        s += ">" + clone.name + " simulated\n" + clone.letters + "\n";
    return s;
}

class BatchRun : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_truth = new Truth(MakeTruth());
        s_clones = new std::vector<SimulatedClone>(MakeClones(*s_truth));
        std::vector<CloneRecord> records;
        std::string strError;
        ASSERT_TRUE(ReadCloneRecords(Fasta(*s_clones), "clones.fa", &records, &strError)) << strError;
        s_result = new BatchResult();
        const CCharz reference(s_truth->reference.c_str());
        std::vector<std::size_t> progress;
        const OptionenData options{};
        CloneAnalysisSettings settings;
        settings.pOptions = &options;
        ASSERT_TRUE(RunBatch(reference, records, AlignmentParameters(), settings, 1, "",
                             [&progress](std::size_t nDone, std::size_t nTotal) {
                                 EXPECT_EQ(nTotal, 10u);
                                 progress.push_back(nDone);
                             },
                             s_result, &strError))
            << strError;
        EXPECT_EQ(progress, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    }
    static void TearDownTestSuite()
    {
        delete s_result;
        delete s_clones;
        delete s_truth;
    }

    static const CloneResult& Clone(const std::string& name)
    {
        for (const CloneResult& clone : s_result->clones)
            if (clone.strName == name)
                return clone;
        static const CloneResult none;
        ADD_FAILURE() << "no clone " << name;
        return none;
    }

    static Truth* s_truth;
    static std::vector<SimulatedClone>* s_clones;
    static BatchResult* s_result;
};

Truth* BatchRun::s_truth = nullptr;
std::vector<SimulatedClone>* BatchRun::s_clones = nullptr;
BatchResult* BatchRun::s_result = nullptr;

TEST_F(BatchRun, CallsEveryCoveredCpGAsItIsOnEitherStrand)
{
    ASSERT_EQ(s_result->clones.size(), 10u);
    EXPECT_EQ(s_result->nReferenceLength, 360);
    EXPECT_EQ(s_result->sites.size(), s_truth->status.size());
    const struct {
        const char* name;
        CloneStrand strand;
        int nFrom; // the stretch of the reference the clone holds
        int nTo;
    } rows[] = {
        {"top", CloneStrand::Top, 21, 320},
        {"top_reversed", CloneStrand::Top, 41, 330},
        {"bottom", CloneStrand::Bottom, 31, 330},
        {"inserted", CloneStrand::Top, 11, 330},
        {"deleted", CloneStrand::Bottom, 31, 360},
    };
    for (const auto& row : rows) {
        const CloneResult& clone = Clone(row.name);
        EXPECT_TRUE(clone.bPassed) << row.name << ": " << (clone.reasons.empty() ? "" : clone.reasons[0]);
        EXPECT_EQ(clone.strand, row.strand) << row.name;
        // blastn may leave a letter or two at an end unaligned.
        EXPECT_NEAR(clone.nFrom, row.nFrom, 3) << row.name;
        EXPECT_NEAR(clone.nTo, row.nTo, 3) << row.name;
        EXPECT_EQ(clone.Count('?'), 0) << row.name;
        // A CpG cut by the end of the alignment counts as an isolated c.
        EXPECT_GT(clone.Conversion(), 95.0) << row.name;
        int nCovered = 0;
        for (const auto& [nPos, cStatus] : s_truth->status)
            nCovered += nPos >= clone.nFrom && nPos + 1 <= clone.nTo;
        EXPECT_EQ(static_cast<int>(clone.calls.size()), nCovered) << row.name;
        for (const CpGCall& call : clone.calls) {
            EXPECT_EQ(call.cStatus, s_truth->status.at(call.nPosition)) << row.name << " CpG at " << call.nPosition;
            EXPECT_EQ(s_result->sites.at(static_cast<std::size_t>(call.nSite - 1)).nPosition, call.nPosition);
        }
    }
    EXPECT_GT(Clone("top").Identity(), 99.9);
    EXPECT_LT(Clone("inserted").Identity(), 100.0);
    EXPECT_GT(Clone("inserted").Identity(), 99.0);
}

TEST_F(BatchRun, FailsClonesWithTheirReasonsAndNamesTheDuplicate)
{
    const struct {
        const char* name;
        const char* reason; // a part of the only reason
    } rows[] = {
        {"badly_converted", "Umwandlung "},
        {"poor_identity", "Identit\xC3\xA4t "},
        {"no_dna", "\xC2\xBBJ\xC2\xAB"},
        {"foreign", "keine Ausrichtung"},
    };
    for (const auto& row : rows) {
        const CloneResult& clone = Clone(row.name);
        EXPECT_FALSE(clone.bPassed) << row.name << " identity " << clone.Identity() << " from " << clone.nFrom << " to " << clone.nTo;
        ASSERT_EQ(clone.reasons.size(), 1u) << row.name;
        EXPECT_NE(clone.reasons[0].find(row.reason), std::string::npos) << row.name << ": " << clone.reasons[0];
        EXPECT_FALSE(clone.InSummary(true)) << row.name;
    }
    EXPECT_LT(Clone("badly_converted").Conversion(), 80.0);
    EXPECT_GT(Clone("badly_converted").Identity(), 99.9); // an unconverted c is no error of sequence
    EXPECT_LT(Clone("poor_identity").Identity(), 90.0);

    const CloneResult& duplicate = Clone("duplicate");
    EXPECT_TRUE(duplicate.bPassed);
    EXPECT_EQ(duplicate.strDuplicateOf, "top");
    EXPECT_FALSE(duplicate.InSummary(false));
    EXPECT_TRUE(duplicate.InSummary(true));
    EXPECT_TRUE(Clone("top").strDuplicateOf.empty());
}

TEST_F(BatchRun, SummaryCountsOnlyThePassingClonesOnce)
{
    const std::vector<SiteSummary> summary = SummariseSites(*s_result);
    ASSERT_EQ(summary.size(), s_result->sites.size());
    for (std::size_t k = 0; k < summary.size(); ++k) {
        const int nPos = s_result->sites[k].nPosition;
        int nCovering = 0;
        for (const char* name : {"top", "top_reversed", "bottom", "inserted", "deleted"}) {
            const CloneResult& clone = Clone(name);
            nCovering += std::any_of(clone.calls.begin(), clone.calls.end(),
                                     [nPos](const CpGCall& call) { return call.nPosition == nPos; });
        }
        const bool bMethylated = s_truth->status.at(nPos) == 'M';
        EXPECT_EQ(summary[k].nM, bMethylated ? nCovering : 0) << nPos;
        EXPECT_EQ(summary[k].nN, bMethylated ? 0 : nCovering) << nPos;
        EXPECT_EQ(summary[k].nUnclear, 0);
    }
}

// The CpG lines of analyze's protocol: "k\t\tcolumn\t\tposition\t\tstatus".
std::vector<std::pair<int, char>> ProtocolCalls(const std::string& protocol)
{
    std::vector<std::pair<int, char>> calls;
    const std::size_t nTable = protocol.find("Tabelle der CG :");
    std::size_t nPos = nTable == std::string::npos ? protocol.size() : nTable;
    while ((nPos = protocol.find('\n', nPos)) != std::string::npos) {
        ++nPos;
        int k = 0, nColumn = 0, nRefPos = 0;
        char cStatus = 0;
        if (protocol[nPos] >= '0' && protocol[nPos] <= '9' &&
            std::sscanf(protocol.c_str() + nPos, "%d\t\t%d\t\t%d\t\t%c", &k, &nColumn, &nRefPos, &cStatus) == 4)
            calls.emplace_back(nRefPos, cStatus);
    }
    return calls;
}

TEST_F(BatchRun, ReferenceStrandClonesAreCalledAsTheSingleAnalysisCallsThem)
{
    TempFolder folder;
    WriteBytes(folder / "reference.txt", s_truth->reference + "\n");
    for (const SimulatedClone& simulated : *s_clones) {
        const CloneResult& clone = Clone(simulated.name);
        if (clone.strand != CloneStrand::Top || simulated.name == "duplicate")
            continue;
        WriteBytes(folder / "read.fa", ">" + simulated.name + "\n" + simulated.letters + "\n");
        const ProgramResult run =
            RunProgram(CORVINA_CLI_PATH, {"analyze", "--reference", folder / "reference.txt", "--read",
                                          folder / "read.fa", "--report", folder / "report.htm", "--date", "2026-12-13"});
        ASSERT_EQ(run.nExitStatus, 0) << run.strErr;
        std::vector<std::pair<int, char>> batchCalls;
        for (const CpGCall& call : clone.calls)
            batchCalls.emplace_back(call.nPosition, call.cStatus);
        EXPECT_EQ(ProtocolCalls(run.strOut), batchCalls) << simulated.name;
        EXPECT_FALSE(batchCalls.empty()) << simulated.name;
    }
}

// The reports of a batch are written only when the whole run is done: a run cancelled before
// it starts or after its first clone leaves no report, one that is not cancelled leaves a
// report for every clone that could be analysed, linking back to the summary.
TEST(BatchRunCancel, StopsBeforeTheNextCloneAndWritesReportsOnlyForAWholeRun)
{
    const Truth truth = MakeTruth();
    std::vector<CloneRecord> records;
    std::string strError;
    ASSERT_TRUE(ReadCloneRecords(Fasta(MakeClones(truth)), "clones.fa", &records, &strError)) << strError;
    const CCharz reference(truth.reference.c_str());
    const OptionenData options{};
    CloneAnalysisSettings settings;
    settings.pOptions = &options;

    const struct {
        const char* what;
        bool bCancelAtStart;
        bool bCancelAfterFirst;
        std::size_t nProgress; // clones told done
    } rows[] = {
        {"cancelled at the start", true, false, 0},
        {"cancelled after the first clone", false, true, 1},
        {"not cancelled", false, false, 10},
    };
    for (const auto& row : rows) {
        TempFolder folder;
        const std::string strReports = folder.path().substr(0, folder.path().size() - 1);
        std::atomic<bool> bCancel{row.bCancelAtStart};
        std::size_t nProgress = 0;
        BatchResult result;
        strError.clear();
        const bool bRan = RunBatch(reference, records, AlignmentParameters(), settings, 1, strReports,
                                   [&](std::size_t, std::size_t) {
                                       ++nProgress;
                                       if (row.bCancelAfterFirst)
                                           bCancel = true;
                                   },
                                   &result, &strError, &bCancel);
        EXPECT_EQ(nProgress, row.nProgress) << row.what;
        if (row.bCancelAtStart || row.bCancelAfterFirst) {
            EXPECT_FALSE(bRan) << row.what;
            EXPECT_EQ(strError, "Abgebrochen.") << row.what;
            EXPECT_TRUE(folder.names().empty()) << row.what;
            continue;
        }
        ASSERT_TRUE(bRan) << strError;
        ASSERT_EQ(result.clones.size(), 10u);
        std::set<std::string> reports;
        for (const CloneResult& clone : result.clones) {
            if (clone.strName == "no_dna" || clone.strName == "foreign") {
                EXPECT_EQ(clone.strReport, "") << clone.strName << ": no analysis, no report";
                continue;
            }
            EXPECT_EQ(clone.strReport, clone.strName + ".htm");
            const std::string report = ReadBytes(folder / clone.strReport);
            EXPECT_NE(report.find("<a href=\"../summary.htm\">"), std::string::npos) << clone.strName;
            EXPECT_NE(ReadBytes(folder / (clone.strName + "_protokoll.txt")), "<missing>") << clone.strName;
            reports.insert(clone.strReport);
            reports.insert(clone.strName + "_protokoll.txt");
        }
        EXPECT_EQ(folder.names(), reports);
    }
}

} // namespace
