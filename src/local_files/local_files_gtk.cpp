// The local-file protocol on the `asset` scheme: each request is answered on a
// worker, since it reads the file.

#include <cstdio>

#include "app_config.h"
#include "fs_service/scopes.h"
#include "host/asset_serving.h"
#include "host/scheme_registry.h"
#include "host/window_hooks_gtk.h"
#include "host/worker_pool.h"
#include "local_files/serve_local_file.h"

namespace morvenna::local_files {
namespace {

const LocalFileContext& context() {
    static const LocalFileContext instance = [] {
        LocalFileContext c;
        c.scope = &fs_service::run_scopes().local_files;
        c.page_origin = std::string(config::PAGE_ORIGIN);
        c.sniff = [](std::span<const std::uint8_t> leading, std::string_view path) {
            return host::sniff_mime_type(leading, path);
        };
        return c;
    }();
    return instance;
}

void install(const host::MainWindow&) {
    const Status installed =
        host::install_scheme_handler(config::ASSET_SCHEME, [](host::SchemeRequest request, host::Respond respond) {
            host::worker_pool().post([request = std::move(request), respond = std::move(respond)] {
                respond(serve_local_file(context(), request));
            });
        });
    if (!installed) std::fprintf(stderr, "morvenna: asset: %s\n", installed.error().message.c_str());
}

const bool registered = host::add_window_created_hook(install);

}  // namespace
}  // namespace morvenna::local_files
