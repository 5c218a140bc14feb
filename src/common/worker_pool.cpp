/*
 * Runs posted tasks on a fixed set of threads sharing one mutex-guarded queue, taken first in,
 * first out. Workers leave only when stopping is set and the queue is empty, so the destructor
 * drains queued tasks before joining.
 */
#include "common/worker_pool.h"

#include <algorithm>

namespace morvenna {

WorkerPool::WorkerPool(unsigned threads) {
    // A count of 0 still starts one worker.
    for (unsigned i = 0; i < std::max(1U, threads); ++i) m_threads.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_ready.notify_all();
    for (auto& thread : m_threads) thread.join();
}

void WorkerPool::post(std::function<void()> task) {
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_ready.notify_one();
}

void WorkerPool::work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(m_mutex);
            m_ready.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            if (m_tasks.empty()) return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        try {
            task();
        } catch (...) {
            // A task's failure is its own; the worker goes on.
        }
    }
}

}  // namespace morvenna
