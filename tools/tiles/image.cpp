/*
 * Scales RGB images: halving by 2 x 2 averaging, and resizing to a square with separable filters.
 * Both split rows across threads through parallel_for. resize_to_square precomputes the taps for
 * each axis with make_taps. It then runs a horizontal pass from bytes into a float buffer,
 * followed by a vertical pass from that buffer back to bytes. Each pass writes disjoint output
 * rows per index.
 */
#include "tiles/image.h"

#include "tiles/parallel.h"

#include <algorithm>
#include <cmath>

namespace morvenna::tiles {

Image halve(const Image& source, int threads) {
    // Integer division floors the size, so an odd last column or row of the source is never read.
    Image out(source.width / 2, source.height / 2);
    parallel_for(out.height, threads, [&](int y) {
        const uint8_t* top = source.pixel(0, 2 * y);
        const uint8_t* bottom = source.pixel(0, 2 * y + 1);
        uint8_t* dst = out.pixel(0, y);
        for (int x = 0; x < out.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                // Output pixel x covers source bytes 6x to 6x+5 in both rows, that is, two 3-byte
                // pixels side by side.
                const int sum = top[6 * x + c] + top[6 * x + 3 + c] + bottom[6 * x + c] + bottom[6 * x + 3 + c];
                // Adding 2 rounds the mean half up, e.g. a sum of 10 gives 3.
                dst[3 * x + c] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    });
    return out;
}

namespace {

// One output sample along an axis: the source samples it reads and their
// weights, summing to 1.
struct Taps {
    // The index of the first source sample read for each output.
    std::vector<int> first;
    // The number of consecutive source samples read for each output.
    std::vector<int> count;
    std::vector<float> weights;  // count[i] entries per output, packed
    // Where each output's weights start in the packed weights array.
    std::vector<int> offset;
};

Taps make_taps(int source_size, int target_size) {
    Taps taps;
    taps.first.resize(static_cast<size_t>(target_size));
    taps.count.resize(static_cast<size_t>(target_size));
    taps.offset.resize(static_cast<size_t>(target_size));
    const double ratio = static_cast<double>(source_size) / target_size;
    for (int i = 0; i < target_size; ++i) {
        // Recorded before this output's weights are pushed, so it points at their first entry.
        taps.offset[static_cast<size_t>(i)] = static_cast<int>(taps.weights.size());
        // A ratio of exactly 1 takes the growing branch: the centre lands on i with t equal to 0,
        // so the source is copied.
        if (ratio > 1.0) {
            // Shrinking: average the source span [i*ratio, (i+1)*ratio).
            const double lo = i * ratio;
            const double hi = (i + 1) * ratio;
            const int first = static_cast<int>(std::floor(lo));
            // Clamped so that floating-point overshoot of hi never reads past the last source
            // sample.
            const int last = std::min(source_size - 1, static_cast<int>(std::ceil(hi)) - 1);
            taps.first[static_cast<size_t>(i)] = first;
            taps.count[static_cast<size_t>(i)] = last - first + 1;
            for (int s = first; s <= last; ++s) {
                // The overlap of source cell s with the span. For example, with source 3 and
                // target 2 the ratio is 1.5: output 0 spans [0, 1.5), giving weights 1/1.5 and
                // 0.5/1.5 for samples 0 and 1.
                const double cover = std::min<double>(hi, s + 1) - std::max<double>(lo, s);
                taps.weights.push_back(static_cast<float>(cover / ratio));
            }
        } else {
            // Growing: linear blend of the two nearest source centres.
            const double centre = (i + 0.5) * ratio - 0.5;
            // At the edges the centre falls outside the samples. For example, with source 2 and
            // target 4, output 0 has centre -0.25: left is clamped to 0 and t to 0, so sample 0
            // gets the full weight.
            const int left = std::clamp(static_cast<int>(std::floor(centre)), 0, source_size - 1);
            const int right = std::min(left + 1, source_size - 1);
            const float t = static_cast<float>(std::clamp(centre - left, 0.0, 1.0));
            taps.first[static_cast<size_t>(i)] = left;
            taps.count[static_cast<size_t>(i)] = right - left + 1;
            // A single source sample (the last one, or a source of size 1) gets one tap of weight
            // 1, which keeps count and weights in step.
            if (right == left) {
                taps.weights.push_back(1.0F);
            } else {
                taps.weights.push_back(1.0F - t);
                taps.weights.push_back(t);
            }
        }
    }
    return taps;
}

}  // namespace

Image resize_to_square(const Image& source, int size, int threads) {
    const Taps across = make_taps(source.width, size);
    const Taps down = make_taps(source.height, size);

    // Horizontal pass into floats (source height x size), then vertical.
    std::vector<float> wide(static_cast<size_t>(source.height) * static_cast<size_t>(size) * 3U);
    // Each source row is filtered on its own into its slice of wide, so threads never write the
    // same memory.
    parallel_for(source.height, threads, [&](int y) {
        const uint8_t* row = source.pixel(0, y);
        float* dst = wide.data() + static_cast<size_t>(y) * static_cast<size_t>(size) * 3U;
        for (int x = 0; x < size; ++x) {
            const auto i = static_cast<size_t>(x);
            float acc[3] = {0, 0, 0};
            for (int k = 0; k < across.count[i]; ++k) {
                const float w = across.weights[static_cast<size_t>(across.offset[i] + k)];
                const uint8_t* p = row + static_cast<size_t>(across.first[i] + k) * 3U;
                acc[0] += w * p[0];
                acc[1] += w * p[1];
                acc[2] += w * p[2];
            }
            dst[3 * x] = acc[0];
            dst[3 * x + 1] = acc[1];
            dst[3 * x + 2] = acc[2];
        }
    });

    Image out(size, size);
    parallel_for(size, threads, [&](int y) {
        const auto j = static_cast<size_t>(y);
        uint8_t* dst = out.pixel(0, y);
        for (int x = 0; x < size * 3; ++x) {
            float acc = 0;
            for (int k = 0; k < down.count[j]; ++k) {
                const float w = down.weights[static_cast<size_t>(down.offset[j] + k)];
                // Reads the same channel byte x from each contributing row of wide. The row stride
                // is size times 3 floats.
                acc += w * wide[static_cast<size_t>(down.first[j] + k) * static_cast<size_t>(size) * 3U + static_cast<size_t>(x)];
            }
            // Rounded to the nearest integer and clamped, because float error in the weight sums
            // can push the result just outside 0 to 255.
            dst[x] = static_cast<uint8_t>(std::clamp(std::lround(acc), 0L, 255L));
        }
    });
    return out;
}

}  // namespace morvenna::tiles
