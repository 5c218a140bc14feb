#pragma once

// The files this process has saved for the page, newest last, at most ten.
// Only these may be shown in the file manager through reveal_saved. Kept in
// memory only; a new start begins empty.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace morvenna::file_export {

inline constexpr std::size_t MAX_RECENT_SAVES = 10;

class RecentSaves {
public:
    // The process-wide list.
    static RecentSaves& process();

    // Drops every entry equal to `path` (as a path), appends it, and keeps the
    // newest ten.
    void remember(const std::filesystem::path& path);

    // The first stored entry equal to `path` as a path.
    [[nodiscard]] std::optional<std::filesystem::path> find(std::string_view path) const;

    [[nodiscard]] std::vector<std::filesystem::path> entries() const;

private:
    mutable std::mutex m_mutex;
    std::deque<std::filesystem::path> m_entries;
};

}  // namespace morvenna::file_export
