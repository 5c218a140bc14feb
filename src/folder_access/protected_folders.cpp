#include "folder_access/protected_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "folder_access/path_rules.h"

namespace morvenna::folder_access {

namespace fs = std::filesystem;

namespace {

constexpr std::array ENVIRONMENT_CANDIDATES = {"SystemRoot", "WINDIR", "ProgramFiles", "ProgramFiles(x86)",
                                               "ProgramData", "PUBLIC"};

constexpr std::array FIXED_CANDIDATES = {"/Users", "/home",  "/Volumes", "/System", "/Applications", "/Library",
                                         "/usr",   "/etc",   "/var",     "/private", "/opt",        "/tmp"};

std::string unescape_mount_field(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto is_octal = [](char c) { return c >= '0' && c <= '7'; };
        if (field[i] == '\\' && i + 3 < field.size() && is_octal(field[i + 1]) && is_octal(field[i + 2]) &&
            is_octal(field[i + 3])) {
            const int value = (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
            out.push_back(static_cast<char>(value & 0xFF));
            i += 3;
        } else {
            out.push_back(field[i]);
        }
    }
    return out;
}

std::vector<std::string> mount_points() {
    std::ifstream in("/proc/self/mountinfo", std::ios::binary);
    if (!in) return {};
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse_mount_points(text);
}

// A candidate protects the folder when either its canonical form or the
// candidate as written equals the folder.
bool matches_candidate(const fs::path& folder, const fs::path& candidate) {
    std::error_code ec;
    const fs::path canonical = fs::canonical(candidate, ec);
    if (!ec && paths_equal(strip_verbatim_prefix(canonical).native(), folder.native())) return true;
    return paths_equal(candidate.native(), folder.native());
}

}  // namespace

std::optional<fs::path> home_folder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return fs::path(home);
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    if (size <= 0) size = 16384;
    std::string buffer(static_cast<std::size_t>(size), '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
    if (found->pw_dir == nullptr || *found->pw_dir == '\0') return {};
    return fs::path(found->pw_dir);
}

std::vector<std::string> parse_mount_points(std::string_view mountinfo) {
    std::vector<std::string> points;
    std::istringstream lines{std::string(mountinfo)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string field;
        for (int i = 0; i < 5 && fields >> field; ++i) {
            if (i == 4) points.push_back(unescape_mount_field(field));
        }
    }
    return points;
}

bool is_protected_folder(const fs::path& folder) {
    // A folder without a parent: the root of the file system.
    if (paths_equal(folder.native(), "/")) return true;

    std::vector<fs::path> candidates;
    if (const auto home = home_folder()) {
        fs::path normal = home->lexically_normal();
        if (!normal.has_filename()) normal = normal.parent_path();  // "/home/ala/" names "/home/ala"
        const fs::path parent = normal.parent_path();
        if (!parent.empty() && parent != normal) candidates.push_back(parent);
        candidates.push_back(*home);
    }
    for (const char* name : ENVIRONMENT_CANDIDATES) {
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') candidates.emplace_back(value);
    }
    for (const char* fixed : FIXED_CANDIDATES) candidates.emplace_back(fixed);
    for (const auto& candidate : candidates) {
        if (matches_candidate(folder, candidate)) return true;
    }

    // The root of any mounted file system counts as a whole disk.
    for (const auto& point : mount_points()) {
        if (paths_equal(point, folder.native())) return true;
    }
    return false;
}

}  // namespace morvenna::folder_access
