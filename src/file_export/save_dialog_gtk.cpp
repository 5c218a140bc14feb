#include "file_export/save_dialog.h"

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <utility>

namespace morvenna::file_export {

namespace {

struct GFreeDeleter {
    void operator()(gpointer memory) const { g_free(memory); }
};

class WeakWindow {
public:
    explicit WeakWindow(GtkWindow* window) : m_window(window) {
        if (m_window != nullptr) g_object_add_weak_pointer(G_OBJECT(m_window), reinterpret_cast<gpointer*>(&m_window));
    }
    ~WeakWindow() {
        if (m_window != nullptr) {
            g_object_remove_weak_pointer(G_OBJECT(m_window), reinterpret_cast<gpointer*>(&m_window));
        }
    }
    WeakWindow(const WeakWindow&) = delete;
    WeakWindow& operator=(const WeakWindow&) = delete;
    [[nodiscard]] GtkWindow* get() const { return m_window; }

private:
    GtkWindow* m_window;
};

// Answers exactly once; a dialog that goes away unanswered answers an error.
class OneAnswer {
public:
    explicit OneAnswer(std::function<void(SaveDialogAnswer)> answer) : m_answer(std::move(answer)) {}
    ~OneAnswer() { send(SaveDialogFailed{SAVE_DIALOG_NO_ANSWER}); }
    OneAnswer(const OneAnswer&) = delete;
    OneAnswer& operator=(const OneAnswer&) = delete;

    void send(SaveDialogAnswer answer) {
        if (!m_answer) return;
        auto answer_once = std::move(m_answer);
        m_answer = nullptr;
        answer_once(std::move(answer));
    }

private:
    std::function<void(SaveDialogAnswer)> m_answer;
};

struct ShowRequest {
    std::shared_ptr<WeakWindow> parent;
    SaveDialogRequest request;
    std::function<void(SaveDialogAnswer)> answer;
};

void on_response(GtkDialog* dialog, gint response, gpointer data) {
    auto* answer = static_cast<OneAnswer*>(data);
    if (response == GTK_RESPONSE_ACCEPT) {
        std::unique_ptr<gchar, GFreeDeleter> file(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)));
        if (file) {
            answer->send(SaveChosen{std::filesystem::path(file.get())});
        } else {
            answer->send(SaveDialogFailed{SAVE_DIALOG_NOT_LOCAL});
        }
    } else {
        answer->send(SaveCancelled{});
    }
    gtk_widget_destroy(GTK_WIDGET(dialog));
}

gboolean show_on_main_thread(gpointer data) {
    const std::unique_ptr<ShowRequest> show(static_cast<ShowRequest*>(data));
    GtkWindow* parent = show->parent ? show->parent->get() : nullptr;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(show->request.title.c_str(), parent, GTK_FILE_CHOOSER_ACTION_SAVE,
                                                    "_Anuluj", GTK_RESPONSE_CANCEL, "_Zapisz", GTK_RESPONSE_ACCEPT,
                                                    nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_file_chooser_set_current_name(chooser, show->request.suggested_name.c_str());
    if (show->request.filter) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, show->request.filter->label.c_str());
        gtk_file_filter_add_pattern(filter, case_blind_pattern(show->request.filter->extension).c_str());
        gtk_file_chooser_add_filter(chooser, filter);  // the chooser takes the floating reference
    }
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    // The signal connection owns the answer; it is freed with the dialog.
    auto answer = std::make_unique<OneAnswer>(std::move(show->answer));
    g_signal_connect_data(
        dialog, "response", G_CALLBACK(on_response), answer.release(),
        [](gpointer data, GClosure*) { std::unique_ptr<OneAnswer>(static_cast<OneAnswer*>(data)); }, GConnectFlags{});
    gtk_widget_show(dialog);
    return G_SOURCE_REMOVE;
}

}  // namespace

SaveDialog make_gtk_save_dialog(GtkWindow* parent) {
    auto weak_parent = std::make_shared<WeakWindow>(parent);
    return [weak_parent](SaveDialogRequest request, std::function<void(SaveDialogAnswer)> answer) {
        auto show = std::make_unique<ShowRequest>(ShowRequest{weak_parent, std::move(request), std::move(answer)});
        // On the main thread it runs at once; from any other thread it is
        // queued to the main loop (never run on the calling thread).
        if (g_main_context_is_owner(g_main_context_default())) {
            show_on_main_thread(show.release());
        } else {
            g_idle_add(show_on_main_thread, show.release());
        }
    };
}

}  // namespace morvenna::file_export
