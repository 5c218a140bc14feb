#pragma once

// The folder registry: the folders the user picked, the storage root and this
// computer's identifier, kept across starts in "uprawnienia-folderow.json".
// In the running host it lives in one RegistryState (one mutex); commands
// hold the lock only for their own reads and changes and while they write the
// file, never across a dialog, a scope grant or the start of a process.

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvenna::folder_access {

inline constexpr const char* REGISTRY_FILE_NAME = "uprawnienia-folderow.json";
inline constexpr const char* REGISTRY_TEMP_NAME = "uprawnienia-folderow.json.tmp";

struct FolderRegistry {
    std::filesystem::path path;          // the registry file; never changes
    std::vector<std::string> granted;    // canonical folder texts, in the order first picked
    std::string machine;                 // identifier of this computer
    std::optional<std::string> root;     // the storage root, once the page set one
};

// Nanoseconds since the Unix epoch in lower-case hex, "-", the process id in
// lower-case hex ("18c1f0a2b3c4d5e6-3039").
std::string new_machine_id();

// The registry as read from `bytes`: an object's texts under "granted" (other
// elements dropped), the text under "root", the text under "machine" (a new
// identifier when there is none). Bytes that are not UTF-8, begin with a
// byte-order mark, do not parse or are not an object count as an empty
// document. Never fails.
FolderRegistry registry_from_text(std::string_view bytes, std::filesystem::path path);

// The file's exact form: keys "granted", "machine", "root" in this order,
// two-space indent, [] on the key's line when empty, root null when absent,
// non-ASCII written as it is, no line break at the end.
std::string registry_to_text(const FolderRegistry& registry);

// Reads and normalises the file, then writes it back at once. Never fails.
FolderRegistry load_registry(const std::filesystem::path& file);

// Creates the file's folder, writes <name>.tmp and renames it over the file.
// Every failure is ignored: the registry in memory stays authoritative.
void save_registry(const FolderRegistry& registry);

// The one mutex-guarded registry of the process (the commands' `reg`).
class RegistryState {
public:
    explicit RegistryState(FolderRegistry registry) : m_registry(std::move(registry)) {}
    RegistryState(const RegistryState&) = delete;
    RegistryState& operator=(const RegistryState&) = delete;

    // Runs `f` with the registry under the lock and answers what it answers.
    template <typename F>
    decltype(auto) with_lock(F&& f) {
        std::lock_guard lock(m_mutex);
        return std::forward<F>(f)(m_registry);
    }

    // Whether the lock is free right now (it is taken and released at once).
    bool is_unlocked() {
        std::unique_lock lock(m_mutex, std::try_to_lock);
        return lock.owns_lock();
    }

private:
    std::mutex m_mutex;
    FolderRegistry m_registry;
};

}  // namespace morvenna::folder_access
