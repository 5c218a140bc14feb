/*
 * Builds and holds the application's single main window and its web view, and keeps the
 * process-wide hooks. create_web_context sets up the webview's storage and schemes.
 * create_main_window then builds the window, overlay and web view, records them in one static
 * MainWindow, and runs every hook added through add_window_created_hook. load_page starts the
 * page. Hooks must be added before create_main_window, since they run only there. Destroying the
 * window clears the record and quits the GTK main loop. A later start of the program goes to a
 * custom handler, or else raises the window.
 */
#include "host/main_window_gtk.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "common/gobject_ptr.h"
#include "host/schemes_gtk.h"

namespace morvenna::host {
namespace {

struct Hooks {
    std::vector<WindowCreatedHook> window_created;
    SecondInstanceHandler second_instance;
};

// Function-local statics, so hooks registered from other files' static initialisers, such as the
// navigation rule, find their storage built whatever the initialisation order.
Hooks& hooks() {
    static Hooks instance;
    return instance;
}

// The one record every accessor returns; it is reset to empty when the window is destroyed.
MainWindow& current_main() {
    static MainWindow instance;
    return instance;
}

GObjectPtr<GdkPixbuf> decode_png(std::span<const std::uint8_t> png) {
    if (png.empty()) return nullptr;
    GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type("png", nullptr));
    if (!loader) return nullptr;
    // The pixbuf exists only once the whole PNG is written and the loader closed; a truncated PNG
    // fails here and yields null.
    if (!gdk_pixbuf_loader_write(loader.get(), png.data(), png.size(), nullptr) ||
        !gdk_pixbuf_loader_close(loader.get(), nullptr)) {
        return nullptr;
    }
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
    // The loader owns the pixbuf it hands out, so an extra reference is taken before the loader is
    // released at scope end.
    return GObjectPtr<GdkPixbuf>(pixbuf ? GDK_PIXBUF(g_object_ref(pixbuf)) : nullptr);
}

// The icon of windows that set none of their own: every size we carry, so
// the window manager picks the one it needs.
void set_default_icons() {
    GList* list = nullptr;
    // The list only borrows the pointers; owned keeps each pixbuf alive until after
    // gtk_window_set_default_icon_list has been called.
    std::vector<GObjectPtr<GdkPixbuf>> owned;
    for (const auto png : window_icon_pngs()) {
        if (auto pixbuf = decode_png(png)) {
            list = g_list_append(list, pixbuf.get());
            owned.push_back(std::move(pixbuf));
        }
    }
    if (list) {
        gtk_window_set_default_icon_list(list);
    } else {
        std::fputs("morvenna: warning: no window icon could be loaded\n", stderr);
    }
    // Frees only the list cells; the pixbufs are released when owned goes out of scope.
    g_list_free(list);
}

void on_main_destroyed(GtkWidget*, gpointer) {
    // Clearing the record stops main_window() and present_main_window from reaching a destroyed
    // widget.
    current_main() = MainWindow{};
    gtk_main_quit();
}

}  // namespace

bool add_window_created_hook(WindowCreatedHook hook) {
    hooks().window_created.push_back(std::move(hook));
    // Returns true only so that it can initialise a namespace-scope bool, which runs the
    // registration during static initialisation.
    return true;
}

const MainWindow& main_window() {
    return current_main();
}

void set_second_instance_handler(SecondInstanceHandler handler) {
    hooks().second_instance = std::move(handler);
}

void present_main_window(const std::string& activation_token) {
    GtkWindow* window = current_main().window;
    // Before the window exists or after it is destroyed, this does nothing.
    if (!window) return;
    gtk_window_deiconify(window);
    gtk_widget_show(GTK_WIDGET(window));
    // The later start's token lets the window manager raise us, as the
    // user's own action would.
    if (!activation_token.empty()) gtk_window_set_startup_id(window, activation_token.c_str());
    gtk_window_present(window);
}

void handle_second_start(const SecondStart& start) {
    // A custom handler replaces presenting entirely and receives the whole SecondStart.
    if (hooks().second_instance) {
        hooks().second_instance(start);
    } else {
        present_main_window(start.activation_token);
    }
}

WebKitWebContext* create_web_context(const GeneratedContext& context, Automation automation) {
    const auto& identifier = context.config.identifier;
    const char* data_home = g_get_user_data_dir();
    const char* cache_home = g_get_user_cache_dir();
    WebKitWebsiteDataManager* data_manager = nullptr;
    // An unset or empty data folder leaves WebKit's default storage, and the cache falls back to
    // the data folder: data home "/home/u/.local/share" with identifier "org.example.app" gives
    // "/home/u/.local/share/org.example.app".
    if (data_home && *data_home) {
        const auto data_dir = std::filesystem::path(data_home) / identifier;
        const auto cache_dir = std::filesystem::path(cache_home ? cache_home : data_home) / identifier;
        data_manager = webkit_website_data_manager_new("base-data-directory", data_dir.c_str(), "base-cache-directory",
                                                       cache_dir.c_str(), nullptr);
    } else {
        std::fputs("morvenna: warning: no local data folder; the webview keeps its data in its default place\n",
                   stderr);
    }
    WebKitWebContext* web_context = data_manager ? webkit_web_context_new_with_website_data_manager(data_manager)
                                                 : webkit_web_context_new();
    // Our reference to the manager is dropped once the context has been created with it.
    if (data_manager) g_object_unref(data_manager);
    // Schemes are registered before any web view uses the context.
    register_schemes(web_context);
    if (automation == Automation::On) webkit_web_context_set_automation_allowed(web_context, TRUE);
    return web_context;
}

const MainWindow& create_main_window(const GeneratedContext& context, WebKitWebContext* web_context,
                                     Automation automation, Acceleration acceleration) {
    const config::WindowSettings& settings = context.config.window;
    // Set before the window is created, so the new window starts with the default icons.
    set_default_icons();

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    const std::string title(settings.title);
    gtk_window_set_title(GTK_WINDOW(window), title.c_str());
    gtk_window_set_role(GTK_WINDOW(window), std::string(settings.label).c_str());
    gtk_window_set_resizable(GTK_WINDOW(window), settings.resizable ? TRUE : FALSE);
    gtk_window_set_default_size(GTK_WINDOW(window), settings.width, settings.height);

    WebKitUserContentManager* content_manager = webkit_user_content_manager_new();
    WebKitSettings* web_settings = webkit_settings_new();
    webkit_settings_set_enable_developer_extras(web_settings, FALSE);
    // Only Never changes the setting; otherwise WebKit keeps its own policy.
    if (acceleration == Acceleration::Never)
        webkit_settings_set_hardware_acceleration_policy(web_settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    // is-controlled-by-automation can only be set at construction, hence g_object_new with all
    // properties at once.
    GtkWidget* web_view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW,                                      //
                                                  "web-context", web_context,                                //
                                                  "user-content-manager", content_manager,                   //
                                                  "settings", web_settings,                                  //
                                                  "is-controlled-by-automation", automation == Automation::On,  //
                                                  nullptr));
    g_object_unref(web_settings);
    g_object_unref(content_manager);  // the web view holds it
    // The overlay sits between window and web view so other widgets can be layered over the page
    // through main.overlay.
    GtkWidget* overlay = gtk_overlay_new();
    gtk_container_add(GTK_CONTAINER(overlay), web_view);
    gtk_container_add(GTK_CONTAINER(window), overlay);

    // The smallest inner size; there is no largest.
    if (settings.min_width || settings.min_height) {
        GdkGeometry geometry{};
        // A missing bound becomes 0: min_width 400 with no min_height gives hints of 400 by 0.
        geometry.min_width = settings.min_width.value_or(0);
        geometry.min_height = settings.min_height.value_or(0);
        gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &geometry, GDK_HINT_MIN_SIZE);
    }
    // This handler is the only place the run loop is ended.
    g_signal_connect(window, "destroy", G_CALLBACK(on_main_destroyed), nullptr);

    MainWindow& main = current_main();
    main.window = GTK_WINDOW(window);
    main.overlay = GTK_OVERLAY(overlay);
    main.web_view = WEBKIT_WEB_VIEW(web_view);
    main.content_manager = content_manager;
    main.context = web_context;

    // Hooks see the filled record, but the window is not shown yet and no page is loading.
    for (const auto& hook : hooks().window_created) hook(main);
    // With visible false, showing is left to later code such as present_main_window.
    if (settings.visible) gtk_widget_show_all(window);
    return main;
}

void load_page(const MainWindow& main) {
    if (!main.web_view) return;
    // The origin, a slash and the window's url: a url of "index.html" gives PAGE_ORIGIN followed
    // by "/index.html".
    const std::string url = std::string(config::PAGE_ORIGIN) + "/" + std::string(config::MAIN_WINDOW.url);
    webkit_web_view_load_uri(main.web_view, url.c_str());
}

}  // namespace morvenna::host
