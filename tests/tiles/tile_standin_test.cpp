/*
 * Tests StandInWorld, built at a given size with a thread count, and paint_stand_in, which renders
 * it in one of the styles from stand_in_styles. The checks cover identical painting for one and
 * four threads, the order, ids and labels of the three styles, sea, land, city and elevation from
 * world.sample at chosen fractional positions, the grid lines falling where world_to_map_px puts
 * the world origin, and clearly different average colours between styles.
 */
#include "tile_test_support.h"
#include "tiles/basemap_world.h"
#include "tiles/standin_paint.h"
#include "tiles/standin_world.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace morvenna::tiles;

namespace {

double channel_mean(const Image& image, int channel) {
    double sum = 0;
    // Starts at the channel's offset and steps by 3, reading one byte per pixel.
    for (size_t i = static_cast<size_t>(channel); i < image.rgb.size(); i += 3) sum += image.rgb[i];
    return sum / static_cast<double>(image.rgb.size() / 3);
}

TEST(StandInArtwork, IsTheSameWhateverTheThreads) {
    const StandInWorld one = StandInWorld::build(1024, 1);
    const StandInWorld four = StandInWorld::build(1024, 4);
    for (const auto& style : stand_in_styles()) {
        EXPECT_EQ(paint_stand_in(one, style.style, 1).rgb, paint_stand_in(four, style.style, 4).rgb) << style.id;
    }
}

TEST(StandInArtwork, StylesAreListedInManifestOrder) {
    const auto styles = stand_in_styles();
    ASSERT_EQ(styles.size(), 3U);
    EXPECT_EQ(styles[0].id, "atlas");
    EXPECT_EQ(styles[0].label, "Atlas");
    EXPECT_EQ(styles[1].id, "satellite");
    EXPECT_EQ(styles[1].label, "Satelita");
    EXPECT_EQ(styles[2].id, "roadmap");
    EXPECT_EQ(styles[2].label, "Drogowa");
}

TEST(StandInArtwork, HasSeaLandAndCityWhereTheWorldSaysSo) {
    const StandInWorld world = StandInWorld::build(1024, 4);
    // sample takes fractions of the map's width and height; a negative land value marks sea and a
    // positive one land.
    EXPECT_LT(world.sample(0.01F, 0.5F).land, 0);   // open sea off the west coast
    EXPECT_LT(world.sample(0.5F, 0.99F).land, 0);   // and off the south coast
    EXPECT_GT(world.sample(0.5F, 0.5F).land, 0);    // countryside
    EXPECT_GT(world.sample(0.52F, 0.76F).city, 0.8F);  // city centre
    EXPECT_LT(world.sample(0.5F, 0.5F).city, 0.3F);
    EXPECT_GT(world.sample(0.45F, 0.15F).elev, world.sample(0.5F, 0.8F).elev);  // mountains in the north
}

// The grid line of world x = 0 is a column of its own colour at the map
// pixel the projection gives; the same for world y = 0 as a row.
TEST(StandInArtwork, DrawsTheCoordinateGridThroughTheProjection) {
    const StandInWorld world = StandInWorld::build(2048, 4);
    const Image image = paint_stand_in(world, StandInStyle::Roadmap, 4);
    const WorldBounds main = find_basemap("main")->world;
    // At 2048 pixels the world origin maps to about (982.7, 1354.3), so the column is searched in
    // 900 to 1100 and the row in 1300 to 1400.
    const MapPoint origin = world_to_map_px(main, 2048, 0, 0);  // (982.7, 1354.3)

    // The red and blue channels, away from the image's edges.
    const int best_column = test::strongest_line(image, 900, 1100, true, 4, 2044, {0, 2});
    const int best_row = test::strongest_line(image, 1300, 1400, false, 4, 2044, {0, 2});
    EXPECT_EQ(best_column, static_cast<int>(origin.x));
    EXPECT_EQ(best_row, static_cast<int>(origin.y));
}

TEST(StandInArtwork, StylesLookClearlyDifferent) {
    const StandInWorld world = StandInWorld::build(512, 4);
    const Image atlas = paint_stand_in(world, StandInStyle::Atlas, 4);
    const Image satellite = paint_stand_in(world, StandInStyle::Satellite, 4);
    const Image roadmap = paint_stand_in(world, StandInStyle::Roadmap, 4);
    // Sums the absolute differences of the three channel means; for example, 20 levels on each
    // channel gives 60.
    auto distance = [](const Image& a, const Image& b) {
        double d = 0;
        for (int c = 0; c < 3; ++c) d += std::abs(channel_mean(a, c) - channel_mean(b, c));
        return d;
    };
    EXPECT_GT(distance(atlas, satellite), 60);
    EXPECT_GT(distance(atlas, roadmap), 20);
    EXPECT_GT(distance(satellite, roadmap), 60);
}

}  // namespace
