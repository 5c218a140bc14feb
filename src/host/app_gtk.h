#pragma once

namespace morvenna::host {

// Builds and runs the application; returns the process's exit code.
int run(int argc, char** argv);

}  // namespace morvenna::host
