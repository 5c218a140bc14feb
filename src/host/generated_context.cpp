/*
 * Turns the literal configuration constants into a GeneratedContext and checks the pieces that can
 * be malformed. build_generated_context copies the strings and settings, validates the development
 * server URL, parses the plugin settings JSON without exceptions, stores the asset table and the
 * first icon, and then parses the version text with parse_semantic_version. The first failure
 * returns its error, and nothing after it is built.
 */
#include "host/generated_context.h"

#include <charconv>

#include <gio/gio.h>

namespace morvenna::host {

Result<SemanticVersion> parse_semantic_version(std::string_view text) {
    SemanticVersion version;
    // Filling through pointers lets one loop take the three numbers and their separating dots in
    // order.
    std::uint32_t* parts[] = {&version.major, &version.minor, &version.patch};
    const char* cursor = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0) {
            if (cursor == end || *cursor != '.') return make_error("Niepoprawna wersja", std::string(text));
            ++cursor;
        }
        // For an unsigned target from_chars accepts no sign or spaces and fails past the uint32
        // range, so "1.2.-3", "1.2. 3" and "1.4294967296.0" are all rejected.
        auto [next, ec] = std::from_chars(cursor, end, *parts[i]);
        if (ec != std::errc{} || next == cursor) return make_error("Niepoprawna wersja", std::string(text));
        cursor = next;
    }
    // Anything after the patch number, as in "1.2.3-beta", makes the whole text invalid.
    if (cursor != end) return make_error("Niepoprawna wersja", std::string(text));
    return version;
}

Result<GeneratedContext> build_generated_context(AssetTable assets) {
    GeneratedContext context;
    AppConfig& app = context.config;
    app.product_name = config::PRODUCT_NAME;
    app.version = config::VERSION;
    app.identifier = config::IDENTIFIER;
    app.window = config::MAIN_WINDOW;
    app.csp = config::APP_CSP;

    app.dev_url = config::DEV_URL;
    if (!g_uri_is_valid(app.dev_url.c_str(), G_URI_FLAGS_NONE, nullptr)) {
        return make_error("Niepoprawny adres serwera deweloperskiego", app.dev_url);
    }
    app.frontend_dist = config::FRONTEND_DIST;
    app.bundle_icons.assign(config::BUNDLE_ICONS.begin(), config::BUNDLE_ICONS.end());

    // The false argument makes malformed JSON yield a discarded value instead of throwing, which
    // is then checked.
    app.plugin_settings = nlohmann::json::parse(config::PLUGIN_SETTINGS, nullptr, false);
    if (app.plugin_settings.is_discarded()) return make_error("Niepoprawne ustawienia usług");

    context.assets = assets;
    // front() is the smallest icon, the 32 px one, by the list's order.
    if (!window_icon_pngs().empty()) context.default_window_icon_png = window_icon_pngs().front();

    // app.version and package.version come from the same text, so a version that does not parse
    // fails the whole build even though it was already copied above.
    auto version = parse_semantic_version(config::VERSION);
    if (!version) return version.error();
    context.package = PackageInfo{std::string(config::PACKAGE_NAME), *version, std::string(config::PACKAGE_AUTHORS),
                                  std::string(config::PACKAGE_DESCRIPTION), std::string(config::PACKAGE_SHORT_NAME)};
    return context;
}

}  // namespace morvenna::host
