#pragma once

#include <cmath>
#include <cstdint>

// Deterministic hash noise: the same inputs give the same values on every
// run and every thread, so generated pictures are reproducible byte for byte.
namespace morvenna::tiles::noise {

inline uint32_t hash2(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = seed ^ 0x9E3779B9U;
    h ^= static_cast<uint32_t>(x) * 0x27D4EB2DU;
    h = (h ^ (h >> 15U)) * 0x85EBCA6BU;
    h ^= static_cast<uint32_t>(y) * 0x165667B1U;
    h = (h ^ (h >> 13U)) * 0xC2B2AE35U;
    return h ^ (h >> 16U);
}

// Uniform in [0, 1).
inline float hash01(int32_t x, int32_t y, uint32_t seed) {
    return static_cast<float>(hash2(x, y, seed) & 0xFFFFFFU) / 16777216.0F;
}

// Smooth value noise in [0, 1), one lattice cell per unit.
inline float value(float x, float y, uint32_t seed) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const auto ix = static_cast<int32_t>(fx);
    const auto iy = static_cast<int32_t>(fy);
    const float tx = x - fx;
    const float ty = y - fy;
    const float sx = tx * tx * (3.0F - 2.0F * tx);
    const float sy = ty * ty * (3.0F - 2.0F * ty);
    const float a = hash01(ix, iy, seed);
    const float b = hash01(ix + 1, iy, seed);
    const float c = hash01(ix, iy + 1, seed);
    const float d = hash01(ix + 1, iy + 1, seed);
    const float top = a + (b - a) * sx;
    const float bottom = c + (d - c) * sx;
    return top + (bottom - top) * sy;
}

// Fractal sum of `octaves` layers of value noise, in [0, 1).
inline float fbm(float x, float y, int octaves, uint32_t seed) {
    float sum = 0;
    float amplitude = 0.5F;
    float total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * value(x, y, seed + static_cast<uint32_t>(i) * 1013U);
        total += amplitude;
        amplitude *= 0.5F;
        x = x * 2.03F + 17.1F;
        y = y * 2.03F - 9.7F;
    }
    return sum / total;
}

// Ridged fractal noise in [0, 1): sharp crests where value noise crosses 0.5.
inline float ridged(float x, float y, int octaves, uint32_t seed) {
    float sum = 0;
    float amplitude = 0.5F;
    float total = 0;
    float weight = 1.0F;
    for (int i = 0; i < octaves; ++i) {
        float r = 1.0F - std::fabs(2.0F * value(x, y, seed + static_cast<uint32_t>(i) * 7919U) - 1.0F);
        r = r * r * weight;
        weight = std::fmin(1.0F, r * 1.6F);
        sum += amplitude * r;
        total += amplitude;
        amplitude *= 0.5F;
        x = x * 2.1F + 5.3F;
        y = y * 2.1F + 1.9F;
    }
    return sum / total;
}

inline float smoothstep(float edge0, float edge1, float x) {
    float t = (x - edge0) / (edge1 - edge0);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return t * t * (3.0F - 2.0F * t);
}

inline float clamp01(float x) {
    return x < 0 ? 0 : (x > 1 ? 1 : x);
}

// The length of (x, y). std::hypot guards against overflow at a high price;
// these values are small.
inline float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

}  // namespace morvenna::tiles::noise
