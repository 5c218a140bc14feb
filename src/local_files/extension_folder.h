#pragma once

// Where the program's web-process extensions are: the folder web-extensions/
// beside the program in its build folder, or <prefix>/lib/morvenna/web-extensions
// when the program is installed as <prefix>/bin/morvenna (make install).

#include <filesystem>

namespace morvenna::local_files {

// The extensions' folder of the program at `program` (an absolute path): the
// one beside it when that is a folder, else the installed one.
std::filesystem::path extension_folder(const std::filesystem::path& program);

}  // namespace morvenna::local_files
