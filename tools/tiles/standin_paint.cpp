#include "tiles/standin_paint.h"

#include "tiles/basemap_world.h"
#include "tiles/noise.h"
#include "tiles/parallel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace morvenna::tiles {

namespace {

using noise::clamp01;
using noise::length;
using noise::smoothstep;

// Each entry holds the style, the folder id run_stand_in writes under, a display string, and the
// quality that run_stand_in hands to write_pyramid. The satellite style uses the lower quality.
constexpr std::array<StandInStyleInfo, 3> STYLES{{
    {StandInStyle::Atlas, "atlas", "Atlas", 80.0F},
    {StandInStyle::Satellite, "satellite", "Satelita", 62.0F},
    {StandInStyle::Roadmap, "roadmap", "Drogowa", 80.0F},
}};

// Colour with float channels for blending before the final rounding.
struct Colour {
    // Channels on the 0..255 scale that may leave that range while mixing. to_rgb clamps them.
    float r, g, b;
};

constexpr Colour mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Multiplies every channel, darkening for f < 1 and brightening above 1.
constexpr Colour scale(Colour a, float f) {
    return {a.r * f, a.g * f, a.b * f};
}
// Adds the same offset to every channel, used for grain and tint, which shifts brightness without
// changing hue.
constexpr Colour add(Colour a, float d) {
    return {a.r + d, a.g + d, a.b + d};
}
// Rounds by adding 0.5 and truncating, after clamping to 0..255. 254.6 becomes 255, and -3 becomes
// 0.
constexpr Rgb to_rgb(Colour c) {
    auto channel = [](float v) { return static_cast<uint8_t>(std::clamp(v + 0.5F, 0.0F, 255.0F)); };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

// What lies under one pixel, shared by the three styles.
struct Ground {
    float u, v;     // map units
    float X, Y;     // pixels of the 8192-pixel picture (pattern scale)
    // The world's fields at (u, v). Every later decision in classify and the painters reads from
    // it.
    StandInWorld::Sample s;
    float land;        // with fine coast detail
    float coast_px;    // distance to the coast in 8192-picture pixels
    // classify returns early for water, and again after urban or airport, so the flags for later
    // kinds stay false from the zero-initialised Ground.
    bool is_water;
    bool is_airport;
    bool is_urban;
    bool is_forest;
    bool is_farmland;
    bool is_beach;
    // City blocks (valid when is_urban).
    float street_px;   // distance to the nearest street centre line
    float street_half; // half width of that street
    bool is_park;
    bool is_building;
    bool is_building_edge;
    // Picks roof colour and brightness in the satellite style.
    uint32_t lot_hash;
    // Fields (valid when is_farmland).
    uint32_t field_hash;
    float hedge_px;    // distance to the field's edge
    float furrow;      // -1 .. 1 ploughing pattern
};

// Side of the full-size master in pixels. Street widths, margins and pattern scales are all given
// in its pixels.
constexpr float MASTER = 8192.0F;

// Lays a rotated street grid over the nearest district, with avenues and a boulevard along the
// seam with the second-nearest district. It splits each block into lots and decides whether the
// pixel is street, park, building or building edge.
void find_city_blocks(const StandInWorld& world, Ground& g) {
    const auto& districts = world.districts();
    StandInWorld::NearDistricts near{};
    // No district near this point means no city blocks here, even though classify judged it urban.
    if (!world.near_districts(g.u, g.v, near)) {
        g.is_urban = false;
        return;
    }
    const size_t i1 = near.first;
    const size_t i2 = near.second;
    const float d1 = near.first_d2;
    const float d2 = near.second_d2;
    const auto& district = districts[i1];
    const float c = district.cos_angle;
    const float s = district.sin_angle;
    const float dx = g.u - district.seed.x;
    const float dy = g.v - district.seed.y;
    // Rotates the offset from the district seed into the district's grid, measured in streets. a
    // and b count grid cells along the two street directions.
    const float a = (dx * c + dy * s) / district.spacing;
    const float b = (-dx * s + dy * c) / district.spacing;
    const float fa = a - std::floor(a);
    const float fb = b - std::floor(b);
    const auto ca = static_cast<int32_t>(std::floor(a));
    const auto cb = static_cast<int32_t>(std::floor(b));
    const float spacing_px = district.spacing * MASTER;
    // Pixel distance to the nearest grid line in each direction. fa = 0.3 with 100-pixel spacing
    // gives 30 pixels.
    const float da = std::min(fa, 1 - fa) * spacing_px;
    const float db = std::min(fb, 1 - fb) * spacing_px;
    // Every fourth street is an avenue.
    const bool is_avenue_a = ((fa < 0.5F ? ca : ca + 1) & 3) == 0;
    const bool is_avenue_b = ((fb < 0.5F ? cb : cb + 1) & 3) == 0;
    const float half_a = is_avenue_a ? 6.0F : 3.5F;
    const float half_b = is_avenue_b ? 6.0F : 3.5F;
    // Keeps the street whose edge, not centre line, is nearer, so a wide avenue can win over a
    // narrow street whose centre is closer.
    g.street_px = da - half_a < db - half_b ? da : db;
    g.street_half = da - half_a < db - half_b ? half_a : half_b;
    // Where two districts meet, a boulevard runs along the seam.
    if (i2 != i1) {
        const Vec2 s1 = district.seed;
        const Vec2 s2 = districts[i2].seed;
        const float gap = length(s2.x - s1.x, s2.y - s1.y);
        // Taking first_d2 and second_d2 as squared distances to the two seeds, this is the
        // distance to their perpendicular bisector, converted to master pixels.
        const float seam = (d2 - d1) / (2 * gap) * MASTER;
        // The 7-pixel boulevard replaces the grid street when its edge is nearer.
        if (seam - 7.0F < g.street_px - g.street_half) {
            g.street_px = seam;
            g.street_half = 7.0F;
        }
    }
    const uint32_t block = noise::hash2(ca, cb, district.hash);
    // A low byte below 16 happens in 16 of 256 cases, so about one block in sixteen is a park.
    g.is_park = (block & 0xFFU) < 16U;
    // Lots: a block is split into 2-4 by 2 lots, each one building with a
    // margin around it.
    const int columns = 2 + static_cast<int>((block >> 8U) % 3U);
    const float la = fa * static_cast<float>(columns);
    const float lb = fb * 2;
    const auto lot_a = static_cast<int32_t>(la);
    const auto lot_b = static_cast<int32_t>(lb);
    // Lot indices stay below 4, so offsetting them by 8 times the block index keeps lots of
    // neighbouring blocks from sharing hash inputs.
    g.lot_hash = noise::hash2(lot_a + ca * 8, lot_b + cb * 8, district.hash + 7);
    // The margin around a building is 2 to 5 pixels downtown (city above 0.8) and 4 to 7
    // elsewhere, varying by lot.
    const float margin = (g.s.city > 0.8F ? 2.0F : 4.0F) + static_cast<float>(g.lot_hash % 4U);
    // Pixel distance to the nearest lot border in each direction. A lot spans spacing_px / columns
    // by spacing_px / 2.
    const float inside_a = std::min(la - std::floor(la), std::ceil(la) - la) * spacing_px / static_cast<float>(columns);
    const float inside_b = std::min(lb - std::floor(lb), std::ceil(lb) - lb) * spacing_px / 2;
    const float inside = std::min(inside_a, inside_b);
    // The nearer of the street edge and the lot border. A building fills the area that lies
    // farther than the margin from both.
    const float edge = std::min(g.street_px - g.street_half, inside);
    g.is_building = !g.is_park && edge > margin;
    // The outer 1.2 pixels of each building are marked as edge, for roof outlines and shadows.
    g.is_building_edge = g.is_building && edge < margin + 1.2F;
}

void find_fields(Ground& g) {
    // Field boundaries follow a grid bent by slow noise and turned by region.
    // One direction per region: the slow variation cut into bands.
    const float angle = (std::floor(g.s.variety * 7) / 7 - 0.5F) * 2.4F;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Slow warp bends the field grid so boundaries are not straight across the whole map.
    const float wu = g.u + g.s.warp_x * 0.04F;
    const float wv = g.v + g.s.warp_y * 0.04F;
    // Field cells are 0.0105 by 0.0072 map units, about 86 by 59 master pixels.
    const float a = (wu * c + wv * s) / 0.0105F;
    const float b = (-wu * s + wv * c) / 0.0072F;
    const auto ca = static_cast<int32_t>(std::floor(a));
    const auto cb = static_cast<int32_t>(std::floor(b));
    g.field_hash = noise::hash2(ca, cb, 301);
    const float fa = a - std::floor(a);
    const float fb = b - std::floor(b);
    // Distance to the nearest field boundary, in master pixels, taken as the smaller of the two
    // directions.
    g.hedge_px = std::min(std::min(fa, 1 - fa) * 0.0105F, std::min(fb, 1 - fb) * 0.0072F) * MASTER;
    // One hash bit picks the furrow direction. Furrows run about every 13.5 pixels along a and
    // about every 6.4 pixels along b.
    g.furrow = std::sin((g.field_hash & 1U) != 0 ? a * 40.0F : b * 58.0F);
}

// Classification order matters. Water returns first. Then come airport and city, which return
// before forest, beach and farmland are tested, so each pixel has one land kind.
Ground classify(const StandInWorld& world, float u, float v) {
    Ground g{};
    g.u = u;
    g.v = v;
    g.X = u * MASTER;
    g.Y = v * MASTER;
    g.s = world.sample(u, v);
    // calm falls from 1 to 0.15 as city rises from 0.3 to 0.6, damping coast wiggles along urban
    // waterfronts.
    const float calm = 1 - 0.85F * smoothstep(0.3F, 0.6F, g.s.city);
    g.land = g.s.land;
    // Fine coast detail; it moves the coast by at most 0.0026, so farther
    // away it cannot change anything and is skipped.
    if (std::fabs(g.land) < 0.003F) {
        g.land += ((noise::value(g.X / 40, g.Y / 40, 201) - 0.5F) * 0.004F + (noise::value(g.X / 10, g.Y / 10, 202) - 0.5F) * 0.0012F) * calm;
    }
    // Distance to the coast on either side, in master pixels. It is exact only as far as land
    // behaves like a distance in map units.
    g.coast_px = std::fabs(g.land) * MASTER;
    g.is_water = g.land < 0;
    if (g.is_water) return g;
    g.is_airport = world.is_airport(u, v);
    float city = g.s.city;
    // Noise is added only within 0.09 of the 0.45 threshold, roughening the city's outline without
    // moving the city elsewhere.
    if (std::fabs(city - 0.45F) < 0.09F) city += (noise::value(g.X / 70, g.Y / 70, 203) - 0.5F) * 0.18F;
    // Cities keep at least 6 pixels from the coast and never cover an airport.
    g.is_urban = !g.is_airport && city > 0.45F && g.coast_px > 6;
    if (g.is_urban) find_city_blocks(world, g);
    if (g.is_urban || g.is_airport) return g;
    // Certain forest above 0.05. Between -0.05 and 0.05, noise decides, giving a ragged forest
    // edge.
    g.is_forest = g.s.forest > 0.05F ||
                  (g.s.forest > -0.05F && g.s.forest + (noise::value(g.X / 30, g.Y / 30, 204) - 0.5F) * 0.1F > 0);
    // Beach lies on low land within 48 pixels of the coast. Its inner edge wanders between 28 and
    // 48 pixels with noise.
    g.is_beach = g.coast_px < 48 && g.s.elev < 0.25F && g.coast_px < 28 + 20 * noise::value(g.X / 90, g.Y / 90, 205);
    // Farmland is whatever low, non-urban land is neither forest nor beach. Higher ground is left
    // as open hills.
    g.is_farmland = !g.is_forest && !g.is_beach && g.s.elev < 0.36F && g.s.city < 0.4F;
    if (g.is_farmland) find_fields(g);
    return g;
}

// ---- Atlas: a printed paper map with relief tints and contour lines. ----

constexpr std::array<Colour, 6> ATLAS_TINTS{{
    {206, 222, 176}, {226, 226, 174}, {230, 210, 160}, {208, 178, 134}, {178, 142, 110}, {156, 128, 108},
}};

// Five bands between six tints. Elevation 0.5 gives t = 2.5, an even mix of tints 2 and 3.
// Elevation 1 or more gives the last tint.
Colour atlas_tint(float elev) {
    const float t = clamp01(elev) * 5;
    const auto i = std::min(static_cast<size_t>(t), size_t{4});
    return mix(ATLAS_TINTS[i], ATLAS_TINTS[i + 1], t - static_cast<float>(i));
}

Colour paint_atlas(const Ground& g, int x, int y) {
    // Paper: fine grain and a broad mottling that survives the smaller levels.
    const float paper = (noise::value(g.X / 3, g.Y / 3, 401) - 0.5F) * 5 + (noise::hash01(x, y, 402) - 0.5F) * 3 + g.s.mottle * 16;
    if (g.is_water) {
        Colour c{170, 202, 218};
        // Water darkens from 40 to 300 pixels offshore.
        c = mix(c, Colour{150, 188, 210}, smoothstep(40, 300, g.coast_px));
        // Engraved water lines following the shore.
        for (float at : {9.0F, 19.0F, 31.0F}) c = mix(c, Colour{118, 160, 192}, clamp01(1.0F - std::fabs(g.coast_px - at)) * 0.8F);
        // A dark shoreline within 2 pixels of the coast. The land side gets the same line at the
        // end of paint_atlas.
        c = mix(c, Colour{58, 98, 140}, clamp01(2.0F - g.coast_px));
        return add(c, paper);
    }
    Colour c = atlas_tint(g.s.elev);
    // Hill shading at 55% strength: shade 1 leaves the tint alone, and shade 0.6 scales it by
    // 0.78.
    c = scale(c, 1 + (g.s.shade - 1) * 0.55F);
    if (g.is_airport) c = Colour{222, 216, 202};
    if (g.is_urban) {
        const bool downtown = g.s.city > 0.8F;
        c = g.is_park ? Colour{182, 212, 150} : (downtown ? Colour{212, 146, 128} : Colour{226, 176, 154});
        // Street fill with one pixel of anti-aliasing at its edge.
        const float street = clamp01(g.street_half - g.street_px + 0.5F);
        c = mix(c, Colour{246, 240, 224}, street);
        // A thin dark outline centred half a pixel outside the street edge, at 60% strength.
        c = mix(c, Colour{150, 110, 90}, clamp01(1.0F - std::fabs(g.street_px - g.street_half - 0.5F)) * 0.6F);
    } else if (g.is_forest) {
        c = mix(c, Colour{150, 192, 128}, 0.5F);
        // Tree marks: a dot in every 14-pixel cell, jittered.
        const auto cx = static_cast<int32_t>(std::floor(g.X / 14));
        const auto cy = static_cast<int32_t>(std::floor(g.Y / 14));
        const float ox = (static_cast<float>(cx) + 0.3F + 0.4F * noise::hash01(cx, cy, 403)) * 14;
        const float oy = (static_cast<float>(cy) + 0.3F + 0.4F * noise::hash01(cx, cy, 404)) * 14;
        c = mix(c, Colour{88, 138, 86}, clamp01(2.4F - length(g.X - ox, g.Y - oy)));
    } else if (g.is_beach) {
        c = mix(c, Colour{238, 220, 168}, 0.85F);
    }
    if (!g.is_urban && !g.is_airport && g.s.slope > 0) {
        // Contour lines every 0.05 of elevation, every fifth one stronger.
        const float level = g.s.elev / 0.05F;
        // Distance to the nearest contour, estimated by dividing the elevation gap by the slope.
        // The 1e-5 floor avoids division by zero on flat ground.
        const float distance = std::fabs(level - std::round(level)) * 0.05F / std::max(g.s.slope, 1e-5F);
        // Every fifth contour is an index line, drawn wider and darker.
        const bool is_index = static_cast<int>(std::round(level)) % 5 == 0;
        const float width = is_index ? 1.6F : 0.9F;
        // Contours fade in between elevations 0.06 and 0.1, so low coastal land stays clear of
        // them.
        c = mix(c, Colour{146, 100, 66}, clamp01(width - distance) * (is_index ? 0.75F : 0.5F) * smoothstep(0.06F, 0.1F, g.s.elev));
    }
    c = mix(c, Colour{58, 98, 140}, clamp01(2.0F - g.coast_px));
    return add(c, paper);
}

// ---- Satellite: an aerial photograph. ----

constexpr std::array<Colour, 7> CROPS{{
    {96, 122, 58}, {128, 140, 72}, {172, 160, 98}, {140, 112, 78}, {82, 108, 50}, {152, 150, 92}, {118, 98, 70},
}};
constexpr std::array<Colour, 7> ROOFS{{
    {152, 148, 142}, {176, 94, 72}, {204, 202, 196}, {112, 110, 108}, {168, 150, 128}, {92, 98, 106}, {188, 120, 90},
}};

Colour paint_satellite(const Ground& g, int x, int y) {
    // Per-pixel grain keyed to master pixel coordinates, so it is the same whatever the picture
    // size.
    const float grain = (noise::hash01(x, y, 501) - 0.5F) * 10;
    const float blotch = noise::value(g.X / 6, g.Y / 6, 502);
    if (g.is_water) {
        const float depth = g.coast_px;
        // Shallow teal near the shore turns dark blue by 260 pixels, and darkens further from 300
        // to 1400 pixels.
        Colour c = mix(Colour{62, 134, 138}, Colour{22, 58, 84}, smoothstep(0, 260, depth));
        c = mix(c, Colour{16, 40, 66}, smoothstep(300, 1400, depth));
        // A pale surf line in the first 2.5 pixels offshore.
        c = mix(c, Colour{196, 206, 196}, clamp01(2.5F - depth) * 0.6F);  // surf
        return add(c, (noise::value(g.X / 9, g.Y / 3, 503) - 0.5F) * 8 + g.s.mottle * 14 + grain * 0.4F);
    }
    Colour c;
    const float elev = g.s.elev;
    if (g.is_airport) {
        c = mix(Colour{112, 124, 78}, Colour{126, 130, 96}, blotch);
    } else if (g.is_urban) {
        const float street = clamp01(g.street_half - g.street_px + 0.5F);
        if (g.is_park) {
            c = mix(Colour{62, 100, 48}, Colour{86, 118, 58}, blotch);
        } else if (g.is_building) {
            // The lot hash picks one of seven roof colours, then a brightness between 0.9 and 1.1.
            c = ROOFS[g.lot_hash % ROOFS.size()];
            c = scale(c, 0.9F + 0.2F * noise::hash01(static_cast<int32_t>(g.lot_hash), 0, 504));
            // The outer edge of a building is darkened to 72%.
            if (g.is_building_edge) c = scale(c, 0.72F);  // roof edge and shadow
        } else {
            // Downtown ground between buildings is paved grey. Elsewhere it is patchy garden
            // green.
            c = g.s.city > 0.8F ? Colour{132, 130, 124} : mix(Colour{92, 110, 66}, Colour{128, 124, 112}, blotch);
        }
        c = mix(c, Colour{78, 80, 84}, street);
    } else if (g.is_forest) {
        const float crowns = noise::value(g.X / 3.5F, g.Y / 3.5F, 505);
        c = mix(Colour{32, 56, 30}, Colour{70, 98, 52}, crowns);
        c = mix(c, Colour{70, 84, 58}, smoothstep(0.5F, 0.75F, elev) * 0.6F);
    } else if (g.is_beach) {
        c = mix(Colour{218, 204, 164}, Colour{196, 180, 140}, blotch);
    } else if (g.is_farmland) {
        c = CROPS[g.field_hash % CROPS.size()];
        c = scale(c, 0.95F + 0.05F * g.furrow);
        // Dark hedges within 2.2 pixels of field boundaries.
        c = mix(c, Colour{50, 72, 40}, clamp01(2.2F - g.hedge_px) * 0.8F);
    } else {
        // Open hills: dry grass giving way to bare rock.
        const Colour grass = mix(Colour{112, 118, 72}, Colour{138, 128, 88}, g.s.variety);
        const Colour rock = mix(Colour{124, 110, 96}, Colour{168, 158, 146}, smoothstep(0.7F, 1.0F, elev));
        // Grass gives way to rock between elevations 0.42 and 0.65. Blotch noise shifts that band
        // by up to ±0.06.
        c = mix(grass, rock, smoothstep(0.42F, 0.65F, elev + (blotch - 0.5F) * 0.12F));
    }
    // Half-strength blotch modulation, an overall factor from 0.9 to 1.1. City ground keeps flat
    // roofs and streets.
    if (!g.is_urban) c = mix(c, scale(c, 0.8F + 0.4F * blotch), 0.5F);
    // Shading is clamped to 0.45..1.5, so steep slopes neither go black nor burn out.
    const float shade = std::clamp(g.s.shade, 0.45F, 1.5F);
    c = scale(c, shade);
    return add(c, grain);
}

// ---- Road map: flat colours, clear roads, no relief. ----

Colour paint_roadmap(const Ground& g, int, int) {
    // Flat colours with only a mild tint and a hint of relief, so the roads drawn later stand out.
    if (g.is_water) {
        // Deeper water a shade darker, with a faint swell.
        const Colour c = mix(Colour{176, 216, 228}, Colour{158, 200, 216}, smoothstep(20, 900, g.coast_px));
        return add(c, g.s.mottle * 20);
    }
    // Land: a faint broad tint so open country is not one flat colour.
    const float tint = g.s.mottle * 16;
    Colour c = add(Colour{242, 239, 233}, tint);
    c = mix(c, Colour{230, 226, 214}, smoothstep(0.45F, 0.8F, g.s.elev));
    // Relief at only 12% strength.
    c = scale(c, 1 + (g.s.shade - 1) * 0.12F);
    // Returns before the city test, so airports keep one flat colour.
    if (g.is_airport) return Colour{232, 228, 236};
    if (g.is_urban) {
        if (g.is_park) {
            c = Colour{200, 236, 196};
        } else if (g.is_building) {
            c = g.is_building_edge ? Colour{194, 184, 176} : Colour{216, 208, 201};
        } else {
            c = Colour{230, 228, 226};
        }
        const float street = clamp01(g.street_half - g.street_px + 0.5F);
        // A casing one pixel wider than the street is drawn first. The white street then covers
        // its middle, leaving a grey outline.
        const float casing = clamp01(g.street_half + 1.0F - g.street_px + 0.5F);
        c = mix(c, Colour{206, 200, 194}, casing);
        c = mix(c, Colour{255, 255, 255}, street);
        return c;
    }
    // Forest, beach and farmland return directly. Open land keeps the base tint.
    if (g.is_forest) return add(mix(c, Colour{196, 224, 184}, 0.9F), tint * 0.9F);
    if (g.is_beach) return add(Colour{250, 240, 204}, tint * 0.5F);
    if (g.is_farmland) c = add(mix(c, Colour{236, 240, 216}, 0.8F), tint * 0.8F);
    return c;
}

// Colours and opacities for every line, the grid and the labels in one style. Each pair is a
// casing or background colour with the colour drawn over it.
struct LinePalette {
    Rgb river;
    Rgb motorway_casing, motorway;
    Rgb road_casing, road;
    Rgb lane;
    Rgb rail, rail_gap;
    Rgb pier;
    Rgb runway, runway_mark;
    Rgb grid;
    float grid_alpha;
    Rgb label_box;
    float label_box_alpha;
    Rgb label_text;
};

// Aggregate order follows the LinePalette fields: river, the two motorway and two road colours,
// lane, rail, rail gap, pier, runway, runway mark, grid, grid alpha, label box, box alpha, label
// text.
LinePalette palette(StandInStyle style) {
    switch (style) {
    case StandInStyle::Atlas:
        return {{120, 166, 202}, {112, 34, 24}, {212, 72, 50}, {124, 82, 42}, {236, 172, 84}, {146, 108, 70}, {40, 40, 40},
                {244, 236, 214}, {204, 194, 174}, {132, 132, 130}, {236, 232, 220}, {104, 64, 44}, 0.6F, {250, 244, 226}, 0.85F,
                {84, 50, 34}};
    case StandInStyle::Satellite:
        return {{40, 82, 96}, {52, 54, 56}, {74, 76, 80}, {62, 62, 60}, {96, 96, 94}, {148, 132, 106}, {84, 76, 68},
                {128, 120, 110}, {160, 158, 150}, {62, 62, 64}, {228, 228, 220}, {255, 255, 236}, 0.5F, {16, 18, 20}, 0.6F,
                {255, 255, 236}};
    case StandInStyle::Roadmap:
        return {{170, 211, 223}, {204, 122, 40}, {244, 172, 82}, {204, 164, 112}, {252, 216, 166}, {255, 255, 255}, {150, 150, 150},
                {250, 250, 250}, {214, 210, 206}, {192, 192, 206}, {255, 255, 255}, {84, 84, 126}, 0.55F, {255, 255, 255}, 0.85F,
                {70, 70, 110}};
    }
    // An empty palette for any style value outside the switch.
    return {};
}

// Scales points from map units in [0, 1] to the picture's pixels.
std::vector<Vec2> to_pixels(const std::vector<Vec2>& points, float size) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (const Vec2 p : points) out.push_back({p.x * size, p.y * size});
    return out;
}

// Later loops draw over earlier ones: rivers, piers, runways, lanes, roads, railways, then
// motorways on top. Widths are in master pixels and scaled by k.
void draw_lines(Image& image, const StandInWorld& world, StandInStyle style) {
    const auto size = static_cast<float>(image.width);
    const float k = size / MASTER;
    const LinePalette p = palette(style);
    for (const auto& river : world.rivers()) draw_polyline(image, to_pixels(river.points, size), river.width * k, p.river);
    for (const auto& pier : world.piers()) draw_polyline(image, to_pixels(pier.points, size), pier.width * k, p.pier);
    for (const auto& runway : world.runways()) {
        const std::vector<Vec2> line{{runway.a.x * size, runway.a.y * size}, {runway.b.x * size, runway.b.y * size}};
        draw_polyline(image, line, runway.width * k, p.runway);
        // Dashed centre marks down the runway, at least one pixel wide.
        draw_dashed_polyline(image, line, std::max(1.0F, 1.5F * k), 24 * k, p.runway_mark, p.runway);
    }
    for (const auto& lane : world.lanes()) {
        const auto points = to_pixels(lane.points, size);
        // Only the road map gives lanes a grey casing. The atlas draws them at 70% width.
        if (style == StandInStyle::Roadmap) draw_polyline(image, points, (lane.width + 2) * k, Rgb{206, 200, 194});
        draw_polyline(image, points, lane.width * k * (style == StandInStyle::Atlas ? 0.7F : 1.0F), p.lane);
    }
    // All road casings are drawn before any road fill, so where roads cross the fills join and no
    // casing cuts across them.
    for (const auto& road : world.roads()) draw_polyline(image, to_pixels(road.points, size), (road.width + 3) * k, p.road_casing);
    for (const auto& road : world.roads()) draw_polyline(image, to_pixels(road.points, size), road.width * k, p.road);
    for (const auto& rail : world.railways()) {
        const auto points = to_pixels(rail.points, size);
        draw_polyline(image, points, (rail.width + 2) * k, p.rail);
        // The rail is a wide line in the rail colour with a narrower dashed line on top,
        // alternating the gap colour and the rail colour every 18 master pixels.
        draw_dashed_polyline(image, points, rail.width * k * 0.6F, 18 * k, p.rail_gap, p.rail);
    }
    for (const auto& road : world.motorways()) draw_polyline(image, to_pixels(road.points, size), (road.width + 4) * k, p.motorway_casing);
    for (const auto& road : world.motorways()) draw_polyline(image, to_pixels(road.points, size), road.width * k, p.motorway);
    if (style == StandInStyle::Satellite) {
        for (const auto& road : world.motorways()) {
            // Satellite motorways get a pale dashed centre line.
            draw_dashed_polyline(image, to_pixels(road.points, size), std::max(1.0F, 1.2F * k), 16 * k, Rgb{196, 196, 186}, p.motorway);
        }
    }
}

// A filled box sized to the widest line, with pad pixels around and between lines. Two lines at
// scale 2 give pad 2 and height 2 × (14 + 2) + 2 = 34.
void draw_label_box(Image& image, int x, int y, const std::vector<std::string>& lines, int scale, const LinePalette& p) {
    int width = 0;
    for (const auto& line : lines) width = std::max(width, text_width(line, scale));
    const int pad = std::max(1, scale);
    const int height = static_cast<int>(lines.size()) * (text_height(scale) + pad) + pad;
    fill_rect(image, static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width + 2 * pad), static_cast<float>(y + height),
              p.label_box, p.label_box_alpha);
    int top = y + pad;
    for (const auto& line : lines) {
        draw_text(image, x + pad, top, line, scale, p.label_text);
        top += text_height(scale) + pad;
    }
}

// Lines every 1000 world units of the basemap `main`, placed by the same
// projection the page uses, each crossing labelled with its coordinates.
void draw_grid(Image& image, StandInStyle style) {
    // Dereferences without a check, so the basemap main must be known to find_basemap.
    const BasemapInfo main = *find_basemap("main");
    const auto size = static_cast<double>(image.width);
    const float k = static_cast<float>(size) / MASTER;
    const LinePalette p = palette(style);
    const float width = std::max(1.0F, 3.0F * k);
    // Only whole thousands inside the world bounds get a line. A range from -2500 to 2500 gives
    // lines at -2000 through 2000.
    const auto first_x = static_cast<int>(std::ceil(main.world.min_x / 1000));
    const auto last_x = static_cast<int>(std::floor(main.world.max_x / 1000));
    const auto first_y = static_cast<int>(std::ceil(main.world.min_y / 1000));
    const auto last_y = static_cast<int>(std::floor(main.world.max_y / 1000));
    const auto end = static_cast<float>(size);
    for (int i = first_x; i <= last_x; ++i) {
        // Vertical lines need only the x of the projection, so the world y passed in is 0.
        const auto x = static_cast<float>(world_to_map_px(main.world, size, i * 1000.0, 0).x);
        fill_rect(image, x - width / 2, 0, x + width / 2, end, p.grid, p.grid_alpha);
    }
    for (int j = first_y; j <= last_y; ++j) {
        const auto y = static_cast<float>(world_to_map_px(main.world, size, 0, j * 1000.0).y);
        fill_rect(image, 0, y - width / 2, end, y + width / 2, p.grid, p.grid_alpha);
    }
    // Label scale 4 at full size, never below 1. At 1024 pixels, k is 0.125 and 4k = 0.5 rounds to
    // 1.
    const int scale = std::max(1, static_cast<int>(std::lround(4 * k)));
    const int offset = static_cast<int>(std::lround(8 * k)) + 2;
    for (int i = first_x; i <= last_x; ++i) {
        for (int j = first_y; j <= last_y; ++j) {
            const MapPoint at = world_to_map_px(main.world, size, i * 1000.0, j * 1000.0);
            // Each crossing gets a box just below and right of it, with its world x and y.
            draw_label_box(image, static_cast<int>(at.x) + offset, static_cast<int>(at.y) + offset,
                           {"x=" + std::to_string(i * 1000), "y=" + std::to_string(j * 1000)}, scale, p);
        }
    }
}

// Centres each world label on its point. Label size is scaled by k, with a floor of 1.
void draw_names(Image& image, const StandInWorld& world, StandInStyle style) {
    const auto size = static_cast<float>(image.width);
    const float k = size / MASTER;
    LinePalette p = palette(style);
    // A fainter box on the satellite style, so more of the photograph shows through.
    if (style == StandInStyle::Satellite) p.label_box_alpha = 0.45F;
    for (const auto& label : world.labels()) {
        const int scale = std::max(1, static_cast<int>(std::lround(static_cast<float>(label.scale) * k)));
        const int width = text_width(label.text, scale);
        const int x = static_cast<int>(label.at.x * size) - width / 2;
        const int y = static_cast<int>(label.at.y * size) - text_height(scale) / 2;
        draw_label_box(image, x, y, {std::string(label.text)}, scale, p);
    }
}

}  // namespace

// Returns a view of the static table, so it stays valid for the whole run.
std::span<const StandInStyleInfo> stand_in_styles() {
    return STYLES;
}

// Builds a square picture the size of the world. The raster stage runs on threads, one row index
// per task, and each task writes only its own row. Lines, grid and names are then drawn on the
// calling thread, after parallel_for has joined its threads.
Image paint_stand_in(const StandInWorld& world, StandInStyle style, int threads) {
    const int size = world.size();
    Image image(size, size);
    const float inv = 1.0F / static_cast<float>(size);
    parallel_for(size, threads, [&](int y) {
        uint8_t* row = image.pixel(0, y);
        for (int x = 0; x < size; ++x) {
            // Samples at the pixel centre, so (x + 0.5) / size runs just inside (0, 1).
            const Ground g = classify(world, (static_cast<float>(x) + 0.5F) * inv, (static_cast<float>(y) + 0.5F) * inv);
            // Pattern noise is keyed to the 8192-pixel picture, so smaller
            // test pictures keep the same look.
            const int px = static_cast<int>(g.X);
            const int py = static_cast<int>(g.Y);
            Colour c{};
            switch (style) {
            case StandInStyle::Atlas: c = paint_atlas(g, px, py); break;
            case StandInStyle::Satellite: c = paint_satellite(g, px, py); break;
            case StandInStyle::Roadmap: c = paint_roadmap(g, px, py); break;
            }
            const Rgb out = to_rgb(c);
            // Three bytes per pixel, in R, G, B order, written straight into the row.
            row[3 * x] = out.r;
            row[3 * x + 1] = out.g;
            row[3 * x + 2] = out.b;
        }
    });
    draw_lines(image, world, style);
    // The grid comes after the lines and before the names, so the grid lies over the roads and the
    // names stay readable on top.
    draw_grid(image, style);
    draw_names(image, world, style);
    return image;
}

}  // namespace morvenna::tiles
