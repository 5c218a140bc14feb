#pragma once

// File operations on descriptors opened through real_path.h: whole reads and
// writes, a copy that streams into a temporary file and renames it into
// place, flushing, and removing a tree without following links. Each answers
// 0 or the errno of the failure.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace morvenna::fs_service {

// The copy's buffer: what one copy holds in memory, whatever the file's size.
inline constexpr std::size_t COPY_BUFFER_BYTES = 256 * 1024;

// Reads a regular file from its start to its end.
[[nodiscard]] int read_all(int file, std::vector<std::uint8_t>& out);

// Reads a regular file from its start, at most `limit` bytes: `over` is set,
// and `out` holds `limit` bytes, when the file holds more.
[[nodiscard]] int read_at_most(int file, std::uint64_t limit, std::vector<std::uint8_t>& out, bool& over);

[[nodiscard]] int write_all(int file, const std::uint8_t* data, std::size_t size);

// Where a copy failed.
struct CopyResult {
    enum class Side { None, Read, Write } side = Side::None;
    int error = 0;
};

// Copies the regular file `source` to `name` in `folder`: into a new
// temporary file beside it (a dot, the name, a random part and ".tmp"),
// flushed to disk, then renamed over `name`. A failure leaves `name` as it
// was and removes the temporary file.
[[nodiscard]] CopyResult copy_through_temporary(int source, int folder, const std::string& name);

// Writes `size` bytes to `name` in `folder` the way copy_through_temporary
// copies: into a new temporary file beside it, flushed to disk, renamed over
// `name`. The folder itself is not flushed: a caller writing several files
// flushes each folder once after the last. A failure leaves `name` as it was
// and removes the temporary file.
[[nodiscard]] int write_through_temporary(int folder, const std::string& name, const std::uint8_t* data,
                                          std::size_t size);

// fsync of the entry `name` in `folder` when it is a regular file or a
// folder (links and other kinds are left alone); 0 also when there is nothing
// to flush or the entry cannot be opened (gone, or not readable); the error
// of fsync itself otherwise.
[[nodiscard]] int flush_entry(int folder, const std::string& name);

// fsync of a folder opened with O_PATH; failures are ignored (the entries'
// own data is already on disk).
void flush_folder(int folder);

// Removes `name` in `folder` and, when it is a folder, everything below it.
// Links are removed themselves, never followed.
[[nodiscard]] int remove_tree(int folder, const std::string& name);

}  // namespace morvenna::fs_service
