#pragma once

// The folder commands the page calls. Each answers a JSON value (a text or
// null) or an Error whose message the page shows unchanged; every message
// names the argument exactly as the page sent it.
//
// Lock windows of the registry mutex:
//   get_root, machine_id  the copy of one field
//   set_root              the scan of granted, the change of root, the file write
//   allow_folder          the scan of granted only (not the checks, not grant_scopes)
//   pick_folder           the duplicate test, append, file write and conversion to text
//                         (never the dialog, the checks or grant_scopes)
//   reveal_folder         the scan of granted only (not the start of the file manager)

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "common/result.h"
#include "folder_access/folder_registry.h"
#include "folder_access/scopes.h"

namespace morvenna::folder_access {

using CommandResult = Result<nlohmann::json>;

CommandResult get_root(RegistryState& reg);
CommandResult machine_id(RegistryState& reg);
// The new root is kept from now on (ScopeGrants::keep_folder) and the old one let go.
CommandResult set_root(ScopeGrants& app, RegistryState& reg, const std::string& path);
// The folder is kept from now on: the page opens its storage root, or a case
// folder outside it, through this command.
CommandResult allow_folder(ScopeGrants& app, RegistryState& reg, const std::string& path);
CommandResult reveal_folder(RegistryState& reg, const std::string& path);

// What the folder chooser answered.
struct DialogCancelled {};
struct DialogChosen {
    std::filesystem::path folder;
};
struct DialogFailed {
    std::string message;  // the dialog service's own text
};
using DialogAnswer = std::variant<DialogCancelled, DialogChosen, DialogFailed>;

// Shows the folder chooser with `title` and calls `answer` exactly once. The
// chooser is shown on the main thread; the caller's thread is not blocked.
using FolderDialog = std::function<void(std::string title, std::function<void(DialogAnswer)> answer)>;

// Everything after the chooser has answered: the checks, the protected-folder
// rule, the scope grant and, under the lock, the append and the file write.
CommandResult finish_pick_folder(ScopeGrants& app, RegistryState& reg, const DialogAnswer& answer);

// Shows the chooser and answers through `done` once the user has chosen.
// Returns at once: nothing waits while the chooser is open, and the registry
// lock is not held then. `app` and `reg` must outlive the answer (both live
// as long as the host).
void pick_folder(ScopeGrants& app, RegistryState& reg, const FolderDialog& dialog, std::string title,
                 std::function<void(CommandResult)> done);

}  // namespace morvenna::folder_access
