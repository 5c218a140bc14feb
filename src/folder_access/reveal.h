#pragma once

// Showing a path in the desktop's file manager.

#include <filesystem>
#include <string>
#include <vector>

#include "common/result.h"

namespace morvenna::folder_access {

// Shows `path` selected in its folder. When the session bus has the
// org.freedesktop.FileManager1 service (owned or activatable; asked within
// 500 ms), sends it ShowItems with the path's file URI and does not wait for
// the reply. Otherwise starts `xdg-open <parent folder>`. The program is not
// waited for; a failed start answers the system's own message.
Status reveal_in_explorer(const std::filesystem::path& path);

// Starts `argv[0]` (looked up on PATH) with exactly these arguments: no
// shell, no descriptors but the standard three, not waited for; a background
// thread reaps it. A failed start answers the system's message.
Status start_detached(const std::vector<std::string>& argv);

}  // namespace morvenna::folder_access
