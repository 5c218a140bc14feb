// The tile tool as the build runs it: the stand-in set.
#include "tile_test_support.h"
#include "tiles/basemap_world.h"
#include "tiles/tile_pyramid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <future>

using namespace morvenna::tiles;
using namespace morvenna::tiles::test;

namespace {

constexpr std::array<const char*, 3> STYLES{"atlas", "satellite", "roadmap"};

double luminance_deviation(const Image& image) {
    double sum = 0;
    double sum2 = 0;
    const double n = static_cast<double>(image.rgb.size() / 3);
    for (size_t i = 0; i < image.rgb.size(); i += 3) {
        const double l = 0.299 * image.rgb[i] + 0.587 * image.rgb[i + 1] + 0.114 * image.rgb[i + 2];
        sum += l;
        sum2 += l * l;
    }
    return std::sqrt(std::max(0.0, sum2 / n - (sum / n) * (sum / n)));
}

std::array<double, 3> mean_colour(const Image& image) {
    std::array<double, 3> sum{};
    for (size_t i = 0; i < image.rgb.size(); i += 3) {
        for (size_t c = 0; c < 3; ++c) sum[c] += image.rgb[i + c];
    }
    for (double& s : sum) s /= static_cast<double>(image.rgb.size() / 3);
    return sum;
}

// Half of child, compared with the quarter of its parent it covers.
double child_parent_difference(const Image& parent, const Image& child, int quarter_x, int quarter_y) {
    const Image half = halve(child, 1);
    Image quarter(128, 128);
    for (int row = 0; row < 128; ++row) std::copy_n(parent.pixel(quarter_x * 128, quarter_y * 128 + row), 128 * 3, quarter.pixel(0, row));
    return mean_abs_difference(half, quarter);
}

// The plain build compares two runs of the tool tile by tile and checks the
// tiles. Under the sanitizers (TILE_TOOL_ONE_RUN) the tool's run is what is
// looked at: one run finds a memory fault as well as two, and its tiles, the
// same as the plain build's, are only counted there.
#ifdef TILE_TOOL_ONE_RUN
constexpr bool PLAIN_BUILD = false;
#else
constexpr bool PLAIN_BUILD = true;
#endif

TEST(TileTool, StandInSetIsCompleteDeterministicAndLaidOutAsTheProjectionSays) {
    TempDir dir;
    // The two runs are independent, each with its own output: side by side
    // they take the time of one.
    const auto run_into = [&](const std::string& name) {
        fs::create_directories(dir.path() / ("log-" + name));
        return run_tool({"zastepcze", "--wyjscie", (dir.path() / name).string()}, dir.path() / ("log-" + name));
    };
    std::future<CommandResult> second_run;
    if (PLAIN_BUILD) second_run = std::async(std::launch::async, run_into, "b");
    const auto first = run_into("a");
    ASSERT_EQ(first.exit_code, 0) << first.err;
    EXPECT_NE(first.err.find("Razem: 4095 kafelków"), std::string::npos) << first.err;
    if (!PLAIN_BUILD) {
        for (const char* style : STYLES) EXPECT_EQ(count_files(dir.path() / "a" / "main" / style), 1365) << style;
        return;
    }
    const auto second = second_run.get();
    ASSERT_EQ(second.exit_code, 0) << second.err;

    uintmax_t total_bytes = 0;
    std::array<std::array<double, 3>, 3> means{};
    for (size_t s = 0; s < STYLES.size(); ++s) {
        SCOPED_TRACE(STYLES[s]);
        const fs::path style = dir.path() / "a" / "main" / STYLES[s];
        const fs::path again = dir.path() / "b" / "main" / STYLES[s];
        EXPECT_EQ(count_files(style), 1365);
        double lowest_deviation = 1e9;
        for (int z = 0; z <= MAX_LEVEL; ++z) {
            for (int x = 0; x < (1 << z); ++x) {
                for (int y = 0; y < (1 << z); ++y) {
                    const std::string bytes = read_bytes(tile_path(style, z, x, y));
                    total_bytes += bytes.size();
                    ASSERT_TRUE(is_simple_lossy_webp(bytes)) << z << "/" << x << "/" << y;
                    ASSERT_EQ(bytes, read_bytes(tile_path(again, z, x, y))) << "second run differs at " << z << "/" << x << "/" << y;
                    const Image tile = decode_webp(bytes);
                    ASSERT_EQ(tile.width, 256);
                    ASSERT_EQ(tile.height, 256);
                    lowest_deviation = std::min(lowest_deviation, luminance_deviation(tile));
                    if (z == 0) means[s] = mean_colour(tile);
                    // Every parent of levels 0 to 2 and every fifth one below.
                    if (z < MAX_LEVEL && (z <= 2 || (x * 7 + y) % 5 == 0)) {
                        for (int q = 0; q < 4; ++q) {
                            const Image child = decode_webp(read_bytes(tile_path(style, z + 1, 2 * x + q % 2, 2 * y + q / 2)));
                            EXPECT_LT(child_parent_difference(tile, child, q % 2, q / 2), 8.0) << z << "/" << x << "/" << y << " quarter " << q;
                        }
                    }
                }
            }
        }
        EXPECT_GT(lowest_deviation, 1.0) << "a tile without real variance";

        // World x = 0 is map pixel 3930.84: column 90.84 of the tiles (5, 15, y);
        // world y = 0 is map pixel 5417.29: row 41.29 of the tiles (5, x, 21).
        const MapPoint origin = world_to_map_px(find_basemap("main")->world, MAP_SIZE_PX, 0, 0);
        for (int y = 4; y < 30; y += 5) {
            const Image tile = decode_webp(read_bytes(tile_path(style, 5, 15, y)));
            const int column = strongest_line(tile, 78, 98, true, 0, 256, {0, 1, 2});
            EXPECT_LE(std::abs(column + 0.5 - (origin.x - 15 * 256)), 1.0) << "tile 5/15/" << y << " column " << column;
        }
        for (int x = 3; x < 30; x += 5) {
            const Image tile = decode_webp(read_bytes(tile_path(style, 5, x, 21)));
            const int row = strongest_line(tile, 30, 52, false, 0, 256, {0, 1, 2});
            EXPECT_LE(std::abs(row + 0.5 - (origin.y - 21 * 256)), 1.0) << "tile 5/" << x << "/21 row " << row;
        }
    }
    EXPECT_LT(total_bytes, 21'000'000U);
    auto distance = [&](size_t a, size_t b) {
        return std::abs(means[a][0] - means[b][0]) + std::abs(means[a][1] - means[b][1]) + std::abs(means[a][2] - means[b][2]);
    };
    EXPECT_GT(distance(0, 1), 40);
    EXPECT_GT(distance(0, 2), 15);
    EXPECT_GT(distance(1, 2), 40);
}

}  // namespace
