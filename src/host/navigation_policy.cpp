/*
 * Decides where a frame may navigate by parsing the requested URI once and comparing it with the
 * configured page origin.
 */
#include "host/navigation_policy.h"

#include "app_config.h"
#include "url/url.h"

namespace morvenna::host {

namespace {

bool is_page_origin(const url::Url& address) {
    // Parsed once and cached. If PAGE_ORIGIN fails to parse, no address ever counts as the page
    // origin, and an address carrying a username or password never matches it either.
    static const auto page = url::parse(config::PAGE_ORIGIN);
    return page && address.scheme == page->scheme && address.host && page->host &&
           address.host->serialize() == page->host->serialize() && address.port == page->port &&
           address.username.empty() && address.password.empty();
}

}  // namespace

NavigationVerdict judge_navigation(std::string_view uri, bool user_gesture) {
    const auto address = url::parse(uri);
    if (!address) return NavigationVerdict::Refuse;
    if (is_page_origin(*address)) return NavigationVerdict::Allow;
    const bool is_web = (address->scheme == "http" || address->scheme == "https") && address->host &&
                        !address->host->serialize().empty();
    return is_web && user_gesture ? NavigationVerdict::OpenOutside : NavigationVerdict::Refuse;
}

}  // namespace morvenna::host
