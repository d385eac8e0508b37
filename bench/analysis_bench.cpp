// Time of one whole analysis (mapping, calling, report, protocol) by reference length.
// Run: build/bench/corvina_bench

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>

#include "analysis/convert_reference.h"
#include "analysis/corvina_doc.h"
#include "analysis/settings.h"
#include "platform/message_box.h"

namespace {

// The settings and the analysis state every input runs on, as a program owns them.
CorvinaSettings s_settings;
CAnalysisState s_state{s_settings.optionen};

// A reference of n letters with CpGs, the converted reference as BLAST's query and a read
// with every second CpG methylated, as one BLAST page of 60-letter lines.
struct Scenario {
    std::string reference;
    std::string page;
};

Scenario MakeScenario(int n)
{
    std::mt19937 random(42);
    const char bases[] = "acgt";
    Scenario s;
    for (int i = 0; i < n; ++i)
        s.reference += bases[random() % 4];
    const std::string converted = ConvertReference(CCharz(s.reference.c_str())).m_str;
    std::string read = converted;
    bool bMethylated = false;
    for (int i = 0; i + 1 < n; ++i)
        if (s.reference[i] == 'c' && s.reference[i + 1] == 'g' && !(bMethylated = !bMethylated))
            read[i] = 't';
    s.page = " score = 100 bits (50), expect = 1e-50\r\n strand = plus / plus\r\n\r\n";
    for (int i = 0; i < n; i += 60) {
        const int len = std::min(60, n - i);
        s.page += "query: " + std::to_string(i + 1) + " " + converted.substr(i, len) + " " + std::to_string(i + len) + "\r\n\r\n";
        s.page += "sbjct: " + std::to_string(i + 1) + " " + read.substr(i, len) + " " + std::to_string(i + len) + "\r\n\r\n";
    }
    return s;
}

void WholeAnalysis(benchmark::State& state)
{
    SetMessageBoxHandler([](const char*, unsigned) { return IDOK; });
    char folder[] = "/tmp/corvina-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    InitOptionDefaultsFrom(s_settings, folder, folder);
    SetSettingsText(s_settings.optionen.szResultFile, std::string(folder) + "/report.htm");
    const Scenario s = MakeScenario(static_cast<int>(state.range(0)));
    CCorvinaDoc doc(s_state);
    for (auto _ : state) {
        s_state.m_Protokoll.RemoveAll();
        s_state.m_RefCpG.RemoveAll();
        s_state.m_Protokoll.m_czSeqA = s.reference.c_str();
        s_state.m_Protokoll.m_czSeqB = ConvertReference(s_state.m_Protokoll.m_czSeqA);
        s_state.m_Protokoll.m_czBlastText = s.page.c_str();
        doc.RunAnalysis();
    }
    state.SetComplexityN(state.range(0));
    unlink((std::string(folder) + "/report.htm").c_str());
    rmdir(folder);
}

// 1 kb to 100 kb, with the fit of the time against the length.
BENCHMARK(WholeAnalysis)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
