/*
 * Tests the Range header helpers. parse_range_header turns a header into inclusive byte ranges
 * measured against a file length, and cut_range shortens a range to the size limit.
 * is_visible_ascii decides whether a header is taken as a range request at all. plan_ranges
 * combines these into the parts one answer carries.
 */
#include "local_files/byte_ranges.h"

#include <gtest/gtest.h>

using namespace morvenna::local_files;

TEST(ByteRangesTest, ParsesRangeSetsAgainstTheLength) {
    using Ranges = std::vector<ByteRange>;
    struct Case {
        const char* header;
        std::uint64_t length;
        std::optional<Ranges> expected;
    };
    // Ranges are inclusive and clamped at the end: the suffix -200 of 1000 bytes is 800-999, a
    // longer suffix covers the whole file, and 900-5000 stops at 999. The unit's case and the
    // spacing are lenient, and empty items are skipped. A range starting past the end is dropped
    // when another one fits. If none fits, or the file is empty, or a range is reversed, malformed
    // or too large to parse, there is no result.
    const Case cases[] = {
        {"bytes=0-", 5000000, Ranges{{0, 4999999}}},
        {"bytes=0-499", 1000, Ranges{{0, 499}}},
        {"bytes=500-", 1000, Ranges{{500, 999}}},
        {"bytes=-200", 1000, Ranges{{800, 999}}},
        {"bytes=-5000", 1000, Ranges{{0, 999}}},
        {"bytes=900-5000", 1000, Ranges{{900, 999}}},
        {"Bytes = 0-1, 5-6 ,, 9-", 10, Ranges{{0, 1}, {5, 6}, {9, 9}}},
        {"bytes=0-0,2000-3000", 1000, Ranges{{0, 0}}},
        {"bytes=5000000-", 5000000, std::nullopt},
        {"bytes=1000-1001", 1000, std::nullopt},
        {"bytes=-0", 1000, std::nullopt},
        {"bytes=0-", 0, std::nullopt},
        {"bytes=5-4", 1000, std::nullopt},
        {"bytes=abc", 1000, std::nullopt},
        {"bytes=1-2-3", 1000, std::nullopt},
        {"bytes=", 1000, std::nullopt},
        {"items=0-1", 1000, std::nullopt},
        {"bytes 0-1", 1000, std::nullopt},
        {"bytes=99999999999999999999999-", 1000, std::nullopt},
        {"bytes=+1-2", 1000, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_range_header(c.header, c.length), c.expected) << c.header;
}

TEST(ByteRangesTest, CutsRangesToTheLimit) {
    // The limit is 1,024,000 bytes counted from the range's start: 0-4999999 becomes 0-1023999,
    // and 10-1024010 loses its last byte.
    EXPECT_EQ(cut_range({0, 4999999}), (ByteRange{0, 1023999}));
    EXPECT_EQ(cut_range({10, 1024009}), (ByteRange{10, 1024009}));
    EXPECT_EQ(cut_range({10, 1024010}), (ByteRange{10, 1024009}));
    EXPECT_EQ(cut_range({7, 7}), (ByteRange{7, 7}));
}

TEST(ByteRangesTest, OnlyVisibleAsciiMakesARangeRequest) {
    // A tab is allowed, while DEL, bytes above 0x7F and a newline are not; an empty header passes.
    EXPECT_TRUE(is_visible_ascii("bytes=0-\t1"));
    EXPECT_TRUE(is_visible_ascii(""));
    EXPECT_FALSE(is_visible_ascii("bytes=0-\x7f"));
    EXPECT_FALSE(is_visible_ascii("bytes=\xc5\xbc"));
    EXPECT_FALSE(is_visible_ascii("bytes=0-\n"));
}

TEST(ByteRangesTest, PlansPartsCutCoalescedAndBounded) {
    using Ranges = std::vector<ByteRange>;
    const auto repeated = [](const std::string& range, int times) {
        std::string header = "bytes=";
        for (int i = 0; i < times; ++i) header += (i == 0 ? "" : ",") + range;
        return header;
    };
    const auto scattered = [](std::size_t parts) {
        std::string header = "bytes=";
        for (std::size_t i = 0; i < parts; ++i) header += (i == 0 ? "" : ",") + std::to_string(i * 10) + "-" + std::to_string(i * 10 + 1);
        return header;
    };
    Ranges most;
    for (std::size_t i = 0; i < MAX_RANGE_PARTS; ++i) most.push_back({i * 10, i * 10 + 1});
    struct Case {
        std::string header;
        std::uint64_t length;
        std::optional<Ranges> expected;
    };
    // Touching or overlapping parts merge into the place of the first one asked, and the other
    // parts keep the asked order. Parts are cut before merging, and a merged part is cut again, so
    // 0- and 1000000- end as one 0-1023999. Many copies of one range merge into one part,
    // MAX_RANGE_PARTS separate parts are kept, and one more gives no plan.
    const Case cases[] = {
        {"bytes=0-3, 100-101", 1000, Ranges{{0, 3}, {100, 101}}},
        {"bytes=100-101, 0-3", 1000, Ranges{{100, 101}, {0, 3}}},  // the order asked
        {"bytes=0-9,10-19", 1000, Ranges{{0, 19}}},                 // touching
        {"bytes=300-400,5-9,0-5", 1000, Ranges{{300, 400}, {0, 9}}}, // overlapping, in the place of the first
        {"bytes=0-,4000000-", 5000000, Ranges{{0, 1023999}, {4000000, 4999999}}},
        {"bytes=0-,1000000-", 5000000, Ranges{{0, 1023999}}},       // the cut parts overlap: cut again
        {repeated("0-", 1000), 1100000, Ranges{{0, 1023999}}},
        {repeated("-1", 5000), 10, Ranges{{9, 9}}},
        {scattered(MAX_RANGE_PARTS), 100000, most},
        {scattered(MAX_RANGE_PARTS + 1), 100000, std::nullopt},
        {"bytes=2000-3000", 1000, std::nullopt},
        {"bytes=x", 1000, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(plan_ranges(c.header, c.length), c.expected) << c.header.substr(0, 60);
}
