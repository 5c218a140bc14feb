/*
 * Keeps, per Scope, a list of granted paths with their reach and a list of kept folders, both
 * behind one mutex, and answers path questions by comparing whole path components. Grants and kept
 * folders are normalized when stored (no ".", "..", or trailing separator) so later equality tests
 * match; the paths being tested are compared as given. RunScopes sends a granted or dropped path
 * into its two Scope objects, and run_scopes hands out a single function-local instance for the
 * process.
 */
#include "fs_service/scopes.h"

#include <algorithm>
#include <system_error>


namespace morvenna::fs_service {

namespace fs = std::filesystem;

bool is_same_or_inside(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    // Walks outer's components and inner's in step; inner may have more. Example: inner "/a/b/c"
    // against outer "/a/b" gives true, while inner "/a/bc" fails because "bc" differs from "b".
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        // A trailing separator in `outer` shows up as an empty last element.
        if (o->empty() && std::next(o) == outer.end()) return true;
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

namespace {

// The path without "." and "..", and without a trailing separator.
fs::path normal(const fs::path& path) {
    fs::path normal = path.lexically_normal();
    // Example: "/a/b/" stays "/a/b/" after lexically_normal, has no filename, and becomes "/a/b";
    // "/" keeps its empty filename because it equals its root path.
    if (!normal.has_filename() && normal != normal.root_path()) normal = normal.parent_path();
    return normal;
}

}  // namespace

// A repeat of the same path with the same reach is dropped; the same path with another reach is
// stored as a second entry.
void Scope::add(fs::path path, Reach reach) {
    path = normal(path);
    std::lock_guard lock(m_mutex);
    for (const auto& entry : m_entries)
        if (entry.reach == reach && entry.path == path) return;
    m_entries.push_back(Entry{std::move(path), reach});
}

void Scope::grant_directory_recursive(const fs::path& folder) { add(folder, Reach::Recursive); }
void Scope::grant_file(const fs::path& file) { add(file, Reach::Self); }
void Scope::grant_directory_entries(const fs::path& folder) { add(folder, Reach::Entries); }

// Any matching entry grants and no match denies; the path is not normalized here, so callers must
// pass a real path.
bool Scope::is_allowed(const fs::path& canonical) const {
    if (canonical.empty() || !canonical.is_absolute()) return false;
    std::lock_guard lock(m_mutex);
    for (const auto& entry : m_entries) {
        switch (entry.reach) {
            case Reach::Recursive:
                if (is_same_or_inside(canonical, entry.path)) return true;
                break;
            case Reach::Self:
                if (canonical == entry.path) return true;
                break;
            case Reach::Entries:
                // Example: an entry "/d" allows "/d" and "/d/f", but not "/d/s/f", whose parent is
                // "/d/s".
                if (canonical == entry.path || canonical.parent_path() == entry.path) return true;
                break;
        }
    }
    return false;
}

void Scope::keep(const fs::path& folder) {
    fs::path path = normal(folder);
    std::lock_guard lock(m_mutex);
    if (std::find(m_kept.begin(), m_kept.end(), path) == m_kept.end()) m_kept.push_back(std::move(path));
}

void Scope::let_go(const fs::path& folder) {
    const fs::path path = normal(folder);
    std::lock_guard lock(m_mutex);
    std::erase(m_kept, path);
}

bool Scope::may_make(const fs::path& canonical) const {
    if (canonical.empty() || !canonical.is_absolute() || canonical == canonical.root_path()) return false;
    // is_allowed takes the same mutex itself, so the lock here is taken only after it returns.
    if (!is_allowed(canonical.parent_path())) return false;
    std::lock_guard lock(m_mutex);
    // Refused when a kept folder equals the path or lies below it. Example: with "/m/s/c" kept,
    // "/m/s" and "/m/s/c" are refused, "/m/s/c/x" is not.
    return std::none_of(m_kept.begin(), m_kept.end(),
                        [&](const fs::path& kept) { return is_same_or_inside(kept, canonical); });
}

void RunScopes::grant_folder(const fs::path& canonical_folder) {
    file_system.grant_directory_recursive(canonical_folder);
    local_files.grant_directory_recursive(canonical_folder);
}

void RunScopes::grant_dropped(const fs::path& dropped) {
    std::error_code ec;
    // canonical fails for a path that no longer exists, which ends the grant. If is_directory
    // reports an error it returns false and the path is granted as a file.
    const fs::path real = fs::canonical(dropped, ec);
    if (ec) return;
    if (fs::is_directory(real, ec)) {
        file_system.grant_directory_recursive(real);
        local_files.grant_directory_entries(real);
    } else {
        file_system.grant_file(real);
        local_files.grant_file(real);
    }
}

RunScopes& run_scopes() {
    // Built on first call; C++ makes this initialization thread-safe.
    static RunScopes scopes;
    return scopes;
}

}  // namespace morvenna::fs_service
