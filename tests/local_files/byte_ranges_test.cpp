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
    EXPECT_EQ(cut_range({0, 4999999}), (ByteRange{0, 1023999}));
    EXPECT_EQ(cut_range({10, 1024009}), (ByteRange{10, 1024009}));
    EXPECT_EQ(cut_range({10, 1024010}), (ByteRange{10, 1024009}));
    EXPECT_EQ(cut_range({7, 7}), (ByteRange{7, 7}));
}

TEST(ByteRangesTest, OnlyVisibleAsciiMakesARangeRequest) {
    EXPECT_TRUE(is_visible_ascii("bytes=0-\t1"));
    EXPECT_TRUE(is_visible_ascii(""));
    EXPECT_FALSE(is_visible_ascii("bytes=0-\x7f"));
    EXPECT_FALSE(is_visible_ascii("bytes=\xc5\xbc"));
    EXPECT_FALSE(is_visible_ascii("bytes=0-\n"));
}
