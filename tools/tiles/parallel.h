#pragma once

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace morvenna::tiles {

// Threads to use when the caller asked for 0 ("as many as the machine has").
inline int resolve_threads(int requested) {
    if (requested > 0) return requested;
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Runs body(i) for every i in [0, count) on `threads` threads, handing out
// indices one by one. Every index is independent, so the result does not
// depend on which thread ran it.
template <typename Body>
void parallel_for(int count, int threads, Body&& body) {
    threads = std::min(resolve_threads(threads), std::max(count, 1));
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) body(i);
    };
    if (threads <= 1) {
        work();
        return;
    }
    std::vector<std::jthread> pool;
    pool.reserve(static_cast<size_t>(threads - 1));
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
}

}  // namespace morvenna::tiles
