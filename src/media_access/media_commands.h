#pragma once

// Opening a web address in the default browser and showing a media file in
// the file manager.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "folder_access/folder_registry.h"

namespace morvenna::media_access {

inline constexpr const char* INVALID_ADDRESS = "Niepoprawny adres.";
inline constexpr const char* ONLY_HTTP = "Można otworzyć tylko adres http lub https.";
inline constexpr const char* BROWSER_FAILED_PREFIX = "Nie udało się otworzyć przeglądarki: ";
inline constexpr const char* NO_FILE_GRANT_PREFIX = "Brak zgody na dostęp do pliku: ";

// Starts a program with these arguments, not waited for; answers the
// system's message when it cannot start.
using Launcher = std::function<Status(const std::vector<std::string>& argv)>;
// Shows a file selected in the file manager.
using Revealer = std::function<Status(const std::filesystem::path& file)>;

// The trimmed text must be an absolute http or https URL with a host; the
// browser gets its normalised form through `xdg-open`.
Status open_url(std::string_view text, const Launcher& launch);
Status open_url(std::string_view text);

// The path, used exactly as sent, must name an existing regular file inside
// a granted folder; the registry lock is released before the file manager
// starts.
Status reveal_media(folder_access::RegistryState& reg, std::string_view path, const Revealer& reveal);
Status reveal_media(folder_access::RegistryState& reg, std::string_view path);

}  // namespace morvenna::media_access
