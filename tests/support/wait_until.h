#pragma once

// Waiting for a condition in a test: polled until it holds or a deadline
// passes, never for a fixed time. The deadline is generous, since a busy
// machine can hold a process back for seconds; a test that passes waits only
// as long as its condition takes.

#include <chrono>
#include <thread>

namespace morvenna::test {

inline constexpr std::chrono::seconds WAIT_LIMIT{30};

// Polls `ready` every few milliseconds; answers whether it held before `limit` passed.
template <typename Ready>
bool wait_until(Ready ready, std::chrono::milliseconds limit = WAIT_LIMIT) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (ready()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace morvenna::test
