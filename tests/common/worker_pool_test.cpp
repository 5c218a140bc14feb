/*
 * Tests WorkerPool through post(): a task that throws does not take its worker down, destroying
 * the pool runs every queued task first, and a pool of zero threads still runs tasks. Waits are
 * bounded by WAIT_LIMIT, so a hang fails the test instead of blocking it.
 */
#include "common/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>

#include "support/wait_until.h"

using namespace morvenna;

namespace {

// With a single worker, the second task can only run if the exception from the first did not end
// the thread.
TEST(WorkerPool, AThrowingTaskLeavesTheWorkerForTheNextTask) {
    WorkerPool pool(1);
    pool.post([] { throw std::runtime_error("zepsute"); });
    std::promise<void> ran;
    pool.post([&ran] { ran.set_value(); });
    EXPECT_EQ(ran.get_future().wait_for(morvenna::test::WAIT_LIMIT), std::future_status::ready);
}

// The pool is destroyed at the closing brace, so all 50 increments must finish before the
// destructor returns.
TEST(WorkerPool, ClosingRunsEveryQueuedTaskFirst) {
    std::atomic<int> done = 0;
    {
        WorkerPool pool(2);
        for (int i = 0; i < 50; ++i) pool.post([&done] { done.fetch_add(1); });
    }
    EXPECT_EQ(done.load(), 50);
}

TEST(WorkerPool, ZeroThreadsStillRunsTasks) {
    std::promise<void> ran;
    // A count of zero still gives the pool a way to run posted tasks.
    WorkerPool pool(0);
    pool.post([&ran] { ran.set_value(); });
    EXPECT_EQ(ran.get_future().wait_for(morvenna::test::WAIT_LIMIT), std::future_status::ready);
}

}  // namespace
