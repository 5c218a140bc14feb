#pragma once

// How the page's own scheme answers from the asset table: the key scheme,
// the fallbacks that turn every unknown path into the page document, the
// policy header of HTML pages and the choice of MIME type. Display-free;
// the scheme glue calls serve_embedded_file on a worker thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "host/asset_table.h"
#include "host/scheme_types.h"

namespace morvenna::host {

// Placeholders an HTML page may carry where a fresh nonce belongs.
inline constexpr std::string_view SCRIPT_NONCE_PLACEHOLDER = "__MORVENNA_SCRIPT_NONCE__";
inline constexpr std::string_view STYLE_NONCE_PLACEHOLDER = "__MORVENNA_STYLE_NONCE__";

struct ServedAsset {
    std::vector<std::uint8_t> body;
    std::string mime_type;
    std::optional<std::string> policy;  // HTML only
};

// "/" followed by the path's segments (split at "/" and "\", empty and "."
// segments dropped, ".." kept) joined with "/".
std::string asset_key(std::string_view path);

// Percent-decodes; byte sequences that are not UTF-8 become U+FFFD.
std::string percent_decode(std::string_view text);
std::string to_valid_utf8(std::string_view bytes);

std::string sniff_mime_type(std::span<const std::uint8_t> content, std::string_view path);

using NonceSource = std::function<std::uint64_t()>;

// Builds the policy header of an HTML page and puts a fresh nonce in place of
// every placeholder in `html`.
std::string build_policy_header(std::string& html, std::string_view csp, std::span<const HashSource> hashes,
                                const NonceSource& next_nonce);

Result<ServedAsset> resolve_asset(const AssetTable& table, std::string_view request_path, std::string_view csp);

// The whole answer for a request URI of the page's scheme.
SchemeResponse serve_embedded_file(const AssetTable& table, std::string_view csp, std::string_view uri);

}  // namespace morvenna::host
