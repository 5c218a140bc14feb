#pragma once

// Folders that are never accepted as a picked folder: a whole disk, the home
// folder, its parent and the system folders.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvenna::folder_access {

// $HOME when set and not empty, else the password database's entry of the
// current user; nothing when neither gives a folder.
std::optional<std::filesystem::path> home_folder();

// The mount points listed in a /proc/<pid>/mountinfo text (field five, with
// the kernel's octal escapes such as \040 undone).
std::vector<std::string> parse_mount_points(std::string_view mountinfo);

// True when the canonical `folder` is "/", the root of a mounted file system
// (the Linux counterpart of a drive root: a disk under /media must not be
// picked whole), or equal to a candidate: the home folder's parent, the home
// folder, the folders named by the environment variables SystemRoot, WINDIR,
// ProgramFiles, ProgramFiles(x86), ProgramData and PUBLIC (read at every
// call), or one of the fixed system folders. Only equality protects: a folder
// below a candidate is allowed.
bool is_protected_folder(const std::filesystem::path& folder);

}  // namespace morvenna::folder_access
