#pragma once

#include "tiles/image.h"

#include <common/result.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

namespace morvenna::tiles {

struct PyramidOptions {
    int tile_size = 256;
    int max_level = 5;
    float quality = 80.0F;  // lossy WebP quality, 0..100
    int threads = 0;        // 0: one per core
};

// Called from the writing thread with the tiles finished so far and the total.
using ProgressFn = std::function<void(int done, int total)>;

// Writes levels 0..max_level of `master` (tile_size << max_level pixels
// square) as `<target>/<z>/<x>/<y>.webp`: x the column from the left, y the
// row from the top; level z is made by halving level z + 1, so every level
// agrees with the one above it.
//
// The tiles go into a temporary folder beside the target, which replaces the
// target only once every tile is written: a failure, a `cancel` request or a
// killed run never leaves a partial pyramid at the target. Leftover temporary
// folders of earlier killed runs are removed first.
[[nodiscard]] Status write_pyramid(Image master, const std::filesystem::path& target, const PyramidOptions& options,
                                   const ProgressFn& progress = {}, const std::atomic<bool>* cancel = nullptr);

// Number of tiles in levels 0..max_level.
[[nodiscard]] int pyramid_tile_count(int max_level);

// The temporary folder a run of this process uses for `target`, and the
// prefix that every run's temporary folder for it starts with.
[[nodiscard]] std::filesystem::path temporary_folder(const std::filesystem::path& target);
[[nodiscard]] std::string temporary_prefix(const std::filesystem::path& target);

// Encodes one tile_size square of `image` at (left, top) as a lossy WebP in
// the simple format (RGB, no alpha).
[[nodiscard]] Result<std::string> encode_tile(const Image& image, int left, int top, int tile_size, float quality);

}  // namespace morvenna::tiles
