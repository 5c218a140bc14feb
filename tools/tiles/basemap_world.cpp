/*
 * Holds the built-in table of basemaps with their world-coordinate bounds, looks a basemap up by
 * id, and maps a world point to a pixel on a square map picture of a given size.
 */
#include "tiles/basemap_world.h"

#include <array>

namespace morvenna::tiles {

namespace {

constexpr std::array<BasemapInfo, 2> BASEMAPS{{
    {"main", "Los Santos", {-5950, 6450, -4200, 8200}},
    {"cayo", "Cayo Perico", {3550, 5750, -6300, -4100}},
}};

}  // namespace

std::optional<BasemapInfo> find_basemap(std::string_view id) {
    // A linear scan over the table; the first entry whose id matches exactly is returned as a
    // copy.
    for (const auto& basemap : BASEMAPS) {
        if (basemap.id == id) return basemap;
    }
    return std::nullopt;
}

MapPoint world_to_map_px(const WorldBounds& world, double size_px, double wx, double wy) {
    // Each axis is scaled linearly, with y flipped, e.g. for main on 8192 px, wx -5950 gives x 0,
    // wx 6450 gives x 8192 and wy 8200 gives y 0.
    return {(wx - world.min_x) / (world.max_x - world.min_x) * size_px,
            (world.max_y - wy) / (world.max_y - world.min_y) * size_px};
}

}  // namespace morvenna::tiles
