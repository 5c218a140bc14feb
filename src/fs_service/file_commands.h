#pragma once

// The file commands of the file-system service ("plugin:fs|<command>") that
// the page calls. Each acts only inside the file-system scope, judged on the
// real path with links followed (real_path.h), and opens exactly the checked
// path, never the text as sent. A path with a NUL byte, or whose ".." the
// text and the file system would read apart, is refused like one outside.
//
// Arguments (JSON unless noted; paths are absolute):
//   exists          {"path"}                        -> true / false
//   read_text_file  {"path"}                        -> raw bytes (UTF-8 text)
//   read_file       {"path"}                        -> raw bytes
//   read_files      {"paths": [path, ...]}          -> raw bytes: one entry per
//                   path, in order, each the file's bytes or its own error
//                   (file_batch.h); at most MAX_BATCH_PATHS paths
//   write_files     raw body: the paths and bytes of several files
//                   (file_batch.h) -> [null or error text, ...] one per file,
//                   in order; each written as copy_file writes its target,
//                   each folder flushed once after its last file
//   write_text_file raw body; headers x-fs-path (percent-encoded) and
//   write_file      x-fs-options ({"append": bool, "create": bool}) -> null
//                   Append without create never makes a new file.
//   copy_file       {"fromPath", "toPath"}          -> null; streamed into a
//                   temporary file beside the target, then renamed over it
//   rename          {"oldPath", "newPath"}          -> null; the moved entry is
//                   flushed to disk first and its folder after
//   remove          {"path", "recursive"?}          -> null; never follows links
//   mkdir           {"path", "recursive"?}          -> null
//   read_dir        {"path"} -> [{"name", "isDirectory", "isFile", "isSymlink"}]

#include <string>

#include "dispatch/command.h"
#include "fs_service/scopes.h"

namespace morvenna::fs_service {

inline constexpr const char* PATH_HEADER = "x-fs-path";
inline constexpr const char* OPTIONS_HEADER = "x-fs-options";

class FileCommands {
public:
    explicit FileCommands(const Scope& scope) : m_scope(scope) {}

    // Whether `command` is one of the file commands above.
    [[nodiscard]] static bool has(const std::string& command);
    // Runs one; the answer is a value or the error text the page shows.
    [[nodiscard]] dispatch::Answer run(const std::string& command, const dispatch::CommandRequest& request) const;

private:
    const Scope& m_scope;
};

// The refusal for a path outside the scope ({path} as the page sent it).
std::string no_access_text(const std::string& path);

}  // namespace morvenna::fs_service
