/*
 * Keeps one process-wide list of saved paths under a mutex, with no two equal by
 * folder_access::paths_equal, newest at the back.
 */
#include "file_export/recent_saves.h"

#include <algorithm>

#include "folder_access/path_rules.h"

namespace morvenna::file_export {

RecentSaves& RecentSaves::process() {
    static RecentSaves saves;
    return saves;
}

void RecentSaves::remember(const std::filesystem::path& path) {
    std::lock_guard lock(m_mutex);
    // Removing the equal entry first moves a re-saved file to the newest place, so it is the last
    // to be dropped past ten.
    std::erase_if(m_entries, [&](const std::filesystem::path& entry) {
        return folder_access::paths_equal(entry.native(), path.native());
    });
    m_entries.push_back(path);
    while (m_entries.size() > MAX_RECENT_SAVES) m_entries.pop_front();
}

std::optional<std::filesystem::path> RecentSaves::find(std::string_view path) const {
    std::lock_guard lock(m_mutex);
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const std::filesystem::path& entry) {
        return folder_access::paths_equal(entry.native(), path);
    });
    if (found == m_entries.end()) return std::nullopt;
    return *found;
}

std::vector<std::filesystem::path> RecentSaves::entries() const {
    std::lock_guard lock(m_mutex);
    // A copy, so callers read it without holding the lock.
    return {m_entries.begin(), m_entries.end()};
}

}  // namespace morvenna::file_export
