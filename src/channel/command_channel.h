#pragma once

// The command channel on the `ipc` scheme. The page's bridge sends each call as
// one POST whose path is the percent-encoded command text, with the per-run
// key in a header. WebKit runs a custom-scheme handler even for a cross-origin
// request whose answer CORS later refuses, so every check runs here before any
// command body does:
//   1. OPTIONS (a CORS preflight, which carries no key) gets the CORS headers
//      and nothing runs;
//   2. a wrong or missing key gets no answer the page can read;
//   3. the origin: both the Origin header and the web view's main-frame URI
//      must have the page's own scheme and host, else the request is remote;
//   4. the access check, then the service or own-command route.

#include <functional>
#include <string>

#include "channel/access_control.h"
#include "dispatch/command.h"
#include "host/scheme_types.h"

namespace morvenna::channel {

inline constexpr const char* KEY_HEADER = "x-morvenna-key";
inline constexpr const char* STATUS_HEADER = "x-morvenna-status";

struct ChannelConfig {
    std::string page_scheme;  // the page's origin scheme, e.g. "morvenna"
    std::string page_host = "localhost";
    std::string key;          // the per-run key placed in the page's bridge
    std::string window_label = "main";
    std::string webview_label = "main";

    [[nodiscard]] std::string page_origin() const { return page_scheme + "://" + page_host; }
};

// A fresh per-run key: 32 random bytes as lowercase hex.
std::string make_run_key();

// Whether a URL has the page's own scheme and host.
bool is_page_url(const ChannelConfig& config, const std::string& url);

// The origin of a request as the access check sees it.
RequestOrigin request_origin(const ChannelConfig& config, const host::SchemeRequest& request);

// What the channel decided before any route runs.
struct ChannelDecision {
    enum class Kind { Preflight, Drop, Refuse, Route };
    Kind kind = Kind::Drop;
    std::string command;    // the decoded command text
    std::string diagnostic; // for the error output only
};
ChannelDecision decide(const ChannelConfig& config, const host::SchemeRequest& request);

// The routes a request that passed may take. Each returns false when it does
// not take the request (it then leaves the responder untouched).
struct ChannelRoutes {
    std::function<bool(const CommandKind&, dispatch::CommandRequest&)> service;
    std::function<bool(dispatch::CommandRequest&)> own;
};

// Handles one request on the `ipc` scheme: checks, then routes. `respond` is
// called exactly once, possibly later from the main thread.
void handle_ipc_request(const ChannelConfig& config, host::SchemeRequest request, host::Respond respond,
                        const ChannelRoutes& routes);

// The page's view of an answer.
host::SchemeResponse answer_response(const ChannelConfig& config, const dispatch::Answer& answer);
host::SchemeResponse preflight_response(const ChannelConfig& config);

// The refusal texts.
std::string not_allowed_text(const std::string& command);
std::string not_found_text(const std::string& command);

}  // namespace morvenna::channel
