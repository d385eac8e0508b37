// A simulated NOMe-seq clone set of known accessibility and methylation through the real
// blastn: read with --context nome, every GCH and HCG is called as it was marked, the GCG are
// left out, the conversion is measured at HCH; read in the default mode, the same clones carry
// the GpC note, while plain bisulfite clones do not.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "batch/batch_run.h"
#include "batch/batch_tables.h"
#include "reads/clone_reads.h"
#include "tests/support/dna_letters.h"
#include "tests/support/temp_folder.h"

namespace {

// A site by the position of its c on the reference's strand and its context.
using SiteKey = std::pair<int, SiteContext>;

struct NomeTruth {
    std::string reference;
    std::map<SiteKey, bool> marked; // methylated (HCG) or accessible (GCH)
};

// A reference of 420 letters where CpG and GpC are frequent, some of them as GCG.
std::string MakeReference()
{
    std::mt19937 random(4242);
    std::string s;
    while (s.size() < 420) {
        const unsigned n = random() % 9;
        s += n == 0 ? "cg" : n == 1 ? "gc" : n == 2 ? "gcg" : std::string(1, "acgt"[random() % 4]);
    }
    return s;
}

bool IsG(const std::string& s, long i)
{
    return i >= 0 && i < static_cast<long>(s.size()) && s[static_cast<std::size_t>(i)] == 'g';
}

// The key of the c at index i of a strand (top or bottom) whose context is HCG or GCH; the
// bottom strand's c is named by the c of the same dinucleotide on the top strand.
SiteKey KeyOf(const std::string& strand, std::size_t i, bool bBottom)
{
    const int n = static_cast<int>(strand.size());
    const int p = static_cast<int>(i) + 1;
    const bool bCpG = IsG(strand, static_cast<long>(i) + 1);
    if (!bBottom)
        return {p, bCpG ? SiteContext::HCG : SiteContext::GCH};
    // The bottom c at p pairs with the top's g at n + 1 - p: a CpG's c on top lies before
    // that g, a GpC's c after it.
    return bCpG ? SiteKey{n - p, SiteContext::HCG} : SiteKey{n + 2 - p, SiteContext::GCH};
}

// One strand through the GpC methyltransferase and bisulfite: the c of a marked HCG or GCH
// stays c, a GCG stays c when either mark would keep it, every other c becomes t.
std::string NomeConvert(const std::string& strand, bool bBottom, NomeTruth& truth, std::mt19937& random)
{
    std::string s = strand;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (strand[i] != 'c')
            continue;
        const bool bAfterG = IsG(strand, static_cast<long>(i) - 1);
        const bool bBeforeG = IsG(strand, static_cast<long>(i) + 1);
        bool bKept = false;
        if (bAfterG && bBeforeG) {
            bKept = random() % 2 == 0;
        } else if (bAfterG || bBeforeG) {
            const SiteKey key = KeyOf(strand, i, bBottom);
            // Accessibility alternates in stretches, methylation is mostly absent.
            const auto [it, bNew] = truth.marked.emplace(
                key, key.second == SiteContext::GCH ? (key.first / 60) % 2 == 0 : random() % 5 == 0);
            bKept = it->second;
            (void)bNew;
        }
        if (!bKept)
            s[i] = 't';
    }
    return s;
}

struct Simulation {
    NomeTruth truth;
    std::vector<CloneRecord> nome;  // NOMe clones of both strands
    std::vector<CloneRecord> plain; // bisulfite alone, every CpG methylated
};

Simulation Simulate()
{
    Simulation simulation;
    NomeTruth& truth = simulation.truth;
    truth.reference = MakeReference();
    std::mt19937 random(7);
    const std::string bottom = ReverseComplement(truth.reference);
    std::string fasta;
    for (int k = 0; k < 4; ++k) {
        const std::string top = NomeConvert(truth.reference, false, truth, random);
        fasta += ">top" + std::to_string(k) + "\n" + top.substr(10 + 5 * k, 380) + "\n";
        const std::string converted = NomeConvert(bottom, true, truth, random);
        fasta += ">bottom" + std::to_string(k) + "\n" + ReverseComplement(converted.substr(15, 370)) + "\n";
    }
    std::string strError;
    EXPECT_TRUE(ReadCloneRecords(fasta, "nome.fa", &simulation.nome, &strError)) << strError;

    std::string plain;
    for (std::size_t i = 0; i < truth.reference.size(); ++i) {
        const bool bCpG = truth.reference[i] == 'c' && IsG(truth.reference, static_cast<long>(i) + 1);
        plain += truth.reference[i] == 'c' && !bCpG ? 't' : truth.reference[i];
    }
    EXPECT_TRUE(ReadCloneRecords(">plain\n" + plain.substr(5, 400) + "\n", "plain.fa", &simulation.plain, &strError))
        << strError;
    return simulation;
}

BatchResult RunClones(const std::string& reference, const std::vector<CloneRecord>& clones, ContextMode context,
                      const std::string& strReportsFolder = "")
{
    BatchResult result;
    result.parameters.context = context;
    const OptionenData options{};
    CloneAnalysisSettings settings;
    settings.pOptions = &options;
    std::string strError;
    EXPECT_TRUE(RunBatch(CCharz(reference.c_str()), clones, AlignmentParameters(), settings, 2, strReportsFolder, {}, &result,
                         &strError))
        << strError;
    return result;
}

class NomeBatch : public testing::Test {
protected:
    static void SetUpTestSuite() { s_simulation = new Simulation(Simulate()); }
    static void TearDownTestSuite() { delete s_simulation; }
    static Simulation* s_simulation;
};

Simulation* NomeBatch::s_simulation = nullptr;

TEST_F(NomeBatch, EverySiteIsCalledAsItWasMarkedAndGcgIsLeftOut)
{
    const BatchResult result = RunClones(s_simulation->truth.reference, s_simulation->nome, ContextMode::NOMe);
    ASSERT_EQ(result.clones.size(), 8u);
    std::map<int, ExcludedSite> excluded;
    for (const ExcludedSite& site : result.excludedSites)
        excluded[site.nPosition] = site;
    ASSERT_FALSE(excluded.empty());
    int nGch = 0, nHcg = 0;
    for (const CloneResult& clone : result.clones) {
        EXPECT_TRUE(clone.bPassed) << clone.strName << ": " << (clone.reasons.empty() ? "" : clone.reasons[0]);
        EXPECT_TRUE(clone.notes.empty()) << clone.strName;
        // Conversion at HCH: every such c became t.
        EXPECT_GE(clone.nConverted, 8) << clone.strName;
        EXPECT_EQ(clone.nNotConverted, 0) << clone.strName;
        for (const CpGCall& call : clone.calls) {
            const auto it = s_simulation->truth.marked.find({call.nPosition, call.context});
            ASSERT_NE(it, s_simulation->truth.marked.end())
                << clone.strName << " calls " << SiteContextName(call.context) << " at " << call.nPosition;
            EXPECT_EQ(call.cStatus, it->second ? 'M' : 'n')
                << clone.strName << " " << SiteContextName(call.context) << " at " << call.nPosition;
            const Site& site = result.sites.at(static_cast<std::size_t>(call.nSite - 1));
            EXPECT_EQ(site.nPosition, call.nPosition);
            EXPECT_EQ(site.context, call.context);
            (call.context == SiteContext::GCH ? nGch : nHcg) += 1;
            // A CpG may be a GCG on one strand and an HCG on the other: left out only where
            // the clone's strand reads the GCG.
            const auto gcg = excluded.find(call.nPosition);
            if (call.context == SiteContext::HCG && gcg != excluded.end()) {
                EXPECT_FALSE(clone.strand == CloneStrand::Top ? gcg->second.bTop : gcg->second.bBottom)
                    << clone.strName << ": a GCG called at " << call.nPosition;
            }
        }
    }
    EXPECT_GT(nGch, 100);
    EXPECT_GT(nHcg, 40);
    // Accessibility alternates in stretches of 60 letters: some accessible and some closed.
    EXPECT_GT(SummariseMethylation(result, true).dOfCalls, 20.0);
    EXPECT_LT(SummariseMethylation(result, true).dOfCalls, 80.0);

    const std::string calls = CallsTable(result);
    EXPECT_EQ(calls.substr(0, calls.find('\n')), "clone\tcpg\tposition\tstatus\tqc\tcontext");
    EXPECT_NE(calls.find("\tGCH\n"), std::string::npos);
    EXPECT_NE(calls.find("\tHCG\n"), std::string::npos);
    const std::string matrix = MatrixTable(result);
    EXPECT_NE(matrix.substr(0, matrix.find('\n')).find(":GCH\t"), std::string::npos);
    EXPECT_NE(matrix.substr(0, matrix.find('\n')).find(":HCG"), std::string::npos);
}

TEST_F(NomeBatch, EachClonesReportListsItsSitesByContext)
{
    TempFolder folder;
    const BatchResult result =
        RunClones(s_simulation->truth.reference, s_simulation->nome, ContextMode::NOMe, folder.path());
    ASSERT_EQ(result.clones[0].strReport, "top0.htm");
    const std::string report = ReadBytes(folder / "top0.htm");
    EXPECT_NE(report.find("NOMe-seq: Stellen nach Kontext"), std::string::npos);
    EXPECT_NE(report.find("(HCH): "), std::string::npos);
    EXPECT_NE(report.find(">GCH<"), std::string::npos);
    EXPECT_NE(report.find(">HCG<"), std::string::npos);
    EXPECT_NE(report.find("GCG ausgelassen (mehrdeutig): "), std::string::npos);
}

TEST_F(NomeBatch, TheDefaultModeFailsTheClonesButPointsToTheNomeMode)
{
    const BatchResult result = RunClones(s_simulation->truth.reference, s_simulation->nome, ContextMode::CpG);
    int nFailedConversion = 0;
    for (const CloneResult& clone : result.clones) {
        EXPECT_EQ(clone.notes, std::vector<std::string>{kGpcMethylationNote}) << clone.strName;
        nFailedConversion += !clone.bPassed;
    }
    EXPECT_GE(nFailedConversion, 6);
    const std::string clones = ClonesTable(result);
    EXPECT_NE(clones.find(std::string("\t") + kGpcMethylationNote + "\n"), std::string::npos);
}

TEST_F(NomeBatch, PlainBisulfiteClonesCarryNoNote)
{
    const BatchResult result = RunClones(s_simulation->truth.reference, s_simulation->plain, ContextMode::CpG);
    ASSERT_EQ(result.clones.size(), 1u);
    EXPECT_TRUE(result.clones[0].bPassed);
    EXPECT_TRUE(result.clones[0].notes.empty());
}

} // namespace
