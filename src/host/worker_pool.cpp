/*
 * Lazily builds the one host pool, its size the core count clamped to 2–4; an unknown count (0)
 * gives 2.
 */
#include "host/worker_pool.h"

#include <algorithm>
#include <thread>

namespace morvenna::host {

WorkerPool& worker_pool() {
    static WorkerPool pool(std::clamp(std::thread::hardware_concurrency(), 2U, 4U));
    return pool;
}

}  // namespace morvenna::host
