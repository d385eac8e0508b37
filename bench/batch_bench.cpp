// The batch of clones against one blastn run over them: `corvina-cli batch` as a whole
// process beside blastn aligning the converted reference with the same clones, for 200 and 1,000
// simulated clones of a 400-letter reference (half of them from the opposite strand).
// Run: build/bench/corvina_batch_bench
//
// Where the time goes (1,000 clones, 2 cores): blastn takes about three quarters of the batch's
// processor time. Each clone is aligned with the reference strand it shares more words with, on
// both of its own strands (two runs for each reference strand that has clones, four here); the
// other reference strand only where its Smith-Waterman bound does not show that it loses. Each
// run costs about 0.1 s of start-up (blastn loads some 90 libraries) besides its work, and the
// three-letter forms give blastn far more chance hits, all of them kept, than the yardstick's
// four letters. The rest: the analysis (about 0.1 s on all threads) and the outputs (0.18 s on
// one thread: the summary page and the diagram are 10 MB each for 1,000 clones).
//
// Measured 13 Dec 2026 on two cores shared with two other builds (load 1 to 3), medians of
// three runs each, old and new program in turn:
//   WholeBatch/1000   before 1,667 to 1,850 ms   after 1,444 to 1,697 ms   yardstick 283 to 383 ms
//   WholeBatch/200    before   876 to   916 ms   after   755 to   767 ms   yardstick 157 to 213 ms
// blastn's own processor time for these 1,000 clones fell from 1.22 s to 0.89 s (0.74x); on
// clones of another reference with more chance hits from 2.2 s to 1.1 s. Under this load, which
// takes away much of the second core, the batch still needs 3.5 to 5 times the yardstick's time.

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
