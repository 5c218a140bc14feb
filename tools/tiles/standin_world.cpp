#include "tiles/standin_world.h"

#include "tiles/noise.h"
#include "tiles/parallel.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace morvenna::tiles {

namespace {

using noise::clamp01;
using noise::length;
using noise::smoothstep;

// The main land mass, clockwise from the north-west; the coast itself is
// this outline bent by noise.
constexpr std::array<Vec2, 40> COAST{{
    {0.10F, 0.06F},  {0.18F, 0.035F}, {0.27F, 0.05F},  {0.36F, 0.03F},  {0.46F, 0.06F},  {0.55F, 0.035F}, {0.64F, 0.05F},
    {0.74F, 0.03F},  {0.84F, 0.06F},  {0.93F, 0.09F},  {0.95F, 0.18F},  {0.93F, 0.28F},  {0.96F, 0.38F},  {0.95F, 0.48F},
    {0.91F, 0.58F},  {0.92F, 0.66F},  {0.88F, 0.74F},  {0.82F, 0.80F},  {0.77F, 0.86F},  {0.71F, 0.88F},  {0.67F, 0.925F},
    {0.60F, 0.94F},  {0.53F, 0.925F}, {0.48F, 0.90F},  {0.45F, 0.86F},  {0.42F, 0.83F},  {0.385F, 0.845F}, {0.36F, 0.88F},
    {0.31F, 0.905F}, {0.24F, 0.895F}, {0.19F, 0.86F},  {0.14F, 0.80F},  {0.11F, 0.72F},  {0.13F, 0.64F},  {0.08F, 0.56F},
    {0.07F, 0.47F},  {0.10F, 0.40F},  {0.06F, 0.31F},  {0.07F, 0.22F},  {0.05F, 0.14F},
}};

// A Gaussian bump for settlement_density: `at` is its centre, `radius` its standard deviation and
// `weight` its peak value.
struct Blob {
    Vec2 at;
    float radius;
    float weight;
};

// Built-up areas: the city around the bay, two towns and villages.
constexpr std::array<Blob, 14> SETTLEMENTS{{
    {{0.52F, 0.76F}, 0.085F, 1.0F}, {{0.43F, 0.78F}, 0.05F, 0.85F}, {{0.62F, 0.84F}, 0.06F, 0.9F},
    {{0.37F, 0.70F}, 0.045F, 0.7F}, {{0.58F, 0.66F}, 0.05F, 0.75F}, {{0.80F, 0.30F}, 0.03F, 0.85F},
    {{0.17F, 0.55F}, 0.025F, 0.8F}, {{0.30F, 0.40F}, 0.013F, 0.8F}, {{0.45F, 0.33F}, 0.013F, 0.8F},
    {{0.27F, 0.62F}, 0.013F, 0.8F}, {{0.72F, 0.60F}, 0.014F, 0.8F}, {{0.40F, 0.20F}, 0.012F, 0.8F},
    {{0.78F, 0.48F}, 0.012F, 0.8F}, {{0.88F, 0.70F}, 0.013F, 0.8F},
}};

// Cells per side of the jittered district grid, so 24 × 24 = 576 cells, each holding at most one
// district seed.
constexpr int DISTRICT_GRID = 24;

// The airfield is a rectangle rotated by AIRPORT_ANGLE radians about this centre. is_airport and
// the runway placement in build_features both use these constants, so the runways fall inside the
// area that lanes avoid.
constexpr Vec2 AIRPORT_CENTRE{0.28F, 0.835F};
constexpr float AIRPORT_ANGLE = -0.14F;
constexpr float AIRPORT_HALF_LENGTH = 0.052F;
constexpr float AIRPORT_HALF_WIDTH = 0.021F;

// Projects p onto the line through a and b, and clamps t to [0,1] so the nearest point stays on
// the segment. Example: with a=(0,0), b=(1,0) and p=(2,1), t clamps from 2 to 1, the error is
// (1,1) and the result is 2.
float segment_distance2(Vec2 p, Vec2 a, Vec2 b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float t = clamp01(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy));
    const float ex = p.x - a.x - t * dx;
    const float ey = p.y - a.y - t * dy;
    return ex * ex + ey * ey;
}

// Signed distance to the coast outline, positive inside.
float coast_distance(Vec2 p) {
    // best holds squared distances until the single sqrt after the loop, and inside flips at each
    // edge crossing (the even-odd rule).
    float best = 1e9F;
    bool inside = false;
    // j trails i and starts at the last vertex, so the closing edge from the last point back to
    // the first is included.
    for (size_t i = 0, j = COAST.size() - 1; i < COAST.size(); j = i++) {
        const Vec2 a = COAST[j];
        const Vec2 b = COAST[i];
        best = std::min(best, segment_distance2(p, a, b));
        // The crossing counts only when the edge straddles the horizontal line through p and meets
        // it to the right of p. Because && short-circuits, the division runs only when a.y and b.y
        // differ, so it never divides by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    best = std::sqrt(best);
    return inside ? best : -best;
}

// Overlapping bumps add up, so the sum can exceed 1; build_fields clamps it. At a blob's centre it
// adds its full weight, and one radius away it adds about 0.61 of its weight.
float settlement_density(Vec2 p) {
    float sum = 0;
    for (const auto& blob : SETTLEMENTS) {
        const float dx = p.x - blob.at.x;
        const float dy = p.y - blob.at.y;
        sum += blob.weight * std::exp(-(dx * dx + dy * dy) / (2 * blob.radius * blob.radius));
    }
    return sum;
}

// Smooth curve through the control points, `steps` points per span.
std::vector<Vec2> spline(const std::vector<Vec2>& control, int steps) {
    std::vector<Vec2> out;
    // With fewer than two points there is no span, so the input is returned unchanged.
    if (control.size() < 2) return control;
    for (size_t i = 0; i + 1 < control.size(); ++i) {
        const Vec2 p0 = control[i == 0 ? 0 : i - 1];
        const Vec2 p1 = control[i];
        const Vec2 p2 = control[i + 1];
        const Vec2 p3 = control[std::min(i + 2, control.size() - 1)];
        for (int s = 0; s < steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            const float t2 = t * t;
            const float t3 = t2 * t;
            auto blend = [&](float a, float b, float c, float d) {
                // At t=0 this returns b, so each span starts exactly on its control point. Because
                // t never reaches 1, the final control point is appended after the loop.
                return 0.5F * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
            };
            out.push_back({blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    out.push_back(control.back());
    return out;
}

// Moves every point sideways by slow noise, so a line wanders like a river
// or an old road; the ends stay put.
std::vector<Vec2> meander(std::vector<Vec2> points, float amplitude, float frequency, uint32_t seed) {
    // travelled is arc length along the unmoved points, so the noise is sampled by distance rather
    // than by index. This makes a line's wobble independent of how densely it was sampled.
    float travelled = 0;
    std::vector<Vec2> out = points;
    // The first and last points are skipped, and out starts as a copy, so the ends keep their
    // place. Neighbours are read from the unmoved input, so no offset feeds into the next one.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        travelled += length(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
        const float dx = points[i + 1].x - points[i - 1].x;
        const float dy = points[i + 1].y - points[i - 1].y;
        // The floor of 1e-6 avoids division by zero when the two neighbours coincide. The offset
        // is applied along the normal (−dy, dx) of the chord through those neighbours.
        const float norm = std::max(1e-6F, length(dx, dy));
        const float offset = (noise::fbm(travelled * frequency, 0.5F, 3, seed) - 0.5F) * 2 * amplitude;
        out[i] = {points[i].x - dy / norm * offset, points[i].y + dx / norm * offset};
    }
    return out;
}

// Smooths the control points with 12 points per span. When wander is above zero, it bends the
// result with noise at 90 cycles per unit of arc length. The width passes through unchanged.
StandInWorld::Line line(const std::vector<Vec2>& control, float width, float wander = 0, uint32_t seed = 0) {
    std::vector<Vec2> points = spline(control, 12);
    if (wander > 0) points = meander(std::move(points), wander, 90.0F, seed);
    return {std::move(points), width};
}

}  // namespace

StandInWorld StandInWorld::build(int size, int threads) {
    StandInWorld world;
    world.m_size = size;
    // The grid is capped so that field memory and work stay bounded. For example, size 8192 gives
    // a 1024 grid, with each sample covering 8 × 8 pixels.
    world.m_grid = std::min(size, 1024);
    world.build_fields(threads);
    world.build_features();
    return world;
}

void StandInWorld::build_fields(int threads) {
    const int g = m_grid;
    const size_t count = static_cast<size_t>(g) * static_cast<size_t>(g);
    m_fields.assign(count, Sample{});
    const float step = 1.0F / static_cast<float>(g);

    // Each task handles one row j and writes only the samples of that row.
    parallel_for(g, threads, [&](int j) {
        for (int i = 0; i < g; ++i) {
            const size_t k = static_cast<size_t>(j) * static_cast<size_t>(g) + static_cast<size_t>(i);
            // Samples sit at cell centres, (i+0.5)/g. sample() subtracts the same half cell to
            // match.
            const Vec2 p{(static_cast<float>(i) + 0.5F) * step, (static_cast<float>(j) + 0.5F) * step};

            // Settlements sampled through a slow distortion, so towns and
            // villages spread unevenly instead of as round blobs.
            const Vec2 bent{p.x + (noise::fbm(p.x * 18, p.y * 18, 3, 13) - 0.5F) * 0.035F,
                            p.y + (noise::fbm(p.x * 18, p.y * 18, 3, 14) - 0.5F) * 0.035F};
            float city = settlement_density(bent) * (0.6F + 0.5F * noise::fbm(p.x * 14, p.y * 14, 3, 11) + 0.4F * noise::fbm(p.x * 60, p.y * 60, 3, 12));
            city = clamp01(city);

            // Coast: the outline bent by noise, calmer where the city has
            // built its embankments; islands; a lake in the hills.
            float land = coast_distance(p) + (noise::fbm(p.x * 9, p.y * 9, 5, 21) - 0.5F) * 0.07F * (1 - 0.7F * city);
            // The islands are discs: 0.032 minus the distance is positive within 0.032 of
            // (0.13,0.935), and max joins them to the mainland. The second island has radius
            // 0.018.
            land = std::max(land, 0.032F - length(p.x - 0.13F, p.y - 0.935F) + (noise::fbm(p.x * 30, p.y * 30, 3, 22) - 0.5F) * 0.02F);
            land = std::max(land, 0.018F - length(p.x - 0.87F, p.y - 0.905F) + (noise::fbm(p.x * 30, p.y * 30, 3, 23) - 0.5F) * 0.012F);
            // Scaling the offsets by the half-axes 0.036 and 0.022 and subtracting 1 makes this
            // negative inside the ellipse. min then carves the lake out of the land, so land ≤ 0
            // there.
            const float lake = (length((p.x - 0.62F) / 0.036F, (p.y - 0.345F) / 0.022F) - 1) * 0.022F +
                               (noise::fbm(p.x * 40, p.y * 40, 3, 24) - 0.5F) * 0.012F;
            land = std::min(land, lake);

            // Elevation: rising inland, mountains in the north, along the
            // west coast and in the north-east; flat under the city.
            const float inland = clamp01(land / 0.2F);
            const float base = 0.04F + 0.22F * std::pow(inland, 0.8F) * (0.6F + 0.4F * noise::fbm(p.x * 6, p.y * 6, 3, 31));
            // The edges are given in falling order, so this weight grows toward smaller p.y, which
            // is the north.
            float mountains = smoothstep(0.42F, 0.12F, p.y);
            mountains = std::max(mountains, 0.7F * smoothstep(0.24F, 0.09F, p.x) * smoothstep(0.75F, 0.55F, p.y));
            mountains = std::max(mountains, 0.8F * smoothstep(0.56F, 0.36F, p.y) * smoothstep(0.76F, 0.9F, p.x));
            mountains *= 0.6F + 0.8F * noise::fbm(p.x * 4, p.y * 4, 2, 32);
            const float ridge = noise::ridged(p.x * 9, p.y * 9, 6, 33);
            // The last factor keeps mountains out of the water and lets them rise over the first
            // 0.05 units inland.
            float elev = base + clamp01(mountains) * std::pow(ridge, 1.3F) * 0.8F * smoothstep(0.0F, 0.05F, land);
            // Pulls the elevation toward a low plateau of 0.03+0.3·base as city density grows from
            // 0.35 to 0.7.
            elev = elev + (0.03F + 0.3F * base - elev) * smoothstep(0.35F, 0.7F, city);
            elev = std::max(0.0F, elev);

            // Noise, plus a bonus on low hills, minus penalties for high ground and dense city,
            // minus a fixed offset. The result is stored without clamping.
            const float woods = noise::fbm(p.x * 7 + 3.1F, p.y * 7 + 1.7F, 5, 41) + 0.18F * smoothstep(0.15F, 0.35F, elev) -
                                0.25F * smoothstep(0.55F, 0.8F, elev) - 0.6F * smoothstep(0.25F, 0.45F, city) - 0.59F;

            Sample& f = m_fields[k];
            f.land = land;
            f.elev = elev;
            // city is zeroed on water, so nothing is built in the sea or the lake.
            f.city = land > 0 ? city : 0.0F;
            f.forest = woods;
            f.warp_x = noise::fbm(p.x * 5, p.y * 5, 3, 51) - 0.5F;
            f.warp_y = noise::fbm(p.x * 5, p.y * 5, 3, 52) - 0.5F;
            f.variety = noise::fbm(p.x * 3, p.y * 3, 3, 53);
            // On the 8192-pixel picture: blotches 160 and 40 pixels across.
            f.mottle = (noise::value(p.x * 51.2F, p.y * 51.2F, 54) - 0.5F) * 0.7F + (noise::value(p.x * 204.8F, p.y * 204.8F, 55) - 0.5F) * 0.3F;
        }
    });

    // Hill shading and slope from the elevation's differences; light from
    // the north-west, as maps customarily have it.
    const float to_pixels = static_cast<float>(g) / static_cast<float>(m_size);
    // The light vector has unit length, since 0.25+0.25+0.5 = 1. It leans toward the north-west
    // and up.
    const float lx = -0.5F;
    const float ly = -0.5F;
    const float lz = 0.7071F;
    // This pass reads elevations from rows j−1 and j+1, so it needs all of the first pass's
    // elevations.
    parallel_for(g, threads, [&](int j) {
        for (int i = 0; i < g; ++i) {
            const auto at = [&](int x, int y) {
                // Clamping repeats the edge samples, so differences at the border are one-sided.
                x = std::clamp(x, 0, g - 1);
                y = std::clamp(y, 0, g - 1);
                return m_fields[static_cast<size_t>(y) * static_cast<size_t>(g) + static_cast<size_t>(x)].elev;
            };
            const float dx = (at(i + 1, j) - at(i - 1, j)) * 0.5F;  // per grid sample
            const float dy = (at(i, j + 1) - at(i, j - 1)) * 0.5F;
            const size_t k = static_cast<size_t>(j) * static_cast<size_t>(g) + static_cast<size_t>(i);
            // The exaggeration scales with g because the differences per sample shrink as the grid
            // gets finer. With g=1024 it is 30.
            const float exaggeration = 60.0F * static_cast<float>(g) / 2048.0F;
            const float nx = -dx * exaggeration;
            const float ny = -dy * exaggeration;
            const float norm = std::sqrt(nx * nx + ny * ny + 1);
            // Dividing by lz makes flat ground (nx=ny=0, norm=1) come out at exactly 1. Slopes
            // facing the light exceed 1, slopes facing away fall below 1, and water stays at 1.
            m_fields[k].shade = m_fields[k].land > 0 ? (nx * lx + ny * ly + lz) / (norm * lz) : 1.0F;
            // Converts the rise per grid sample into rise per picture pixel. With g=1024 and size
            // 8192, to_pixels is 1/8.
            m_fields[k].slope = length(dx, dy) * to_pixels;
        }
    });
}

// Bilinear blend of the four nearest cell-centre samples, which needs a grid of at least 2.
// Example: with g=1024 and u=0.5, gx=511.5, x0=511 and tx=0.5, giving an even mix of columns 511
// and 512.
StandInWorld::Sample StandInWorld::sample(float u, float v) const {
    const float gx = std::clamp(u * static_cast<float>(m_grid) - 0.5F, 0.0F, static_cast<float>(m_grid - 1));
    const float gy = std::clamp(v * static_cast<float>(m_grid) - 0.5F, 0.0F, static_cast<float>(m_grid - 1));
    // Capping at m_grid−2 keeps x0+1 inside the grid. At the far edge tx becomes 1, which returns
    // the last sample exactly.
    const int x0 = std::min(static_cast<int>(gx), m_grid - 2);
    const int y0 = std::min(static_cast<int>(gy), m_grid - 2);
    const float tx = gx - static_cast<float>(x0);
    const float ty = gy - static_cast<float>(y0);
    const size_t k = static_cast<size_t>(y0) * static_cast<size_t>(m_grid) + static_cast<size_t>(x0);
    const size_t down = static_cast<size_t>(m_grid);
    const float w00 = (1 - tx) * (1 - ty);
    const float w10 = tx * (1 - ty);
    const float w01 = (1 - tx) * ty;
    const float w11 = tx * ty;
    const Sample& a = m_fields[k];
    const Sample& b = m_fields[k + 1];
    const Sample& c = m_fields[k + down];
    const Sample& d = m_fields[k + down + 1];
    // A pointer to member lets one lambda blend every float field with the same four weights. The
    // braced list below must follow the declaration order of Sample's fields.
    auto get = [&](float Sample::*field) { return a.*field * w00 + b.*field * w10 + c.*field * w01 + d.*field * w11; };
    return {get(&Sample::land),   get(&Sample::elev),   get(&Sample::shade),   get(&Sample::slope),
            get(&Sample::city),   get(&Sample::forest), get(&Sample::warp_x),  get(&Sample::warp_y),
            get(&Sample::variety), get(&Sample::mottle)};
}

// Scans the 5 × 5 cells around the point's cell and keeps the two nearest district seeds, with
// their squared distances.
bool StandInWorld::near_districts(float u, float v, NearDistricts& out) const {
    // Seeds lie one per cell of a jittered grid, so the nearest ones are in
    // the cells around the point.
    const int ci = static_cast<int>(u * DISTRICT_GRID);
    const int cj = static_cast<int>(v * DISTRICT_GRID);
    bool found = false;
    // Sentinel distances of 1e9 make any real seed win. If no seed is found, out keeps these
    // values and the function returns false.
    out = {0, 1e9F, 0, 1e9F};
    for (int j = std::max(0, cj - 2); j <= std::min(DISTRICT_GRID - 1, cj + 2); ++j) {
        for (int i = std::max(0, ci - 2); i <= std::min(DISTRICT_GRID - 1, ci + 2); ++i) {
            const int index = m_district_cells[static_cast<size_t>(j * DISTRICT_GRID + i)];
            if (index < 0) continue;
            const District& d = m_districts[static_cast<size_t>(index)];
            const float dx = u - d.seed.x;
            const float dy = v - d.seed.y;
            const float d2 = dx * dx + dy * dy;
            const auto k = static_cast<size_t>(index);
            // A new nearest seed demotes the old nearest to second place; otherwise the seed may
            // still replace the second.
            if (d2 < out.first_d2) {
                out.second = out.first;
                out.second_d2 = out.first_d2;
                out.first = k;
                out.first_d2 = d2;
                found = true;
            } else if (d2 < out.second_d2) {
                out.second = k;
                out.second_d2 = d2;
            }
        }
    }
    // When only one seed lies in range, the second slot repeats the first instead of keeping the
    // sentinel.
    if (found && out.second_d2 >= 1e9F) {
        out.second = out.first;
        out.second_d2 = out.first_d2;
    }
    return found;
}

bool StandInWorld::is_airport(float u, float v) const {
    // The angle is constant, so its cosine and sine are computed once on the first call.
    static const float c = std::cos(AIRPORT_ANGLE);
    static const float s = std::sin(AIRPORT_ANGLE);
    const float dx = u - AIRPORT_CENTRE.x;
    const float dy = v - AIRPORT_CENTRE.y;
    // Rotating the offset by the inverse angle puts it in the airfield's own frame, where the test
    // becomes a plain rectangle check.
    const float along = dx * c + dy * s;
    const float across = -dx * s + dy * c;
    return std::fabs(along) < AIRPORT_HALF_LENGTH && std::fabs(across) < AIRPORT_HALF_WIDTH;
}

void StandInWorld::build_features() {
    // Rivers, widening downstream; the main one runs through the lake and
    // the western part of the city into the bay.
    m_rivers.push_back(line({{0.70F, 0.10F}, {0.66F, 0.18F}, {0.645F, 0.27F}, {0.625F, 0.33F}}, 5, 0.006F, 61));
    // The first river ends, and this one starts, inside the lake ellipse, so the chain appears to
    // run through the lake. Widths grow downstream, from 5 to 8 to 14.
    m_rivers.push_back(line({{0.61F, 0.36F}, {0.59F, 0.43F}, {0.53F, 0.52F}}, 8, 0.008F, 62));
    m_rivers.push_back(line({{0.53F, 0.52F}, {0.47F, 0.60F}, {0.43F, 0.70F}, {0.42F, 0.78F}, {0.42F, 0.845F}}, 14, 0.006F, 63));
    m_rivers.push_back(line({{0.30F, 0.12F}, {0.34F, 0.25F}, {0.40F, 0.38F}, {0.47F, 0.47F}, {0.53F, 0.52F}}, 6, 0.008F, 64));
    m_rivers.push_back(line({{0.16F, 0.20F}, {0.18F, 0.30F}, {0.14F, 0.40F}, {0.075F, 0.47F}}, 5, 0.006F, 65));

    m_motorways.push_back(line({{0.45F, 0.72F}, {0.36F, 0.74F}, {0.24F, 0.77F}, {0.17F, 0.68F}, {0.16F, 0.56F},
                                {0.13F, 0.45F}, {0.16F, 0.33F}, {0.14F, 0.20F}, {0.22F, 0.11F}, {0.35F, 0.09F}, {0.50F, 0.11F}},
                               12));
    m_motorways.push_back(line({{0.57F, 0.69F}, {0.60F, 0.57F}, {0.66F, 0.48F}, {0.74F, 0.40F}, {0.80F, 0.31F},
                                {0.86F, 0.18F}, {0.84F, 0.09F}},
                               12));
    m_motorways.push_back(line({{0.60F, 0.82F}, {0.66F, 0.845F}, {0.72F, 0.82F}, {0.82F, 0.74F}, {0.86F, 0.62F}, {0.88F, 0.50F}, {0.87F, 0.38F},
                                {0.80F, 0.31F}},
                               12));
    // The ring road repeats its first point at the end, so the curve closes on itself.
    m_motorways.push_back(line({{0.45F, 0.72F}, {0.50F, 0.685F}, {0.57F, 0.69F}, {0.615F, 0.75F}, {0.60F, 0.82F}, {0.54F, 0.855F},
                                {0.48F, 0.83F}, {0.45F, 0.72F}},
                               10));

    // Most road ends are settlement centres from SETTLEMENTS, such as (0.30,0.40) and (0.45,0.33).
    const std::vector<std::vector<Vec2>> roads{
        {{0.30F, 0.40F}, {0.45F, 0.33F}, {0.62F, 0.39F}, {0.78F, 0.48F}},
        {{0.16F, 0.56F}, {0.27F, 0.62F}, {0.37F, 0.70F}},
        {{0.27F, 0.62F}, {0.30F, 0.40F}, {0.40F, 0.20F}, {0.45F, 0.33F}},
        {{0.72F, 0.60F}, {0.60F, 0.57F}},
        {{0.72F, 0.60F}, {0.78F, 0.48F}},
        {{0.72F, 0.60F}, {0.80F, 0.66F}, {0.88F, 0.70F}},
        {{0.40F, 0.20F}, {0.50F, 0.11F}},
        {{0.30F, 0.40F}, {0.13F, 0.45F}},
        {{0.52F, 0.76F}, {0.47F, 0.66F}, {0.42F, 0.60F}},
        {{0.52F, 0.76F}, {0.60F, 0.72F}, {0.68F, 0.66F}, {0.72F, 0.60F}},
        {{0.52F, 0.76F}, {0.58F, 0.82F}, {0.66F, 0.88F}},
        {{0.52F, 0.76F}, {0.44F, 0.80F}, {0.36F, 0.81F}, {0.28F, 0.80F}},
        {{0.45F, 0.33F}, {0.52F, 0.25F}, {0.62F, 0.20F}, {0.66F, 0.12F}},
        {{0.80F, 0.31F}, {0.90F, 0.28F}},
    };
    // Seeds 70 to 83 give each of the 14 roads its own meander.
    uint32_t seed = 70;
    for (const auto& road : roads) m_roads.push_back(line(road, 7, 0.004F, seed++));

    // Country lanes: a loose net between jittered points of the lowlands.
    constexpr int LANE_GRID = 19;
    std::array<std::array<Vec2, LANE_GRID>, LANE_GRID> knots{};
    std::array<std::array<bool, LANE_GRID>, LANE_GRID> is_usable{};
    for (int j = 0; j < LANE_GRID; ++j) {
        for (int i = 0; i < LANE_GRID; ++i) {
            // Each knot is jittered within the middle 60% of its cell, so neighbouring knots never
            // come closer than 0.4 of a cell along an axis.
            const Vec2 p{(static_cast<float>(i) + 0.2F + 0.6F * noise::hash01(i, j, 81)) / LANE_GRID,
                         (static_cast<float>(j) + 0.2F + 0.6F * noise::hash01(i, j, 82)) / LANE_GRID};
            const Sample s = sample(p.x, p.y);
            knots[static_cast<size_t>(j)][static_cast<size_t>(i)] = p;
            // A knot is usable only on land, below elevation 0.42 and outside dense city.
            is_usable[static_cast<size_t>(j)][static_cast<size_t>(i)] = s.land > 0.01F && s.elev < 0.42F && s.city < 0.5F;
        }
    }
    // Links each knot to its right or lower neighbour only, so each pair is tried once. The
    // horizontal salts 90–92 and the vertical salts 95–97 never overlap.
    auto try_lane = [&](int i0, int j0, int i1, int j1, uint32_t salt) {
        if (i1 >= LANE_GRID || j1 >= LANE_GRID) return;
        if (!is_usable[static_cast<size_t>(j0)][static_cast<size_t>(i0)] || !is_usable[static_cast<size_t>(j1)][static_cast<size_t>(i1)]) return;
        // A hash above 0.72 drops the link, which thins the net into a loose one.
        if (noise::hash01(i0, j0, salt) > 0.72F) return;
        const Vec2 a = knots[static_cast<size_t>(j0)][static_cast<size_t>(i0)];
        const Vec2 b = knots[static_cast<size_t>(j1)][static_cast<size_t>(i1)];
        // No lane through the sea, a lake or the airfield.
        for (float t : {0.0F, 0.25F, 0.5F, 0.75F, 1.0F}) {
            const float u = a.x + (b.x - a.x) * t;
            const float v = a.y + (b.y - a.y) * t;
            if (sample(u, v).land < 0.004F || is_airport(u, v)) return;
        }
        // The midpoint is nudged by up to ±0.01 in each axis, which gives the lane a gentle bend.
        const Vec2 mid{(a.x + b.x) * 0.5F + (noise::hash01(i0, j0, salt + 1) - 0.5F) * 0.02F,
                       (a.y + b.y) * 0.5F + (noise::hash01(i0, j0, salt + 2) - 0.5F) * 0.02F};
        m_lanes.push_back(line({a, mid, b}, 4, 0.002F, salt + static_cast<uint32_t>(i0 * 31 + j0)));
    };
    for (int j = 0; j < LANE_GRID; ++j) {
        for (int i = 0; i < LANE_GRID; ++i) {
            try_lane(i, j, i + 1, j, 90);
            try_lane(i, j, i, j + 1, 95);
        }
    }

    m_railways.push_back(line({{0.63F, 0.905F}, {0.59F, 0.80F}, {0.565F, 0.70F}, {0.575F, 0.60F}, {0.62F, 0.50F}, {0.70F, 0.42F},
                               {0.76F, 0.36F}, {0.80F, 0.30F}, {0.83F, 0.22F}},
                              5));

    // Five piers, 0.011 apart from x=0.612, each running 0.04 south with a slight westward slant.
    // They are built directly rather than through line(), so they stay straight.
    for (int k = 0; k < 5; ++k) {
        const float x = 0.612F + 0.011F * static_cast<float>(k);
        m_piers.push_back({{{x, 0.912F}, {x - 0.002F, 0.952F}}, 14});
    }

    const float c = std::cos(AIRPORT_ANGLE);
    const float s = std::sin(AIRPORT_ANGLE);
    // Maps local (along, across) airfield coordinates to world coordinates with the same rotation
    // as is_airport. Both runways stay within the half-length 0.052 and half-width 0.021.
    auto airport_point = [&](float along, float across) {
        return Vec2{AIRPORT_CENTRE.x + along * c - across * s, AIRPORT_CENTRE.y + along * s + across * c};
    };
    m_runways.push_back({airport_point(-0.046F, -0.008F), airport_point(0.046F, -0.008F), 16});
    m_runways.push_back({airport_point(-0.030F, 0.009F), airport_point(0.036F, 0.009F), 12});

    // City districts: each a street grid of its own turn and block size.
    constexpr std::array<float, 5> ANGLES{-0.05F, 0.12F, 0.35F, 0.62F, -0.30F};
    constexpr auto CELLS = static_cast<float>(DISTRICT_GRID);
    // −1 marks cells without a district, and near_districts skips those cells.
    m_district_cells.assign(static_cast<size_t>(DISTRICT_GRID * DISTRICT_GRID), -1);
    for (int j = 0; j < DISTRICT_GRID; ++j) {
        for (int i = 0; i < DISTRICT_GRID; ++i) {
            // District seeds are jittered across the whole cell, unlike the lane knots.
            const Vec2 p{(static_cast<float>(i) + noise::hash01(i, j, 101)) / CELLS, (static_cast<float>(j) + noise::hash01(i, j, 102)) / CELLS};
            const Sample at = sample(p.x, p.y);
            // Seeds fall only where the interpolated city density is at least 0.35 and on land.
            if (at.city < 0.35F || at.land < 0) continue;
            const uint32_t h = noise::hash2(i, j, 103);
            // One hash picks the base angle from ANGLES and is stored with the district. A second
            // hash adds up to ±0.05 radians.
            const float angle = ANGLES[h % ANGLES.size()] + (noise::hash01(i, j, 104) - 0.5F) * 0.1F;
            // Dense centres get tighter blocks: spacing is 0.0105–0.0145 above density 0.8 and
            // 0.0125–0.0165 elsewhere.
            const float spacing = (at.city > 0.8F ? 0.0105F : 0.0125F) + 0.004F * noise::hash01(i, j, 105);
            // The index is taken before push_back, so it equals the new district's position.
            m_district_cells[static_cast<size_t>(j * DISTRICT_GRID + i)] = static_cast<int>(m_districts.size());
            m_districts.push_back({p, angle, std::cos(angle), std::sin(angle), spacing, h});
        }
    }

    // Labels are anchored in unit coordinates beside their features. For example, (0.28,0.865)
    // lies 0.03 south of AIRPORT_CENTRE, and (0.62,0.305) lies just north of the lake's centre.
    m_labels = {
        {{0.515F, 0.735F}, "VELMARA", 8},      {{0.80F, 0.275F}, "KORVIN", 5},       {{0.17F, 0.525F}, "BRZEZINA", 4},
        {{0.62F, 0.305F}, "JEZIORO SZARE", 3}, {{0.47F, 0.19F}, "PASMO KAMIENNE", 6}, {{0.28F, 0.975F}, "MORZE ZACHODNIE", 6},
        {{0.13F, 0.885F}, "WYSPA MEWIA", 3},   {{0.28F, 0.865F}, "LOTNISKO", 3},      {{0.64F, 0.965F}, "PORT", 4},
    };
}

}  // namespace morvenna::tiles
