/*
 * Turns URL text into the pieces the channel compares. split_url yields a lowercased scheme and
 * host, the path, and whether userinfo was present. decoded_path drops the path's leading slash,
 * percent-decodes it, and passes the bytes through to_valid_utf8, so the command text it returns
 * is always valid UTF-8.
 */
#include "channel/url_text.h"

#include <cstdint>

#include "common/ascii_text.h"
#include "url/url_text.h"

namespace morvenna::channel {

namespace {

// Length of the valid UTF-8 sequence starting at `i`, or 0.
std::size_t utf8_sequence_length(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t b0 = byte(i);
    if (b0 < 0x80) return 1;
    std::size_t n = 0;
    std::uint32_t min = 0;
    std::uint32_t cp = 0;
    // The lead byte fixes the length and the smallest code point allowed for that length.
    // Continuation bytes (0x80–0xBF) and 0xF8–0xFF as a lead return 0.
    if ((b0 & 0xE0) == 0xC0) { n = 2; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { n = 3; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { n = 4; cp = b0 & 0x07; min = 0x10000; }
    else return 0;
    // A sequence cut off by the end of the text is invalid.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms, surrogates and values past U+10FFFF. For example, C0 80 decodes to
    // 0, below 0x80, and ED A0 80 decodes to 0xD800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

std::string to_valid_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = utf8_sequence_length(bytes, i);
        // Each bad byte becomes one U+FFFD and decoding restarts at the next byte. A trailing E2
        // 82 therefore gives two replacement characters.
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(bytes.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string percent_decode(std::string_view text) { return to_valid_utf8(url::detail::percent_decode(text)); }

std::string decoded_path(std::string_view url) {
    auto parts = split_url(url);
    if (!parts) return {};
    std::string_view path = parts->path;
    if (path.starts_with('/')) path.remove_prefix(1);
    return percent_decode(path);
}

std::optional<UrlParts> split_url(std::string_view url) {
    // Query and fragment are cut first, so an "@" or "/" inside them cannot change the host or the
    // path.
    const auto cut = url.find_first_of("?#");
    if (cut != std::string_view::npos) url = url.substr(0, cut);
    const auto sep = url.find("://");
    // A URL without "://" or with an empty scheme gives nullopt, and decoded_path then returns an
    // empty command.
    if (sep == std::string_view::npos || sep == 0) return std::nullopt;
    UrlParts parts;
    parts.scheme = ascii_lower(url.substr(0, sep));
    std::string_view rest = url.substr(sep + 3);
    const auto slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    parts.path = slash == std::string_view::npos ? "" : std::string(rest.substr(slash));
    // The last '@' ends the userinfo, so "a@b@host" leaves host "host".
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        parts.has_userinfo = true;
        authority = authority.substr(at + 1);
    }
    // Any port stays in the host, so "localhost:8080" does not equal "localhost".
    parts.host = ascii_lower(authority);
    return parts;
}

}  // namespace morvenna::channel
