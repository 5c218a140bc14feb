#pragma once

// A small fixed pool of worker threads for work that must not hold up the
// main thread (decoding embedded files, file I/O). Tasks must not touch
// GTK/WebKit; they hand results back through a Respond or g_main_context_invoke.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace morvenna::host {

class WorkerPool {
public:
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void post(std::function<void()> task);

private:
    void work();

    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::function<void()>> m_tasks;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

// The process's pool, started on first use.
WorkerPool& worker_pool();

}  // namespace morvenna::host
