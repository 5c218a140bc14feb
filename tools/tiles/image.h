#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace morvenna::tiles {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

// An 8-bit RGB picture, rows top to bottom, no padding between rows.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3U) {}

    [[nodiscard]] uint8_t* pixel(int x, int y) {
        return rgb.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3U;
    }
    [[nodiscard]] const uint8_t* pixel(int x, int y) const {
        return rgb.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3U;
    }
    [[nodiscard]] std::size_t stride() const { return static_cast<std::size_t>(width) * 3U; }
};

// The picture at half the width and height, each pixel the rounded mean of
// the 2 x 2 pixels it covers. Width and height must be even.
[[nodiscard]] Image halve(const Image& source, int threads);

// The picture scaled to size x size: an area average where it shrinks, a
// bilinear blend where it grows, each axis on its own (a non-square source is
// stretched).
[[nodiscard]] Image resize_to_square(const Image& source, int size, int threads);

}  // namespace morvenna::tiles
