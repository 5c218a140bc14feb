#pragma once

// The host's set-up step for the folder registry. Called once on the main
// thread right after the window `main` is created and before any command is
// served: it loads the registry (writing it back at once) and registers it as
// the process's one mutex-guarded state. It creates no window and starts no
// thread.

#include <filesystem>
#include <optional>
#include <string_view>

#include "common/result.h"
#include "folder_access/folder_registry.h"

namespace morvenna::folder_access {

// The per-user application-data folder: $XDG_CONFIG_HOME when it is an
// absolute path, else <home>/.config; joined with `app_identifier`. Nothing
// when no home folder can be found.
std::optional<std::filesystem::path> app_data_folder(std::string_view app_identifier);

// Loads "uprawnienia-folderow.json" from the application-data folder and
// registers the registry. Fails only when that folder cannot be resolved;
// the start-up must then end before any command is served.
Status app_setup_hook(std::string_view app_identifier);

// The registered registry (the commands' `reg`); null before the set-up step.
RegistryState* registered_registry();

}  // namespace morvenna::folder_access
