#pragma once

#include <common/result.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace morvenna::tiles {

// A path as the tool's messages show it, in Polish quotation marks.
[[nodiscard]] std::string quoted(const std::filesystem::path& path);

// "Nie udało się <what> „<path>”: <the error in Polish>."
[[nodiscard]] Error io_error(const std::string& what, const std::filesystem::path& path, const std::error_code& error);

// The same for an errno value.
[[nodiscard]] Error io_error(const std::string& what, const std::filesystem::path& path, int error_number);

}  // namespace morvenna::tiles
