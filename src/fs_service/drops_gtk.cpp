// Files dragged onto the window from other programs are taken by the host,
// never by the page: each dropped path joins the run-time scopes. Drags that
// start inside the page itself stay the page's own.

#include <string>

#include <gtk/gtk.h>

#include "common/gobject_ptr.h"
#include "fs_service/scopes.h"
#include "host/window_hooks_gtk.h"

namespace morvenna::fs_service {
namespace {

// The MIME type under which file managers offer dropped files.
GdkAtom uri_list_atom() { return gdk_atom_intern_static_string("text/uri-list"); }

// A drag whose source is the view itself, or one without a URI list, belongs to the web view:
// every handler here then returns FALSE or leaves early, so the view's own handling runs.
bool is_outside_drag_with_files(GtkWidget* widget, GdkDragContext* context) {
    if (gtk_drag_get_source_widget(context) == widget) return false;
    for (GList* t = gdk_drag_context_list_targets(context); t != nullptr; t = t->next)
        if (GDK_POINTER_TO_ATOM(t->data) == uri_list_atom()) return true;
    return false;
}

gboolean on_drag_motion(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time, gpointer) {
    if (!is_outside_drag_with_files(widget, context)) return FALSE;
    // Only a copy is offered, so the source program never deletes its files.
    gdk_drag_status(context, GDK_ACTION_COPY, time);
    // TRUE marks a drop zone and ends the emission before the web view's own handler.
    return TRUE;
}

gboolean on_drag_drop(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time, gpointer) {
    if (!is_outside_drag_with_files(widget, context)) return FALSE;
    // Asks for the URI list; the paths arrive in on_drag_data_received.
    gtk_drag_get_data(widget, context, uri_list_atom(), time);
    return TRUE;
}

void on_drag_data_received(GtkWidget* widget, GdkDragContext* context, gint, gint, GtkSelectionData* data, guint,
                           guint time, gpointer) {
    if (!is_outside_drag_with_files(widget, context)) return;
    // Keeps the web view from ever receiving the dropped data.
    g_signal_stop_emission_by_name(widget, "drag-data-received");
    gchar** uris = gtk_selection_data_get_uris(data);
    bool any = false;
    for (gchar** uri = uris; uri != nullptr && *uri != nullptr; ++uri) {
        // A URI that is not a local file gives null and is skipped.
        GCharPtr path(g_filename_from_uri(*uri, nullptr, nullptr));
        if (!path) continue;  // not a local file
        run_scopes().grant_dropped(path.get());
        any = true;
    }
    g_strfreev(uris);
    // The drop counts as a success only if at least one local path was granted; the source is not
    // asked to delete anything.
    gtk_drag_finish(context, any ? TRUE : FALSE, FALSE, time);
}

void install(const host::MainWindow& main) {
    GtkWidget* view = GTK_WIDGET(main.web_view);
    g_signal_connect(view, "drag-motion", G_CALLBACK(on_drag_motion), nullptr);
    g_signal_connect(view, "drag-drop", G_CALLBACK(on_drag_drop), nullptr);
    g_signal_connect(view, "drag-data-received", G_CALLBACK(on_drag_data_received), nullptr);
}

// The static initializer registers install at load time, so each created main window gets the
// handlers.
const bool registered = host::add_window_created_hook(install);

}  // namespace
}  // namespace morvenna::fs_service
