#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvenna::tiles {

// Size of the full-detail square map picture, of one tile, and the deepest
// tile level (TILE_SIZE << MAX_LEVEL == MAP_SIZE_PX).
inline constexpr int MAP_SIZE_PX = 8192;
inline constexpr int TILE_SIZE = 256;
inline constexpr int MAX_LEVEL = 5;

struct WorldBounds {
    double min_x;
    double max_x;
    double min_y;
    double max_y;
};

// One basemap of the page's built-in table.
struct BasemapInfo {
    std::string_view id;
    std::string_view label;
    WorldBounds world;
};

// The built-in basemap of that id (`main` or `cayo`), or none.
[[nodiscard]] std::optional<BasemapInfo> find_basemap(std::string_view id);

struct MapPoint {
    double x;
    double y;
};

// Map pixel of a world point on a picture of `size_px`: x grows to the right,
// y downwards from the world's top edge (max_y).
[[nodiscard]] MapPoint world_to_map_px(const WorldBounds& world, double size_px, double wx, double wy);

}  // namespace morvenna::tiles
