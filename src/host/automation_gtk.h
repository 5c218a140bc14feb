#pragma once

// Remote control by WebDriver (tests only): the web context accepts an
// automation session and hands it the window `main`'s web view.

#include <webkit2/webkit2.h>

#include "host/generated_context.h"

namespace morvenna::host {

void enable_automation(WebKitWebContext* context, const GeneratedContext& generated);

}  // namespace morvenna::host
