#include "folder_access/folder_commands.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "folder_access/messages.h"
#include "folder_access/path_rules.h"
#include "folder_access/protected_folders.h"
#include "folder_access/reveal.h"

namespace morvenna::folder_access {

namespace fs = std::filesystem;

namespace {

Error no_grant(const std::string& path) { return make_error(NO_FOLDER_GRANT_PREFIX + path); }

bool is_granted(RegistryState& reg, const fs::path& folder) {
    return reg.with_lock([&](FolderRegistry& registry) { return is_under_granted(folder, registry.granted); });
}

}  // namespace

CommandResult get_root(RegistryState& reg) {
    const auto root = reg.with_lock([](FolderRegistry& registry) { return registry.root; });
    return root ? nlohmann::json(*root) : nlohmann::json(nullptr);
}

CommandResult machine_id(RegistryState& reg) {
    return nlohmann::json(reg.with_lock([](FolderRegistry& registry) { return registry.machine; }));
}

CommandResult set_root(ScopeGrants& app, RegistryState& reg, const std::string& path) {
    const auto folder = validate_folder(path);
    if (!folder) return folder.error();
    std::optional<std::string> left;
    const bool stored = reg.with_lock([&](FolderRegistry& registry) {
        if (!is_under_granted(*folder, registry.granted)) return false;
        left = registry.root;
        registry.root = path_to_text(*folder);
        save_registry(registry);  // written even when the root did not change
        return true;
    });
    if (!stored) return no_grant(path);
    if (left) app.let_go_folder(*left);
    app.keep_folder(*folder);
    return nlohmann::json(nullptr);
}

CommandResult allow_folder(ScopeGrants& app, RegistryState& reg, const std::string& path) {
    const auto folder = validate_folder(path);
    if (!folder) return folder.error();
    if (is_protected_folder(*folder)) return no_grant(path);
    if (!is_granted(reg, *folder)) return no_grant(path);
    if (auto granted = grant_scopes(app, *folder); !granted) return granted.error();
    app.keep_folder(*folder);
    return nlohmann::json(path_to_text(*folder));
}

CommandResult reveal_folder(RegistryState& reg, const std::string& path) {
    const auto folder = validate_folder(path);
    if (!folder) return folder.error();
    if (!is_granted(reg, *folder)) return no_grant(path);
    if (auto shown = reveal_in_explorer(*folder); !shown) return shown.error();
    return nlohmann::json(nullptr);
}

CommandResult finish_pick_folder(ScopeGrants& app, RegistryState& reg, const DialogAnswer& answer) {
    if (std::holds_alternative<DialogCancelled>(answer)) return nlohmann::json(nullptr);
    if (const auto* failed = std::get_if<DialogFailed>(&answer)) return make_error(failed->message);

    const std::string chosen = path_to_text(std::get<DialogChosen>(answer).folder);
    const auto folder = validate_folder(chosen);
    if (!folder) return folder.error();
    if (is_protected_folder(*folder)) return make_error(PICK_SPECIFIC_FOLDER);
    if (auto granted = grant_scopes(app, *folder); !granted) return granted.error();

    return reg.with_lock([&](FolderRegistry& registry) {
        const std::string text = path_to_text(*folder);
        const bool known = std::any_of(registry.granted.begin(), registry.granted.end(),
                                       [&](const std::string& entry) { return paths_equal(entry, folder->native()); });
        if (!known) {
            registry.granted.push_back(text);
            save_registry(registry);
        }
        return CommandResult(nlohmann::json(text));
    });
}

void pick_folder(ScopeGrants& app, RegistryState& reg, const FolderDialog& dialog, std::string title,
                 std::function<void(CommandResult)> done) {
    dialog(std::move(title), [&app, &reg, done = std::move(done)](const DialogAnswer& answer) {
        // This runs from the chooser's signal: nothing may be thrown past it.
        CommandResult result = make_error(PICK_FAILED);
        try {
            result = finish_pick_folder(app, reg, answer);
        } catch (const std::exception& error) {
            result = make_error(PICK_FAILED, error.what());
        } catch (...) {
            result = make_error(PICK_FAILED);
        }
        done(std::move(result));
    });
}

}  // namespace morvenna::folder_access
