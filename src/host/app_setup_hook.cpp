#include "host/app_setup_hook.h"

namespace morvenna {

// The folder registry is loaded here once its module exists; until then the
// set-up step has nothing to do.
Status app_setup_hook() {
    return Ok{};
}

}  // namespace morvenna
