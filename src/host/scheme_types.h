#pragma once

// Display-free shapes of a custom-scheme request and its answer. The GTK glue
// turns a WebKit scheme request into a SchemeRequest, hands it to the handler
// registered for the scheme and turns the SchemeResponse back into a WebKit
// answer. Handlers are plain C++ and are tested without a display.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/header_list.h"

namespace morvenna::host {

using morvenna::HeaderList;

struct SchemeRequest {
    std::string method;          // "GET", "POST", "OPTIONS", "HEAD", ...
    std::string uri;             // the full request URI as WebKit gives it
    HeaderList headers;          // request headers in arrival order
    std::vector<std::uint8_t> body;
    std::string main_frame_uri;  // the web view's current main-frame URI
};

// A part of a file sent without reading it into memory first.
struct FileSlice {
    std::filesystem::path path;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

struct SchemeResponse {
    int status = 200;
    std::string reason;       // empty: the standard phrase for the status
    HeaderList headers;       // sent in this order
    std::vector<std::uint8_t> body;
    std::optional<FileSlice> file;  // when set, streamed in place of `body`
};

// Called exactly once per request, on the main thread.
using Respond = std::function<void(SchemeResponse)>;
using SchemeHandler = std::function<void(SchemeRequest, Respond)>;

}  // namespace morvenna::host
