/*
 * Shows a GTK file chooser and turns its response into exactly one ChooserOutcome.
 * show_file_chooser packs the parent, setup and callback into a ShowRequest, then either builds
 * the dialog at once or queues that step with g_idle_add. show_on_main_thread builds the dialog
 * and hands the callback to a OneAnswer owned by the "response" signal connection. on_response
 * maps the response to Chosen, NotLocal or Cancelled and destroys the dialog, which also frees the
 * OneAnswer. A dialog that goes without any response makes that destructor send NoAnswer.
 */
#include "common/file_chooser_gtk.h"

#include <utility>

#include "common/gobject_ptr.h"

namespace morvenna {

// GLib sets m_window to null when the window is finalized, so get() then answers null and the
// chooser opens without a parent.
WeakWindow::WeakWindow(GtkWindow* window) : m_window(window) {
    if (m_window != nullptr) g_object_add_weak_pointer(G_OBJECT(m_window), reinterpret_cast<gpointer*>(&m_window));
}

WeakWindow::~WeakWindow() {
    // Removing the weak pointer first keeps GLib from writing null into this object's memory after
    // it is gone.
    if (m_window != nullptr) g_object_remove_weak_pointer(G_OBJECT(m_window), reinterpret_cast<gpointer*>(&m_window));
}

namespace {

// Answers exactly once; a chooser that goes away unanswered answers NoAnswer.
class OneAnswer {
public:
    explicit OneAnswer(std::function<void(ChooserOutcome)> done) : m_done(std::move(done)) {}
    // send does nothing once m_done is empty, so this NoAnswer goes out only when no response was
    // sent before.
    ~OneAnswer() { send(ChooserOutcome{ChooserEnd::NoAnswer, {}}); }
    OneAnswer(const OneAnswer&) = delete;
    OneAnswer& operator=(const OneAnswer&) = delete;

    void send(ChooserOutcome outcome) {
        // Clearing m_done before the call means any later send, including the one in the
        // destructor, returns here. A moved-from std::function is not guaranteed to be empty,
        // hence the explicit nullptr.
        if (!m_done) return;
        auto done_once = std::move(m_done);
        m_done = nullptr;
        done_once(std::move(outcome));
    }

private:
    std::function<void(ChooserOutcome)> m_done;
};

struct ShowRequest {
    std::shared_ptr<WeakWindow> parent;
    ChooserSetup setup;
    std::function<void(ChooserOutcome)> done;
};

void on_response(GtkDialog* dialog, gint response, gpointer data) {
    auto* answer = static_cast<OneAnswer*>(data);
    if (response == GTK_RESPONSE_ACCEPT) {
        // Answers null when the choice has no local path; GCharPtr frees the g_malloc'd string.
        GCharPtr file(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)));
        if (file) {
            answer->send(ChooserOutcome{ChooserEnd::Chosen, std::filesystem::path(file.get())});
        } else {
            answer->send(ChooserOutcome{ChooserEnd::NotLocal, {}});
        }
    } else {
        answer->send(ChooserOutcome{ChooserEnd::Cancelled, {}});
    }
    // Destroying the dialog drops the signal connection, whose notifier deletes the OneAnswer;
    // send has already run, so its destructor adds nothing.
    gtk_widget_destroy(GTK_WIDGET(dialog));
}

gboolean show_on_main_thread(gpointer data) {
    // Takes back ownership of the ShowRequest released by show_file_chooser, on both the direct
    // and the idle path.
    const std::unique_ptr<ShowRequest> show(static_cast<ShowRequest*>(data));
    GtkWindow* parent = show->parent ? show->parent->get() : nullptr;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(show->setup.title.c_str(), parent, show->setup.action, "_Anuluj",
                                                    GTK_RESPONSE_CANCEL, show->setup.accept_label,
                                                    GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    if (show->setup.configure) show->setup.configure(chooser);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    // If the parent is destroyed the dialog goes with it, unanswered, and the OneAnswer then
    // reports NoAnswer.
    gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    // The signal connection owns the answer; it is freed with the chooser.
    auto answer = std::make_unique<OneAnswer>(std::move(show->done));
    // The closure notifier rebuilds a unique_ptr and so deletes the OneAnswer when the connection
    // is dropped.
    g_signal_connect_data(
        dialog, "response", G_CALLBACK(on_response), answer.release(),
        [](gpointer owned, GClosure*) { std::unique_ptr<OneAnswer>(static_cast<OneAnswer*>(owned)); }, GConnectFlags{});
    gtk_widget_show(dialog);
    // Makes a queued idle source run only once; on a direct call the value is ignored.
    return G_SOURCE_REMOVE;
}

}  // namespace

void show_file_chooser(std::shared_ptr<WeakWindow> parent, ChooserSetup setup,
                       std::function<void(ChooserOutcome)> done) {
    auto show = std::make_unique<ShowRequest>(ShowRequest{std::move(parent), std::move(setup), std::move(done)});
    // True only on the thread that owns the default context. Any other thread queues the request,
    // so the dialog is never built on a worker.
    if (g_main_context_is_owner(g_main_context_default())) {
        show_on_main_thread(show.release());
    } else {
        g_idle_add(show_on_main_thread, show.release());
    }
}

}  // namespace morvenna
