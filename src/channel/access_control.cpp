/*
 * Decides whether a command text may run for a given window label, webview label and request
 * origin. On the first call of access_authority, build_authority turns the literal command list
 * into an AccessAuthority, and that record is kept for the rest of the run. check_command_access
 * looks up the exact command text, first among the denials and then among the allowances. From
 * each list it keeps only the grants whose origin kind, remote URL pattern and label globs fit the
 * request. classify_command splits a "plugin:" text into service and command, so callers can
 * choose a route.
 */
#include "channel/access_control.h"

#include <fnmatch.h>

#include <array>
#include <string_view>

namespace morvenna::channel {

namespace {

// The default command sets of the core services, window close and destroy,
// and the file commands the page uses. Nothing else: no window or webview
// setter, no dialog, no other file command.
constexpr std::array<std::string_view, 108> ALLOWED_COMMANDS = {
    "plugin:app|bundle_type", "plugin:app|framework_version", "plugin:app|identifier", "plugin:app|name",
    "plugin:app|register_listener", "plugin:app|remove_listener", "plugin:app|supports_multiple_windows",
    "plugin:app|version",
    "plugin:event|emit", "plugin:event|emit_to", "plugin:event|listen", "plugin:event|unlisten",
    "plugin:fs|copy_file", "plugin:fs|exists", "plugin:fs|mkdir", "plugin:fs|open", "plugin:fs|read_dir",
    "plugin:fs|read_file", "plugin:fs|read_files", "plugin:fs|read_text_file", "plugin:fs|remove", "plugin:fs|rename", "plugin:fs|write",
    "plugin:fs|write_file", "plugin:fs|write_files", "plugin:fs|write_text_file",
    "plugin:image|from_bytes", "plugin:image|from_path", "plugin:image|new", "plugin:image|rgba", "plugin:image|size",
    "plugin:menu|append", "plugin:menu|create_default", "plugin:menu|get", "plugin:menu|insert",
    "plugin:menu|is_checked", "plugin:menu|is_enabled", "plugin:menu|items", "plugin:menu|new", "plugin:menu|popup",
    "plugin:menu|prepend", "plugin:menu|remove", "plugin:menu|remove_at", "plugin:menu|set_accelerator",
    "plugin:menu|set_as_app_menu", "plugin:menu|set_as_help_menu_for_nsapp", "plugin:menu|set_as_window_menu",
    "plugin:menu|set_as_windows_menu_for_nsapp", "plugin:menu|set_checked", "plugin:menu|set_enabled",
    "plugin:menu|set_icon", "plugin:menu|set_text", "plugin:menu|text",
    "plugin:path|basename", "plugin:path|dirname", "plugin:path|extname", "plugin:path|is_absolute",
    "plugin:path|join", "plugin:path|normalize", "plugin:path|resolve", "plugin:path|resolve_directory",
    "plugin:resources|close",
    "plugin:tray|get_by_id", "plugin:tray|new", "plugin:tray|remove_by_id", "plugin:tray|set_icon",
    "plugin:tray|set_icon_as_template", "plugin:tray|set_icon_with_as_template", "plugin:tray|set_menu",
    "plugin:tray|set_show_menu_on_left_click", "plugin:tray|set_temp_dir_path", "plugin:tray|set_title",
    "plugin:tray|set_tooltip", "plugin:tray|set_visible",
    "plugin:webview|get_all_webviews", "plugin:webview|internal_toggle_devtools", "plugin:webview|webview_position",
    "plugin:webview|webview_size",
    "plugin:window|activity_name", "plugin:window|available_monitors", "plugin:window|close",
    "plugin:window|current_monitor", "plugin:window|cursor_position", "plugin:window|destroy",
    "plugin:window|get_all_windows", "plugin:window|inner_position", "plugin:window|inner_size",
    "plugin:window|internal_toggle_maximize", "plugin:window|is_always_on_top", "plugin:window|is_closable",
    "plugin:window|is_decorated", "plugin:window|is_enabled", "plugin:window|is_focused",
    "plugin:window|is_fullscreen", "plugin:window|is_maximizable", "plugin:window|is_maximized",
    "plugin:window|is_minimizable", "plugin:window|is_minimized", "plugin:window|is_resizable",
    "plugin:window|is_visible", "plugin:window|monitor_from_point", "plugin:window|outer_position",
    "plugin:window|outer_size", "plugin:window|primary_monitor", "plugin:window|scale_factor",
    "plugin:window|scene_identifier", "plugin:window|theme", "plugin:window|title",
};

// Each listed command gets a single local grant for windows labelled "main". No webview patterns
// are set, so such a grant can match only through its window label. The denied map stays empty.
AccessAuthority build_authority() {
    AccessAuthority authority;
    for (std::string_view key : ALLOWED_COMMANDS) {
        CommandGrant grant;
        grant.origin = RequestOrigin::Kind::Local;
        grant.window_label_patterns = {"main"};
        // emplace keeps the first entry when a key already exists, so a command text listed twice
        // would still have one grant.
        authority.allowed.emplace(std::string(key), std::vector<CommandGrant>{grant});
    }
    return authority;
}

bool matches_glob(const std::string& pattern, const std::string& text) {
    // With no flags, '*' also matches '/' and a leading dot. A pattern without wildcards matches
    // only identical text: "main" matches "main" alone, while "main*" would also match "main-2".
    return ::fnmatch(pattern.c_str(), text.c_str(), 0) == 0;
}

// An empty pattern list matches nothing.
bool matches_any(const std::vector<std::string>& patterns, const std::string& text) {
    for (const auto& pattern : patterns)
        if (matches_glob(pattern, text)) return true;
    return false;
}

bool grant_matches(const CommandGrant& grant, const std::string& window_label, const std::string& webview_label,
                   const RequestOrigin& origin) {
    // The kinds must be equal, so a local grant never serves a remote request and a remote grant
    // never serves a local one.
    if (grant.origin != origin.kind) return false;
    // Only a remote request is held to the URL pattern; a local grant ignores both the pattern and
    // the URL.
    if (origin.kind == RequestOrigin::Kind::Remote && !matches_glob(grant.remote_url_pattern, origin.url))
        return false;
    // A match on either label is enough.
    return matches_any(grant.webview_label_patterns, webview_label) ||
           matches_any(grant.window_label_patterns, window_label);
}

// Copies every fitting grant, in the order the grants are stored.
std::vector<CommandGrant> matching(const std::vector<CommandGrant>& grants, const std::string& window_label,
                                   const std::string& webview_label, const RequestOrigin& origin) {
    std::vector<CommandGrant> out;
    for (const auto& grant : grants)
        if (grant_matches(grant, window_label, webview_label, origin)) out.push_back(grant);
    return out;
}

}  // namespace

// The function-local static is initialised exactly once, even when several threads make the first
// call at the same moment.
const AccessAuthority& access_authority() {
    static const AccessAuthority authority = build_authority();
    return authority;
}

std::optional<std::vector<CommandGrant>> check_command_access(const AccessAuthority& authority,
                                                              const std::string& command,
                                                              const std::string& window_label,
                                                              const std::string& webview_label,
                                                              const RequestOrigin& origin) {
    // A C string stops at the first NUL; such a text is never a listed command.
    if (command.find('\0') != std::string::npos) return std::nullopt;
    // A denial wins: one fitting denied grant refuses the command, whatever the allowances say.
    if (auto denied = authority.denied.find(command); denied != authority.denied.end())
        if (!matching(denied->second, window_label, webview_label, origin).empty()) return std::nullopt;
    // The map compares whole strings, so a command text with a trailing blank or different case is
    // not found.
    auto allowed = authority.allowed.find(command);
    if (allowed == authority.allowed.end()) return std::nullopt;
    auto grants = matching(allowed->second, window_label, webview_label, origin);
    // A listed command is refused when none of its grants fits, the same as an unlisted one; for
    // example, a request from a window labelled "settings" gets nullopt.
    if (grants.empty()) return std::nullopt;
    return grants;
}

// Examples: "plugin:fs|read_file" gives {true, "fs", "read_file"}; "plugin:fs" gives {true, "fs",
// ""}; "plugin:a|b|c" gives command "b" (bar 1, next 3, length 1); "greet" gives {false, "",
// "greet"}. The prefix check is case-sensitive.
CommandKind classify_command(const std::string& text) {
    constexpr std::string_view PREFIX = "plugin:";
    if (!text.starts_with(PREFIX)) return CommandKind{false, {}, text};
    const std::string rest = text.substr(PREFIX.size());
    const auto bar = rest.find('|');
    if (bar == std::string::npos) return CommandKind{true, rest, {}};
    const auto next = rest.find('|', bar + 1);
    return CommandKind{true, rest.substr(0, bar),
                       rest.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1)};
}

}  // namespace morvenna::channel
