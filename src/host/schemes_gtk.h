#pragma once

// Registers the page's own scheme, `ipc` and `asset` on a web context, as
// secure and CORS-enabled, each answered by the handler installed for it in
// scheme_registry.h. Call once, before the first load.

#include <webkit2/webkit2.h>

namespace morvenna::host {

void register_schemes(WebKitWebContext* context);

}  // namespace morvenna::host
