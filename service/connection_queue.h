#pragma once
// The HTTP library's task queue for accepted connections, with bounds: a fixed number of
// workers and a bounded number of connections waiting for one. A connection beyond that is
// not queued: its task runs at once on the accepting thread, which the task can tell by
// IsRefusing() and answer with a short refusal instead of serving it.

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class ConnectionQueue final : public httplib::TaskQueue {
public:
    ConnectionQueue(std::size_t nWorkers, std::size_t nWaiting);
    ~ConnectionQueue() override;

    void enqueue(std::function<void()> fn) override;
    // Serves what is queued, then ends the workers.
    void shutdown() override;

    // Whether the calling thread runs a task that is to be refused.
    bool IsRefusing() const;

private:
    void Work();

    std::size_t m_nWaiting;
    std::size_t m_nIdle; // workers not serving a connection
    std::vector<std::thread> m_workers;
    std::deque<std::function<void()>> m_jobs;
    bool m_bShutdown = false;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::atomic<std::thread::id> m_refusingThread{};
};
