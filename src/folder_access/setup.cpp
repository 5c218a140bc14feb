/*
 * Resolves the per-user data folder, loads the registry file from it into one process-wide slot,
 * and exposes that slot to the commands.
 */
#include "folder_access/setup.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "folder_access/messages.h"
#include "folder_access/protected_folders.h"

namespace morvenna::folder_access {

namespace fs = std::filesystem;

namespace {

// A function-local static, built on first use. Each app_setup_hook call replaces the registry held
// there and frees the previous one.
std::unique_ptr<RegistryState>& registry_slot() {
    static std::unique_ptr<RegistryState> slot;
    return slot;
}

}  // namespace

std::optional<fs::path> app_data_folder(std::string_view app_identifier) {
    const char* config_home = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored and the home folder is used instead.
    if (config_home != nullptr && config_home[0] == '/') return fs::path(config_home) / std::string(app_identifier);
    const auto home = home_folder();
    // A home folder that is not absolute counts as none, so set-up fails.
    if (!home || !home->is_absolute()) return std::nullopt;
    return *home / ".config" / std::string(app_identifier);
}

Status app_setup_hook(std::string_view app_identifier) {
    const auto folder = app_data_folder(app_identifier);
    if (!folder) return make_error(NO_DATA_FOLDER);
    // The registry is registered only after load_registry returns.
    registry_slot() = std::make_unique<RegistryState>(load_registry(*folder / REGISTRY_FILE_NAME));
    return Ok{};
}

RegistryState* registered_registry() { return registry_slot().get(); }

}  // namespace morvenna::folder_access
