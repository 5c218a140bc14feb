#pragma once

#include "tiles/image.h"
#include "tiles/standin_world.h"

#include <span>
#include <string_view>

namespace morvenna::tiles {

enum class StandInStyle { Atlas, Satellite, Roadmap };

struct StandInStyleInfo {
    StandInStyle style;
    std::string_view id;
    std::string_view label;
    float quality;  // lossy WebP quality of its tiles
};

// The three stand-in styles of the basemap `main`, in manifest order.
[[nodiscard]] std::span<const StandInStyleInfo> stand_in_styles();

// Paints one style of the world as a world.size() square picture, with the
// labelled coordinate grid every 1000 world units of the basemap `main`.
[[nodiscard]] Image paint_stand_in(const StandInWorld& world, StandInStyle style, int threads);

}  // namespace morvenna::tiles
