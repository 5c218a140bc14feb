/*
 * Tests handle_ipc_request from end to end. Each case builds a POST scheme request that passes
 * every check, then changes one header or field. A Routes recorder counts calls into the service
 * route and the own-command route, and each test checks the status, body and CORS headers of the
 * single response. The checks cover refusals by key, origin or main frame, the ACL list, routing
 * and payload types, and the "not found" text. The last tests cover how answer_response encodes
 * bytes, errors and null, along with make_run_key and the bridge and event scripts.
 */
#include "channel/command_channel.h"

#include <gtest/gtest.h>

#include <optional>

#include "channel/url_text.h"
#include "support/scheme_response.h"

using namespace morvenna;
using namespace morvenna::channel;
using host::SchemeRequest;
using host::SchemeResponse;

namespace {

// The scheme and key here must agree with the Origin, main-frame URI and key header that request()
// builds. Changing one side alone sends every test down a refusal path.
ChannelConfig config() {
    ChannelConfig c;
    c.page_scheme = "morvenna";
    c.key = "k3y";
    return c;
}

// Builds a request that passes every check: an ipc URI with the percent-encoded command as its
// path, an Origin of the page scheme on localhost, the key "k3y", and a main frame on the same
// origin. The body is copied by iterators, so embedded NUL bytes keep their place and the length
// stays whole.
SchemeRequest request(const std::string& command, const std::string& body = "{}",
                      const std::string& content_type = "application/json") {
    SchemeRequest r;
    r.method = "POST";
    r.uri = "ipc://localhost/" + command;
    r.headers = {{"Origin", "morvenna://localhost"}, {"Content-Type", content_type}, {KEY_HEADER, "k3y"}};
    r.body.assign(body.begin(), body.end());
    r.main_frame_uri = "morvenna://localhost/index.html";
    return r;
}

void set_header(SchemeRequest& r, const std::string& name, const std::optional<std::string>& value) {
    // Removes every header whose name matches exactly, then appends the new value if one is given.
    // Passing nullopt therefore drops the header completely instead of leaving it empty.
    std::erase_if(r.headers, [&](const auto& h) { return h.first == name; });
    if (value) r.headers.emplace_back(name, *value);
}

using test_support::body;
using test_support::header;

// Records what the routes saw and answers with a fixed value.
struct Routes {
    int service_calls = 0;
    int own_calls = 0;
    std::string last_service;
    std::string last_name;
    dispatch::Payload last_payload;
    // When one of these flags is false, its route records the call but returns false without
    // responding. The channel then has to produce its own "not found" answer.
    bool service_takes = true;
    bool own_takes = true;

    // Both lambdas capture this, so the Routes object must outlive the returned ChannelRoutes.
    // run() keeps it alive for the whole call. The service route records kind as
    // "service|command", so "plugin%3Afs%7Cexists" shows up as "fs|exists".
    ChannelRoutes routes() {
        return ChannelRoutes{
            [this](const CommandKind& kind, dispatch::CommandRequest& r) {
                ++service_calls;
                last_service = kind.service + "|" + kind.command;
                if (!service_takes) return false;
                r.respond(dispatch::Answer::value("svc"));
                return true;
            },
            [this](dispatch::CommandRequest& r) {
                ++own_calls;
                last_name = r.name;
                last_payload = r.payload;
                if (!own_takes) return false;
                r.respond(dispatch::Answer::value("own"));
                return true;
            }};
    }
};

// handle_ipc_request is expected to call the responder exactly once before it returns. If it never
// calls it, a default SchemeResponse comes back, so the later body and header checks fail without
// any crash.
SchemeResponse run(const SchemeRequest& r, Routes& routes) {
    std::optional<SchemeResponse> answer;
    int calls = 0;
    handle_ipc_request(config(), r, [&](SchemeResponse response) {
        ++calls;
        answer = std::move(response);
    }, routes.routes());
    EXPECT_EQ(calls, 1);
    return answer.value_or(SchemeResponse{});
}

}  // namespace

// An OPTIONS preflight gets 204 and CORS headers even without the key header. Neither route runs,
// even though the path names a service command.
TEST(CommandChannelTest, PreflightGetsOnlyCorsHeadersAndRunsNothing) {
    Routes routes;
    SchemeRequest r = request("plugin%3Afs%7Cremove");
    r.method = "OPTIONS";
    set_header(r, KEY_HEADER, std::nullopt);
    const SchemeResponse response = run(r, routes);
    EXPECT_EQ(routes.service_calls + routes.own_calls, 0);
    EXPECT_EQ(response.status, 204);
    EXPECT_TRUE(response.body.empty());
    EXPECT_EQ(header(response, "access-control-allow-origin"), "morvenna://localhost");
    EXPECT_NE(header(response, "access-control-allow-headers").find(KEY_HEADER), std::string::npos);
    EXPECT_EQ(header(response, "access-control-expose-headers"), STATUS_HEADER);
}

TEST(CommandChannelTest, WrongOrMissingKeyGetsNoReadableReply) {
    // The key must match byte for byte. A changed letter case, an empty value, a trailing space
    // and a missing header are all refused with an empty body and no route call.
    for (const std::optional<std::string>& key : {std::optional<std::string>{"k3Y"}, std::optional<std::string>{""},
                                                  std::optional<std::string>{"k3y "}, std::optional<std::string>{}}) {
        Routes routes;
        SchemeRequest r = request("get_root");
        set_header(r, KEY_HEADER, key);
        const SchemeResponse response = run(r, routes);
        EXPECT_EQ(routes.own_calls, 0);
        EXPECT_TRUE(response.body.empty());
        EXPECT_EQ(header(response, "access-control-allow-origin"), "<none>");
    }
}

// Each case breaks exactly one part of the origin check: the scheme, the host, the port, the
// literal "null", a missing Origin, or a foreign or empty main frame. Own commands are refused
// too, so the check runs before any routing.
TEST(CommandChannelTest, ForeignOriginOrMainFrameIsRefusedEvenForOwnCommands) {
    struct Case {
        std::optional<std::string> origin;
        std::string main_frame;
    };
    const Case cases[] = {
        {"https://example.com", "morvenna://localhost/"},
        {"morvenna://localhost", "https://example.com/"},
        {"morvenna://other", "morvenna://localhost/"},
        {"null", "morvenna://localhost/"},
        {std::nullopt, "morvenna://localhost/"},
        {"morvenna://localhost:8080", "morvenna://localhost/"},
        {"morvenna://localhost", ""},
    };
    for (const Case& c : cases) {
        for (const std::string command : {"get_root", "plugin%3Afs%7Cexists"}) {
            Routes routes;
            SchemeRequest r = request(command);
            set_header(r, "Origin", c.origin);
            r.main_frame_uri = c.main_frame;
            const SchemeResponse response = run(r, routes);
            EXPECT_EQ(routes.own_calls + routes.service_calls, 0) << c.main_frame;
            EXPECT_EQ(header(response, STATUS_HEADER), "error");
            // The refusal text uses the decoded command. "plugin%3Afs%7Cexists" gives "Command
            // plugin:fs|exists not allowed by ACL", quoted as a JSON string.
            EXPECT_EQ(body(response), "\"Command " + channel::percent_decode(command) + " not allowed by ACL\"");
        }
    }
}

// plugin:window|set_title is a syntactically valid service command, but it is not allowed. The
// service route is never called.
TEST(CommandChannelTest, ServiceCommandsOffTheListAreRefusedWithTheTextAsSent) {
    Routes routes;
    const SchemeResponse response = run(request("plugin%3Awindow%7Cset_title"), routes);
    EXPECT_EQ(routes.service_calls, 0);
    EXPECT_EQ(header(response, STATUS_HEADER), "error");
    EXPECT_EQ(body(response), "\"Command plugin:window|set_title not allowed by ACL\"");
}

// A taken service command answers with status "ok", a JSON content type and the same origin and
// exposed-header CORS values as the preflight.
TEST(CommandChannelTest, RoutesListedServiceAndOwnCommands) {
    Routes routes;
    SchemeResponse response = run(request("plugin%3Afs%7Cexists"), routes);
    EXPECT_EQ(routes.last_service, "fs|exists");
    EXPECT_EQ(body(response), "\"svc\"");
    EXPECT_EQ(header(response, STATUS_HEADER), "ok");
    EXPECT_EQ(header(response, "content-type"), "application/json");
    EXPECT_EQ(header(response, "access-control-allow-origin"), "morvenna://localhost");
    EXPECT_EQ(header(response, "access-control-expose-headers"), STATUS_HEADER);

    // A JSON body reaches the own route parsed, as the json alternative of the Payload.
    response = run(request("get_root", R"({"path":"x"})"), routes);
    EXPECT_EQ(routes.last_name, "get_root");
    EXPECT_EQ(std::get<nlohmann::json>(routes.last_payload), nlohmann::json({{"path", "x"}}));
    EXPECT_EQ(body(response), "\"own\"");
}

// The string is built with an explicit length of 3, so the leading NUL survives. The octet-stream
// content type makes the payload travel as the Bytes alternative with no JSON parse.
TEST(CommandChannelTest, RawBodyTravelsAsBytes) {
    Routes routes;
    (void)run(request("save_file", std::string("\x00\x01\xff", 3), "application/octet-stream"), routes);
    const auto* bytes = std::get_if<dispatch::Bytes>(&routes.last_payload);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(*bytes, (dispatch::Bytes{0x00, 0x01, 0xff}));
}

// When both routes decline, the not-found text carries the name exactly as decoded. "get_Root"
// keeps its capital R, and the service command shows as "plugin:app|version".
TEST(CommandChannelTest, UntakenCommandsGetTheNotFoundText) {
    Routes routes;
    routes.own_takes = false;
    routes.service_takes = false;
    EXPECT_EQ(body(run(request("get_Root"), routes)), "\"Command get_Root not found\"");
    EXPECT_EQ(body(run(request("plugin%3Aapp%7Cversion"), routes)), "\"Command plugin:app|version not found\"");
}

// A body that fails to parse as JSON is answered with an error before the own route is reached.
TEST(CommandChannelTest, BrokenJsonIsAnErrorAnswer) {
    Routes routes;
    const SchemeResponse response = run(request("set_root", "{\"path\":"), routes);
    EXPECT_EQ(routes.own_calls, 0);
    EXPECT_EQ(header(response, STATUS_HEADER), "error");
}

// answer_response sends a byte answer with the octet-stream type and the body unchanged. A failure
// gets the "error" status header and its message as a JSON string, and a null answer gives the
// literal body null.
TEST(CommandChannelTest, AnswersRawBytesAndErrors) {
    const ChannelConfig c = config();
    const SchemeResponse raw = answer_response(c, dispatch::Answer::bytes({1, 2, 10}));
    EXPECT_EQ(header(raw, "content-type"), "application/octet-stream");
    EXPECT_EQ(raw.body, (dispatch::Bytes{1, 2, 10}));
    const SchemeResponse error = answer_response(c, dispatch::Answer::failure("Brak zgody na dostęp do folderu: /x"));
    EXPECT_EQ(header(error, STATUS_HEADER), "error");
    EXPECT_EQ(body(error), "\"Brak zgody na dostęp do folderu: /x\"");
    EXPECT_EQ(body(answer_response(c, dispatch::Answer::null())), "null");
}

// Each run key is 64 lowercase hex characters, and two calls in a row give different keys.
TEST(CommandChannelTest, RunKeysAreFreshHex) {
    const std::string a = make_run_key();
    const std::string b = make_run_key();
    EXPECT_EQ(a.size(), 64u);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
}

#include "channel/bridge_script.h"

// The script embeds the key in a KEY constant and names both channel headers. It contains no "@"
// and no "Blob". deliver_event_script guards the call on the bridge object, so it does nothing on
// a page where the bridge is absent.
TEST(BridgeScriptTest, CarriesTheKeyAndNoBlobBodies) {
    const std::string script = bridge_script("abc123");
    EXPECT_NE(script.find("const KEY = 'abc123';"), std::string::npos);
    EXPECT_NE(script.find(KEY_HEADER), std::string::npos);
    EXPECT_NE(script.find(STATUS_HEADER), std::string::npos);
    EXPECT_EQ(script.find("@"), std::string::npos);
    EXPECT_EQ(script.find("Blob"), std::string::npos);
    EXPECT_EQ(deliver_event_script(3, R"({"event":"close-requested"})"),
              R"(window.__MORVENNA_IPC__ && window.__MORVENNA_IPC__.deliver(3, {"event":"close-requested"});)");
}
