/*
 * Exercises the process-wide table of scheme handlers: before any install a scheme has no handler
 * and the fallback response is an error, and installing succeeds once per scheme.
 */
#include "host/scheme_registry.h"

#include <gtest/gtest.h>

namespace morvenna::host {
namespace {

TEST(SchemeRegistry, OneHandlerPerSchemeAndAnErrorUntilInstalled) {
    // Cleared first and last, since the table outlives the test.
    clear_scheme_handlers_for_testing();
    EXPECT_FALSE(find_scheme_handler("ipc"));
    EXPECT_GE(scheme_unavailable_response().status, 400);

    int calls = 0;
    ASSERT_TRUE(install_scheme_handler("ipc", [&](SchemeRequest, Respond respond) {
        ++calls;
        respond(SchemeResponse{});
    }));
    EXPECT_FALSE(install_scheme_handler("ipc", [](SchemeRequest, Respond) {}));
    // A null handler is refused as well and leaves asset uninstalled.
    EXPECT_FALSE(install_scheme_handler("asset", nullptr));

    auto handler = find_scheme_handler("ipc");
    ASSERT_TRUE(handler);
    bool answered = false;
    (*handler)(SchemeRequest{}, [&](SchemeResponse) { answered = true; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(find_scheme_handler("asset"));
    clear_scheme_handlers_for_testing();
}

}  // namespace
}  // namespace morvenna::host
