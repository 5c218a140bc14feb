// Test-only program for the end-to-end test of the folder chooser: opens a
// window titled "main", runs the set-up step, then one pick_folder with the
// title given as the first argument through the real GTK chooser, prints the
// answer as one JSON line ({"ok":...} or {"error":"..."}) and the scopes it
// granted, and exits. The scopes are recorded, not opened.

#include <gtk/gtk.h>

#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "folder_access/folder_commands.h"
#include "folder_access/folder_dialog.h"
#include "folder_access/setup.h"

namespace fa = morvenna::folder_access;

namespace {

class RecordedScopes : public fa::ScopeGrants {
public:
    morvenna::Status allow_file_system_folder(const std::filesystem::path& folder) override {
        grants.push_back("fs:" + folder.string());
        return morvenna::Ok{};
    }
    morvenna::Status allow_local_file_folder(const std::filesystem::path& folder) override {
        grants.push_back("asset:" + folder.string());
        return morvenna::Ok{};
    }
    void keep_folder(const std::filesystem::path& /*folder*/) override {}
    void let_go_folder(const std::filesystem::path& /*folder*/) override {}
    std::vector<std::string> grants;
};

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    const std::string title = argc > 1 ? argv[1] : "Wybierz folder";
    const int picks = argc > 2 ? std::stoi(argv[2]) : 1;

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "main");
    gtk_window_set_default_size(GTK_WINDOW(window), 640, 480);
    gtk_widget_show(window);

    if (auto setup = fa::app_setup_hook("pl.morvenna.test"); !setup) {
        std::cerr << setup.error().message << '\n';
        return 2;
    }
    RecordedScopes scopes;
    const fa::FolderDialog dialog = fa::make_gtk_folder_dialog(GTK_WINDOW(window));
    int remaining = picks;

    std::function<void()> next;
    next = [&] {
        fa::pick_folder(scopes, *fa::registered_registry(), dialog, title, [&](fa::CommandResult result) {
            nlohmann::json line;
            if (result) line["ok"] = *result;
            else line["error"] = result.error().message;
            line["grants"] = scopes.grants;
            std::cout << line.dump() << std::endl;
            if (--remaining > 0) {
                g_idle_add([](gpointer data) { (*static_cast<std::function<void()>*>(data))(); return G_SOURCE_REMOVE; }, &next);
            } else {
                gtk_main_quit();
            }
        });
    };
    next();
    gtk_main();
    return 0;
}
