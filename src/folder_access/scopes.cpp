/*
 * Grants a folder to both page scopes, file-system first, and stops at the first failure.
 */
#include "folder_access/scopes.h"

namespace morvenna::folder_access {

Status grant_scopes(ScopeGrants& app, const std::filesystem::path& folder) {
    if (auto granted = app.allow_file_system_folder(folder); !granted) return granted.error();
    if (auto granted = app.allow_local_file_folder(folder); !granted) return granted.error();
    return Ok{};
}

}  // namespace morvenna::folder_access
