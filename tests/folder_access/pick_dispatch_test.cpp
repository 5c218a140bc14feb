// pick_folder through the command table: its body answers later, from the
// folder chooser, and no worker waits meanwhile.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "dispatch/native_commands.h"
#include "support/main_queue.h"

namespace morvenna::dispatch {
namespace {

using nlohmann::json;
using test_support::MainQueue;

// Builds a request whose respond callback appends each answer to `answers`, captured by reference,
// so the vector must outlive every answer the dispatcher posts.
CommandRequest request(const std::string& name, Payload payload, std::vector<Answer>& answers) {
    CommandRequest r;
    r.name = name;
    r.payload = std::move(payload);
    r.respond = [&answers](Answer answer) { answers.push_back(std::move(answer)); };
    return r;
}

// With one worker, a fetch_image request is served while a pick_folder chooser is still open. The
// pick's answer comes only when the stored completion is called, and only after the main queue
// runs it.
TEST(PickFolderDispatch, AnOpenChooserHoldsNoWorker) {
    std::mutex mutex;
    std::condition_variable shown;
    std::string shown_title;
    std::function<void(Result<json>)> pending;

    CommandBodies bodies;
    // Stands in for the chooser: it records the title and keeps the completion without calling it,
    // then wakes the test thread waiting on `shown`.
    bodies.pick_folder_deferred = [&](const std::string& title, std::function<void(Result<json>)> done) {
        std::lock_guard lock(mutex);
        shown_title = title;
        pending = std::move(done);
        shown.notify_all();
    };
    // Answers raw bytes at once; it only shows that the worker is free.
    bodies.fetch_image = [](const std::string&) -> Result<Bytes> { return Bytes{'o', 'k'}; };

    MainQueue main;
    // One worker thread. Answers go through the main queue's poster, so nothing lands in `picked`
    // or `fetched` until run_one is called.
    Dispatcher dispatcher(NativeCommands::with_bodies(std::move(bodies)), main.poster(), /*worker_threads=*/1);
    std::vector<Answer> picked;
    std::vector<Answer> fetched;
    auto pick = request("pick_folder", json{{"title", "Wybierz folder"}}, picked);
    ASSERT_TRUE(dispatcher.invoke_handler(pick));
    {
        std::unique_lock lock(mutex);
        // Waits up to WAIT_LIMIT for the body to store its completion; the predicate guards
        // against a missed or spurious wakeup.
        ASSERT_TRUE(shown.wait_for(lock, morvenna::test::WAIT_LIMIT, [&] { return static_cast<bool>(pending); }));
    }
    EXPECT_EQ(shown_title, "Wybierz folder");

    // The only worker is free while the chooser is open.
    auto fetch = request("fetch_image", json{{"url", "https://example.invalid/a.png"}}, fetched);
    ASSERT_TRUE(dispatcher.invoke_handler(fetch));
    // Runs the one posted task, the fetch answer; had the pick kept the only worker, nothing would
    // be posted and this would fail.
    ASSERT_TRUE(main.run_one());
    ASSERT_EQ(fetched.size(), 1U);
    EXPECT_EQ(fetched[0].kind, Answer::Kind::Raw);
    // The chooser is still open, so the pick has not answered.
    EXPECT_TRUE(picked.empty());

    // The chooser answers; the page gets the text on the main thread.
    pending(Result<json>(json("/dom/ala/Sprawy")));
    // Calling the completion only posts; the answer reaches `picked` after this run of the main
    // queue.
    ASSERT_TRUE(main.run_one());
    ASSERT_EQ(picked.size(), 1U);
    EXPECT_EQ(picked[0].kind, Answer::Kind::Json);
    EXPECT_EQ(picked[0].json, "/dom/ala/Sprawy");
}

// A body's error and an argument that fails validation both come back as Error answers through the
// main queue.
TEST(PickFolderDispatch, ErrorsAndArgumentProblemsReachThePage) {
    CommandBodies bodies;
    // Fails at once inside the body, yet the error still goes through the main queue rather than
    // straight to respond.
    bodies.pick_folder_deferred = [](const std::string&, std::function<void(Result<json>)> done) {
        done(make_error("Wybierz konkretny folder (nie cały dysk ani cały katalog domowy)."));
    };
    MainQueue main;
    Dispatcher dispatcher(NativeCommands::with_bodies(std::move(bodies)), main.poster(), 1);

    std::vector<Answer> refused;
    auto pick = request("pick_folder", json{{"title", "x"}}, refused);
    ASSERT_TRUE(dispatcher.invoke_handler(pick));
    ASSERT_TRUE(main.run_one());
    ASSERT_EQ(refused.size(), 1U);
    EXPECT_EQ(refused[0].kind, Answer::Kind::Error);
    EXPECT_EQ(refused[0].error, "Wybierz konkretny folder (nie cały dysk ani cały katalog domowy).");

    std::vector<Answer> bad;
    // A non-string title must not reach the body; the error text names the field "title".
    auto no_title = request("pick_folder", json{{"title", 5}}, bad);
    ASSERT_TRUE(dispatcher.invoke_handler(no_title));
    ASSERT_TRUE(main.run_one());
    ASSERT_EQ(bad.size(), 1U);
    EXPECT_EQ(bad[0].kind, Answer::Kind::Error);
    EXPECT_NE(bad[0].error.find("title"), std::string::npos);
}

}  // namespace
}  // namespace morvenna::dispatch
