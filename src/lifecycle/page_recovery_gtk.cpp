// Bringing the page back in the window (page_recovery.h decides): a message
// drawn by GTK over the dead web view, which also keeps the pointer and the
// keys from it, and a new load of the page; once the page has loaded again the
// message goes. When the window gives up, the message stays with the buttons
// "Spróbuj ponownie" and "Zamknij".

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "common/gobject_ptr.h"
#include "dispatch/native_commands.h"
#include "host/main_window_gtk.h"
#include "host/window_hooks_gtk.h"
#include "lifecycle/page_recovery.h"
#include "lifecycle/recovery_texts.h"

namespace morvenna::lifecycle {
namespace {

// The veil darkens the last frame of the dead page; the card is light in both
// of the page's themes.
constexpr const char* RECOVERY_CSS = R"(
.morvenna-recovery-veil { background-color: rgba(16, 20, 28, 0.78); }
.morvenna-recovery-card {
  background-color: #f4f1ea; color: #1f2430;
  border: 1px solid #c9c2b3; border-radius: 8px; padding: 24px 28px;
}
.morvenna-recovery-title { font-weight: bold; font-size: 15pt; }
.morvenna-recovery-card button { background-image: none; background-color: #ffffff; color: #1f2430; }
.morvenna-recovery-card button.morvenna-recovery-close { background-color: #2f5fc4; color: #ffffff; }
)";

struct RecoveryView {
    PageRecovery recovery;
    GtkWidget* veil = nullptr;
    GtkWidget* card = nullptr;
    GtkWidget* title = nullptr;
    GtkWidget* text = nullptr;
    GtkWidget* buttons = nullptr;
    GtkWidget* close = nullptr;
    guint hide_timer = 0;
    WebProcessEnd last_end = WebProcessEnd::Crashed;
};

RecoveryView& recovery_view() {
    static RecoveryView view;
    return view;
}

PageRecovery::Clock::time_point now() { return PageRecovery::Clock::now(); }

void stop_hide_timer() {
    RecoveryView& view = recovery_view();
    if (view.hide_timer != 0) g_source_remove(view.hide_timer);
    view.hide_timer = 0;
}

void show_message(RecoveryStep step) {
    RecoveryView& view = recovery_view();
    const auto message = recovery_message(step, view.last_end);
    if (!message || view.veil == nullptr) return;
    gtk_label_set_text(GTK_LABEL(view.title), std::string(message->title).c_str());
    gtk_label_set_text(GTK_LABEL(view.text), std::string(message->text).c_str());
    // The veil itself is left out of the window's show_all (no-show-all), which
    // also keeps show_all from it: its card is shown, then the veil.
    gtk_widget_show_all(view.card);
    gtk_widget_show(view.veil);
    gtk_widget_set_visible(view.buttons, message->offers_close ? TRUE : FALSE);
    if (message->offers_close) gtk_widget_grab_focus(view.close);
}

void hide_message() {
    RecoveryView& view = recovery_view();
    stop_hide_timer();
    if (view.veil != nullptr) gtk_widget_hide(view.veil);
    view.recovery.on_message_hidden();
}

gboolean hide_when_due(gpointer) {
    recovery_view().hide_timer = 0;
    if (recovery_view().recovery.shown() == RecoveryStep::Reload) hide_message();
    return G_SOURCE_REMOVE;
}

// After the handler has returned: the web view starts the new process for the load.
gboolean load_again(gpointer) {
    host::load_page(host::main_window());
    return G_SOURCE_REMOVE;
}

gboolean close_window(gpointer) {
    if (GtkWindow* window = host::main_window().window) gtk_window_close(window);
    return G_SOURCE_REMOVE;
}

WebProcessEnd end_of(WebKitWebProcessTerminationReason reason) {
    switch (reason) {
        case WEBKIT_WEB_PROCESS_CRASHED:
            return WebProcessEnd::Crashed;
        case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
            return WebProcessEnd::OutOfMemory;
        case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
            return WebProcessEnd::EndedByProgram;
    }
    return WebProcessEnd::Crashed;
}

void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer) {
    RecoveryView& view = recovery_view();
    const WebProcessEnd why = end_of(reason);
    const ExitAllowed exit_allowed = dispatch::ALLOW_EXIT.load() ? ExitAllowed::Yes : ExitAllowed::No;
    const RecoveryStep step = view.recovery.on_web_process_ended(why, exit_allowed, now());
    std::fprintf(stderr, "%s\n", describe_web_process_end(why, step).c_str());
    switch (step) {
        case RecoveryStep::Nothing:
            return;
        case RecoveryStep::Close:
            g_idle_add(close_window, nullptr);
            return;
        case RecoveryStep::Reload:
        case RecoveryStep::GiveUp:
            break;
    }
    stop_hide_timer();
    view.last_end = why;
    show_message(step);
    if (step == RecoveryStep::Reload) g_idle_add(load_again, nullptr);
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    RecoveryView& view = recovery_view();
    const auto remaining = view.recovery.on_page_loaded(now());
    if (!remaining) return;
    stop_hide_timer();
    if (remaining->count() == 0) {
        hide_message();
    } else {
        view.hide_timer = g_timeout_add(static_cast<guint>(remaining->count()), hide_when_due, nullptr);
    }
}

void on_try_again(GtkButton*, gpointer) {
    RecoveryView& view = recovery_view();
    view.recovery.on_retry(now());
    show_message(RecoveryStep::Reload);
    host::load_page(host::main_window());
}

void on_close(GtkButton*, gpointer) { close_window(nullptr); }

void add_style() {
    GObjectPtr<GtkCssProvider> provider(gtk_css_provider_new());
    if (!gtk_css_provider_load_from_data(provider.get(), RECOVERY_CSS, -1, nullptr)) return;
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider.get()),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

GtkWidget* styled(GtkWidget* widget, const char* style_class) {
    gtk_style_context_add_class(gtk_widget_get_style_context(widget), style_class);
    return widget;
}

// The veil over the whole page, with the card in its middle; hidden until a death.
void build_message(const host::MainWindow& main) {
    RecoveryView& view = recovery_view();
    add_style();
    view.veil = styled(gtk_event_box_new(), "morvenna-recovery-veil");
    gtk_widget_set_halign(view.veil, GTK_ALIGN_FILL);
    gtk_widget_set_valign(view.veil, GTK_ALIGN_FILL);

    GtkWidget* card = view.card = styled(gtk_box_new(GTK_ORIENTATION_VERTICAL, 12), "morvenna-recovery-card");
    gtk_widget_set_halign(card, GTK_ALIGN_CENTER);
    gtk_widget_set_valign(card, GTK_ALIGN_CENTER);
    view.title = styled(gtk_label_new(nullptr), "morvenna-recovery-title");
    view.text = gtk_label_new(nullptr);
    for (GtkWidget* label : {view.title, view.text}) {
        gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
        gtk_label_set_max_width_chars(GTK_LABEL(label), 52);
        gtk_label_set_xalign(GTK_LABEL(label), 0.0F);
        gtk_box_pack_start(GTK_BOX(card), label, FALSE, FALSE, 0);
    }
    view.buttons = gtk_button_box_new(GTK_ORIENTATION_HORIZONTAL);
    gtk_button_box_set_layout(GTK_BUTTON_BOX(view.buttons), GTK_BUTTONBOX_END);
    gtk_box_set_spacing(GTK_BOX(view.buttons), 8);
    GtkWidget* try_again = gtk_button_new_with_label(std::string(texts::TRY_AGAIN_BUTTON).c_str());
    view.close = styled(gtk_button_new_with_label(std::string(texts::CLOSE_BUTTON).c_str()), "morvenna-recovery-close");
    g_signal_connect(try_again, "clicked", G_CALLBACK(on_try_again), nullptr);
    g_signal_connect(view.close, "clicked", G_CALLBACK(on_close), nullptr);
    gtk_container_add(GTK_CONTAINER(view.buttons), try_again);
    gtk_container_add(GTK_CONTAINER(view.buttons), view.close);
    gtk_box_pack_start(GTK_BOX(card), view.buttons, FALSE, FALSE, 4);
    gtk_container_add(GTK_CONTAINER(view.veil), card);

    // Shown only when a death calls for it, not with the window.
    gtk_widget_set_no_show_all(view.veil, TRUE);
    gtk_overlay_add_overlay(main.overlay, view.veil);
}

void install(const host::MainWindow& main) {
    if (main.overlay == nullptr || main.web_view == nullptr) return;
    build_message(main);
    g_signal_connect(main.web_view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), nullptr);
    g_signal_connect(main.web_view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
}

const bool registered = host::add_window_created_hook(install);

}  // namespace
}  // namespace morvenna::lifecycle
