#pragma once

// Stand-in programs for tests: small shell scripts put on PATH in place of a
// desktop program. A script leaves a mark file that the test reads; the mark
// is written under a temporary name and renamed, so it appears whole or not
// at all, and the test waits for its content with a deadline.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "support/wait_until.h"

namespace morvenna::test {

// A line of shell that runs `producer` (shell commands printing the mark's
// bytes) into `mark` whole: into "<mark>.part" first, then renamed.
inline std::string write_mark(const std::string& producer, const std::filesystem::path& mark) {
    const std::string part = "'" + mark.string() + ".part'";
    return "{ " + producer + "; } > " + part + " && mv -f " + part + " '" + mark.string() + "'\n";
}

// Writes an executable shell script at `path`: under a temporary name first,
// then renamed, so it is never run half written.
inline void write_script(const std::filesystem::path& path, const std::string& body) {
    const std::filesystem::path part = path.string() + ".part";
    std::ofstream(part, std::ios::binary) << "#!/bin/sh\n" << body;
    std::filesystem::permissions(part, std::filesystem::perms::owner_all);
    std::filesystem::rename(part, path);
}

// The mark's bytes once it is there, or nothing when it did not appear before `limit`.
inline std::optional<std::string> wait_for_mark(const std::filesystem::path& mark,
                                                std::chrono::milliseconds limit = WAIT_LIMIT) {
    std::optional<std::string> bytes;
    wait_until(
        [&] {
            std::ifstream in(mark, std::ios::binary);
            if (in) bytes.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            return bytes.has_value();
        },
        limit);
    return bytes;
}

}  // namespace morvenna::test
