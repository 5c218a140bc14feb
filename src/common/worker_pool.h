#pragma once

// A small fixed pool of worker threads for work that must not hold up the
// main thread: commands that wait for a dialog or the network, decoding
// embedded files, file I/O. Tasks run detached: nothing waits for one or can
// cancel it. Tasks must not touch GTK/WebKit; they hand results back to the
// main thread themselves.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace morvenna {

class WorkerPool {
public:
    explicit WorkerPool(unsigned threads);  // at least one thread
    ~WorkerPool();                          // lets queued tasks finish, then joins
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

}  // namespace morvenna
