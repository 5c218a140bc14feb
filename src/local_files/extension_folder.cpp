/*
 * Returns web-extensions beside the program when that is a directory; otherwise it returns
 * lib/morvenna/web-extensions one level above the program's folder. A failed check counts as no
 * directory.
 */
#include "local_files/extension_folder.h"

namespace morvenna::local_files {

std::filesystem::path extension_folder(const std::filesystem::path& program) {
    const std::filesystem::path beside = program.parent_path() / "web-extensions";
    std::error_code error;
    if (std::filesystem::is_directory(beside, error)) return beside;
    return program.parent_path().parent_path() / "lib" / "morvenna" / "web-extensions";
}

}  // namespace morvenna::local_files
