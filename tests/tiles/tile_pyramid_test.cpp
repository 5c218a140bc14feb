/*
 * Tests write_pyramid, which turns a square master Image into WebP tiles stored as z/x/y.webp
 * under a target folder. A 256-pixel master with small_options (64-pixel tiles, levels 0 to 2)
 * gives 1 + 4 + 16 = 21 tiles per run. The checks cover tile format and size, which quadrant lands
 * at which x and y, each level matching the next one halved, and identical bytes for any thread
 * count. They also cover whole-folder replacement: a stale pyramid removed, the earlier one kept
 * when a run is cancelled, leftover temporary folders cleaned, and a wrongly sized master refused
 * before anything is written.
 */
#include "tile_test_support.h"
#include "tiles/tile_pyramid.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>

using namespace morvenna::tiles;
using namespace morvenna::tiles::test;

namespace {

// Small pyramids keep these tests quick: 64-pixel tiles, levels 0 to 2.
PyramidOptions small_options(int threads = 2) {
    PyramidOptions options;
    options.tile_size = 64;
    options.max_level = 2;
    options.quality = 85;
    options.threads = threads;
    return options;
}

// A 256-pixel master whose four quadrants have their own colour, with a
// gentle texture so every tile has some variance.
Image quadrant_master() {
    constexpr std::array<Rgb, 4> COLOURS{{{200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {220, 220, 60}}};
    Image image(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // The quadrant index is (y / 128) * 2 + x / 128, so the colours run top-left,
            // top-right, bottom-left, bottom-right.
            const Rgb c = COLOURS[static_cast<size_t>((y / 128) * 2 + x / 128)];
            // (x * 7 + y * 3) % 21 is 0 to 20, so the ripple spans -10 to 10. With these colours
            // every channel stays between 30 and 230.
            const int ripple = (x * 7 + y * 3) % 21 - 10;
            uint8_t* p = image.pixel(x, y);
            p[0] = static_cast<uint8_t>(std::clamp(c.r + ripple, 0, 255));
            p[1] = static_cast<uint8_t>(std::clamp(c.g + ripple, 0, 255));
            p[2] = static_cast<uint8_t>(std::clamp(c.b + ripple, 0, 255));
        }
    }
    return image;
}

Rgb mean_colour(const Image& image) {
    double sum[3] = {0, 0, 0};
    for (size_t i = 0; i < image.rgb.size(); i += 3) {
        for (size_t c = 0; c < 3; ++c) sum[c] += image.rgb[i + c];
    }
    // Each mean is truncated when cast to a byte. An empty image would divide by zero.
    const double n = static_cast<double>(image.rgb.size() / 3);
    return {static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n), static_cast<uint8_t>(sum[2] / n)};
}

class PyramidTest : public ::testing::Test {
protected:
    TempDir dir;
    // The target sits one level below "main", so tests can check that nothing, such as a temporary
    // sibling, is left beside it.
    fs::path target() const { return dir.path() / "main" / "moj"; }
    std::string tile(int z, int x, int y) const {
        return read_bytes(target() / std::to_string(z) / std::to_string(x) / (std::to_string(y) + ".webp"));
    }
};

TEST_F(PyramidTest, WritesEveryLevelAsSimpleLossyWebpTiles) {
    ASSERT_TRUE(write_pyramid(quadrant_master(), target(), small_options()));
    // Levels 0 to 2 give 21 files. pyramid_tile_count(5) is the sum 1 + 4 + 16 + 64 + 256 + 1024 =
    // 1365 for levels 0 through 5.
    EXPECT_EQ(count_files(target()), 1 + 4 + 16);
    EXPECT_EQ(pyramid_tile_count(5), 1365);
    for (int z = 0; z <= 2; ++z) {
        for (int x = 0; x < (1 << z); ++x) {
            for (int y = 0; y < (1 << z); ++y) {
                const std::string bytes = tile(z, x, y);
                ASSERT_TRUE(is_simple_lossy_webp(bytes)) << z << "/" << x << "/" << y;
                const Image decoded = decode_webp(bytes);
                EXPECT_EQ(decoded.width, 64);
                EXPECT_EQ(decoded.height, 64);
            }
        }
    }
}

TEST_F(PyramidTest, XIsTheColumnFromTheLeftAndYTheRowFromTheTop) {
    ASSERT_TRUE(write_pyramid(quadrant_master(), target(), small_options()));
    // Level 1: tile (1, x, y) is quadrant (x, y).
    const struct {
        int x, y;
        Rgb colour;
    } cases[] = {{0, 0, {200, 40, 40}}, {1, 0, {40, 200, 40}}, {0, 1, {40, 40, 200}}, {1, 1, {220, 220, 60}}};
    for (const auto& c : cases) {
        // At level 1 each 64-pixel tile covers one 128-pixel quadrant, so its mean is that
        // quadrant's colour plus the ripple's small average. The tolerance of 12 allows for lossy
        // WebP.
        const Rgb mean = mean_colour(decode_webp(tile(1, c.x, c.y)));
        EXPECT_NEAR(mean.r, c.colour.r, 12) << c.x << "," << c.y;
        EXPECT_NEAR(mean.g, c.colour.g, 12) << c.x << "," << c.y;
        EXPECT_NEAR(mean.b, c.colour.b, 12) << c.x << "," << c.y;
    }
}

TEST_F(PyramidTest, EachLevelIsTheLevelAboveHalved) {
    ASSERT_TRUE(write_pyramid(quadrant_master(), target(), small_options()));
    for (int z = 0; z < 2; ++z) {
        for (int x = 0; x < (1 << z); ++x) {
            for (int y = 0; y < (1 << z); ++y) {
                const Image parent = decode_webp(tile(z, x, y));
                for (int q = 0; q < 4; ++q) {
                    // q visits the four children in reading order. q % 2 picks the column and q /
                    // 2 the row, both for the child's tile index and for which 32-pixel quarter of
                    // the parent it must match.
                    const int cx = 2 * x + q % 2;
                    const int cy = 2 * y + q / 2;
                    // Halving a 64-pixel child gives 32 x 32, the size of one quarter of the
                    // parent.
                    const Image child = halve(decode_webp(tile(z + 1, cx, cy)), 1);
                    Image quarter(32, 32);
                    for (int row = 0; row < 32; ++row) {
                        std::copy_n(parent.pixel((q % 2) * 32, (q / 2) * 32 + row), 32 * 3, quarter.pixel(0, row));
                    }
                    EXPECT_LT(mean_abs_difference(child, quarter), 6.0) << z << "/" << x << "/" << y << " quarter " << q;
                }
            }
        }
    }
}

// Runs with 1 and 4 threads go into sibling folders. Every file of the first run must have the
// same bytes in the second; a missing file reads as empty and fails.
TEST_F(PyramidTest, GivesTheSameBytesWhateverTheThreads) {
    ASSERT_TRUE(write_pyramid(quadrant_master(), target(), small_options(1)));
    const fs::path other = dir.path() / "main" / "inny";
    ASSERT_TRUE(write_pyramid(quadrant_master(), other, small_options(4)));
    for (const auto& entry : fs::recursive_directory_iterator(target())) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), target());
        EXPECT_EQ(read_bytes(entry.path()), read_bytes(other / relative)) << relative;
    }
}

// A stale level 9 folder must disappear, so the target is replaced as a whole rather than written
// over. The count under "main" also shows that no temporary or backup folder remains.
TEST_F(PyramidTest, ReplacesAnEarlierPyramidAsAWhole) {
    fs::create_directories(target() / "9");
    write_bytes(target() / "9" / "stale.webp", "x");
    ASSERT_TRUE(write_pyramid(quadrant_master(), target(), small_options()));
    EXPECT_FALSE(fs::exists(target() / "9"));
    EXPECT_EQ(count_files(target()), 21);
    EXPECT_EQ(count_files(dir.path() / "main"), 21);  // nothing left beside it
}

TEST_F(PyramidTest, CancelledRunLeavesNeitherTargetNorTemporaryFolder) {
    std::atomic<bool> cancel{false};
    int seen = 0;
    // The progress callback raises the cancel flag once five tiles are done. With one thread, the
    // run must stop with the fixed message and leave "main" empty, so neither a partial target nor
    // its temporary folder survives.
    auto status = write_pyramid(quadrant_master(), target(), small_options(1), [&](int done, int) {
        seen = done;
        if (done == 5) cancel = true;
    }, &cancel);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message, "Przerwano; nie zapisano kafelków.");
    EXPECT_GE(seen, 5);
    EXPECT_FALSE(fs::exists(target()));
    EXPECT_TRUE(fs::is_empty(dir.path() / "main"));
}

TEST_F(PyramidTest, KeepsTheEarlierPyramidWhenTheNewOneFails) {
    ASSERT_TRUE(write_pyramid(quadrant_master(), target(), small_options()));
    const std::string before = tile(2, 3, 3);
    std::atomic<bool> cancel{true};
    // cancel starts true, so the second run cannot finish. The earlier tiles and the 21-file count
    // must be untouched.
    ASSERT_FALSE(write_pyramid(quadrant_master(), target(), small_options(), {}, &cancel));
    EXPECT_EQ(tile(2, 3, 3), before);
    EXPECT_EQ(count_files(dir.path() / "main"), 21);
}

TEST_F(PyramidTest, RemovesTemporaryFoldersOfKilledRuns) {
    // A pid that cannot be running: above the kernel's limit.
    const fs::path left_over = dir.path() / "main" / (temporary_prefix(target()) + "99999999");
    fs::create_directories(left_over / "5" / "0");
    write_bytes(left_over / "5" / "0" / "0.webp", "half");
    ASSERT_TRUE(write_pyramid(quadrant_master(), target(), small_options()));
    EXPECT_FALSE(fs::exists(left_over));
}

TEST_F(PyramidTest, RefusesAMasterOfTheWrongSize) {
    // 256 is what level 2 needs, since 4 x 4 tiles of 64 pixels make 256. A 250-wide master must
    // fail with both sizes in the message, before the target exists.
    auto status = write_pyramid(Image(250, 256), target(), small_options());
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message, "Obraz wzorcowy ma 250 × 256 px zamiast 256 × 256 px.");
    EXPECT_FALSE(fs::exists(target()));
}

}  // namespace
