// A small program that drives the custom-scheme glue in a real web view:
// e2e/host/scheme_glue.test.mjs runs it under Xvfb and reads the one line of
// JSON it prints. The page (served by the page scheme's handler below) sends
// a raw body with a header to `ipc`, answered later from another thread; reads
// a byte range of a file between two runs of bytes through `asset`; and asks a handler that drops its
// answer. The page reports through its title.
#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "app_config.h"
#include "host/scheme_registry.h"
#include "host/schemes_gtk.h"

namespace {

using namespace morvenna::host;

const char* const PAGE = R"(<!doctype html><html><body><script>
(async () => {
  const out = {};
  try {
    const echo = await fetch('ipc://localhost/echo', {
      method: 'POST',
      headers: { 'x-probe': 'probe-1' },
      body: new Uint8Array([1, 2, 3, 250]),
    });
    out.echoStatus = echo.status;
    out.echoHeader = echo.headers.get('x-answer');
    out.echoBody = Array.from(new Uint8Array(await echo.arrayBuffer()));
  } catch (e) { out.echoError = String(e); }
  try {
    const slice = await fetch('asset://localhost/slice');
    out.sliceStatus = slice.status;
    out.sliceType = slice.headers.get('content-type');
    out.sliceText = await slice.text();
  } catch (e) { out.sliceError = String(e); }
  try {
    await fetch('ipc://localhost/dropped');
    out.dropped = 'answered';
  } catch (e) { out.dropped = 'failed'; }
  try {
    const thrown = await fetch('ipc://localhost/throws');
    out.thrownStatus = thrown.status;
    out.thrownText = await thrown.text();
  } catch (e) { out.thrownStatus = 'failed'; }
  document.title = 'done:' + JSON.stringify(out);
})();
</script></body></html>)";

std::string header_value(const SchemeRequest& request, std::string_view name) {
    for (const auto& [key, value] : request.headers) {
        if (g_ascii_strcasecmp(key.c_str(), std::string(name).c_str()) == 0) return value;
    }
    return "";
}

void install_handlers(const std::filesystem::path& file) {
    (void)install_scheme_handler(morvenna::config::PAGE_SCHEME, [](SchemeRequest, Respond respond) {
        SchemeResponse response;
        response.headers = {{"content-type", "text/html; charset=utf-8"}};
        response.body.assign(PAGE, PAGE + std::char_traits<char>::length(PAGE));
        respond(std::move(response));
    });
    (void)install_scheme_handler(morvenna::config::IPC_SCHEME, [](SchemeRequest request, Respond respond) {
        const std::string origin(morvenna::config::PAGE_ORIGIN);
        if (request.method == "OPTIONS") {  // the preflight of the custom header
            SchemeResponse preflight;
            preflight.status = 204;
            preflight.headers = {{"access-control-allow-origin", origin},
                                 {"access-control-allow-methods", "POST"},
                                 {"access-control-allow-headers", "x-probe"}};
            respond(std::move(preflight));
            return;
        }
        if (request.uri.ends_with("/dropped")) return;  // never answered
        if (request.uri.ends_with("/throws")) throw std::runtime_error("handler failure");
        // Answered later, from another thread: the body reversed, the header echoed.
        std::thread([request = std::move(request), respond = std::move(respond), origin] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            SchemeResponse response;
            response.status = 201;
            response.headers = {{"access-control-allow-origin", origin},
                                {"access-control-expose-headers", "x-answer"},
                                {"content-type", "application/octet-stream"},
                                {"x-answer", request.method + " " + header_value(request, "x-probe")}};
            response.body.assign(request.body.rbegin(), request.body.rend());
            respond(std::move(response));
        }).detach();
    });
    (void)install_scheme_handler(morvenna::config::ASSET_SCHEME, [file](SchemeRequest, Respond respond) {
        SchemeResponse response;
        response.status = 206;
        response.headers = {{"access-control-allow-origin", std::string(morvenna::config::PAGE_ORIGIN)},
                            {"content-type", "text/plain"}};
        // Bytes, a slice of an open file and bytes again, streamed as one body.
        auto opened = std::make_shared<const morvenna::FileDescriptor>(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
        response.streamed.push_back(BodyPiece{{'['}, std::nullopt});
        response.streamed.push_back(BodyPiece{{}, FileSlice{opened, 5, 10}});
        response.streamed.push_back(BodyPiece{{']'}, std::nullopt});
        respond(std::move(response));
    });
}

void on_title(WebKitWebView* view, GParamSpec*, gpointer) {
    const char* title = webkit_web_view_get_title(view);
    if (!title || !g_str_has_prefix(title, "done:")) return;
    std::printf("%s\n", title + 5);
    std::fflush(stdout);
    gtk_main_quit();
}

}  // namespace

int main(int argc, char** argv) {
    if (!gtk_init_check(&argc, &argv)) return 2;
    const auto file = std::filesystem::temp_directory_path() / ("scheme-probe-" + std::to_string(getpid()) + ".txt");
    {
        std::ofstream out(file);
        out << "01234ABCDEFGHIJklmnop";  // the slice is ABCDEFGHIJ
    }
    install_handlers(file);

    WebKitWebContext* context = webkit_web_context_new_ephemeral();
    register_schemes(context);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWidget* view = webkit_web_view_new_with_context(context);
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(view, "notify::title", G_CALLBACK(on_title), nullptr);
    gtk_widget_show_all(window);
    // A guard against a page that never reports, not a measure of speed: on a
    // loaded machine starting the web view's processes alone can take tens of
    // seconds. The test waits a little longer than this for the probe.
    g_timeout_add_seconds(90, [](gpointer) -> gboolean {
        std::printf("{\"timeout\":true}\n");
        gtk_main_quit();
        return G_SOURCE_REMOVE;
    }, nullptr);
    const std::string url = std::string(morvenna::config::PAGE_ORIGIN) + "/probe.html";
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), url.c_str());
    gtk_main();
    std::filesystem::remove(file);
    return 0;
}
