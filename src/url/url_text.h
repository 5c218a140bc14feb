#pragma once

// Code-point helpers shared by the URL parser and the host parser.

#include <string>
#include <string_view>

namespace morvenna::url::detail {

// UTF-8 to code points; each invalid sequence becomes U+FFFD.
std::u32string decode_utf8(std::string_view bytes);
void append_utf8(std::string& out, char32_t c);
std::string encode_utf8(std::u32string_view text);

enum class EncodeSet { C0Control, Fragment, Query, SpecialQuery, Path, Userinfo };

// Appends `c` as UTF-8, percent-encoding each byte in `set`.
void append_percent_encoded(std::string& out, char32_t c, EncodeSet set);

// Percent-decodes bytes: "%41" becomes 'A'; a '%' without two hex digits stays.
std::string percent_decode(std::string_view bytes);

// Unicode's White_Space property.
bool is_white_space(char32_t c);

inline bool is_ascii_alpha(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool is_ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }
inline bool is_ascii_hex(char32_t c) {
    return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
inline int hex_value(char32_t c) {
    if (is_ascii_digit(c)) return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    return static_cast<int>(c - 'A' + 10);
}
inline char32_t ascii_lower(char32_t c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

}  // namespace morvenna::url::detail
