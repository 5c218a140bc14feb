/*
 * Builds the JSON that registers a style in the basemap manifest. style_object fills id, label,
 * url and maxZoom in insertion order, and the two public functions dump that object alone or
 * wrapped in a whole basemap entry, indented by two spaces.
 */
#include "tiles/style_entry.h"

#include <nlohmann/json.hpp>

namespace morvenna::tiles {

bool is_valid_style_id(std::string_view id) {
    // The loop alone would accept an empty id, so emptiness is rejected first; "Road-2" then fails
    // on its capital R.
    if (id.empty()) return false;
    for (const char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string style_url(std::string_view basemap, std::string_view style) {
    // For basemap "coast" and style "dark" this gives "maps/coast/dark/{z}/{x}/{y}.webp", with the
    // braced placeholders left as text.
    return "maps/" + std::string(basemap) + "/" + std::string(style) + "/{z}/{x}/{y}.webp";
}

namespace {

nlohmann::ordered_json style_object(std::string_view basemap, std::string_view style, std::string_view label) {
    nlohmann::ordered_json entry;
    entry["id"] = std::string(style);
    entry["label"] = std::string(label);
    entry["url"] = style_url(basemap, style);
    entry["maxZoom"] = MAX_LEVEL;
    return entry;
}

// Whole numbers are written without a fraction ("-5950", not "-5950.0").
nlohmann::ordered_json number(double value) {
    const auto whole = static_cast<long long>(value);
    // -5950.0 truncates to -5950 and compares equal, so the integer is stored; -5950.5 truncates
    // to -5950, differs, and the double is kept.
    if (static_cast<double>(whole) == value) return whole;
    return value;
}

}  // namespace

std::string style_entry_json(std::string_view basemap, std::string_view style, std::string_view label) {
    return style_object(basemap, style, label).dump(2);
}

std::string basemap_entry_json(const BasemapInfo& basemap, std::string_view style, std::string_view label) {
    nlohmann::ordered_json world;
    world["minX"] = number(basemap.world.min_x);
    world["maxX"] = number(basemap.world.max_x);
    world["minY"] = number(basemap.world.min_y);
    world["maxY"] = number(basemap.world.max_y);
    nlohmann::ordered_json entry;
    entry["label"] = std::string(basemap.label);
    entry["world"] = world;
    entry["sizePx"] = MAP_SIZE_PX;
    entry["tileSize"] = TILE_SIZE;
    // Built by the same style_object as style_entry_json, so both outputs describe the style
    // identically.
    entry["styles"] = nlohmann::ordered_json::array({style_object(basemap.id, style, label)});
    nlohmann::ordered_json wrapper;
    wrapper[std::string(basemap.id)] = entry;
    return wrapper.dump(2);
}

}  // namespace morvenna::tiles
