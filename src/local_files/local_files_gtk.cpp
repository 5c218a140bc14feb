// The local-file protocol on the `asset` scheme: each request is answered on a
// worker, since it reads the file. The media player's own reads arrive as user
// messages from our web-process extension (media/media_extension.cpp) and are
// answered by the same serve_local_file. With MORVENNA_DEBUG=asset in the
// environment each of those reads is written to the error output.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <glib.h>
#include <webkit2/webkit2.h>

#include "app_config.h"
#include "common/gobject_ptr.h"
#include "fs_service/scopes.h"
#include "host/asset_serving.h"
#include "host/scheme_registry.h"
#include "host/window_hooks_gtk.h"
#include "host/worker_pool.h"
#include "dispatch/main_thread_gtk.h"
#include "local_files/extension_folder.h"
#include "local_files/serve_local_file.h"

namespace morvenna::local_files {
namespace {

// The name of both the extension's read request and each reply to it. It matches READ_MESSAGE in
// media_extension.cpp.
constexpr const char* MEDIA_READ_MESSAGE = "morvenna-asset-read";

const LocalFileContext& context() {
    // The context is built once, on first use. C++ makes this static initialisation thread-safe,
    // which matters because worker threads call context().
    static const LocalFileContext instance = [] {
        LocalFileContext c;
        // The scope points into run_scopes() rather than holding a copy of it.
        c.scope = &fs_service::run_scopes().local_files;
        c.page_origin = std::string(config::PAGE_ORIGIN);
        c.sniff = [](std::span<const std::uint8_t> leading, std::string_view path) {
            return host::sniff_mime_type(leading, path);
        };
        return c;
    }();
    return instance;
}

// The file length from "bytes a-b/L" or "bytes */L".
guint64 total_length(const host::SchemeResponse& response) {
    // Only the first content-range header counts; the length is parsed after its last slash, so
    // "bytes 0-0/5000" gives 5000. A response without this header, or without a slash in it, gives
    // 0.
    for (const auto& [name, value] : response.headers) {
        if (name != "content-range") continue;
        const auto slash = value.rfind('/');
        if (slash == std::string::npos) return 0;
        return g_ascii_strtoull(value.c_str() + slash + 1, nullptr, 10);
    }
    return 0;
}

bool is_debugging_media() {
    // The environment is read once; any value that contains "asset", such as "net,asset", turns
    // the logging on.
    static const bool debugging = [] {
        const char* wanted = g_getenv("MORVENNA_DEBUG");
        return wanted != nullptr && std::strstr(wanted, "asset") != nullptr;
    }();
    return debugging;
}

GVariant* read_reply(int status, guint64 total, std::vector<std::uint8_t> body) {
    // The body moves into a heap vector that the GVariant then owns, and the destroy lambda frees
    // it with the variant, so the bytes are never copied.
    auto owned = std::make_unique<std::vector<std::uint8_t>>(std::move(body));
    const auto* data = owned->data();
    const auto size = owned->size();
    GVariant* bytes = g_variant_new_from_data(
        G_VARIANT_TYPE("ay"), data, size, TRUE,
        [](gpointer vector) { std::unique_ptr<std::vector<std::uint8_t>> gone(static_cast<std::vector<std::uint8_t>*>(vector)); },
        owned.release());
    // The tuple "(it@ay)" holds the status, the file length and the bytes; this is the "(itay)"
    // shape the extension checks for.
    return g_variant_new("(it@ay)", status, total, bytes);
}

// A byte range the media player asks for: (uri, offset, length) -> (status,
// file length, bytes), answered like the same range on the `asset` scheme.
gboolean on_user_message(WebKitWebView*, WebKitUserMessage* message, gpointer) {
    // Returning FALSE for other message names leaves them to other handlers of the signal.
    if (std::strcmp(webkit_user_message_get_name(message), MEDIA_READ_MESSAGE) != 0) return FALSE;
    GVariant* parameters = webkit_user_message_get_parameters(message);
    host::SchemeRequest request;
    request.method = "GET";
    guint64 offset = 0;
    guint64 length = 0;
    // Parameters of any other type leave the URI empty and the length at 0, and the check below
    // answers these with 400.
    if (parameters != nullptr && g_variant_is_of_type(parameters, G_VARIANT_TYPE("(stt)"))) {
        const char* uri = nullptr;
        g_variant_get(parameters, "(&stt)", &uri, &offset, &length);
        request.uri = uri;
    }
    const bool is_asset_uri = request.uri.starts_with(std::string(config::ASSET_SCHEME) + "://");
    // A length of 0, or an offset so large that offset + length - 1 would wrap, is refused before
    // the range text is built.
    if (!is_asset_uri || length == 0 || offset > G_MAXUINT64 - length) {
        webkit_user_message_send_reply(message, webkit_user_message_new(MEDIA_READ_MESSAGE, read_reply(400, 0, {})));
        return TRUE;
    }
    // Offset 0 with length 1 gives "bytes=0-0", the one-byte read the media source uses to learn
    // the file length from content-range.
    const std::string range = "bytes=" + std::to_string(offset) + "-" + std::to_string(offset + length - 1);
    request.headers.emplace_back("range", range);
    // Taking a reference keeps the message alive after this handler returns, until the main thread
    // sends the reply. The shared pointer lets both lambdas hold it.
    GObjectPtr<WebKitUserMessage> pending(WEBKIT_USER_MESSAGE(g_object_ref(message)));
    auto shared = std::make_shared<GObjectPtr<WebKitUserMessage>>(std::move(pending));
    host::worker_pool().post([request = std::move(request), shared, range] {
        // The response is shared, so the copyable main-thread lambda can still move the body out.
        auto response = std::make_shared<host::SchemeResponse>(serve_local_file(context(), request));
        // The reply travels as one message: the single range's bytes are read here.
        if (auto error = read_streamed(*response)) *response = host::SchemeResponse{.status = 500};
        if (is_debugging_media())
            std::fprintf(stderr, "asset: media range request \"%s\" answered %d\n", range.c_str(), response->status);
        // The reply is sent from the main thread, where the other WebKit calls in this file run.
        dispatch::post_to_main_thread([response, shared] {
            GVariant* reply = read_reply(response->status, total_length(*response), std::move(response->body));
            webkit_user_message_send_reply(shared->get(), webkit_user_message_new(MEDIA_READ_MESSAGE, reply));
        });
    });
    return TRUE;
}

void on_initialize_web_extensions(WebKitWebContext* web_context, gpointer) {
    std::error_code error;
    // The program path comes from /proc/self/exe. If it cannot be read, no extension folder is
    // set.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return;
    const std::string folder = extension_folder(program).string();
    webkit_web_context_set_web_extensions_directory(web_context, folder.c_str());
}

void install(const host::MainWindow& main) {
    g_signal_connect(main.context, "initialize-web-extensions", G_CALLBACK(on_initialize_web_extensions), nullptr);
    g_signal_connect(main.web_view, "user-message-received", G_CALLBACK(on_user_message), nullptr);
    // Each asset request is answered on a worker, because serving it reads the file. A failed
    // install is only logged.
    const Status installed =
        host::install_scheme_handler(config::ASSET_SCHEME, [](host::SchemeRequest request, host::Respond respond) {
            host::worker_pool().post([request = std::move(request), respond = std::move(respond)] {
                respond(serve_local_file(context(), request));
            });
        });
    if (!installed) std::fprintf(stderr, "morvenna: asset: %s\n", installed.error().message.c_str());
}

// The bool only makes the hook register during static initialisation.
const bool registered = host::add_window_created_hook(install);

}  // namespace
}  // namespace morvenna::local_files
