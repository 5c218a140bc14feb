/*
 * Classifies IP addresses for the image download. It refuses IPv4 link-local addresses and the
 * IPv6 forms that carry them, and it renders addresses as text for libcurl's pinned resolve
 * entries. URL hosts given as IP literals are turned into IpAddress values and judged the same
 * way. Host names always pass here.
 */
#include "media_access/address_rules.h"

#include <arpa/inet.h>

namespace morvenna::media_access {

IpAddress IpAddress::v4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    IpAddress address;
    address.family = Family::V4;
    // The other twelve bytes stay zero, so two equal IPv4 addresses compare equal with the
    // defaulted operator==.
    address.bytes = {a, b, c, d};
    return address;
}

IpAddress IpAddress::v6(const std::array<std::uint8_t, 16>& bytes) {
    IpAddress address;
    address.family = Family::V6;
    address.bytes = bytes;
    return address;
}

std::string IpAddress::bare_text() const {
    char buffer[INET6_ADDRSTRLEN] = {};
    // The buffer is sized for the longest IPv6 text, so every address fits.
    inet_ntop(family == Family::V4 ? AF_INET : AF_INET6, bytes.data(), buffer, sizeof buffer);
    return buffer;
}

std::string IpAddress::text() const {
    return family == Family::V4 ? bare_text() : "[" + bare_text() + "]";
}

namespace {

bool is_link_local_v4(std::uint8_t first, std::uint8_t second) { return first == 169 && second == 254; }

bool all_zero(const std::array<std::uint8_t, 16>& b, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        if (b[i] != 0) return false;
    }
    return true;
}

}  // namespace

bool is_blocked_address(const IpAddress& address) {
    const auto& b = address.bytes;
    if (address.family == IpAddress::Family::V4) return is_link_local_v4(b[0], b[1]);
    // The mask on the second byte covers fe80 through febf, which is the whole /10.
    if (b[0] == 0xFE && (b[1] & 0xC0) == 0x80) return true;  // fe80::/10
    // ::ffff:169.254.x.y (mapped) and ::169.254.x.y (compatible)
    if (all_zero(b, 0, 10) && ((b[10] == 0xFF && b[11] == 0xFF) || (b[10] == 0 && b[11] == 0)) &&
        is_link_local_v4(b[12], b[13])) {
        return true;
    }
    // 64:ff9b::169.254.x.y (NAT64)
    if (b[0] == 0x00 && b[1] == 0x64 && b[2] == 0xFF && b[3] == 0x9B && all_zero(b, 4, 12) &&
        is_link_local_v4(b[12], b[13])) {
        return true;
    }
    // 2002:a9fe::/32 (6to4 of 169.254.0.0/16)
    return b[0] == 0x20 && b[1] == 0x02 && is_link_local_v4(b[2], b[3]);
}

bool is_blocked_host(const url::Url& url) {
    if (!url.host) return false;
    const url::Host& host = *url.host;
    if (host.kind == url::HostKind::Ipv4) {
        // The IPv4 host is one 32-bit number with the first octet in the top byte: 0xA9FEA9FE
        // becomes 169.254.169.254.
        return is_blocked_address(IpAddress::v4(static_cast<std::uint8_t>(host.ipv4 >> 24),
                                                static_cast<std::uint8_t>(host.ipv4 >> 16),
                                                static_cast<std::uint8_t>(host.ipv4 >> 8),
                                                static_cast<std::uint8_t>(host.ipv4)));
    }
    if (host.kind == url::HostKind::Ipv6) return is_blocked_address(IpAddress::v6(host.ipv6_bytes()));
    // Domain names and any other host kind fall through here; their resolved addresses are checked
    // at connect time.
    return false;
}

}  // namespace morvenna::media_access
