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

// At most this many parts go out for one request.
inline constexpr std::size_t MAX_RANGE_PARTS = 64;

// The parts to send for a "range" header: its satisfiable ranges, each cut to
// MAX_RANGE_BYTES, those that overlap or touch coalesced into one (and cut
// again), in the order their first range was asked for. None (an answer of
// 416) when the value cannot be parsed, no range is satisfiable or more than
// MAX_RANGE_PARTS parts remain. Whatever the header, the answer carries at
// most MAX_RANGE_PARTS × MAX_RANGE_BYTES bytes of the file.
std::optional<std::vector<ByteRange>> plan_ranges(std::string_view value, std::uint64_t length);

}  // namespace morvenna::local_files
