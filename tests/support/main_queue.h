#pragma once

// The main thread's queue in the dispatcher tests: closures that workers
// post to the main thread wait here until the test runs them.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "dispatch/native_commands.h"
#include "support/wait_until.h"

namespace morvenna::test_support {

class MainQueue {
public:
    dispatch::PostToMain poster() {
        return [this](std::function<void()> task) {
            {
                std::lock_guard lock(m_mutex);
                m_tasks.push_back(std::move(task));
                m_posted_from.push_back(std::this_thread::get_id());
            }
            m_wake.notify_all();
        };
    }

    // Waits for `count` posted closures and runs every one posted so far here.
    void drain(std::size_t count) {
        std::unique_lock lock(m_mutex);
        ASSERT_TRUE(m_wake.wait_for(lock, morvenna::test::WAIT_LIMIT, [&] { return m_tasks.size() >= count; }));
        auto tasks = std::move(m_tasks);
        m_tasks.clear();
        lock.unlock();
        for (auto& task : tasks) task();
    }

    // Waits for one posted closure and runs it here; false on a time-out.
    bool run_one() {
        std::unique_lock lock(m_mutex);
        if (!m_wake.wait_for(lock, morvenna::test::WAIT_LIMIT, [&] { return !m_tasks.empty(); })) return false;
        auto task = std::move(m_tasks.front());
        m_tasks.pop_front();
        lock.unlock();
        task();
        return true;
    }

    // The threads the closures were posted from, in order.
    std::vector<std::thread::id> posted_from() {
        std::lock_guard lock(m_mutex);
        return m_posted_from;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    std::vector<std::thread::id> m_posted_from;
};

}  // namespace morvenna::test_support
