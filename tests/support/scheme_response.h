#pragma once

// Reading a SchemeResponse in the tests.

#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>

#include "host/scheme_types.h"

namespace morvenna::test_support {

// The first header called exactly `name` (the letter case the host sends);
// "<none>" when there is none.
inline std::string header(const host::SchemeResponse& response, const std::string& name) {
    for (const auto& [key, value] : response.headers)
        if (key == name) return value;
    return "<none>";
}

// The bytes a streamed piece stands for, read from its file.
inline std::string piece_text(const host::BodyPiece& piece) {
    if (!piece.slice) return {piece.bytes.begin(), piece.bytes.end()};
    std::string text(piece.slice->length, '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::pread(piece.slice->file->get(), text.data() + done, text.size() - done,
                                  static_cast<off_t>(piece.slice->offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("a streamed slice could not be read whole");
        done += static_cast<std::size_t>(n);
    }
    return text;
}

// The body as the webview receives it: the streamed pieces in order, else `body`.
inline std::string body(const host::SchemeResponse& response) {
    if (response.streamed.empty()) return {response.body.begin(), response.body.end()};
    std::string text;
    for (const auto& piece : response.streamed) text += piece_text(piece);
    return text;
}

// Bytes the answer holds in memory (its body and the pieces that are not
// file slices): what a request costs the host while it waits to be sent.
inline std::size_t bytes_held(const host::SchemeResponse& response) {
    std::size_t held = response.body.size();
    for (const auto& piece : response.streamed) held += piece.bytes.size();
    return held;
}

}  // namespace morvenna::test_support
