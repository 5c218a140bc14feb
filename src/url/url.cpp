// The basic URL parser as a state machine over code points, and the
// serialiser. State overrides (setters) are not needed by the host and are
// left out.

#include "url/url.h"

#include "url/url_text.h"

namespace morvenna::url {

std::optional<Host> parse_host_code_points(std::u32string_view input, bool is_opaque);

using namespace detail;

namespace {

// Read for any position outside the input; no decoded code point has this value.
constexpr char32_t END = 0xFFFFFFFF;

enum class State {
    SchemeStart, Scheme, NoScheme, SpecialRelativeOrAuthority, PathOrAuthority, Relative, RelativeSlash,
    SpecialAuthoritySlashes, SpecialAuthorityIgnoreSlashes, Authority, Host, Port, File, FileSlash,
    FileHost, PathStart, Path, OpaquePath, Query, Fragment,
};

// Special schemes get authority parsing, backslashes as slashes and domain or IP hosts; every
// other scheme gets opaque hosts.
bool is_special_scheme(std::string_view scheme) {
    return scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" || scheme == "ftp" ||
           scheme == "file";
}

// Accepts "C:" and "C|"; the Path state rewrites '|' to ':' when it is the first segment.
bool is_windows_drive_letter(std::u32string_view s) {
    return s.size() == 2 && is_ascii_alpha(s[0]) && (s[1] == ':' || s[1] == '|');
}

bool is_normalized_windows_drive_letter(std::string_view s) {
    return s.size() == 2 && is_ascii_alpha(static_cast<unsigned char>(s[0])) && s[1] == ':';
}

// A drive letter counts only at the end or before '/', '\\', '?' or '#': "c:/x" starts with one,
// "c:x" does not.
bool starts_with_windows_drive_letter(std::u32string_view s) {
    if (s.size() < 2 || !is_windows_drive_letter(s.substr(0, 2))) return false;
    return s.size() == 2 || s[2] == '/' || s[2] == '\\' || s[2] == '?' || s[2] == '#';
}

// Case-insensitive ASCII comparison; b must already be lower case.
bool ieq(std::u32string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_lower(a[i]) != static_cast<unsigned char>(b[i])) return false;
    }
    return true;
}

// The buffer holds the segment already percent-encoded.
bool is_single_dot(std::string_view s) { return s == "." || s == "%2e" || s == "%2E"; }
// Matches the four spellings of ".." in any case; widening to u32 lets ieq lower-case each
// character.
bool is_double_dot(std::string_view s) {
    std::u32string lower(s.begin(), s.end());
    return ieq(lower, "..") || ieq(lower, ".%2e") || ieq(lower, "%2e.") || ieq(lower, "%2e%2e");
}

// A file URL whose only segment is a drive letter such as "C:" keeps it, so ".." cannot climb
// above the drive.
void shorten_path(Url& url) {
    if (url.scheme == "file" && url.path.size() == 1 && is_normalized_windows_drive_letter(url.path[0])) return;
    if (!url.path.empty()) url.path.pop_back();
}

bool is_c0_or_space(char32_t c) { return c <= 0x20; }

}  // namespace

bool Url::is_special() const { return is_special_scheme(scheme); }

std::optional<std::uint16_t> default_port(std::string_view scheme) {
    if (scheme == "http" || scheme == "ws") return 80;
    if (scheme == "https" || scheme == "wss") return 443;
    if (scheme == "ftp") return 21;
    return std::nullopt;
}

// An explicit port wins, else the scheme's default, or none for schemes without one.
std::optional<std::uint16_t> Url::port_or_default() const { return port ? port : default_port(scheme); }

// Walks the input one code point at a time through the states. A state hands the current character
// to the next state by stepping p back (--p) so the loop reads it again, and consumes a lookahead
// character with ++p. base resolves relative input; without one only absolute URLs parse. Every
// failure returns nullopt.
std::optional<Url> parse(std::string_view input_bytes, const Url* base) {
    std::u32string input;
    {
        // Leading and trailing C0 controls and spaces are trimmed, then tabs, line feeds and
        // carriage returns inside are removed, so a newline in the middle of "http" is simply
        // dropped.
        std::u32string raw = decode_utf8(input_bytes);
        std::size_t begin = 0;
        std::size_t end = raw.size();
        while (begin < end && is_c0_or_space(raw[begin])) ++begin;
        while (end > begin && is_c0_or_space(raw[end - 1])) --end;
        input.reserve(end - begin);
        for (std::size_t i = begin; i < end; ++i) {
            if (raw[i] != 0x09 && raw[i] != 0x0A && raw[i] != 0x0D) input.push_back(raw[i]);
        }
    }

    Url url;
    State state = State::SchemeStart;
    std::u32string buffer;
    bool at_sign_seen = false;
    bool inside_brackets = false;
    bool password_token_seen = false;
    const auto n = static_cast<std::ptrdiff_t>(input.size());

    auto at = [&](std::ptrdiff_t i) -> char32_t { return (i >= 0 && i < n) ? input[static_cast<std::size_t>(i)] : END; };
    auto remaining = [&](std::ptrdiff_t p) -> std::u32string_view {
        return (p + 1 < n) ? std::u32string_view(input).substr(static_cast<std::size_t>(p + 1)) : std::u32string_view();
    };
    auto rest_from = [&](std::ptrdiff_t p) -> std::u32string_view {
        return (p < n) ? std::u32string_view(input).substr(static_cast<std::size_t>(p)) : std::u32string_view();
    };

    // p is signed because states rewind it, even to -1 when the scheme is abandoned; the loop's
    // ++p then restarts at 0.
    for (std::ptrdiff_t p = 0;; ++p) {
        const char32_t c = at(p);
        switch (state) {
        case State::SchemeStart:
            if (c != END && is_ascii_alpha(c)) {
                buffer.push_back(ascii_lower(c));
                state = State::Scheme;
            } else {
                state = State::NoScheme;
                // No leading letter means no scheme, so the character is reread as the start of a
                // relative reference.
                --p;
            }
            break;
        case State::Scheme:
            if (c != END && (is_ascii_alpha(c) || is_ascii_digit(c) || c == '+' || c == '-' || c == '.')) {
                buffer.push_back(ascii_lower(c));
            } else if (c == ':') {
                url.scheme = encode_utf8(buffer);
                buffer.clear();
                if (url.scheme == "file") {
                    state = State::File;
                } else if (url.is_special() && base != nullptr && base->scheme == url.scheme) {
                    state = State::SpecialRelativeOrAuthority;
                } else if (url.is_special()) {
                    state = State::SpecialAuthoritySlashes;
                } else if (at(p + 1) == '/') {
                    state = State::PathOrAuthority;
                    ++p;
                } else {
                    // A non-special scheme not followed by '/' gets one opaque path string, as in
                    // "mailto:x".
                    url.has_opaque_path = true;
                    url.path = {std::string()};
                    state = State::OpaquePath;
                }
            } else {
                buffer.clear();
                state = State::NoScheme;
                // The characters were not a scheme after all, as in "a.b/c"; start over without
                // one.
                p = -1;
            }
            break;
        case State::NoScheme:
            // Relative input needs a base; an opaque-path base accepts only a fragment such as
            // "#x".
            if (base == nullptr || (base->has_opaque_path && c != '#')) return std::nullopt;
            if (base->has_opaque_path && c == '#') {
                url.scheme = base->scheme;
                url.has_opaque_path = true;
                url.path = base->path;
                url.query = base->query;
                url.fragment = std::string();
                state = State::Fragment;
            } else if (base->scheme != "file") {
                state = State::Relative;
                --p;
            } else {
                state = State::File;
                --p;
            }
            break;
        case State::SpecialRelativeOrAuthority:
            if (c == '/' && at(p + 1) == '/') {
                state = State::SpecialAuthorityIgnoreSlashes;
                ++p;
            } else {
                state = State::Relative;
                --p;
            }
            break;
        case State::PathOrAuthority:
            if (c == '/') {
                state = State::Authority;
            } else {
                state = State::Path;
                --p;
            }
            break;
        case State::Relative:
            // Inherits the base scheme. A non-slash start copies the base's authority, path and
            // query; a path character then drops the last base segment, so "b" against "/a/c"
            // gives "/a/b".
            url.scheme = base->scheme;
            if (c == '/') {
                state = State::RelativeSlash;
            } else if (url.is_special() && c == '\\') {
                state = State::RelativeSlash;
            } else {
                url.username = base->username;
                url.password = base->password;
                url.host = base->host;
                url.port = base->port;
                url.path = base->path;
                url.query = base->query;
                if (c == '?') {
                    url.query = std::string();
                    state = State::Query;
                } else if (c == '#') {
                    url.fragment = std::string();
                    state = State::Fragment;
                } else if (c != END) {
                    // A new path discards the base query.
                    url.query.reset();
                    shorten_path(url);
                    state = State::Path;
                    --p;
                }
            }
            break;
        case State::RelativeSlash:
            if (url.is_special() && (c == '/' || c == '\\')) {
                state = State::SpecialAuthorityIgnoreSlashes;
            } else if (c == '/') {
                state = State::Authority;
            } else {
                url.username = base->username;
                url.password = base->password;
                url.host = base->host;
                url.port = base->port;
                state = State::Path;
                --p;
            }
            break;
        case State::SpecialAuthoritySlashes:
            if (c == '/' && at(p + 1) == '/') {
                state = State::SpecialAuthorityIgnoreSlashes;
                ++p;
            } else {
                // Missing slashes are tolerated: the character is reread as the start of the
                // authority, so "http:example.com" still parses.
                state = State::SpecialAuthorityIgnoreSlashes;
                --p;
            }
            break;
        case State::SpecialAuthorityIgnoreSlashes:
            // Any further slashes or backslashes are skipped.
            if (c != '/' && c != '\\') {
                state = State::Authority;
                --p;
            }
            break;
        case State::Authority:
            if (c == '@') {
                // Everything buffered so far is userinfo. An '@' after an earlier one means the
                // earlier one belonged to the userinfo, so "%40" goes in front of the new chunk
                // and the host starts after the last '@'. The first ':' ever seen splits username
                // from password, and all later text goes to the password.
                if (at_sign_seen) buffer.insert(0, U"%40");
                at_sign_seen = true;
                for (char32_t cp : buffer) {
                    if (cp == ':' && !password_token_seen) {
                        password_token_seen = true;
                        continue;
                    }
                    append_percent_encoded(password_token_seen ? url.password : url.username, cp,
                                           EncodeSet::Userinfo);
                }
                buffer.clear();
            } else if (c == END || c == '/' || c == '?' || c == '#' || (url.is_special() && c == '\\')) {
                if (at_sign_seen && buffer.empty()) return std::nullopt;
                // Rewinds to the first character after the last '@', or to the authority's start
                // when there is none, so the Host state rereads it.
                p -= static_cast<std::ptrdiff_t>(buffer.size()) + 1;
                buffer.clear();
                state = State::Host;
            } else {
                buffer.push_back(c);
            }
            break;
        case State::Host:
            // Inside brackets a ':' belongs to the IPv6 literal, not a port.
            if (c == ':' && !inside_brackets) {
                if (buffer.empty()) return std::nullopt;
                auto host = parse_host_code_points(buffer, !url.is_special());
                if (!host) return std::nullopt;
                url.host = std::move(*host);
                buffer.clear();
                state = State::Port;
            } else if (c == END || c == '/' || c == '?' || c == '#' || (url.is_special() && c == '\\')) {
                --p;
                if (url.is_special() && buffer.empty()) return std::nullopt;
                if (buffer.empty()) {
                    url.host = Host{};
                } else {
                    auto host = parse_host_code_points(buffer, !url.is_special());
                    if (!host) return std::nullopt;
                    url.host = std::move(*host);
                }
                buffer.clear();
                state = State::PathStart;
            } else {
                if (c == '[') inside_brackets = true;
                if (c == ']') inside_brackets = false;
                buffer.push_back(c);
            }
            break;
        case State::Port:
            if (c != END && is_ascii_digit(c)) {
                buffer.push_back(c);
            } else if (c == END || c == '/' || c == '?' || c == '#' || (url.is_special() && c == '\\')) {
                if (!buffer.empty()) {
                    std::uint32_t port = 0;
                    for (char32_t d : buffer) {
                        port = port * 10 + static_cast<std::uint32_t>(d - '0');
                        if (port > 65535) return std::nullopt;
                    }
                    if (default_port(url.scheme) == port) {
                        url.port.reset();
                    } else {
                        url.port = static_cast<std::uint16_t>(port);
                    }
                    buffer.clear();
                }
                state = State::PathStart;
                --p;
            } else {
                // Any other character after the host's ':' fails.
                return std::nullopt;
            }
            break;
        case State::File:
            url.scheme = "file";
            // file URLs always have a host, empty unless one is parsed.
            url.host = Host{};
            if (c == '/' || c == '\\') {
                state = State::FileSlash;
            } else if (base != nullptr && base->scheme == "file") {
                url.host = base->host;
                url.path = base->path;
                url.query = base->query;
                if (c == '?') {
                    url.query = std::string();
                    state = State::Query;
                } else if (c == '#') {
                    url.fragment = std::string();
                    state = State::Fragment;
                } else if (c != END) {
                    url.query.reset();
                    // A path starting with a drive letter replaces the base path instead of
                    // extending it.
                    if (!starts_with_windows_drive_letter(rest_from(p))) {
                        shorten_path(url);
                    } else {
                        url.path.clear();
                    }
                    state = State::Path;
                    --p;
                }
            } else {
                state = State::Path;
                --p;
            }
            break;
        case State::FileSlash:
            if (c == '/' || c == '\\') {
                state = State::FileHost;
            } else {
                if (base != nullptr && base->scheme == "file") {
                    url.host = base->host;
                    // Against a base on a drive, a path without its own drive stays on the base's
                    // drive.
                    if (!starts_with_windows_drive_letter(rest_from(p)) && !base->path.empty() &&
                        is_normalized_windows_drive_letter(base->path[0])) {
                        url.path.push_back(base->path[0]);
                    }
                }
                state = State::Path;
                --p;
            }
            break;
        case State::FileHost:
            if (c == END || c == '/' || c == '\\' || c == '?' || c == '#') {
                --p;
                if (is_windows_drive_letter(buffer)) {
                    state = State::Path;
                } else if (buffer.empty()) {
                    url.host = Host{};
                    state = State::PathStart;
                } else {
                    auto host = parse_host_code_points(buffer, false);
                    if (!host) return std::nullopt;
                    // "localhost" counts as the empty host here.
                    if (host->kind == HostKind::Domain && host->text == "localhost") host = Host{};
                    url.host = std::move(*host);
                    buffer.clear();
                    state = State::PathStart;
                }
            } else {
                buffer.push_back(c);
            }
            break;
        case State::PathStart:
            if (url.is_special()) {
                state = State::Path;
                // Special URLs always have a path; a leading slash or backslash is consumed
                // because segments get '/' when serialised.
                if (c != '/' && c != '\\') --p;
            } else if (c == '?') {
                url.query = std::string();
                state = State::Query;
            } else if (c == '#') {
                url.fragment = std::string();
                state = State::Fragment;
            } else if (c != END) {
                state = State::Path;
                if (c != '/') --p;
            }
            break;
        case State::Path: {
            // Backslash separates segments only in special URLs.
            const bool slash = c == '/' || (url.is_special() && c == '\\');
            if (c == END || slash || c == '?' || c == '#') {
                // The buffer holds the segment's code points; encode it first.
                std::string segment;
                for (char32_t cp : buffer) append_percent_encoded(segment, cp, EncodeSet::Path);
                // ".." removes the previous segment; with no slash after it an empty segment
                // follows, so "/a/b/.." gives "/a/" while "/a/b/../c" gives "/a/c".
                if (is_double_dot(segment)) {
                    shorten_path(url);
                    if (!slash) url.path.emplace_back();
                } else if (is_single_dot(segment) && !slash) {
                    url.path.emplace_back();
                } else if (!is_single_dot(segment)) {
                    // A drive letter as the first file segment is stored with ':', so "C|" becomes
                    // "C:".
                    if (url.scheme == "file" && url.path.empty() && is_windows_drive_letter(buffer)) {
                        segment[1] = ':';
                    }
                    url.path.push_back(std::move(segment));
                }
                buffer.clear();
                if (c == '?') {
                    url.query = std::string();
                    state = State::Query;
                }
                if (c == '#') {
                    url.fragment = std::string();
                    state = State::Fragment;
                }
            } else {
                buffer.push_back(c);
            }
            break;
        }
        case State::OpaquePath:
            if (c == '?') {
                url.query = std::string();
                state = State::Query;
            } else if (c == '#') {
                url.fragment = std::string();
                state = State::Fragment;
            } else if (c == ' ') {
                // A space right before '?' or '#' is stored as "%20"; elsewhere in an opaque path
                // it stays a literal space.
                const char32_t next = at(p + 1);
                if (next == '?' || next == '#') {
                    url.path[0] += "%20";
                } else {
                    url.path[0] += ' ';
                }
            } else if (c != END) {
                append_percent_encoded(url.path[0], c, EncodeSet::C0Control);
            }
            break;
        case State::Query:
            // The query is gathered raw and encoded once it ends, with the special-query set for
            // special schemes.
            if (c == '#' || c == END) {
                const EncodeSet set = url.is_special() ? EncodeSet::SpecialQuery : EncodeSet::Query;
                for (char32_t cp : buffer) append_percent_encoded(*url.query, cp, set);
                buffer.clear();
                if (c == '#') {
                    url.fragment = std::string();
                    state = State::Fragment;
                }
            } else {
                buffer.push_back(c);
            }
            break;
        case State::Fragment:
            if (c != END) append_percent_encoded(*url.fragment, c, EncodeSet::Fragment);
            break;
        }
        // Stops only when END is read at or past the end; a state that rewound on END gets p back
        // to n - 1, so the next state reads END too and can finish.
        if (c == END && p >= n) break;
    }
    (void)remaining;
    return url;
}

std::string Url::pathname() const {
    // An opaque path is one string, printed without slashes.
    if (has_opaque_path) return path.empty() ? std::string() : path[0];
    std::string out;
    for (const auto& segment : path) {
        out += '/';
        out += segment;
    }
    return out;
}

std::string Url::href_without_fragment() const {
    std::string out = scheme + ":";
    if (host) {
        out += "//";
        if (!username.empty() || !password.empty()) {
            out += username;
            if (!password.empty()) out += ":" + password;
            out += '@';
        }
        out += host->serialize();
        // Only a non-default port is stored, so only that one is printed.
        if (port) out += ":" + std::to_string(*port);
    }
    // Without a host, a path whose first segment is empty would start with "//" and be read back
    // as an authority; "/." prevents that, so segments "", "x" print as "/.//x".
    if (!host && !has_opaque_path && path.size() > 1 && path[0].empty()) out += "/.";
    out += pathname();
    if (query) out += "?" + *query;
    return out;
}

std::string Url::href() const {
    std::string out = href_without_fragment();
    if (fragment) out += "#" + *fragment;
    return out;
}

std::string Url::host_text() const {
    if (!host) return {};
    // ":port" appears only for a stored port.
    if (!port) return host->serialize();
    return host->serialize() + ":" + std::to_string(*port);
}

std::string Url::hostname() const { return host ? host->serialize() : std::string(); }
std::string Url::port_text() const { return port ? std::to_string(*port) : std::string(); }
// An empty query or fragment prints nothing here, while href keeps a bare "?" or "#".
std::string Url::search() const { return (query && !query->empty()) ? "?" + *query : std::string(); }
std::string Url::hash() const { return (fragment && !fragment->empty()) ? "#" + *fragment : std::string(); }

}  // namespace morvenna::url
