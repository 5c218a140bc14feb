#pragma once

#include <common/result.h>

#include <filesystem>

namespace morvenna::tiles {

// Makes `folder` (with the folders above it) and checks that a file can be
// made in it, by making and removing one: a run finds out that it cannot
// write its tiles before it spends minutes on the picture.
[[nodiscard]] Status prepare_output_folder(const std::filesystem::path& folder);

}  // namespace morvenna::tiles
