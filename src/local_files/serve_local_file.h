#pragma once

// The local-file protocol on the `asset` scheme: files of granted folders and
// dropped paths, with byte ranges for the media player's seeking. The URL's
// path, without its first "/", is the percent-encoded absolute file path.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fs_service/scopes.h"
#include "host/scheme_types.h"

namespace morvenna::local_files {

using MimeSniffer = std::function<std::string(std::span<const std::uint8_t> leading, std::string_view path)>;

struct LocalFileContext {
    const fs_service::Scope* scope = nullptr;  // the local-file scope
    std::string page_origin;                   // sent as access-control-allow-origin
    MimeSniffer sniff;                         // shared with the page's own scheme
    std::function<std::string()> make_boundary = random_boundary;

    // 30 random bytes in lowercase hex, each without a leading zero.
    static std::string random_boundary();
};

// At most this many leading bytes decide the MIME type.
inline constexpr std::size_t SNIFF_BYTES = 8192;

// Answers one request. Blocking file I/O: call it off the main thread.
host::SchemeResponse serve_local_file(const LocalFileContext& context, const host::SchemeRequest& request);

// Reads the streamed pieces of an answer into its body, where the bytes must
// travel in one message (the media player's reads, single ranges of at most
// MAX_RANGE_BYTES). The error's text when a read fails.
std::optional<std::string> read_streamed(host::SchemeResponse& response);

// The file path a request URI names.
std::string local_file_path(std::string_view uri);

}  // namespace morvenna::local_files
