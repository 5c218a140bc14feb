#pragma once

// Everything the application is built from, assembled once on the context
// thread from the literal configuration (config/app_config.h).

#include <cstdint>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "app_config.h"
#include "common/result.h"
#include "host/asset_table.h"

namespace morvenna::host {

struct SemanticVersion {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t patch = 0;
};

struct PackageInfo {
    std::string name;
    SemanticVersion version;
    std::string authors;
    std::string description;
    std::string package_name;
};

struct AppConfig {
    std::string product_name;
    std::string version;
    std::string identifier;
    config::WindowSettings window;  // the window `main`
    std::string csp;
    std::string dev_url;
    std::string frontend_dist;
    std::vector<std::string> bundle_icons;
    nlohmann::json plugin_settings;
};

struct GeneratedContext {
    AppConfig config;
    PackageInfo package;
    std::span<const std::uint8_t> default_window_icon_png;  // empty: none
    AssetTable assets;
};

// "major.minor.patch", digits only.
Result<SemanticVersion> parse_semantic_version(std::string_view text);

Result<GeneratedContext> build_generated_context(AssetTable assets);

// The PNG icons linked into the program, smallest first (32, 128, 256 px).
std::span<const std::span<const std::uint8_t>> window_icon_pngs();

}  // namespace morvenna::host
