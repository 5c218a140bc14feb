#pragma once

// Path safety: every folder or file argument of a host command is checked
// here before any I/O touches it. Paths are judged in their canonical form
// (links, "." and ".." resolved by the file system) and compared by whole
// components, never as plain text prefixes.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace morvenna::folder_access {

// The path's bytes as UTF-8 text; every sequence that is not valid UTF-8
// becomes U+FFFD (one per maximal ill-formed subpart).
std::string path_to_text(const std::filesystem::path& path);

// Whether `bytes` is valid UTF-8 (no overlong forms, no surrogates, nothing
// above U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// Drops an extended-length prefix from a path written in that form:
// \\?\UNC\srv\x -> \\srv\x and \\?\D:\x -> D:\x; anything else is returned
// unchanged. Canonical paths on this system never carry such a prefix, so for
// them this is the identity; it stays a pure text rule.
std::filesystem::path strip_verbatim_prefix(const std::filesystem::path& path);

// An absolute path begins with "/". Text holding a NUL byte is never a path:
// the system would silently cut it there.
bool is_absolute_path_text(std::string_view text);

// The components of a path: "/" for the root, then the names. Only "/"
// separates (a backslash is an ordinary character in a file name here);
// repeated separators, a trailing separator and "." components count for
// nothing.
std::vector<std::string> path_components(std::string_view text);

// Same component sequence; names compare exactly, letter case included.
bool paths_equal(std::string_view a, std::string_view b);

// `path` is `folder` itself or lies below it (the folder's components are a
// leading run of the path's). An empty folder text covers nothing.
bool lies_under(std::string_view path, std::string_view folder);

// True when `path` lies under at least one entry of `granted`.
bool is_under_granted(const std::filesystem::path& path, const std::vector<std::string>& granted);

// Absolute, existing, a folder; answers the canonical folder, or the Polish
// message naming `text` exactly as received.
Result<std::filesystem::path> validate_folder(std::string_view text);

// Absolute, existing, a regular file; answers the canonical file.
Result<std::filesystem::path> validate_file(std::string_view text);

}  // namespace morvenna::folder_access
