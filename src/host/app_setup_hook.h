#pragma once

#include "common/result.h"

namespace morvenna {

// The set-up step: runs once on the main thread right after the window
// `main` is created and before it loads the page, so no command is served
// before it has finished. A failure ends the start-up.
Status app_setup_hook();

}  // namespace morvenna
