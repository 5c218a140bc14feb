// Test-only program for the end-to-end test of the save dialog: opens a
// window titled "main", then runs save_file through the real GTK dialog with
// the body and the "x-file-name" header value given as arguments (a body
// argument of "-" sends no raw body), prints the answer as one JSON line
// ({"ok":...} or {"error":"..."}), and exits.

#include <gtk/gtk.h>

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "file_export/save_dialog.h"

namespace fe = morvenna::file_export;

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    const std::string header = argc > 1 ? argv[1] : "";
    const std::string body_text = argc > 2 ? argv[2] : "";

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "main");
    gtk_window_set_default_size(GTK_WINDOW(window), 640, 480);
    gtk_widget_show(window);

    std::shared_ptr<const fe::Bytes> body;
    if (body_text != "-") body = std::make_shared<const fe::Bytes>(body_text.begin(), body_text.end());
    const fe::SaveDialog dialog = fe::make_gtk_save_dialog(GTK_WINDOW(window));

    fe::save_file(body, argc > 1 ? &header : nullptr, dialog, fe::RecentSaves::process(), fe::run_on_new_thread,
                  [](morvenna::Result<fe::OptionalText> result) {
                      nlohmann::json line;
                      if (!result) {
                          line["error"] = result.error().message;
                      } else if (*result) {
                          line["ok"] = **result;
                      } else {
                          line["ok"] = nullptr;
                      }
                      auto text = std::make_unique<std::string>(line.dump());
                      // Back on the main thread to print and leave the loop.
                      g_idle_add(
                          [](gpointer data) {
                              const std::unique_ptr<std::string> owned(static_cast<std::string*>(data));
                              std::cout << *owned << std::endl;
                              gtk_main_quit();
                              return G_SOURCE_REMOVE;
                          },
                          text.release());
                  });
    gtk_main();
    return 0;
}
