#pragma once

// The host's configuration: literal data compiled into the program. Nothing
// at run time changes it. The window record lists only what differs from the
// host's defaults for a window; every other flag keeps its default.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace morvenna::config {

inline constexpr std::string_view PRODUCT_NAME = "Morvenna";
inline constexpr std::string_view VERSION = "0.1.6";

// Fixed for all builds: the webview's data folder, the folder registry and
// the single-instance names are derived from it.
inline constexpr std::string_view IDENTIFIER = "pl.morvenna.desktop";

// The page's own origin: a custom scheme on the host `localhost`. Fixed for
// good, since the page's stored data (IndexedDB, local storage) belongs to it.
inline constexpr std::string_view PAGE_SCHEME = "morvenna";
inline constexpr std::string_view PAGE_ORIGIN = "morvenna://localhost";
// The command channel and the local-file protocol; the policy below admits
// them through its `ipc:` and `asset:` sources.
inline constexpr std::string_view IPC_SCHEME = "ipc";
inline constexpr std::string_view ASSET_SCHEME = "asset";

inline constexpr std::string_view APP_CSP =
    "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob: asset: http://asset.localhost; "
    "media-src 'self' blob: asset: http://asset.localhost; font-src 'self' data:; "
    "connect-src 'self' ipc: http://ipc.localhost; worker-src 'self' blob:";

// Development server of the page (development builds only).
inline constexpr std::string_view DEV_URL = "http://localhost:5173";
// The page's build output, relative to this folder, embedded as the asset table.
inline constexpr std::string_view FRONTEND_DIST = "../dist";

inline constexpr std::array<std::string_view, 5> BUNDLE_ICONS = {
    "icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns", "icons/icon.ico"};

inline constexpr std::string_view PLUGIN_SETTINGS = R"({"fs":{"requireLiteralLeadingDot":false}})";

struct WindowSettings {
    std::string_view label{};
    bool create = true;
    std::string_view url{};
    bool drag_drop_enabled = true;
    bool center = false;
    int width = 800;
    int height = 600;
    std::optional<int> min_width{};
    std::optional<int> min_height{};
    std::optional<int> max_width{};
    std::optional<int> max_height{};
    bool resizable = true;
    bool maximizable = true;
    bool minimizable = true;
    bool closable = true;
    std::string_view title{};
    bool fullscreen = false;
    bool focus = true;
    bool visible = true;
    bool decorations = true;
    bool always_on_top = false;
    bool skip_taskbar = false;
    bool zoom_hotkeys_enabled = false;
    bool use_https_scheme = false;
    bool incognito = false;
};

inline constexpr WindowSettings MAIN_WINDOW{
    .label = "main",
    .url = "index.html",
    .width = 1280,
    .height = 800,
    .min_width = 720,
    .min_height = 600,
    .title = "Morvenna",
};

struct PackageInfo {
    std::string_view name;
    std::uint32_t major;
    std::uint32_t minor;
    std::uint32_t patch;
    std::string_view authors;
    std::string_view description;
    std::string_view package_name;
};

inline constexpr std::string_view PACKAGE_NAME = "Morvenna";
inline constexpr std::string_view PACKAGE_AUTHORS = "";
inline constexpr std::string_view PACKAGE_DESCRIPTION = "Morvenna - aplikacja desktopowa";
inline constexpr std::string_view PACKAGE_SHORT_NAME = "quovrant";

}  // namespace morvenna::config
