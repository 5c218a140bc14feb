#pragma once

#include "tiles/basemap_world.h"

#include <string>
#include <string_view>

namespace morvenna::tiles {

// A style id names a folder and a URL segment: one or more of a-z, 0-9, "_"
// and "-".
[[nodiscard]] bool is_valid_style_id(std::string_view id);

// URL template of a style's tiles, relative to the page root.
[[nodiscard]] std::string style_url(std::string_view basemap, std::string_view style);

// The style's entry for the `styles` list of the basemap manifest, as
// indented JSON.
[[nodiscard]] std::string style_entry_json(std::string_view basemap, std::string_view style, std::string_view label);

// A whole basemap entry holding that one style, for a basemap that the
// manifest does not list yet.
[[nodiscard]] std::string basemap_entry_json(const BasemapInfo& basemap, std::string_view style, std::string_view label);

}  // namespace morvenna::tiles
