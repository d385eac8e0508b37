#include "batch/worker_threads.h"

#include <thread>
#include <vector>

void RunOnWorkers(std::size_t nWorkers, const std::function<void()>& work)
{
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < nWorkers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
}
