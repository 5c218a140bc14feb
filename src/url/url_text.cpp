/*
 * Converts between UTF-8 bytes and code points, percent-encodes and decodes bytes, and trims
 * Unicode white space for the URL parser. decode_utf8 turns each ill-formed sequence into one
 * U+FFFD, and append_utf8 and encode_utf8 go the other way. append_percent_encoded runs a code
 * point through append_utf8 and then tests each resulting byte against the chosen encode set.
 * trim_white_space decodes one code point at a time at each end with decode_utf8 and tests it with
 * is_white_space.
 */
#include "url/url_text.h"

namespace morvenna::url::detail {

std::u32string decode_utf8(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        int need = 0;
        char32_t cp = 0;
        unsigned char lo = 0x80;
        unsigned char hi = 0xBF;
        // The lead byte fixes how many continuation bytes follow and which payload bits it keeps;
        // lo and hi narrow the first continuation byte only, which rejects overlong forms,
        // surrogates and values above U+10FFFF.
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            need = 1;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            need = 2;
            cp = b0 & 0x0F;
            // E0 80 80 would be an overlong U+0000, so after E0 the next byte must be at least A0;
            // after ED it may be at most 9F, which keeps out U+D800 to U+DFFF.
            if (b0 == 0xE0) lo = 0xA0;
            if (b0 == 0xED) hi = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            need = 3;
            cp = b0 & 0x07;
            if (b0 == 0xF0) lo = 0x90;
            if (b0 == 0xF4) hi = 0x8F;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < need; ++k, ++j) {
            if (j >= n) {
                ok = false;
                break;
            }
            const auto b = static_cast<unsigned char>(bytes[j]);
            if (b < lo || b > hi) {
                ok = false;
                break;
            }
            // Only the first continuation byte has a narrowed range; every later one may be
            // anywhere from 80 to BF.
            lo = 0x80;
            hi = 0xBF;
            // For C3 A9, cp starts as 0x03 and becomes (0x03 << 6) | 0x29 = 0xE9.
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!ok) {
            // The maximal valid prefix becomes one U+FFFD; decoding resumes at
            // the byte that broke it.
            out.push_back(0xFFFD);
            i = j;
            continue;
        }
        out.push_back(cp);
        i = j;
    }
    return out;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // U+00E9 gives 0xC0 | 0x03 = C3, then 0x80 | 0x29 = A9.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // Surrogates have no UTF-8 form, so they are written as U+FFFD (EF BF BD).
        if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string encode_utf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) append_utf8(out, c);
    return out;
}

namespace {

// Every byte outside printable ASCII, which includes each byte of a multi-byte UTF-8 sequence,
// belongs to every set, so non-ASCII text is always encoded. Path is Query plus ? ^ ` { }, and
// Userinfo adds further delimiters on top of Path.
bool in_set(unsigned char b, EncodeSet set) {
    if (b < 0x20 || b > 0x7E) return true;
    switch (set) {
    case EncodeSet::C0Control:
        return false;
    case EncodeSet::Fragment:
        return b == ' ' || b == '"' || b == '<' || b == '>' || b == '`';
    case EncodeSet::Query:
        return b == ' ' || b == '"' || b == '#' || b == '<' || b == '>';
    case EncodeSet::SpecialQuery:
        return b == ' ' || b == '"' || b == '#' || b == '<' || b == '>' || b == '\'';
    case EncodeSet::Path:
        return b == ' ' || b == '"' || b == '#' || b == '<' || b == '>' || b == '?' || b == '^' ||
               b == '`' || b == '{' || b == '}';
    case EncodeSet::Userinfo:
        return b == ' ' || b == '"' || b == '#' || b == '<' || b == '>' || b == '?' || b == '^' ||
               b == '`' || b == '{' || b == '}' || b == '/' || b == ':' || b == ';' || b == '=' ||
               b == '@' || b == '[' || b == '\\' || b == ']' || b == '|';
    }
    // Reached only when set holds a value outside the enumerators.
    return true;
}

}  // namespace

// The code point is encoded to UTF-8 first and each byte is judged on its own, so é under Path
// becomes "%C3%A9", with upper-case hex digits.
void append_percent_encoded(std::string& out, char32_t c, EncodeSet set) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string bytes;
    append_utf8(bytes, c);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (in_set(b, set)) {
            out.push_back('%');
            out.push_back(HEX[b >> 4]);
            out.push_back(HEX[b & 0xF]);
        } else {
            out.push_back(ch);
        }
    }
}

std::string percent_decode(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // The check needs both hex digits to be present, so "%4" at the end and "%zz" are copied
        // through unchanged. Decoded bytes are not checked as UTF-8.
        if (c == '%' && i + 2 < bytes.size() && is_ascii_hex(static_cast<unsigned char>(bytes[i + 1])) &&
            is_ascii_hex(static_cast<unsigned char>(bytes[i + 2]))) {
            out.push_back(static_cast<char>(hex_value(static_cast<unsigned char>(bytes[i + 1])) * 16 +
                                            hex_value(static_cast<unsigned char>(bytes[i + 2]))));
            // Skips the two hex digits; the loop's own increment then moves past the second one.
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace morvenna::url::detail

namespace morvenna::url {

std::string_view trim_white_space(std::string_view text) {
    // Decodes one code point at a time from either end; invalid UTF-8 is
    // never white space and stops the trim.
    auto leading = [](std::string_view s) -> std::size_t {
        std::size_t i = 0;
        while (i < s.size()) {
            std::size_t length = 1;
            const auto b = static_cast<unsigned char>(s[i]);
            // A stray continuation byte keeps length 1 and decodes to U+FFFD, which ends the trim.
            if (b >= 0xC0) length = b >= 0xF0 ? 4 : (b >= 0xE0 ? 3 : 2);
            // A sequence cut short by the end of the text is not white space.
            if (i + length > s.size()) break;
            const std::u32string cp = detail::decode_utf8(s.substr(i, length));
            if (cp.size() != 1 || cp[0] == 0xFFFD || !detail::is_white_space(cp[0])) break;
            i += length;
        }
        return i;
    };
    text.remove_prefix(leading(text));
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        const std::u32string cp = detail::decode_utf8(text.substr(start));
        // More than one decoded code point means the tail did not form a single sequence, for
        // example continuation bytes with no lead byte.
        if (cp.size() != 1 || cp[0] == 0xFFFD || !detail::is_white_space(cp[0])) break;
        text.remove_suffix(text.size() - start);
    }
    // The result is a view into the caller's text, so it is only valid while that text lives.
    return text;
}

}  // namespace morvenna::url
