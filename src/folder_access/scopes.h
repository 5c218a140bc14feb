#pragma once

// Opening a folder to the page: the file-system service's scope and the
// local-file protocol's scope, both recursive, both empty at every start and
// never narrowed. The running host supplies the two scopes; tests supply
// fakes.

#include <filesystem>

#include "common/result.h"

namespace morvenna::folder_access {

class ScopeGrants {
public:
    virtual ~ScopeGrants() = default;
    // Allows the folder and everything below it to the page's file-system
    // commands; an error carries the service's own text.
    virtual Status allow_file_system_folder(const std::filesystem::path& folder) = 0;
    // Allows the folder and everything below it to the local-file protocol.
    virtual Status allow_local_file_folder(const std::filesystem::path& folder) = 0;
    // The page works in this folder from now on (its storage root, a case
    // folder outside it): should it go away, no command makes it again, nor
    // any folder above it.
    virtual void keep_folder(const std::filesystem::path& folder) = 0;
    // A storage root the page has left.
    virtual void let_go_folder(const std::filesystem::path& folder) = 0;
};

// The file-system scope first, then the local-file scope; the first failure
// ends it with its text (a grant already made stays in force).
Status grant_scopes(ScopeGrants& app, const std::filesystem::path& folder);

}  // namespace morvenna::folder_access
