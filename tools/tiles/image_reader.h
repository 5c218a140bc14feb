#pragma once

#include "tiles/image.h"

#include <common/result.h>

#include <filesystem>

namespace morvenna::tiles {

// Longest side of a picture the reader accepts; a larger one would need
// gigabytes of memory before it is even scaled.
inline constexpr int MAX_SOURCE_SIDE = 24000;

// Reads a PNG, JPEG or WebP picture (told apart by its first bytes, not by
// the file name) into RGB; transparency is dropped onto white, and a CMYK or
// YCCK JPEG is converted the way browsers show it without a colour profile.
// A missing, unreadable, foreign, damaged or truncated file is an error with a
// Polish message naming the file; the decoder libraries' own English words
// stay out of it.
[[nodiscard]] Result<Image> read_image(const std::filesystem::path& path);

}  // namespace morvenna::tiles
