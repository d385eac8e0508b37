#pragma once
// The threads of a batch: the same work on several threads at once, each taking its next piece
// from a shared counter until none is left; and a pool of tasks that grows while it is worked.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

// Runs work on nWorkers threads, the calling thread being one of them, and waits for all.
void RunOnWorkers(std::size_t nWorkers, const std::function<void()>& work);

// Calls each(n) for every n below nCount, on up to nWorkers threads (no more than there are n),
// each thread taking the next n until none is left; waits for all.
void ForEachOnWorkers(std::size_t nWorkers, std::size_t nCount, const std::function<void(std::size_t)>& each);

// Tasks taken in the order they were added by whichever thread is free. A task may add further
// tasks: Run returns only once no task is waiting and none is running, so that work which
// arrives late (the clones of a blastn run that ended) is shared by every thread still there.
class TaskPool {
public:
    void Add(std::function<void()> task);

    // Works the tasks on nThreads threads, the calling thread being one of them.
    void Run(std::size_t nThreads);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_waiting;
    std::size_t m_nRunning = 0;
};
