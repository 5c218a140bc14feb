#include "dispatch/command_bodies.h"

namespace morvenna::dispatch {

CommandBodies command_bodies() {
    CommandBodies bodies;
    return bodies;
}

}  // namespace morvenna::dispatch
