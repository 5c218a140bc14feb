// The process entry: runs the host and turns anything that escapes it into
// the start-up failure exit code.
#include <exception>
#include <iostream>

#include "host/app_gtk.h"
#include "host/startup.h"

int main(int argc, char** argv) {
    try {
        return morvenna::host::run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "morvenna: " << error.what() << '\n';
    } catch (...) {
        std::cerr << "morvenna: unknown failure\n";
    }
    return morvenna::host::EXIT_STARTUP_FAILED;
}
