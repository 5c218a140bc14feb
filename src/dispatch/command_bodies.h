#pragma once

// The bodies of the program's own commands, bound to the folder registry, the
// run-time scopes and the window "main" (the parent of the dialogs).

#include "dispatch/native_commands.h"

using GtkWindow = struct _GtkWindow;

namespace morvenna::dispatch {

CommandBodies command_bodies(GtkWindow* dialog_parent);

}  // namespace morvenna::dispatch
