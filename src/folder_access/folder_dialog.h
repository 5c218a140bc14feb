#pragma once

// The GTK folder chooser behind pick_folder.

#include "folder_access/folder_commands.h"

using GtkWindow = struct _GtkWindow;

namespace morvenna::folder_access {

// A FolderDialog that shows GTK's folder chooser (local folders only, modal,
// transient for `parent`, titled with the command's argument) on the main
// thread, whatever thread asks, and answers from its "response" signal; no
// nested main loop runs. A chooser destroyed without a response (its parent
// went away) answers with an error. `parent` may be null; it is watched
// weakly.
FolderDialog make_gtk_folder_dialog(GtkWindow* parent);

}  // namespace morvenna::folder_access
