#pragma once

#include "tiles/raster_draw.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace morvenna::tiles {

// The invented coastal city and countryside behind the stand-in basemap
// styles, independent of any style. Positions are in map units: (0, 0) is the
// map's top-left corner and (1, 1) its bottom-right corner.
class StandInWorld {
public:
    // Builds the smooth fields on a grid of min(size, 1024) samples a side
    // and lays out the roads, river, railway and districts.
    [[nodiscard]] static StandInWorld build(int size, int threads);

    // Smooth fields at a map point, blended between grid samples.
    struct Sample {
        float land;    // distance to the coast in map units, positive on land
        float elev;    // 0 (sea level) .. 1 (highest peaks)
        float shade;   // hill shading, 1 on flat ground
        float slope;   // change of `elev` per pixel of the full picture
        float city;    // built-up density, 0 .. 1
        float forest;  // > 0 inside woods
        float warp_x;  // slow distortions that bend the field pattern
        float warp_y;
        float variety;  // slow 0 .. 1 variation of the countryside
        float mottle;   // -0.5 .. 0.5 blotches some 40 to 160 pixels across
    };
    [[nodiscard]] Sample sample(float u, float v) const;

    struct Line {
        std::vector<Vec2> points;  // map units
        float width;               // pixels of the 8192-pixel picture
    };

    // A part of the city whose streets share one grid.
    struct District {
        Vec2 seed;
        float angle;
        float cos_angle;
        float sin_angle;
        float spacing;  // map units between streets
        uint32_t hash;
    };

    struct Label {
        Vec2 at;  // map units, centre of the text
        std::string_view text;
        int scale;  // font scale on the 8192-pixel picture
    };

    struct Runway {
        Vec2 a;
        Vec2 b;
        float width;
    };

    [[nodiscard]] int size() const { return m_size; }
    [[nodiscard]] const std::vector<Line>& rivers() const { return m_rivers; }
    [[nodiscard]] const std::vector<Line>& motorways() const { return m_motorways; }
    [[nodiscard]] const std::vector<Line>& roads() const { return m_roads; }
    [[nodiscard]] const std::vector<Line>& lanes() const { return m_lanes; }
    [[nodiscard]] const std::vector<Line>& railways() const { return m_railways; }
    [[nodiscard]] const std::vector<Line>& piers() const { return m_piers; }
    [[nodiscard]] const std::vector<Runway>& runways() const { return m_runways; }
    [[nodiscard]] const std::vector<District>& districts() const { return m_districts; }
    [[nodiscard]] const std::vector<Label>& labels() const { return m_labels; }

    // The nearest and second-nearest district to a map point, as indices
    // into districts() with squared distances; the second is the first when
    // only one lies near. False when no district lies near.
    struct NearDistricts {
        size_t first;
        float first_d2;
        size_t second;
        float second_d2;
    };
    [[nodiscard]] bool near_districts(float u, float v, NearDistricts& out) const;

    // The airport's paved ground: a rotated rectangle.
    [[nodiscard]] bool is_airport(float u, float v) const;

private:
    StandInWorld() = default;
    void build_fields(int threads);
    void build_features();

    int m_size = 0;
    int m_grid = 0;
    std::vector<Sample> m_fields;  // m_grid^2 samples, row by row
    std::vector<Line> m_rivers, m_motorways, m_roads, m_lanes, m_railways, m_piers;
    std::vector<Runway> m_runways;
    std::vector<District> m_districts;
    std::vector<int> m_district_cells;  // DISTRICT_GRID^2, index or -1
    std::vector<Label> m_labels;
};

}  // namespace morvenna::tiles
