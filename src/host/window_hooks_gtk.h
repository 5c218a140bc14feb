#pragma once

// Start-up seams of the window `main`, for modules' own *_gtk.cpp files.
//
// Order on the main thread, once per run:
//   1. the web context is created and the three schemes are registered;
//   2. the window `main` and its web view are created (not yet loading);
//   3. every window-created hook runs, in registration order;
//   4. the set-up step runs (folder_access::app_setup_hook: the folder registry);
//   5. the web view loads index.html and the run loop starts.
//
// A hook is the place to add user scripts, connect window and web-view
// signals (delete-event, load-changed, web-process-terminated, drag and drop)
// and install scheme handlers. Register it from a static initialiser of a
// *_gtk.cpp file (those files are linked straight into the program, so the
// initialiser always runs):
//
//     namespace {
//     const bool registered = morvenna::host::add_window_created_hook(
//         [](const morvenna::host::MainWindow& main) { ... });
//     }
//
// A second start of the program is handed to the running one; the running
// one calls the second-instance handler (default: present_main_window with
// the later start's activation token). Replace it with
// set_second_instance_handler() from a hook.

#include <functional>
#include <string>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "host/single_instance.h"

namespace morvenna::host {

struct MainWindow {
    GtkWindow* window = nullptr;           // label "main"; destroyed at the end of the run
    // Holds the web view; the program draws its own messages over the page here.
    GtkOverlay* overlay = nullptr;
    WebKitWebView* web_view = nullptr;
    WebKitUserContentManager* content_manager = nullptr;
    WebKitWebContext* context = nullptr;
};

using WindowCreatedHook = std::function<void(const MainWindow&)>;

// Returns true so it can initialise a static; hooks registered after the
// window exists are not run.
bool add_window_created_hook(WindowCreatedHook hook);

// The window `main` while it exists, else a MainWindow of null pointers.
const MainWindow& main_window();

using SecondInstanceHandler = std::function<void(const SecondStart&)>;
void set_second_instance_handler(SecondInstanceHandler handler);

// Un-minimise, show and focus the window `main`, passing the activation token
// of the start that asked for it; does nothing when the window is gone.
void present_main_window(const std::string& activation_token);

}  // namespace morvenna::host
