/*
 * Runs accepted connections on a fixed pool of threads fed from a mutex-guarded deque: enqueue
 * adds a job and wakes one worker, and Work takes jobs one at a time while counting idle workers.
 * A job beyond the bound runs on the calling thread instead, marked in m_refusingThread so that it
 * sees IsRefusing.
 */
#include "service/connection_queue.h"

ConnectionQueue::ConnectionQueue(std::size_t nWorkers, std::size_t nWaiting)
    : m_nWaiting(nWaiting)
    , m_nIdle(nWorkers)
{
    for (std::size_t i = 0; i < nWorkers; ++i)
        m_workers.emplace_back([this] { Work(); });
}

ConnectionQueue::~ConnectionQueue()
{
    shutdown();
}

void ConnectionQueue::enqueue(std::function<void()> fn)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A worker that is free takes the connection at once; it only waits behind the others
        // once every worker is busy.
        if (m_jobs.size() < m_nWaiting + m_nIdle && !m_bShutdown) {
            m_jobs.push_back(std::move(fn));
            m_ready.notify_one();
            return;
        }
    }
    m_refusingThread = std::this_thread::get_id();
    fn();
    m_refusingThread = std::thread::id();
}

bool ConnectionQueue::IsRefusing() const
{
    return m_refusingThread.load() == std::this_thread::get_id();
}

void ConnectionQueue::shutdown()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bShutdown = true;
    }
    m_ready.notify_all();
    for (std::thread& worker : m_workers)
        if (worker.joinable())
            worker.join();
}

void ConnectionQueue::Work()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_ready.wait(lock, [this] { return !m_jobs.empty() || m_bShutdown; });
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            --m_nIdle;
        }
        job();
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_nIdle;
    }
}
