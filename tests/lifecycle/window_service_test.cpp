/*
 * Tests WindowService's two commands. event listen adds a close listener only for close-requested
 * on the main window, and answers with a distinct id each time. window destroy runs the callback
 * given to set_destroy_main when the label is main or absent, and refuses any other label.
 */
#include "lifecycle/window_service.h"

#include <gtest/gtest.h>

using namespace morvenna;
using namespace morvenna::lifecycle;
using dispatch::Answer;
using nlohmann::json;

namespace {

dispatch::CommandRequest with(dispatch::Payload payload) {
    dispatch::CommandRequest request;
    request.payload = std::move(payload);
    return request;
}

}  // namespace

TEST(WindowServiceTest, ListenRegistersCloseListenersOfTheMainWindowOnly) {
    WindowService service;
    const Answer first = service.run("event", "listen", with(json{{"event", "close-requested"}, {"target", "main"}}));
    const Answer second = service.run("event", "listen", with(json{{"event", "close-requested"}, {"target", "main"}}));
    ASSERT_EQ(first.kind, Answer::Kind::Json);
    // The two listens answer with different values, and both ids are now registered.
    EXPECT_NE(first.json, second.json);
    EXPECT_EQ(service.close_listeners().ids().size(), 2u);

    for (const json& args : {json{{"event", "focus"}, {"target", "main"}},
                             json{{"event", "close-requested"}, {"target", "other"}}, json{{"event", "close-requested"}}}) {
        EXPECT_EQ(service.run("event", "listen", with(args)).kind, Answer::Kind::Error) << args.dump();
    }
    EXPECT_EQ(service.close_listeners().ids().size(), 2u);
}

TEST(WindowServiceTest, DestroyActsOnTheMainWindowOnly) {
    WindowService service;
    int destroyed = 0;
    service.set_destroy_main([&] { ++destroyed; });
    // An empty payload counts as the main window.
    EXPECT_EQ(service.run("window", "destroy", with(json::object())).kind, Answer::Kind::Json);
    EXPECT_EQ(service.run("window", "destroy", with(json{{"label", "main"}})).kind, Answer::Kind::Json);
    EXPECT_EQ(service.run("window", "destroy", with(json{{"label", "other"}})).kind, Answer::Kind::Error);
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(WindowService::has("window", "destroy"));
    // has reports only the commands the service runs, so close and unlisten are not among them.
    EXPECT_FALSE(WindowService::has("window", "close"));
    EXPECT_FALSE(WindowService::has("event", "unlisten"));
}
