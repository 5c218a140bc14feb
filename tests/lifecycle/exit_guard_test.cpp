/*
 * Tests the exit guard against a fake window host. on_run_event holds back a code-less exit
 * request while windows are open and asks each one to close. on_quit_menu reacts only to the exact
 * menu id, second_instance_callback raises the main window, and CloseListeners decides whether a
 * close click destroys the window or goes to the page. MiniLoop ties these together the way the
 * run loop does, so the flow tests check whole sequences: close click, page handshake, allow_exit,
 * destroy, and the exit code the last destroy ends with.
 */
#include "lifecycle/exit_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

using namespace morvenna;
using namespace morvenna::lifecycle;

namespace {

// A window host with a queue of close requests, as the real one has: a
// request is handled only after the handler that posted it returned.
class FakeHost : public WindowHost {
public:
    std::vector<std::string> windows;
    std::vector<std::string> calls;
    // Close requests land here instead of acting at once. Only MiniLoop::run_queued_closes handles
    // them, after the caller that posted them has returned.
    std::deque<std::string> queued_closes;
    std::vector<int> exits;
    // When set, each request call is still recorded in calls but returns an error. This lets a
    // test check that a failure neither stops later calls nor changes the outcome.
    bool fail_requests = false;

    std::vector<std::string> open_windows() override { return windows; }
    Status request_close(const std::string& label) override {
        calls.push_back("close " + label);
        if (fail_requests) return make_error("gone");
        queued_closes.push_back(label);
        return Ok{};
    }
    Status unminimize(const std::string& label) override { return record("unminimize " + label); }
    Status show(const std::string& label) override { return record("show " + label); }
    Status set_focus(const std::string& label) override { return record("focus " + label); }
    void exit(int code) override { exits.push_back(code); }

private:
    Status record(std::string call) {
        calls.push_back(std::move(call));
        if (fail_requests) return make_error("gone");
        return Ok{};
    }
};

// Without a code this is the kind of exit request the guard may hold back; with a code it passes
// untouched.
RunEvent exit_request(std::optional<int> code = std::nullopt) {
    return RunEvent{RunEvent::Kind::ExitRequested, code, false};
}

// The run loop of the program in miniature: close requests are handled one by
// one; a window closes at once unless the page listens; the last window gone
// raises an exit request.
struct MiniLoop {
    FakeHost host;
    CloseListeners listeners;
    // RunLoopExit takes this by reference, so setting it in a test changes how the next exit
    // request is treated.
    std::atomic<bool> allow_exit{false};
    std::optional<int> ended_with;
    std::vector<std::string> delivered_to_page;

    void destroy(const std::string& label) {
        std::erase(host.windows, label);
        // The exit is raised only the first time the last window goes; ended_with keeps its result
        // so later destroys do not raise it again. The empty code makes it a request the guard may
        // hold.
        if (host.windows.empty() && !ended_with) ended_with = RunLoopExit(host, allow_exit).raise_exit_request({});
    }
    void click_close(const std::string& label) {
        // With no listener, the close destroys the window at once. With any listener, the window
        // stays and the click is only recorded as delivered to the page.
        if (on_close_request(listeners) == CloseOutcome::Destroy) destroy(label);
        else delivered_to_page.push_back(label);
    }
    void run_queued_closes() {
        while (!host.queued_closes.empty()) {
            // The label is copied because the reference from front() would dangle once the element
            // is popped.
            std::string label = host.queued_closes.front();
            host.queued_closes.pop_front();
            click_close(label);
        }
    }
};

}  // namespace

TEST(ExitGuardTest, ExitWithACodePassesUntouched) {
    // Codes 0, 1 and -1 each pass with no host call at all, so a negative code counts as a code
    // like any other.
    for (int code : {0, 1, -1}) {
        FakeHost host;
        host.windows = {"main"};
        std::atomic<bool> allow{false};
        RunEvent event = exit_request(code);
        on_run_event(host, event, allow);
        EXPECT_FALSE(event.prevented);
        EXPECT_TRUE(host.calls.empty());
    }
}

TEST(ExitGuardTest, HoldsBackAnExitWhileWindowsAreOpenAndAsksEachToClose) {
    FakeHost host;
    host.windows = {"main", "second"};
    std::atomic<bool> allow{false};
    RunEvent event = exit_request();
    on_run_event(host, event, allow);
    EXPECT_TRUE(event.prevented);
    // Close requests go out in the order open_windows returned them. Nothing exits yet, because
    // the exit waits for the windows to close.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"close main", "close second"}));
    EXPECT_TRUE(host.exits.empty());
}

TEST(ExitGuardTest, FailedCloseRequestsAreIgnored) {
    FakeHost host;
    host.windows = {"main", "second"};
    host.fail_requests = true;
    std::atomic<bool> allow{false};
    RunEvent event = exit_request();
    on_run_event(host, event, allow);
    EXPECT_TRUE(event.prevented);
    // Both windows are still asked even though each request fails, and the exit stays held.
    EXPECT_EQ(host.calls.size(), 2u);
}

TEST(ExitGuardTest, PassesWithNoWindowOrAfterAllowExit) {
    FakeHost host;
    std::atomic<bool> allow{false};
    RunEvent no_window = exit_request();
    on_run_event(host, no_window, allow);
    EXPECT_FALSE(no_window.prevented);

    host.windows = {"main"};
    // Once allowed, repeated exit requests all pass, so the flag is not used up by the first one.
    allow = true;
    for (int i = 0; i < 2; ++i) {
        RunEvent event = exit_request();
        on_run_event(host, event, allow);
        EXPECT_FALSE(event.prevented);
    }
    EXPECT_TRUE(host.calls.empty());
}

TEST(ExitGuardTest, IgnoresEveryOtherEvent) {
    FakeHost host;
    host.windows = {"main"};
    std::atomic<bool> allow{false};
    for (auto kind : {RunEvent::Kind::Exit, RunEvent::Kind::Other}) {
        RunEvent event{kind, std::nullopt, false};
        on_run_event(host, event, allow);
        EXPECT_FALSE(event.prevented);
    }
    EXPECT_TRUE(host.calls.empty());
}

TEST(QuitMenuTest, OnlyTheExactIdClosesTheMainWindowThroughThePage) {
    // A different case, a trailing space, an added prefix, a cut-off id and the empty id each
    // count as a different id and do nothing.
    for (const char* id : {"Quovra-quit", "quovra-quit ", "xquovra-quit", "quovra-qui", ""}) {
        FakeHost host;
        host.windows = {"main"};
        on_quit_menu(host, id);
        EXPECT_TRUE(host.calls.empty()) << id;
        EXPECT_TRUE(host.exits.empty()) << id;
    }
    FakeHost host;
    host.windows = {"main"};
    on_quit_menu(host, "quovra-quit");
    // With the main window open, the quit menu asks it to close so the page can answer, rather
    // than exiting.
    EXPECT_EQ(host.calls, std::vector<std::string>{"close main"});
    EXPECT_TRUE(host.exits.empty());
}

TEST(QuitMenuTest, WithoutTheMainWindowExitsWithZero) {
    FakeHost host;
    host.windows = {"other"};
    on_quit_menu(host, "quovra-quit");
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(host.exits, std::vector<int>{0});
}

TEST(SecondInstanceTest, RestoresShowsAndFocusesInOrderEvenAfterFailures) {
    FakeHost host;
    host.windows = {"main"};
    host.fail_requests = true;
    // Even with every call failing, all three steps run and in this order; the arguments and
    // working directory do not change them.
    second_instance_callback(host, {"/tmp/file.json", "--option"}, "/tmp");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"unminimize main", "show main", "focus main"}));

    FakeHost empty;
    // With no open window, nothing is called and nothing exits.
    second_instance_callback(empty, {"x"}, "/");
    EXPECT_TRUE(empty.calls.empty());
    EXPECT_TRUE(empty.exits.empty());
}

TEST(CloseListenersTest, AddRemoveAndReset) {
    CloseListeners listeners;
    EXPECT_EQ(on_close_request(listeners), CloseOutcome::Destroy);
    const int a = listeners.add();
    const int b = listeners.add();
    EXPECT_NE(a, b);
    EXPECT_EQ(on_close_request(listeners), CloseOutcome::DeliverToPage);
    // Removing an id twice returns false the second time. The one remaining listener still sends
    // the close to the page.
    EXPECT_TRUE(listeners.remove(a));
    EXPECT_FALSE(listeners.remove(a));
    EXPECT_EQ(on_close_request(listeners), CloseOutcome::DeliverToPage);
    // reset drops every listener at once, which is what a new load of the page does in the flow
    // test below.
    listeners.reset();
    EXPECT_EQ(on_close_request(listeners), CloseOutcome::Destroy);
}

TEST(LifecycleFlowTest, CloseBeforeThePageListensDestroysAndEndsWithZero) {
    MiniLoop loop;
    loop.host.windows = {"main"};
    loop.click_close("main");
    EXPECT_TRUE(loop.host.windows.empty());
    EXPECT_EQ(loop.ended_with, std::optional<int>(0));
    // The window was destroyed without allow_exit ever being set, and the exit still ended with
    // zero because no window was left.
    EXPECT_FALSE(loop.allow_exit.load());
}

TEST(LifecycleFlowTest, PageHandshakeThenDestroyEndsWithZero) {
    MiniLoop loop;
    loop.host.windows = {"main"};
    loop.listeners.add();
    loop.click_close("main");
    loop.click_close("main");  // a second click while the page saves: the page refuses it
    EXPECT_EQ(loop.delivered_to_page, (std::vector<std::string>{"main", "main"}));
    // Neither click ended the run, because with a listener the page decides.
    EXPECT_FALSE(loop.ended_with);
    loop.allow_exit = true;  // allow_exit, then plugin:window|destroy
    loop.destroy("main");
    EXPECT_EQ(loop.ended_with, std::optional<int>(0));
}

TEST(LifecycleFlowTest, HeldExitTurnsIntoCloseRequestsHandledAfterTheGuard) {
    MiniLoop loop;
    loop.host.windows = {"main"};
    loop.listeners.add();
    // With the window open and exit not allowed, the request is held: no code comes back, and a
    // close request is queued instead.
    EXPECT_FALSE(RunLoopExit(loop.host, loop.allow_exit).raise_exit_request({}));
    EXPECT_TRUE(loop.delivered_to_page.empty()) << "close handling waits for the queue";
    loop.run_queued_closes();
    EXPECT_EQ(loop.delivered_to_page, std::vector<std::string>{"main"});
    // The page got the close, and the window stays open until the page destroys it.
    EXPECT_EQ(loop.host.windows.size(), 1u);
}

TEST(LifecycleFlowTest, AfterAReloadDropsTheListenersACloseClickCloses) {
    MiniLoop loop;
    loop.host.windows = {"main"};
    loop.listeners.add();
    loop.listeners.reset();  // the web view started a new load
    loop.click_close("main");
    EXPECT_EQ(loop.ended_with, std::optional<int>(0));
}

TEST(LifecycleFlowTest, QuitMenuExitCodePasses) {
    MiniLoop loop;
    // An explicit code comes back as it was given.
    EXPECT_EQ(RunLoopExit(loop.host, loop.allow_exit).raise_exit_request(0), std::optional<int>(0));
}
