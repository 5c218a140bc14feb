/*
 * Creates the output folder with its parents and proves a file can be made in it, by creating and
 * deleting a probe file. It returns a Polish io_error for the first step that fails. The probe
 * name carries the process id, so two runs at once use different names.
 */
#include "tiles/output_folder.h"

#include "tiles/io_error.h"

#include <common/file_descriptor.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace morvenna::tiles {

namespace fs = std::filesystem;

Status prepare_output_folder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return io_error("utworzyć folderu", folder, ec);
    // Not every standard library reports an existing file of that name.
    if (!fs::is_directory(folder, ec)) return io_error("utworzyć folderu", folder, ec ? ec.value() : ENOTDIR);

    const fs::path probe = folder / (".morvenna-kafelki-proba-" + std::to_string(getpid()));
    ::unlink(probe.c_str());
    FileDescriptor file(::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!file.is_open()) return io_error("zapisać pliku w folderze", folder, errno);
    const int closed = file.close();
    // errno is saved right after unlink, before another call can change it. A close error is
    // reported ahead of a removal error.
    const int removed = ::unlink(probe.c_str()) == 0 ? 0 : errno;
    if (closed != 0) return io_error("zapisać pliku w folderze", folder, closed);
    if (removed != 0) return io_error("usunąć pliku próbnego", probe, removed);
    return Ok{};
}

}  // namespace morvenna::tiles
