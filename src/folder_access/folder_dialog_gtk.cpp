#include "folder_access/folder_dialog.h"

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <utility>

#include "folder_access/messages.h"

namespace morvenna::folder_access {

namespace {

struct GFreeDeleter {
    void operator()(gpointer memory) const { g_free(memory); }
};

// Keeps a weak reference to the main window for the chooser's parent.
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
    GtkWindow* get() const { return m_window; }

private:
    GtkWindow* m_window;
};

// Answers exactly once; a chooser that goes away unanswered answers an error.
class OneAnswer {
public:
    explicit OneAnswer(std::function<void(DialogAnswer)> answer) : m_answer(std::move(answer)) {}
    ~OneAnswer() { send(DialogFailed{DIALOG_NO_ANSWER}); }
    OneAnswer(const OneAnswer&) = delete;
    OneAnswer& operator=(const OneAnswer&) = delete;

    void send(DialogAnswer answer) {
        if (!m_answer) return;
        auto answer_once = std::move(m_answer);
        m_answer = nullptr;
        answer_once(std::move(answer));
    }

private:
    std::function<void(DialogAnswer)> m_answer;
};

struct ShowRequest {
    std::shared_ptr<WeakWindow> parent;
    std::string title;
    std::function<void(DialogAnswer)> answer;
};

void on_response(GtkDialog* dialog, gint response, gpointer data) {
    auto* answer = static_cast<OneAnswer*>(data);
    if (response == GTK_RESPONSE_ACCEPT) {
        std::unique_ptr<gchar, GFreeDeleter> file(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)));
        if (file) {
            answer->send(DialogChosen{std::filesystem::path(file.get())});
        } else {
            answer->send(DialogFailed{DIALOG_NOT_LOCAL});
        }
    } else {
        answer->send(DialogCancelled{});
    }
    gtk_widget_destroy(GTK_WIDGET(dialog));
}

gboolean show_on_main_thread(gpointer data) {
    const std::unique_ptr<ShowRequest> request(static_cast<ShowRequest*>(data));
    GtkWindow* parent = request->parent ? request->parent->get() : nullptr;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(request->title.c_str(), parent,
                                                    GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Anuluj",
                                                    GTK_RESPONSE_CANCEL, "_Wybierz", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(dialog), TRUE);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    // The signal connection owns the answer; it is freed with the chooser.
    auto answer = std::make_unique<OneAnswer>(std::move(request->answer));
    g_signal_connect_data(
        dialog, "response", G_CALLBACK(on_response), answer.release(),
        [](gpointer data, GClosure*) { std::unique_ptr<OneAnswer>(static_cast<OneAnswer*>(data)); }, GConnectFlags{});
    gtk_widget_show(dialog);
    return G_SOURCE_REMOVE;
}

}  // namespace

FolderDialog make_gtk_folder_dialog(GtkWindow* parent) {
    auto weak_parent = std::make_shared<WeakWindow>(parent);
    return [weak_parent](std::string title, std::function<void(DialogAnswer)> answer) {
        auto request = std::make_unique<ShowRequest>(ShowRequest{weak_parent, std::move(title), std::move(answer)});
        // On the main thread it runs at once; from any other thread it is
        // queued to the main loop (never run on the calling thread).
        if (g_main_context_is_owner(g_main_context_default())) {
            show_on_main_thread(request.release());
        } else {
            g_idle_add(show_on_main_thread, request.release());
        }
    };
}

}  // namespace morvenna::folder_access
