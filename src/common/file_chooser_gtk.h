#pragma once

// The file chooser both host dialogs (saving an export, picking a folder)
// are built on: a modal, local-only GTK chooser over the main window, shown
// on the main thread, that reports exactly once how it ended.

#include <gtk/gtk.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace morvenna {

// Keeps a weak reference to a window, so a chooser asked for after the
// window has gone simply has no parent.
class WeakWindow {
public:
    explicit WeakWindow(GtkWindow* window);
    ~WeakWindow();
    WeakWindow(const WeakWindow&) = delete;
    WeakWindow& operator=(const WeakWindow&) = delete;
    [[nodiscard]] GtkWindow* get() const { return m_window; }

private:
    GtkWindow* m_window;
};

enum class ChooserEnd {
    Chosen,     // `path` is the local file or folder chosen
    Cancelled,  // any response but the accepting one
    NotLocal,   // accepted, but the choice has no local path
    NoAnswer,   // the chooser went away without a response
};

struct ChooserOutcome {
    ChooserEnd end;
    std::filesystem::path path;
};

struct ChooserSetup {
    std::string title;
    GtkFileChooserAction action;
    const char* accept_label;                        // the accepting button, with its mnemonic
    std::function<void(GtkFileChooser*)> configure;  // the dialog's own settings; may be empty
};

// Shows the chooser: at once on the main thread, from any other thread
// queued to the main loop (never run on the calling thread). `done` is called
// exactly once, on the main thread.
void show_file_chooser(std::shared_ptr<WeakWindow> parent, ChooserSetup setup,
                       std::function<void(ChooserOutcome)> done);

}  // namespace morvenna
