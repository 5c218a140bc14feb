// libFuzzer target: the "range" header of the local-file protocol.
//
// The first eight bytes give the file's length, the rest is the header value.
// Whatever the header, the parsed ranges lie inside the file, and the parts
// planned for an answer are few, cut, apart from each other and each begin
// where a range asked for begins.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "local_files/byte_ranges.h"

namespace lf = morvenna::local_files;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return 0;
    std::uint64_t length = 0;
    std::memcpy(&length, data, 8);
    // Small lengths meet the edges more often; a few stay huge.
    if ((length & 0x100) == 0) length %= 100000;
    const std::string_view header(reinterpret_cast<const char*>(data + 8), size - 8);

    const auto parsed = lf::parse_range_header(header, length);
    if (parsed) {
        check(!parsed->empty());
        for (const lf::ByteRange& range : *parsed) check(range.start <= range.end && range.end < length);
    }
    const auto plan = lf::plan_ranges(header, length);
    if (!parsed) check(!plan);
    if (!plan) return 0;
    check(!plan->empty() && plan->size() <= lf::MAX_RANGE_PARTS);
    for (std::size_t i = 0; i < plan->size(); ++i) {
        const lf::ByteRange& part = (*plan)[i];
        check(part.start <= part.end && part.end < length);
        check(part.end - part.start < lf::MAX_RANGE_BYTES);
        bool asked = false;
        for (const lf::ByteRange& range : *parsed) asked = asked || range.start == part.start;
        check(asked);
        for (std::size_t j = 0; j < i; ++j) {
            const lf::ByteRange& other = (*plan)[j];
            // Neither overlapping nor touching: those were coalesced.
            check(part.end + 1 < other.start || other.end + 1 < part.start);
        }
    }
    return 0;
}
