#pragma once

// The GTK save dialog behind save_file.

#include "file_export/save_file.h"

using GtkWindow = struct _GtkWindow;

namespace morvenna::file_export {

// A SaveDialog that shows GTK's file chooser for saving (local files only,
// modal, transient for `parent`, asking before it replaces a file, with at
// most one filter that matches the extension in any letter case) on the main
// thread, whatever thread asks, and answers from its "response" signal; no
// nested main loop runs. A dialog destroyed without a response answers with
// an error. `parent` may be null; it is watched weakly.
SaveDialog make_gtk_save_dialog(GtkWindow* parent);

}  // namespace morvenna::file_export
