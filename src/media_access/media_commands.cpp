/*
 * Checks two front-end requests before handing each to an injected action. A web address is
 * trimmed, parsed and limited to http or https with a host, then given in normalised form to
 * xdg-open; a media path is validated as a file and checked against the granted folders, then
 * revealed. The shorter overloads plug in the real launcher and file manager, so tests can supply
 * their own.
 */
#include "media_access/media_commands.h"

#include "folder_access/path_rules.h"
#include "folder_access/reveal.h"
#include "url/url.h"

namespace morvenna::media_access {

Status open_url(std::string_view text, const Launcher& launch) {
    const auto parsed = url::parse(url::trim_white_space(text));
    if (!parsed) return make_error(INVALID_ADDRESS);
    if ((parsed->scheme != "http" && parsed->scheme != "https") || !parsed->host) return make_error(ONLY_HTTP);
    auto started = launch({"xdg-open", parsed->href()});
    if (!started) return make_error(BROWSER_FAILED_PREFIX + started.error().message);
    return Ok{};
}

Status open_url(std::string_view text) { return open_url(text, folder_access::start_detached); }

Status reveal_media(folder_access::RegistryState& reg, std::string_view path, const Revealer& reveal) {
    auto file = folder_access::validate_file(path);
    if (!file) return file.error();
    const bool granted = reg.with_lock([&](const folder_access::FolderRegistry& registry) {
        return folder_access::is_under_granted(*file, registry.granted);
    });
    if (!granted) return make_error(NO_FILE_GRANT_PREFIX + std::string(path));
    return reveal(*file);
}

Status reveal_media(folder_access::RegistryState& reg, std::string_view path) {
    return reveal_media(reg, path, folder_access::reveal_in_explorer);
}

}  // namespace morvenna::media_access
