/*
 * Hands a WebDriver automation session the one existing web view instead of letting it open new
 * ones. enable_automation connects to the context's automation-started signal and passes the
 * GeneratedContext by pointer, so that object must outlive the context. Each started session is
 * given the product name and version, answers create-web-view with the main window's web view, and
 * destroys the main window when that view is asked to close.
 */
#include "host/automation_gtk.h"

#include <string>

#include "host/window_hooks_gtk.h"

namespace morvenna::host {
namespace {

WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer) {
    return main_window().web_view;
}

// The driver ends its session by closing the browsing context: the window
// goes, and with it the run loop.
void on_close_requested(WebKitWebView*, gpointer) {
    if (GtkWindow* window = main_window().window) gtk_widget_destroy(GTK_WIDGET(window));
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
    const auto* generated = static_cast<const GeneratedContext*>(data);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, generated->config.product_name.c_str());
    webkit_application_info_set_version(info, generated->package.version.major, generated->package.version.minor,
                                        generated->package.version.patch);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), nullptr);
    // If the window is not built yet, this session gets no close handler.
    if (WebKitWebView* view = main_window().web_view) {
        g_signal_connect(view, "close", G_CALLBACK(on_close_requested), nullptr);
    }
}

}  // namespace

void enable_automation(WebKitWebContext* context, const GeneratedContext& generated) {
    // The const_cast is needed only because the GLib user-data slot is non-const; the callback
    // reads the object back as const.
    g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started),
                     const_cast<GeneratedContext*>(&generated));
}

}  // namespace morvenna::host
