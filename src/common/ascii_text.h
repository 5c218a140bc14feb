#pragma once

// ASCII letter case, the way protocols compare names (header names, schemes,
// hosts, media types): only A-Z change, whatever the process locale is.

#include <string>
#include <string_view>

namespace morvenna {

constexpr char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string ascii_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ascii_lower(c);
    return out;
}

// Spaces and tabs taken off both ends, as around HTTP header parts.
constexpr std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Visible ASCII, spaces and tabs only: what a header value may hold to be
// read at all.
constexpr bool is_visible_ascii(std::string_view text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (!(c == '\t' || (u >= 0x20 && u < 0x7F))) return false;
    }
    return true;
}

inline bool equals_ascii_nocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    }
    return true;
}

}  // namespace morvenna
