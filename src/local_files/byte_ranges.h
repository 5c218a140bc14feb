#pragma once

// HTTP byte-range sets (RFC 7233) resolved against a file length.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "common/ascii_text.h"

namespace morvenna::local_files {

// Inclusive on both ends.
struct ByteRange {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    bool operator==(const ByteRange&) const = default;
};

// The satisfiable ranges of a "range" header value, in request order, with
// "first-last" clamped to the file's end. None when the value cannot be parsed
// or no range is satisfiable.
std::optional<std::vector<ByteRange>> parse_range_header(std::string_view value, std::uint64_t length);

// Visible ASCII text (tabs and spaces allowed): only such a value makes a
// request a range request.
using morvenna::is_visible_ascii;

// At most this many bytes go out for one range.
inline constexpr std::uint64_t MAX_RANGE_BYTES = 1000 * 1024;

// The range cut to MAX_RANGE_BYTES.
ByteRange cut_range(ByteRange range);

}  // namespace morvenna::local_files
