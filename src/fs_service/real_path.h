#pragma once

// A path the page sends, resolved the way the kernel would walk it, and then
// opened exactly as it was resolved.
//
// The scope check judges the real path: every link followed, every ".." taken
// from the real folder it stands in. Opening then walks that real path from
// "/" one component at a time and follows no link, so the file that is opened
// is the one that was checked: a link put into the path since the check makes
// the open fail instead of leading elsewhere.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>

#include "common/file_descriptor.h"

namespace morvenna::fs_service {

// Whether a link in the last component is followed (the file it names) or
// kept (the entry itself, as a rename or a removal treats it).
enum class LastLink { Follow, Keep };

// At most this many links are followed while resolving one path.
inline constexpr int MAX_LINKS = 40;

// The real path `sent` names: resolved from "/" one component at a time,
// links followed, each ".." the real parent. Below the first component that
// does not exist the remaining names are kept as written (they name what a
// write or a mkdir would create). No value for: an empty or relative path, a
// path holding a NUL byte, a ".." that would cancel a missing component or a
// link written in the path (where the text and the file system disagree on
// what ".." means), more than MAX_LINKS links, a component that cannot be
// examined. With LastLink::Keep the last component must be a plain name; a
// trailing "/" or "/." follows it all the same, as the kernel does.
[[nodiscard]] std::optional<std::filesystem::path> resolve_real_path(std::string_view sent,
                                                                     LastLink last = LastLink::Follow);

// Opens a real path (absolute, without ".", ".." or links) from "/" one
// component at a time without following any link. `flags` apply to the last
// component; O_NOFOLLOW and O_CLOEXEC are always added. On failure the
// descriptor is not open and errno tells why (ELOOP or ENOTDIR where a link
// stands in the path).
[[nodiscard]] FileDescriptor open_real_path(const std::filesystem::path& real, int flags, mode_t mode = 0);

// The folder a real path lies in, opened the same way (O_PATH), for the *at
// calls on the path's last name.
[[nodiscard]] FileDescriptor open_real_parent(const std::filesystem::path& real);

// Creates the folders of a real path that do not exist yet, walking it as
// open_real_path does, and opens the last one (O_PATH). errno on failure.
[[nodiscard]] FileDescriptor make_real_folders(const std::filesystem::path& real);

}  // namespace morvenna::fs_service
