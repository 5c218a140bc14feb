// The command channel in the program: the page's bridge with this run's key,
// placed only into documents of the page's own origin, and the `ipc` scheme's
// handler with its routes to the services and to the program's own commands.

#include <cstdio>
#include <memory>
#include <string>

#include "app_config.h"
#include "channel/bridge_script.h"
#include "channel/command_channel.h"
#include "dispatch/command_bodies.h"
#include "dispatch/main_thread_gtk.h"
#include "dispatch/native_commands.h"
#include "fs_service/file_commands.h"
#include "fs_service/scopes.h"
#include "host/scheme_registry.h"
#include "host/window_hooks_gtk.h"
#include "host/worker_pool.h"
#include "lifecycle/window_service.h"

namespace morvenna::channel {
namespace {

struct ChannelState {
    ChannelConfig config;
    std::unique_ptr<dispatch::Dispatcher> dispatcher;
};

ChannelState& state() {
    static ChannelState instance;
    return instance;
}

bool route_service(const CommandKind& kind, dispatch::CommandRequest& request) {
    if (kind.service == "fs" && fs_service::FileCommands::has(kind.command)) {
        // File I/O stays off the main thread; the answer finds its way back.
        auto owned = std::make_shared<dispatch::CommandRequest>(std::move(request));
        host::worker_pool().post([owned, command = kind.command] {
            const fs_service::FileCommands commands(fs_service::run_scopes().file_system);
            owned->respond(commands.run(command, *owned));
        });
        return true;
    }
    if (lifecycle::WindowService::has(kind.service, kind.command)) {
        request.respond(lifecycle::window_service().run(kind.service, kind.command, request));
        return true;
    }
    return false;
}

void add_bridge(WebKitUserContentManager* content_manager, const std::string& key) {
    const std::string source = bridge_script(key);
    // Only documents of the page's own origin get the key.
    const std::string allowed = std::string(config::PAGE_ORIGIN) + "/*";
    const char* allow_list[] = {allowed.c_str(), nullptr};
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
    webkit_user_content_manager_add_script(content_manager, script);
    webkit_user_script_unref(script);
}

void install(const host::MainWindow& main) {
    ChannelState& s = state();
    s.config.page_scheme = std::string(config::PAGE_SCHEME);
    s.config.page_host = "localhost";
    s.config.key = make_run_key();
    s.dispatcher = std::make_unique<dispatch::Dispatcher>(
        dispatch::NativeCommands::with_bodies(dispatch::command_bodies(main.window)), dispatch::post_to_main_thread);
    add_bridge(main.content_manager, s.config.key);

    const Status installed =
        host::install_scheme_handler(config::IPC_SCHEME, [](host::SchemeRequest request, host::Respond respond) {
            static const ChannelRoutes routes{
                route_service, [](dispatch::CommandRequest& r) { return state().dispatcher->invoke_handler(r); }};
            handle_ipc_request(state().config, std::move(request), std::move(respond), routes);
        });
    if (!installed) std::fprintf(stderr, "morvenna: ipc: %s\n", installed.error().message.c_str());
}

const bool registered = host::add_window_created_hook(install);

}  // namespace
}  // namespace morvenna::channel
