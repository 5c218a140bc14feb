#pragma once

// The run-time scopes: which paths the page may reach while the program runs.
// Both start empty and only grow; nothing is stored. Grants come from the
// folder commands (a granted folder, recursively, into both scopes) and from
// files and folders dropped onto the window.
//
// Every path handed in or tested is expected to be real (absolute, links
// followed, no "." or ".." segments); `resolve_real_path` (real_path.h) makes
// one from a path the page sent.
// Thread-safe: grants may arrive from any thread while requests are checked.

#include <filesystem>
#include <mutex>
#include <vector>


namespace morvenna::fs_service {

class Scope {
public:
    Scope() = default;
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // The folder and everything below it, names beginning with a dot included.
    void grant_directory_recursive(const std::filesystem::path& folder);
    // The file alone.
    void grant_file(const std::filesystem::path& file);
    // The folder and its direct entries, nothing deeper.
    void grant_directory_entries(const std::filesystem::path& folder);

    // Whether a canonical path lies inside the scope, judged by whole path
    // components ("/a/bc" is not inside "/a/b").
    [[nodiscard]] bool is_allowed(const std::filesystem::path& canonical) const;

    // A folder the page works in (the storage root, a case folder kept
    // outside it): should it go away (a drive pulled out, the folder renamed),
    // no command makes it again, nor any folder above it, so that nothing is
    // written in its place on the disk beneath.
    void keep(const std::filesystem::path& folder);
    // A kept folder the page no longer works in.
    void let_go(const std::filesystem::path& folder);
    // Whether a missing folder may be made: its parent lies inside the scope,
    // and it is neither a kept folder nor above one.
    [[nodiscard]] bool may_make(const std::filesystem::path& canonical) const;

private:
    enum class Reach { Recursive, Self, Entries };
    struct Entry {
        std::filesystem::path path;
        Reach reach;
    };
    void add(std::filesystem::path path, Reach reach);

    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
    std::vector<std::filesystem::path> m_kept;
};

// The two scopes of this run: the file-system commands' and the local-file
// protocol's.
struct RunScopes {
    Scope file_system;
    Scope local_files;

    // What a granted folder gets: both scopes, recursively.
    void grant_folder(const std::filesystem::path& canonical_folder);
    // What a dropped path gets: a file joins both scopes; a folder joins the
    // file-system scope recursively and the local-file scope with its direct
    // entries only. The path is made canonical first; a path that no longer
    // exists is ignored.
    void grant_dropped(const std::filesystem::path& dropped);
};

// The process-wide scopes.
RunScopes& run_scopes();

// True when `inner` equals `outer` or lies below it, by whole components.
[[nodiscard]] bool is_same_or_inside(const std::filesystem::path& inner, const std::filesystem::path& outer);

}  // namespace morvenna::fs_service
