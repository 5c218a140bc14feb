/*
 * Builds the command bodies for the GTK build. Most entries look up the registered folder registry
 * on each call and answer the not-ready error while it is missing; otherwise they forward to the
 * folder, media or export functions. Folder grants go through one static RunScopeGrants, which
 * records them in fs_service's run-time scopes. The dialog entries capture the parent window
 * pointer and make a fresh GTK dialog on every call. The deferred entries answer through a
 * callback instead of returning.
 */
#include "dispatch/command_bodies.h"

#include <future>
#include <memory>

#include "dispatch/messages.h"
#include "file_export/save_dialog.h"
#include "file_export/save_file.h"
#include "folder_access/folder_commands.h"
#include "folder_access/folder_dialog.h"
#include "folder_access/scopes.h"
#include "folder_access/setup.h"
#include "fs_service/scopes.h"
#include "media_access/fetch_image.h"
#include "media_access/media_commands.h"

namespace morvenna::dispatch {

namespace {

// A granted folder joins both run-time scopes, recursively.
class RunScopeGrants : public folder_access::ScopeGrants {
public:
    // Grants the folder and everything below it in the file-system scope. It always answers Ok, so
    // this step cannot fail a caller.
    Status allow_file_system_folder(const std::filesystem::path& folder) override {
        fs_service::run_scopes().file_system.grant_directory_recursive(folder);
        return Ok{};
    }
    Status allow_local_file_folder(const std::filesystem::path& folder) override {
        fs_service::run_scopes().local_files.grant_directory_recursive(folder);
        return Ok{};
    }
    // Keeping and letting go touch only the file-system scope; the local-file scope keeps whatever
    // it was granted.
    void keep_folder(const std::filesystem::path& folder) override { fs_service::run_scopes().file_system.keep(folder); }
    void let_go_folder(const std::filesystem::path& folder) override {
        fs_service::run_scopes().file_system.let_go(folder);
    }
};

// A function-local static, built on first use, so every body grants through the same object.
folder_access::ScopeGrants& app() {
    static RunScopeGrants grants;
    return grants;
}

// The set-up step registers the registry before the page's first request;
// this answers should a command come sooner all the same.
Error registry_not_ready() { return make_error(std::string(messages::REGISTRY_NOT_READY)); }

}  // namespace

CommandBodies command_bodies(GtkWindow* dialog_parent) {
    using folder_access::registered_registry;
    using nlohmann::json;
    CommandBodies b;
    // The registry is looked up at call time rather than captured, so bodies built before
    // registration still find it later.
    b.get_root = []() -> Result<json> {
        auto* reg = registered_registry();
        if (reg == nullptr) return registry_not_ready();
        return folder_access::get_root(*reg);
    };
    b.set_root = [](const std::string& path) -> Result<json> {
        auto* reg = registered_registry();
        if (reg == nullptr) return registry_not_ready();
        return folder_access::set_root(app(), *reg, path);
    };
    b.machine_id = []() -> Result<json> {
        auto* reg = registered_registry();
        if (reg == nullptr) return registry_not_ready();
        return folder_access::machine_id(*reg);
    };
    b.allow_folder = [](const std::string& path) -> Result<json> {
        auto* reg = registered_registry();
        if (reg == nullptr) return registry_not_ready();
        return folder_access::allow_folder(app(), *reg, path);
    };
    b.pick_folder_deferred = [dialog_parent](const std::string& title,
                                             std::function<void(Result<json>)> done) {
        auto* reg = registered_registry();
        // Without a registry, done is called at once on the calling thread, and nothing is shown.
        if (reg == nullptr) return done(registry_not_ready());
        // The chooser runs on the main thread and answers through `done`;
        // no worker waits while it is open.
        folder_access::pick_folder(app(), *reg, folder_access::make_gtk_folder_dialog(dialog_parent), title,
                                   std::move(done));
    };
    b.reveal_folder = [](const std::string& path) -> Result<json> {
        auto* reg = registered_registry();
        if (reg == nullptr) return registry_not_ready();
        return folder_access::reveal_folder(*reg, path);
    };
    // fetch_image and open_url need no registry, so they answer even before one is registered.
    b.fetch_image = [](const std::string& url) { return media_access::fetch_image(url); };
    b.reveal_media = [](const std::string& path) -> Status {
        auto* reg = registered_registry();
        if (reg == nullptr) return registry_not_ready();
        return media_access::reveal_media(*reg, path);
    };
    b.open_url = [](const std::string& url) { return media_access::open_url(url); };
    // std::get_if yields null when the payload is JSON rather than bytes; save_file_command
    // receives that null as it is.
    b.save_file = [dialog_parent](const Payload& payload, const host::HeaderList& headers) {
        return file_export::save_file_command(std::get_if<Bytes>(&payload), headers,
                                              file_export::make_gtk_save_dialog(dialog_parent));
    };
    b.save_file_deferred = [dialog_parent](const Payload& payload, const host::HeaderList& headers,
                                           std::function<void(Result<OptionalText>)> done) {
        // The dialog runs on the main thread and the write on a task of its
        // own; no worker waits while the dialog is open.
        file_export::save_file_command(std::get_if<Bytes>(&payload), headers,
                                       file_export::make_gtk_save_dialog(dialog_parent), std::move(done));
    };
    // reveal_saved works on the path alone, with no registry check.
    b.reveal_saved = [](const std::string& path) { return file_export::reveal_saved(path); };
    return b;
}

}  // namespace morvenna::dispatch
