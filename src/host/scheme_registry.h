#pragma once

// Which handler answers each custom scheme.
//
// The window's web context registers three schemes before its first load
// (see schemes_gtk.h): the page's own scheme (config::PAGE_SCHEME, served by
// the host from the asset table), `ipc` (the command channel) and `asset`
// (granted local files). All three are secure and CORS-enabled.
//
// A module installs its handler once at start-up, from a *_gtk.cpp file of
// its own, for example in a window-created hook (window_hooks_gtk.h):
//
//     morvenna::host::install_scheme_handler("ipc", [](SchemeRequest request, Respond respond) {
//         respond(answer_for(request));          // now, or later from any thread
//     });
//
// Until a handler is installed, requests of that scheme get
// scheme_unavailable_response(). Handlers run on the main thread; `respond`
// may be called later and from any thread (the glue moves the answer to the
// main thread), exactly once. A handler that throws gets a 500 answer; one
// that drops its Respond without calling it fails the request.

#include <optional>
#include <string_view>

#include "common/result.h"
#include "host/scheme_types.h"

namespace morvenna::host {

// Fails when the scheme already has a handler: one handler per scheme.
Status install_scheme_handler(std::string_view scheme, SchemeHandler handler);

// A copy of the installed handler, if any. Thread-safe.
std::optional<SchemeHandler> find_scheme_handler(std::string_view scheme);

// Only for tests: forget every installed handler.
void clear_scheme_handlers_for_testing();

// The answer of a scheme whose handler is not installed (yet).
SchemeResponse scheme_unavailable_response();

// A plain-text answer with `status` carrying `message`, readable by the page.
SchemeResponse plain_error_response(int status, std::string_view message);

}  // namespace morvenna::host
