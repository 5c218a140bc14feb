#pragma once

// Display-free shapes of a custom-scheme request and its answer. The GTK glue
// turns a WebKit scheme request into a SchemeRequest, hands it to the handler
// registered for the scheme and turns the SchemeResponse back into a WebKit
// answer. Handlers are plain C++ and are tested without a display.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/file_descriptor.h"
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

// A part of an open file, sent without reading it into memory first. The
// handler opened (and checked) the file; the descriptor is shared by every
// slice of one answer and closed with the last of them.
struct FileSlice {
    std::shared_ptr<const FileDescriptor> file;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

// One piece of a streamed body: its bytes, or, when `slice` is set, a slice
// of a file.
struct BodyPiece {
    std::vector<std::uint8_t> bytes;
    std::optional<FileSlice> slice;

    [[nodiscard]] std::uint64_t size() const { return slice ? slice->length : bytes.size(); }
};

struct SchemeResponse {
    int status = 200;
    std::string reason{};     // empty: the standard phrase for the status
    HeaderList headers{};     // sent in this order
    std::vector<std::uint8_t> body{};
    // When not empty, sent in this order in place of `body`, read from the
    // files only as the webview takes it: memory stays small whatever the size.
    std::vector<BodyPiece> streamed{};

    [[nodiscard]] std::uint64_t streamed_size() const {
        std::uint64_t total = 0;
        for (const auto& piece : streamed) total += piece.size();
        return total;
    }
};

// Called exactly once per request, on the main thread.
using Respond = std::function<void(SchemeResponse)>;
using SchemeHandler = std::function<void(SchemeRequest, Respond)>;

}  // namespace morvenna::host
