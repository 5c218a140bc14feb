/*
 * A software rasteriser for RGB Image buffers. Every shape ends in blend_pixel, which clips to the
 * picture and mixes a colour in by a coverage weight. draw_segment computes coverage from each
 * pixel centre's distance to a segment. Polylines are cut into short pieces by for_each_piece and
 * drawn one piece at a time, and dashed lines alternate colour by distance travelled. fill_rect
 * gives fractional coverage to its edge pixels, and draw_text paints each lit bit of a built-in 5
 * by 7 glyph as a scale-sized fill_rect.
 */
#include "tiles/raster_draw.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace morvenna::tiles {

// Pixels outside the picture and weights of zero or less are ignored, so callers may draw past the
// edges without checking.
void blend_pixel(Image& image, int x, int y, Rgb colour, float alpha) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || alpha <= 0) return;
    uint8_t* p = image.pixel(x, y);
    // Weights above 1 act as 1, which replaces the pixel outright.
    const float a = std::min(alpha, 1.0F);
    // Linear mix rounded to nearest: a channel of 100 blended towards 200 with a = 0.25 gives 125.
    p[0] = static_cast<uint8_t>(std::lround(p[0] + (colour.r - p[0]) * a));
    p[1] = static_cast<uint8_t>(std::lround(p[1] + (colour.g - p[1]) * a));
    p[2] = static_cast<uint8_t>(std::lround(p[2] + (colour.b - p[2]) * a));
}

void draw_segment(Image& image, Vec2 a, Vec2 b, float width, Rgb colour, float alpha) {
    const float half = width * 0.5F;
    // The box around the segment grows by half the width plus one pixel, to hold the round caps
    // and the anti-aliased fringe, then is clipped to the picture.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - half - 1)));
    const int x1 = std::min(image.width - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + half + 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - half - 1)));
    const int y1 = std::min(image.height - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + half + 1)));
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5F - a.x;
            const float py = static_cast<float>(y) + 0.5F - a.y;
            // t is the pixel centre's projection onto the segment, clamped to [0, 1]. Points past
            // an end measure to that endpoint, which gives round caps. A zero-length segment draws
            // a dot.
            const float t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0F, 1.0F) : 0.0F;
            const float ex = px - t * dx;
            const float ey = py - t * dy;
            const float distance = std::sqrt(ex * ex + ey * ey);
            // Coverage ramps over one pixel at the edge. With width 3 (half 1.5), distance 1.0 or
            // less gives 1, distance 1.2 gives 0.8, and distance 2.0 gives 0.
            const float cover = std::clamp(half - distance + 0.5F, 0.0F, 1.0F);
            if (cover > 0) blend_pixel(image, x, y, colour, cover * alpha);
        }
    }
}

namespace {

// Long segments are cut into short pieces so each piece's bounding box stays
// close to the line.
template <typename Draw>
void for_each_piece(const std::vector<Vec2>& points, float piece, Draw&& draw) {
    // For each consecutive pair of points, calls draw with a piece's start, its end, the distance
    // from the segment start to the piece, and the piece length. Fewer than two points draws
    // nothing.
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec2 a = points[i - 1];
        const Vec2 b = points[i];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        // A 100-pixel segment with 48-pixel pieces becomes ceil(2.08) = 3 pieces of about 33.3
        // pixels. A zero-length segment still gives one piece.
        const int pieces = std::max(1, static_cast<int>(std::ceil(length / piece)));
        for (int k = 0; k < pieces; ++k) {
            const float t0 = static_cast<float>(k) / static_cast<float>(pieces);
            const float t1 = static_cast<float>(k + 1) / static_cast<float>(pieces);
            draw(Vec2{a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0}, Vec2{a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1},
                 length * t0, length * (t1 - t0));
        }
    }
}

}  // namespace

void draw_polyline(Image& image, const std::vector<Vec2>& points, float width, Rgb colour, float alpha) {
    // Pieces of at most 48 pixels keep each draw_segment box from scanning a large empty area
    // beside a long diagonal.
    for_each_piece(points, 48.0F, [&](Vec2 a, Vec2 b, float, float) { draw_segment(image, a, b, width, colour, alpha); });
}

void draw_dashed_polyline(Image& image, const std::vector<Vec2>& points, float width, float dash, Rgb on, Rgb off) {
    float travelled = 0;
    for_each_piece(points, dash, [&](Vec2 a, Vec2 b, float, float length) {
        // The dash state comes from the distance at the piece's start. travelled carries across
        // segments, so the pattern runs on through corners. With dash 10, a piece starting at 25
        // gives floor(2.5) = 2, which is even, so the piece uses on.
        const bool is_on = static_cast<int>(std::floor(travelled / dash)) % 2 == 0;
        draw_segment(image, a, b, width, is_on ? on : off);
        travelled += length;
    });
}

// Pixel rows and columns run from floor to ceil of the edges, inclusive. A pixel that lies wholly
// outside gets coverage 0, which blend_pixel ignores.
void fill_rect(Image& image, float left, float top, float right, float bottom, Rgb colour, float alpha) {
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int x1 = std::min(image.width - 1, static_cast<int>(std::ceil(right)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int y1 = std::min(image.height - 1, static_cast<int>(std::ceil(bottom)));
    for (int y = y0; y <= y1; ++y) {
        // Vertical coverage is the overlap of the row [y, y + 1] with [top, bottom]. For top 2.3,
        // row 2 gets 0.7. For bottom 5.0, row 5 gets 0.
        const float cy = std::clamp(std::min(static_cast<float>(y) + 1, bottom) - std::max(static_cast<float>(y), top), 0.0F, 1.0F);
        for (int x = x0; x <= x1; ++x) {
            const float cx = std::clamp(std::min(static_cast<float>(x) + 1, right) - std::max(static_cast<float>(x), left), 0.0F, 1.0F);
            blend_pixel(image, x, y, colour, cx * cy * alpha);
        }
    }
}

namespace {

// One character of the built-in font: the character and its seven row bitmasks, from top to
// bottom.
struct Glyph {
    char c;
    std::array<uint8_t, 7> rows;  // bit 4 is the leftmost column
};

// A table of 41 glyphs, using five bits per row.
constexpr std::array<Glyph, 41> FONT{{
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {'=', {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00}},
    {'x', {0x00, 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11}}, {'y', {0x00, 0x00, 0x11, 0x11, 0x0F, 0x01, 0x0E}},
    {' ', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
}};

// Linear search that returns the first match, or nullptr for any character not in the table, such
// as lower-case letters other than x and y.
const Glyph* find_glyph(char c) {
    for (const auto& glyph : FONT) {
        if (glyph.c == c) return &glyph;
    }
    return nullptr;
}

}  // namespace

// Each character takes 6 * scale pixels: five columns and a one-column gap. The gap after the last
// character is dropped, so "AB" at scale 2 is 24 - 2 = 22 pixels wide.
int text_width(std::string_view text, int scale) {
    if (text.empty()) return 0;
    return static_cast<int>(text.size()) * 6 * scale - scale;
}

void draw_text(Image& image, int x, int y, std::string_view text, int scale, Rgb colour) {
    int left = x;
    for (const char c : text) {
        if (const Glyph* glyph = find_glyph(c)) {
            for (int row = 0; row < 7; ++row) {
                for (int col = 0; col < 5; ++col) {
                    // 0x10 >> col selects the column col, counting from the left.
                    if ((glyph->rows[static_cast<size_t>(row)] & (0x10U >> static_cast<unsigned>(col))) == 0) continue;
                    fill_rect(image, static_cast<float>(left + col * scale), static_cast<float>(y + row * scale),
                              static_cast<float>(left + (col + 1) * scale), static_cast<float>(y + (row + 1) * scale), colour);
                }
            }
        }
        // The advance happens even for a character with no glyph, so it leaves a blank cell, just
        // as a space does.
        left += 6 * scale;
    }
}

}  // namespace morvenna::tiles
