#pragma once

// A URL parser and serialiser following the WHATWG URL Standard: special
// schemes (http, https, ws, wss, ftp, file) with host parsing (IDNA through
// ICU's UTS #46, IPv4 in all its numeric forms, IPv6 literals) and the other
// schemes with opaque hosts and paths. Parsing never throws; a failure is an
// empty optional.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvenna::url {

enum class HostKind { Domain, Ipv4, Ipv6, Opaque, Empty };

struct Host {
    HostKind kind = HostKind::Empty;
    std::string text;                    // Domain and Opaque: the serialised text
    std::uint32_t ipv4 = 0;              // Ipv4
    std::array<std::uint16_t, 8> ipv6{}; // Ipv6, the eight 16-bit pieces

    // "example.org", "127.0.0.1", "[::1]", "" for the empty host.
    [[nodiscard]] std::string serialize() const;
    // The sixteen bytes of an Ipv6 host in network order.
    [[nodiscard]] std::array<std::uint8_t, 16> ipv6_bytes() const;
};

struct Url {
    std::string scheme;  // lower-case, without ':'
    std::string username;
    std::string password;
    std::optional<Host> host;
    std::optional<std::uint16_t> port;  // absent when it is the scheme's default
    bool has_opaque_path = false;
    std::vector<std::string> path;      // segments; an opaque path is path[0]
    std::optional<std::string> query;
    std::optional<std::string> fragment;

    [[nodiscard]] std::string href() const;
    [[nodiscard]] std::string href_without_fragment() const;
    [[nodiscard]] std::string protocol() const { return scheme + ":"; }
    [[nodiscard]] std::string host_text() const;   // host and port
    [[nodiscard]] std::string hostname() const;
    [[nodiscard]] std::string port_text() const;
    [[nodiscard]] std::string pathname() const;
    [[nodiscard]] std::string search() const;
    [[nodiscard]] std::string hash() const;
    [[nodiscard]] bool is_special() const;
    // The port to connect to: the explicit one or the scheme's default.
    [[nodiscard]] std::optional<std::uint16_t> port_or_default() const;
};

// Parses `input` (UTF-8; invalid sequences read as U+FFFD), relative to
// `base` when one is given.
[[nodiscard]] std::optional<Url> parse(std::string_view input, const Url* base = nullptr);

// The host parser on its own (special-scheme rules unless `is_opaque`).
[[nodiscard]] std::optional<Host> parse_host(std::string_view input, bool is_opaque = false);

// `text` without Unicode white space (the White_Space property) at either
// end; the parser itself only strips C0 controls and spaces.
[[nodiscard]] std::string_view trim_white_space(std::string_view text);

// The default port of a special scheme.
[[nodiscard]] std::optional<std::uint16_t> default_port(std::string_view scheme);

}  // namespace morvenna::url
