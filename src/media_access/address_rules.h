#pragma once

// Which addresses an image download may reach. Only link-local targets are
// refused (the cloud metadata services live there); loopback and private
// addresses stay reachable.

#include <array>
#include <cstdint>
#include <string>

#include "url/url.h"

namespace morvenna::media_access {

struct IpAddress {
    enum class Family { V4, V6 };
    Family family = Family::V4;
    std::array<std::uint8_t, 16> bytes{};  // V4 uses the first four

    static IpAddress v4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d);
    static IpAddress v6(const std::array<std::uint8_t, 16>& bytes);
    // "127.0.0.1", or "[::1]" for an IPv6 address.
    [[nodiscard]] std::string text() const;
    [[nodiscard]] std::string bare_text() const;  // without brackets
    bool operator==(const IpAddress&) const = default;
};

// 169.254.0.0/16, fe80::/10, and 169.254.0.0/16 carried inside IPv6:
// IPv4-mapped (::ffff:a.b.c.d), IPv4-compatible (::a.b.c.d), NAT64
// (64:ff9b::a.b.c.d) and 6to4 (2002:a9fe::/32).
bool is_blocked_address(const IpAddress& address);

// Whether the URL's host is an IP address in a blocked range. A name is never
// blocked by itself: it is judged by the addresses it resolves to.
bool is_blocked_host(const url::Url& url);

}  // namespace morvenna::media_access
