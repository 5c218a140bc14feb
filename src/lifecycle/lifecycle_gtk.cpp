// The window's life in the program: close requests handed to the page once it
// listens, its listeners dropped when the web view starts a new load or its
// web process ends, the window's destroy command, and second starts.

#include <string>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "channel/bridge_script.h"
#include "dispatch/native_commands.h"
#include "host/window_hooks_gtk.h"
#include "lifecycle/exit_guard.h"
#include "lifecycle/window_service.h"

namespace morvenna::lifecycle {
namespace {

// The window operations of the exit guard over the one window "main".
class GtkWindowHost : public WindowHost {
public:
    explicit GtkWindowHost(std::string activation_token = {}) : m_token(std::move(activation_token)) {}

    std::vector<std::string> open_windows() override {
        if (host::main_window().window == nullptr) return {};
        return {MAIN_WINDOW};
    }
    Status request_close(const std::string& label) override {
        GtkWindow* window = find(label);
        if (window == nullptr) return make_error("no window");
        gtk_window_close(window);  // queued, like a click on the close button
        return Ok{};
    }
    Status unminimize(const std::string& label) override {
        GtkWindow* window = find(label);
        if (window == nullptr) return make_error("no window");
        gtk_window_deiconify(window);
        return Ok{};
    }
    Status show(const std::string& label) override {
        GtkWindow* window = find(label);
        if (window == nullptr) return make_error("no window");
        gtk_widget_show(GTK_WIDGET(window));
        return Ok{};
    }
    Status set_focus(const std::string& label) override {
        GtkWindow* window = find(label);
        if (window == nullptr) return make_error("no window");
        // The later start's token lets the window manager raise us.
        if (!m_token.empty()) gtk_window_set_startup_id(window, m_token.c_str());
        gtk_window_present(window);
        return Ok{};
    }
    void exit(int code) override {
        if (RunLoopExit(*this, dispatch::ALLOW_EXIT).raise_exit_request(code)) gtk_main_quit();
    }

private:
    static GtkWindow* find(const std::string& label) {
        return label == MAIN_WINDOW ? host::main_window().window : nullptr;
    }
    std::string m_token;
};

gboolean on_delete_event(GtkWidget*, GdkEvent*, gpointer) {
    CloseListeners& listeners = window_service().close_listeners();
    if (on_close_request(listeners) == CloseOutcome::Destroy) return FALSE;
    WebKitWebView* view = host::main_window().web_view;
    if (view == nullptr) return FALSE;
    const std::string payload = std::string(R"({"event":")") + CLOSE_REQUESTED_EVENT + R"(","windowLabel":"main"})";
    for (int id : listeners.ids()) {
        const std::string script = channel::deliver_event_script(id, payload);
        webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    return TRUE;  // the page decides
}

// The page reloads itself during the folder start-up; a listener of the old
// document would swallow every later close click.
void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer) {
    if (event == WEBKIT_LOAD_STARTED) window_service().close_listeners().reset();
}

void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer) {
    window_service().close_listeners().reset();
}

gboolean destroy_main_now(gpointer) {
    if (GtkWindow* window = host::main_window().window) gtk_widget_destroy(GTK_WIDGET(window));
    return G_SOURCE_REMOVE;
}

void install(const host::MainWindow& main) {
    g_signal_connect(main.window, "delete-event", G_CALLBACK(on_delete_event), nullptr);
    g_signal_connect(main.web_view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
    g_signal_connect(main.web_view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), nullptr);
    // After the answer to the page's destroy call has gone out.
    window_service().set_destroy_main([] { g_idle_add(destroy_main_now, nullptr); });
    host::set_second_instance_handler([](const host::SecondStart& start) {
        GtkWindowHost window_host(start.activation_token);
        second_instance_callback(window_host, start.arguments, start.working_folder);
    });
}

const bool registered = host::add_window_created_hook(install);

}  // namespace
}  // namespace morvenna::lifecycle
