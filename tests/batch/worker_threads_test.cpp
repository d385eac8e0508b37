// The threads of a batch: every index of a loop shared by the workers is done once; work added
// to the pool while it runs is done before Run returns, whichever thread is free takes it, and
// nothing is done twice.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "batch/worker_threads.h"

namespace {

TEST(ForEachOnWorkers, CallsEveryIndexOnceWhateverTheThreads)
{
    for (const std::size_t nWorkers : {1, 3, 8}) {
        for (const std::size_t nCount : {0, 1, 2, 100}) {
            std::vector<std::atomic<int>> calls(nCount);
            ForEachOnWorkers(nWorkers, nCount, [&](std::size_t n) { ++calls[n]; });
            for (std::size_t n = 0; n < nCount; ++n)
                EXPECT_EQ(calls[n].load(), 1) << nWorkers << " workers, " << nCount << " indices, index " << n;
        }
    }
}

TEST(TaskPool, DoesTheTasksThatTasksAddBeforeItReturns)
{
    for (const std::size_t nThreads : {1, 3}) {
        TaskPool pool;
        std::atomic<int> nDone{0};
        std::mutex mutex;
        std::vector<int> done;
        // Each of four tasks adds ten more after a pause, as a blastn run adds its clones when
        // it ends, while the other threads have nothing left to start.
        for (int nTask = 0; nTask < 4; ++nTask) {
            pool.Add([&, nTask] {
                std::this_thread::sleep_for(std::chrono::milliseconds(5 * nTask));
                for (int k = 0; k < 10; ++k) {
                    pool.Add([&, nTask, k] {
                        const std::lock_guard<std::mutex> lock(mutex);
                        done.push_back(100 * nTask + k);
                        ++nDone;
                    });
                }
            });
        }
        pool.Run(nThreads);
        EXPECT_EQ(nDone.load(), 40) << nThreads << " threads";
        EXPECT_EQ(std::set<int>(done.begin(), done.end()).size(), 40u) << nThreads << " threads";
    }
}

TEST(TaskPool, LateWorkIsSharedByTheThreadsStillThere)
{
    TaskPool pool;
    std::mutex mutex;
    std::set<std::thread::id> workers;
    // One task holds its thread while a second adds work that takes a while: the other two
    // threads, idle until then, must take part of it.
    pool.Add([] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
    pool.Add([&] {
        for (int k = 0; k < 40; ++k) {
            pool.Add([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                const std::lock_guard<std::mutex> lock(mutex);
                workers.insert(std::this_thread::get_id());
            });
        }
    });
    pool.Run(3);
    EXPECT_GE(workers.size(), 2u);
}

TEST(TaskPool, ReturnsAtOnceWithoutTasks)
{
    TaskPool pool;
    pool.Run(4);
    int nDone = 0;
    pool.Add([&] { ++nDone; });
    pool.Run(2); // a pool may be run again
    EXPECT_EQ(nDone, 1);
}

} // namespace
