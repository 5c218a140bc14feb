#pragma once

#include "tiles/image.h"

#include <string_view>
#include <vector>

namespace morvenna::tiles {

struct Vec2 {
    float x = 0;
    float y = 0;
};

// Blends `colour` over the pixel with weight `alpha` (0..1).
void blend_pixel(Image& image, int x, int y, Rgb colour, float alpha);

// An anti-aliased line of `width` pixels with round ends, in pixel
// coordinates (pixel centres at +0.5).
void draw_segment(Image& image, Vec2 a, Vec2 b, float width, Rgb colour, float alpha = 1.0F);
void draw_polyline(Image& image, const std::vector<Vec2>& points, float width, Rgb colour, float alpha = 1.0F);

// A line drawn as alternating dashes of `dash` pixels in the two colours.
void draw_dashed_polyline(Image& image, const std::vector<Vec2>& points, float width, float dash, Rgb on, Rgb off);

// An axis-aligned rectangle, edges anti-aliased.
void fill_rect(Image& image, float left, float top, float right, float bottom, Rgb colour, float alpha = 1.0F);

// Text in the tool's built-in 5 x 7 pixel font (digits, "-", "=", "x", "y",
// space and the capital letters A-Z), each font pixel drawn as a
// scale x scale square, top-left corner at (x, y).
void draw_text(Image& image, int x, int y, std::string_view text, int scale, Rgb colour);
[[nodiscard]] int text_width(std::string_view text, int scale);
[[nodiscard]] inline int text_height(int scale) { return 7 * scale; }

}  // namespace morvenna::tiles
