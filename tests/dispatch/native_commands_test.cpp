/*
 * Tests the native command table and the Dispatcher that runs it. NativeCommands::with_bodies
 * binds twelve names to argument checks and to bodies the Fixture supplies. Sync commands answer
 * inside invoke_handler. Async commands run on workers and post their answer through MainQueue's
 * poster, so the answer arrives only when the test thread drains the queue. Each Call records how
 * many times it was answered, with what, and on which thread.
 */
#include "dispatch/native_commands.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "support/main_queue.h"

using namespace morvenna;
using namespace morvenna::dispatch;
using nlohmann::json;

namespace {

using test_support::MainQueue;

// answers counts every responder call, so an answer given twice shows up as 2, not only as the
// last value.
struct Call {
    std::optional<Answer> answer;
    int answers = 0;
    std::thread::id answered_on;
};

// The responder captures call by reference, so the Call must outlive the request and any answer
// posted for it.
CommandRequest make_request(const std::string& name, Payload payload, Call& call) {
    CommandRequest request;
    request.name = name;
    request.payload = std::move(payload);
    request.respond = [&call](Answer answer) {
        ++call.answers;
        call.answer = std::move(answer);
        call.answered_on = std::this_thread::get_id();
    };
    return request;
}

struct Fixture {
    // Passed into with_bodies, where the allow_exit command sets it.
    std::atomic<bool> allow_exit{false};
    std::vector<std::string> set_root_paths;
    MainQueue main;

    CommandBodies bodies() {
        CommandBodies b;
        // Each body is scripted for one path. set_root records its path and refuses "/nope".
        // fetch_image fails for "bad" and otherwise returns 10 bytes. pick_folder answers null,
        // and open_url throws so the generic internal-error text can be checked. reveal_saved and
        // save_file are left unset.
        b.get_root = [] { return Result<json>(json("/root")); };
        b.set_root = [this](const std::string& path) -> Result<json> {
            set_root_paths.push_back(path);
            if (path == "/nope") return make_error("Brak zgody na dostęp do folderu: /nope");
            return json(nullptr);
        };
        b.fetch_image = [](const std::string& url) -> Result<Bytes> {
            if (url == "bad") return make_error("scheme");
            return Bytes{'i', 'm', 'a', 'g', 'e', '/', 'p', 'n', 'g', '\n'};
        };
        b.pick_folder = [](const std::string&) { return Result<json>(json(nullptr)); };
        b.open_url = [](const std::string&) -> Status { throw std::runtime_error("boom"); };
        return b;
    }
    // The poster sends async answers to the test's MainQueue instead of running them on the
    // worker.
    Dispatcher dispatcher() { return Dispatcher(NativeCommands::with_bodies(bodies(), allow_exit), main.poster()); }
};

// Only for commands that answer synchronously: it requires exactly one answer before
// invoke_handler returns. It returns a failure if none came.
Answer sync_call(Dispatcher& dispatcher, const std::string& name, Payload payload) {
    Call call;
    CommandRequest request = make_request(name, std::move(payload), call);
    EXPECT_TRUE(dispatcher.invoke_handler(request));
    EXPECT_EQ(call.answers, 1);
    return call.answer.value_or(Answer::failure("no answer"));
}

}  // namespace

TEST(NativeCommandsTest, TableHoldsTheTwelveCommandsAndRefusesDuplicates) {
    // Even with empty bodies, the table lists all twelve names. add refuses a second entry named
    // get_root and returns false.
    NativeCommands table = NativeCommands::with_bodies({});
    EXPECT_EQ(table.size(), 12u);
    for (const char* name : {"get_root", "set_root", "machine_id", "allow_folder", "pick_folder", "reveal_folder",
                             "fetch_image", "reveal_media", "open_url", "save_file", "reveal_saved", "allow_exit"})
        EXPECT_NE(table.find(name), nullptr) << name;
    for (const char* name : {"pick_folder", "save_file", "fetch_image"})
        EXPECT_EQ(table.find(name)->runs, Runs::Async) << name;
    EXPECT_FALSE(table.add(NativeCommand{"get_root", Runs::Sync, {}, {}}));
}

TEST(NativeCommandsTest, NamesAreMatchedExactly) {
    Fixture f;
    Dispatcher dispatcher = f.dispatcher();
    // Names must match exactly, with no case folding, trimming or prefix matching. An untaken
    // request keeps its responder, so the caller can still answer it.
    for (const char* name : {"Get_root", "get_root ", "getroot", "get_roo", " get_root", "plugin:fs|exists", ""}) {
        Call call;
        CommandRequest request = make_request(name, json::object(), call);
        EXPECT_FALSE(dispatcher.invoke_handler(request)) << name;
        EXPECT_EQ(call.answers, 0) << name;
        EXPECT_TRUE(request.respond) << "an untaken request keeps its responder";
    }
}

TEST(NativeCommandsTest, ArgumentErrorsStopTheBody) {
    Fixture f;
    Dispatcher dispatcher = f.dispatcher();
    struct Case {
        Payload payload;
        const char* reason;
    };
    // Error text is "Błędny argument „path” polecenia set_root: " plus a reason and a period. A
    // missing key, a non-text value, a non-object JSON payload and raw Bytes each give a distinct
    // reason.
    const Case cases[] = {
        {json::object(), "brak klucza"},
        {json{{"path", 5}}, "wartość nie jest tekstem"},
        {json{{"path", nullptr}}, "wartość nie jest tekstem"},
        {json{{"path", json::array({"/a"})}}, "wartość nie jest tekstem"},
        {json{{"path", json{{"x", 1}}}}, "wartość nie jest tekstem"},
        {json(nullptr), "argumenty nie są obiektem JSON"},
        {Bytes{1, 2, 3}, "oczekiwano obiektu JSON, a przyszły surowe dane"},
    };
    for (const Case& c : cases) {
        const Answer answer = sync_call(dispatcher, "set_root", c.payload);
        ASSERT_EQ(answer.kind, Answer::Kind::Error);
        EXPECT_EQ(answer.error, std::string("Błędny argument „path” polecenia set_root: ") + c.reason + ".");
    }
    // Argument errors stop the request before the body runs, so set_root never recorded a path.
    EXPECT_TRUE(f.set_root_paths.empty());
    EXPECT_EQ(sync_call(dispatcher, "reveal_folder", Bytes{1}).kind, Answer::Kind::Error);
}

// get_root ignores its arguments. set_root ignores the extra "reg" key. A body's own error text is
// passed through unchanged. An exception becomes a fixed internal-error text naming the command,
// and a command with no body answers with not_available_text.
TEST(NativeCommandsTest, SyncCommandsAnswerTheBodyExactly) {
    Fixture f;
    Dispatcher dispatcher = f.dispatcher();
    Answer root = sync_call(dispatcher, "get_root", json{{"path", "/ignored"}});
    EXPECT_EQ(root.kind, Answer::Kind::Json);
    EXPECT_EQ(root.json, json("/root"));

    EXPECT_EQ(sync_call(dispatcher, "set_root", json{{"path", "/ok"}, {"reg", "x"}}).json, json(nullptr));
    Answer refused = sync_call(dispatcher, "set_root", json{{"path", "/nope"}});
    EXPECT_EQ(refused.kind, Answer::Kind::Error);
    EXPECT_EQ(refused.error, "Brak zgody na dostęp do folderu: /nope");
    EXPECT_EQ(f.set_root_paths, (std::vector<std::string>{"/ok", "/nope"}));

    Answer thrown = sync_call(dispatcher, "open_url", json{{"url", "https://x"}});
    EXPECT_EQ(thrown.error, "Wewnętrzny błąd polecenia open_url.");

    Answer missing = sync_call(dispatcher, "reveal_saved", json{{"path", "/x"}});
    EXPECT_EQ(missing.error, not_available_text("reveal_saved"));
}

TEST(NativeCommandsTest, AllowExitSetsTheFlagOnceAndIgnoresArguments) {
    Fixture f;
    Dispatcher dispatcher = f.dispatcher();
    EXPECT_FALSE(f.allow_exit.load());
    // allow_exit ignores its payload, even raw Bytes. A second call answers null again and leaves
    // the flag set.
    EXPECT_EQ(sync_call(dispatcher, "allow_exit", Bytes{9, 9}).json, json(nullptr));
    EXPECT_TRUE(f.allow_exit.load());
    EXPECT_EQ(sync_call(dispatcher, "allow_exit", json{{"x", 1}}).json, json(nullptr));
    EXPECT_TRUE(f.allow_exit.load());
}

TEST(NativeCommandsTest, AsyncCommandsRunOnWorkersAndAnswerOnTheMainThread) {
    Fixture f;
    Dispatcher dispatcher = f.dispatcher();
    Call image, cancelled, bad_argument, save;
    CommandRequest r1 = make_request("fetch_image", json{{"url", "https://x/a.png"}}, image);
    CommandRequest r2 = make_request("pick_folder", json{{"title", "Wybierz"}}, cancelled);
    CommandRequest r3 = make_request("fetch_image", json{{"url", 1}}, bad_argument);
    CommandRequest r4 = make_request("save_file", json::object(), save);
    // All four are taken at once, but none is answered until the posted answers run. drain(4)
    // waits for exactly four.
    for (CommandRequest* r : {&r1, &r2, &r3, &r4}) EXPECT_TRUE(dispatcher.invoke_handler(*r));
    // Nothing is answered until the main thread runs the posted answers.
    EXPECT_EQ(image.answers + cancelled.answers + bad_argument.answers + save.answers, 0);
    f.main.drain(4);
    // Every answer was posted from a thread other than the test thread, yet each responder ran on
    // the test thread.
    for (auto id : f.main.posted_from()) EXPECT_NE(id, std::this_thread::get_id());
    for (Call* call : {&image, &cancelled, &bad_argument, &save}) {
        EXPECT_EQ(call->answers, 1);
        EXPECT_EQ(call->answered_on, std::this_thread::get_id());
    }
    EXPECT_EQ(image.answer->kind, Answer::Kind::Raw);
    EXPECT_EQ(image.answer->raw.size(), 10u);
    EXPECT_EQ(cancelled.answer->json, json(nullptr));
    // Argument errors of async commands also travel through the main queue rather than being
    // answered inside invoke_handler.
    EXPECT_EQ(bad_argument.answer->error, "Błędny argument „url” polecenia fetch_image: wartość nie jest tekstem.");
    EXPECT_EQ(save.answer->error, not_available_text("save_file"));
}

// save_file_deferred gets a done callback instead of blocking a worker, so one worker thread can
// serve fetch_image while the dialog stays open. The body receives the raw payload and the request
// headers. Calling the stored done callback posts the save answer, which arrives on the next
// drain.
TEST(NativeCommandsTest, AnOpenSaveDialogHoldsNoWorker) {
    MainQueue main;
    std::mutex mutex;
    std::condition_variable shown;
    std::function<void(Result<OptionalText>)> pending;
    Bytes seen_body;
    host::HeaderList seen_headers;

    CommandBodies bodies;
    bodies.save_file_deferred = [&](const Payload& payload, const host::HeaderList& headers,
                                    std::function<void(Result<OptionalText>)> done) {
        std::lock_guard lock(mutex);
        if (const auto* raw = std::get_if<Bytes>(&payload)) seen_body = *raw;
        seen_headers = headers;
        pending = std::move(done);
        shown.notify_all();
    };
    bodies.get_root = [] { return Result<json>(json("/root")); };
    bodies.fetch_image = [](const std::string&) -> Result<Bytes> { return Bytes{'o', 'k'}; };
    Dispatcher dispatcher(NativeCommands::with_bodies(std::move(bodies)), main.poster(), /*worker_threads=*/1);

    Call save, fetch;
    CommandRequest save_request = make_request("save_file", Bytes{'P', 'K'}, save);
    save_request.headers = {{"x-file-name", "sprawa.zip"}};
    ASSERT_TRUE(dispatcher.invoke_handler(save_request));
    {
        std::unique_lock lock(mutex);
        // The wait has a predicate, so a notify sent before the wait starts is not lost.
        ASSERT_TRUE(shown.wait_for(lock, morvenna::test::WAIT_LIMIT, [&] { return static_cast<bool>(pending); }));
    }
    EXPECT_EQ(seen_body, (Bytes{'P', 'K'}));
    ASSERT_EQ(seen_headers.size(), 1u);
    EXPECT_EQ(seen_headers[0].second, "sprawa.zip");

    // The only worker answers another asynchronous command meanwhile.
    CommandRequest fetch_request = make_request("fetch_image", json{{"url", "https://x/a.png"}}, fetch);
    ASSERT_TRUE(dispatcher.invoke_handler(fetch_request));
    main.drain(1);
    EXPECT_EQ(fetch.answers, 1);
    EXPECT_EQ(save.answers, 0);

    pending(Result<OptionalText>(OptionalText("/dom/ala/sprawa.zip")));
    main.drain(1);
    ASSERT_EQ(save.answers, 1);
    EXPECT_EQ(save.answer->kind, Answer::Kind::Json);
    EXPECT_EQ(save.answer->json, json("/dom/ala/sprawa.zip"));
}
