#pragma once

// The guarded image download behind the `fetch_image` command: one GET of an
// http or https address, at most five redirects followed by our own loop,
// link-local targets refused before and at connection time, one deadline for
// the whole download, and a size limit on the body.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "media_access/address_rules.h"
#include "media_access/fetch_codes.h"
#include "media_access/resolver.h"
#include "url/url.h"

namespace morvenna::media_access {

using Bytes = std::vector<std::uint8_t>;

struct FetchOptions {
    Resolver resolver = resolve_with_system;
    std::chrono::milliseconds timeout = std::chrono::seconds(FETCH_TIMEOUT_SECS);
    // Called with every address a socket is about to be opened for (tests).
    std::function<void(const IpAddress&)> on_connect;
};

// The reply: MIME text, LF, final URL, LF, then the body exactly as received.
// Every failure is an Error whose message is one download error code.
Result<Bytes> fetch_image(std::string_view url, const FetchOptions& options = {});

// Trimmed, parsed, http or https with a host; else "scheme".
Result<url::Url> parse_http_url(std::string_view text);

// The media type before ";", trimmed and ASCII lower-cased, when it begins
// "image/"; else "html" for a web page and "not-image" for anything else.
Result<std::string> classify_content_type(const std::optional<std::string>& value);

// Whether a redirect to `next` may be followed after `visited` addresses
// (the first included); else the code that refuses it.
Status redirect_policy(const url::Url& next, std::size_t visited);

std::string format_reply_head(std::string_view mime, std::string_view final_url);

}  // namespace morvenna::media_access
