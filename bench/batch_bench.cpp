// The batch of clones against one blastn run over them: `corvina-cli batch` as a whole
// process beside blastn aligning the converted reference with the same clones, for 200 and 1,000
// simulated clones of a 400-letter reference (half of them from the opposite strand).
// Run: build/bench/corvina_batch_bench
//
// Where the time goes (1,000 clones, 2 cores): blastn takes about two thirds of the batch's
// processor time. Each clone is aligned first in the one pairing (reference strand, read
// strand) it shares the most words with, one run per pairing (two here, side by side), keeping
// hits up to Expect 1e-5, since without reports only a clone's first hit counts; the other
// pairings only where the words they share, or else a Smith-Waterman bound, let them reach the
// best score (none here). Each run costs about 0.1 s of start-up (blastn loads some 90
// libraries), and two runs side by side take about 1.5 times one on these two cores (page
// faults are dear here; the children's heaps are asked to use huge pages). A clone
// is analysed as soon as its run ends (the last run's clones after it: the tail of the batch),
// and the outputs (the diagram and the summary page that holds it are 8 MB each here) are
// written by three threads.
//
// Measured 14 Dec 2026 on the two cores at rest, medians of three runs each:
//   WholeBatch/1000   361 ms   yardstick 306 ms   (1.18 times; 771 ms against 290 ms before)
//   WholeBatch/200    171 ms   yardstick 167 ms   (1.02 times)

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string ReverseComplement(const std::string& s)
{
    std::string r(s.rbegin(), s.rend());
    for (char& c : r)
        c = c == 'a' ? 't' : c == 't' ? 'a' : c == 'c' ? 'g' : 'c';
    return r;
}

// Bisulfite on one strand: isolated c converted, each CpG methylated with probability fMethylated.
std::string Convert(const std::string& strand, double fMethylated, std::mt19937& random)
{
    std::string s = strand;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (strand[i] != 'c')
            continue;
        const bool bCpG = i + 1 < s.size() && strand[i + 1] == 'g';
        if (!bCpG || std::uniform_real_distribution<double>(0, 1)(random) >= fMethylated)
            s[i] = 't';
    }
    return s;
}

std::string Fasta(const std::string& id, const std::string& letters)
{
    return ">" + id + "\n" + letters + "\n";
}

// The reference, the clones and the two converted strands the batch hands blastn.
class Scenario {
public:
    explicit Scenario(int nClones)
        : m_folder(std::filesystem::temp_directory_path() / ("corvina-batch-bench-" + std::to_string(getpid()) + "-" +
                                                              std::to_string(nClones)))
    {
        std::filesystem::create_directories(m_folder);
        std::mt19937 random(1000 + static_cast<unsigned>(nClones));
        std::string reference;
        while (reference.size() < 400)
            reference += random() % 7 == 0 ? std::string("cg") : std::string(1, "acgt"[random() % 4]);
        const std::string bottom = ReverseComplement(reference);
        std::string clones;
        for (int i = 0; i < nClones; ++i) {
            const std::string converted = Convert(i % 2 ? bottom : reference, 0.6, random);
            const std::size_t nStart = random() % 30;
            clones += Fasta("klon" + std::to_string(i + 1), converted.substr(nStart, 340 + random() % 30));
        }
        std::mt19937 none(0);
        Write("reference.txt", Fasta("referenz", reference));
        Write("clones.fa", clones);
        const std::string top = Convert(reference, 1.0, none);
        Write("converted.fa", Fasta("top", top));
    }
    ~Scenario()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::string Path(const std::string& name) const { return (m_folder / name).string(); }

private:
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_folder / name, std::ios::binary) << bytes;
    }

    std::filesystem::path m_folder;
};

// Runs the program to its end, its output thrown away; false when it did not exit with 0.
bool Run(const std::vector<std::string>& args)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int nSpawn = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (nSpawn != 0)
        return false;
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
    return WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}

void WholeBatch(benchmark::State& state)
{
    const Scenario scenario(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (!Run({CORVINA_CLI_PATH, "batch", "--reference", scenario.Path("reference.txt"), "--out",
                  scenario.Path("out"), scenario.Path("clones.fa")}))
            state.SkipWithError("corvina-cli batch failed");
}

// The yardstick: one blastn run of the converted reference against all the clones, on one
// thread, with its text output, as a user would run it by hand.
void OneBlastnRun(benchmark::State& state)
{
    const Scenario scenario(static_cast<int>(state.range(0)));
    const std::string strClones = std::to_string(state.range(0));
    for (auto _ : state)
        if (!Run({"blastn", "-task", "blastn", "-query", scenario.Path("converted.fa"), "-subject",
                  scenario.Path("clones.fa"), "-num_threads", "1", "-max_target_seqs", strClones}))
            state.SkipWithError("blastn failed");
}

BENCHMARK(WholeBatch)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(OneBlastnRun)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
