/*
 * Turns an HTTP Range header value into the byte ranges to send for a file of a given length.
 * parse_range_header reads the "bytes=" list into inclusive ranges clamped to the file. cut_range
 * caps one range at MAX_RANGE_BYTES. plan_ranges cuts each range, merges those that overlap or
 * touch, limits the count to MAX_RANGE_PARTS and puts the parts back in request order.
 */
#include "local_files/byte_ranges.h"

#include <algorithm>
#include <limits>

#include "common/ascii_text.h"

namespace morvenna::local_files {

namespace {

// Only ASCII digits are accepted, with no sign or blanks; an empty text or a value above the
// uint64 maximum gives nothing.
std::optional<std::uint64_t> parse_number(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // value * 10 + digit fits exactly when value <= (max - digit) / 10, so the test runs
        // before the multiplication can wrap.
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace

std::optional<std::vector<ByteRange>> parse_range_header(std::string_view value, std::uint64_t length) {
    value = trim_blanks(value);
    const auto equals = value.find('=');
    if (equals == std::string_view::npos || !equals_ascii_nocase(trim_blanks(value.substr(0, equals)), "bytes"))
        return std::nullopt;
    std::string_view list = value.substr(equals + 1);
    std::vector<ByteRange> ranges;
    bool any_range = false;
    while (true) {
        const auto comma = list.find(',');
        const std::string_view range_text = trim_blanks(list.substr(0, comma));
        // Empty elements between commas are skipped, so "bytes=0-1,,5-6" holds two ranges.
        if (!range_text.empty()) {
            any_range = true;
            const auto dash = range_text.find('-');
            if (dash == std::string_view::npos) return std::nullopt;
            const std::string_view first_text = trim_blanks(range_text.substr(0, dash));
            const std::string_view last_text = trim_blanks(range_text.substr(dash + 1));
            if (first_text.empty()) {
                // "-suffix": the last `suffix` bytes.
                auto suffix = parse_number(last_text);
                if (!suffix) return std::nullopt;
                // For a length of 100, "-30" gives 70..99 and "-500" gives 0..99. "-0", or any
                // suffix on an empty file, is unsatisfiable and dropped.
                if (*suffix > 0 && length > 0)
                    ranges.push_back(ByteRange{length - std::min(*suffix, length), length - 1});
            } else {
                auto first = parse_number(first_text);
                if (!first) return std::nullopt;
                std::uint64_t last = 0;
                if (last_text.empty()) {
                    // An open end such as "500-" runs to the last byte. For an empty file it is 0,
                    // but the check below then drops the range because first < 0 is false.
                    last = length == 0 ? 0 : length - 1;
                } else {
                    auto parsed = parse_number(last_text);
                    // A last byte before the first byte makes the whole header invalid, not only
                    // this range.
                    if (!parsed || *parsed < *first) return std::nullopt;
                    last = *parsed;
                }
                // A start at or past the end drops only this range. For a length of 100, "50-200"
                // gives 50..99.
                if (*first < length) ranges.push_back(ByteRange{*first, std::min(last, length - 1)});
            }
        }
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    if (!any_range || ranges.empty()) return std::nullopt;
    return ranges;
}

ByteRange cut_range(ByteRange range) {
    // Subtracting before adding avoids overflow. With MAX_RANGE_BYTES = 1,024,000, the range
    // 0..2,000,000 becomes 0..1,023,999.
    return ByteRange{range.start, range.start + std::min(range.end - range.start, MAX_RANGE_BYTES - 1)};
}

std::optional<std::vector<ByteRange>> plan_ranges(std::string_view value, std::uint64_t length) {
    auto asked = parse_range_header(value, length);
    if (!asked) return std::nullopt;
    struct Part {
        ByteRange range;
        std::size_t first_asked;
    };
    std::vector<Part> parts;
    parts.reserve(asked->size());
    // The index i keeps each range's request position through the sort by start.
    for (std::size_t i = 0; i < asked->size(); ++i) parts.push_back({cut_range((*asked)[i]), i});
    // Sorting by start lets one pass merge every overlapping or adjacent pair.
    std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.range.start < b.range.start; });
    std::vector<Part> merged;
    for (const Part& part : parts) {
        // Overlapping or touching: one part. Ends are below the length, so
        // end + 1 cannot overflow.
        if (!merged.empty() && part.range.start <= merged.back().range.end + 1) {
            Part& last = merged.back();
            last.range.end = std::max(last.range.end, part.range.end);
            // A merged part takes the earliest request position. For "bytes=500-599,0-499", the
            // two ranges touch and become 0..599, sent at position 0.
            last.first_asked = std::min(last.first_asked, part.first_asked);
        } else {
            merged.push_back(part);
        }
    }
    // The part limit is checked after merging, so many overlapping ranges count as one part.
    if (merged.size() > MAX_RANGE_PARTS) return std::nullopt;
    std::sort(merged.begin(), merged.end(),
              [](const Part& a, const Part& b) { return a.first_asked < b.first_asked; });
    std::vector<ByteRange> plan;
    plan.reserve(merged.size());
    // Merging can grow a part past MAX_RANGE_BYTES again, so each part is cut once more.
    for (const Part& part : merged) plan.push_back(cut_range(part.range));
    return plan;
}

}  // namespace morvenna::local_files
