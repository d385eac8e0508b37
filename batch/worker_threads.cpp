/*
 * Runs shared work on several threads. RunOnWorkers runs one function on extra threads and on the
 * caller. ForEachOnWorkers hands out indices from an atomic counter through it. TaskPool's Run
 * keeps each worker looping on a mutex-guarded queue until it is empty and no task is running,
 * since a running task may still Add more.
 */
#include "batch/worker_threads.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

void RunOnWorkers(std::size_t nWorkers, const std::function<void()>& work)
{
    std::vector<std::thread> threads;
    // Counting from 1 leaves one share for the calling thread; with nWorkers 0 or 1 no thread
    // starts and work runs once here.
    for (std::size_t i = 1; i < nWorkers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
}

void ForEachOnWorkers(std::size_t nWorkers, std::size_t nCount, const std::function<void(std::size_t)>& each)
{
    std::atomic<std::size_t> nNext{0};
    // Clamped to between 1 and nCount: 8 workers over 3 items start 3 threads in all; with nCount
    // 0 one pass finds nothing to do.
    RunOnWorkers(std::max<std::size_t>(1, std::min(nWorkers, nCount)), [&] {
        for (std::size_t n = nNext++; n < nCount; n = nNext++)
            each(n);
    });
}

void TaskPool::Add(std::function<void()> task)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_waiting.push_back(std::move(task));
    }
    m_changed.notify_one();
}

void TaskPool::Run(std::size_t nThreads)
{
    RunOnWorkers(nThreads, [this] {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return !m_waiting.empty() || m_nRunning == 0; });
            if (m_waiting.empty())
                break; // nothing waits and nothing runs that could add more
            std::function<void()> task = std::move(m_waiting.front());
            m_waiting.pop_front();
            ++m_nRunning;
            lock.unlock();
            task();
            lock.lock();
            --m_nRunning;
            // The last task to end with nothing queued wakes every waiting worker so that all of
            // them leave.
            if (m_waiting.empty() && m_nRunning == 0)
                m_changed.notify_all();
        }
    });
}
