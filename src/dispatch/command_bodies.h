#pragma once

// The bodies of the program's own commands, bound to the folder registry and
// the application. One line per command; a body left empty answers that the
// command is not available yet.

#include "dispatch/native_commands.h"

namespace morvenna::dispatch {

CommandBodies command_bodies();

}  // namespace morvenna::dispatch
