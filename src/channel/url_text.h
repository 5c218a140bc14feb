#pragma once

// Small URL helpers shared by the command channel and the local-file protocol.

#include <optional>
#include <string>
#include <string_view>

namespace morvenna::channel {

// "%XX" sequences decoded to bytes; a "%" not followed by two hex digits stays
// as it is. The result is made valid UTF-8: every invalid sequence becomes
// U+FFFD.
std::string percent_decode(std::string_view text);

// Invalid UTF-8 sequences replaced by U+FFFD.
std::string to_valid_utf8(std::string_view bytes);

// The path of `url` without its first "/", percent-decoded as above; empty
// for a text without "://".
std::string decoded_path(std::string_view url);

struct UrlParts {
    std::string scheme;  // lower case
    std::string host;    // lower case, port included when given ("host:1234")
    std::string path;    // raw, from the first "/" after the host, without query or fragment
    bool has_userinfo = false;
};

// Splits "scheme://host/path?query#fragment". None for a text without "://".
std::optional<UrlParts> split_url(std::string_view url);

}  // namespace morvenna::channel
