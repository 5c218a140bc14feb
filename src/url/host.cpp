// Host parsing: IPv6 literals, IPv4 in its decimal, octal and hexadecimal
// forms, domains through UTS #46 (ICU), and the opaque hosts of other schemes.

#include <unicode/uidna.h>

#include <memory>
#include <string>

#include "url/url.h"
#include "url/url_text.h"

namespace morvenna::url {

using namespace detail;

namespace {

// Characters no host may contain, opaque ones included; '%' is not among them, so an opaque host
// can carry percent-escapes.
bool is_forbidden_host_code_point(char32_t c) {
    switch (c) {
    case 0x00: case 0x09: case 0x0A: case 0x0D: case ' ': case '#': case '/': case ':':
    case '<': case '>': case '?': case '@': case '[': case '\\': case ']': case '^': case '|':
        return true;
    default:
        return false;
    }
}

// Domains also refuse every C0 control, '%' and DEL. It is checked on the final ASCII form, so a
// '%' still present after percent-decoding rejects the host.
bool is_forbidden_domain_code_point(char32_t c) {
    return is_forbidden_host_code_point(c) || c <= 0x1F || c == '%' || c == 0x7F;
}

// Parses the text between the brackets into eight 16-bit pieces. compress records the piece index
// just after a "::"; pieces read after it are moved to the end once parsing finishes. A dotted
// IPv4 tail fills two pieces.
std::optional<std::array<std::uint16_t, 8>> parse_ipv6(std::u32string_view input) {
    std::array<std::uint16_t, 8> address{};
    int piece_index = 0;
    int compress = -1;
    std::size_t p = 0;
    const std::size_t n = input.size();
    // Reads past the end give END_OF_INPUT, a value no code point has, so lookahead needs no
    // bounds checks.
    auto at = [&](std::size_t i) -> char32_t { return i < n ? input[i] : 0xFFFFFFFF; };
    constexpr char32_t END_OF_INPUT = 0xFFFFFFFF;

    // A leading colon must begin "::"; it skips piece 0, so "::1" stores 1 in piece 1 with
    // compress 1.
    if (at(p) == ':') {
        if (at(p + 1) != ':') return std::nullopt;
        p += 2;
        ++piece_index;
        compress = piece_index;
    }
    while (at(p) != END_OF_INPUT) {
        if (piece_index == 8) return std::nullopt;
        if (at(p) == ':') {
            if (compress != -1) return std::nullopt;
            ++p;
            ++piece_index;
            compress = piece_index;
            continue;
        }
        unsigned value = 0;
        int length = 0;
        // At most four hex digits form one piece; a fifth digit is then left over and fails as a
        // stray character below.
        while (length < 4 && at(p) != END_OF_INPUT && is_ascii_hex(at(p))) {
            value = value * 16 + static_cast<unsigned>(hex_value(at(p)));
            ++p;
            ++length;
        }
        // A '.' after the digits means they began an IPv4 tail: rewind and reread them as decimal.
        // The tail needs two pieces, so it may start at piece 6 at the latest.
        if (at(p) == '.') {
            if (length == 0) return std::nullopt;
            p -= static_cast<std::size_t>(length);
            if (piece_index > 6) return std::nullopt;
            int numbers_seen = 0;
            while (at(p) != END_OF_INPUT) {
                int ipv4_piece = -1;
                if (numbers_seen > 0) {
                    if (at(p) == '.' && numbers_seen < 4) {
                        ++p;
                    } else {
                        return std::nullopt;
                    }
                }
                if (at(p) == END_OF_INPUT || !is_ascii_digit(at(p))) return std::nullopt;
                while (at(p) != END_OF_INPUT && is_ascii_digit(at(p))) {
                    const int number = static_cast<int>(at(p) - '0');
                    if (ipv4_piece == -1) {
                        ipv4_piece = number;
                    } else if (ipv4_piece == 0) {
                        // A part with a leading zero and more digits, like "01", fails.
                        return std::nullopt;
                    } else {
                        ipv4_piece = ipv4_piece * 10 + number;
                    }
                    if (ipv4_piece > 255) return std::nullopt;
                    ++p;
                }
                address[piece_index] = static_cast<std::uint16_t>(address[piece_index] * 0x100 + ipv4_piece);
                ++numbers_seen;
                if (numbers_seen == 2 || numbers_seen == 4) ++piece_index;
            }
            if (numbers_seen != 4) return std::nullopt;
            break;
        }
        if (at(p) == ':') {
            ++p;
            // A trailing single colon fails.
            if (at(p) == END_OF_INPUT) return std::nullopt;
        } else if (at(p) != END_OF_INPUT) {
            return std::nullopt;
        }
        address[piece_index] = static_cast<std::uint16_t>(value);
        ++piece_index;
    }
    // Moves the pieces after "::" to the end. For "1::2" the pieces are 1, 0, 2 with compress 2
    // and piece_index 3; one swap puts 2 into piece 7 and leaves zeros in pieces 1 to 6.
    if (compress != -1) {
        int swaps = piece_index - compress;
        piece_index = 7;
        while (piece_index != 0 && swaps > 0) {
            std::swap(address[piece_index], address[compress + swaps - 1]);
            --piece_index;
            --swaps;
        }
    } else if (piece_index != 8) {
        return std::nullopt;
    }
    return address;
}

// Value of one IPv4 part; values beyond 2^32 are clamped (they fail later).
std::optional<std::uint64_t> parse_ipv4_number(std::u32string_view input) {
    // An empty part fails; "0" stays decimal because it is too short for a prefix, and "0x" alone
    // is 0.
    if (input.empty()) return std::nullopt;
    int radix = 10;
    // A "0x" or "0X" prefix selects hex and a lone leading "0" octal: "0x1A" is 26, "010" is 8.
    if (input.size() >= 2 && input[0] == '0' && (input[1] == 'x' || input[1] == 'X')) {
        input.remove_prefix(2);
        radix = 16;
    } else if (input.size() >= 2 && input[0] == '0') {
        input.remove_prefix(1);
        radix = 8;
    }
    if (input.empty()) return 0;
    std::uint64_t value = 0;
    constexpr std::uint64_t CLAMP = std::uint64_t{1} << 40;
    for (char32_t c : input) {
        int digit = -1;
        if (radix == 16 && is_ascii_hex(c)) digit = hex_value(c);
        if (radix == 10 && is_ascii_digit(c)) digit = static_cast<int>(c - '0');
        if (radix == 8 && c >= '0' && c <= '7') digit = static_cast<int>(c - '0');
        if (digit < 0) return std::nullopt;
        value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit);
        // Holding the value at 2^40 stops overflow on long digit runs while staying above every
        // limit parse_ipv4 accepts.
        if (value > CLAMP) value = CLAMP;
    }
    return value;
}

// Splits on every '.', keeping empty parts: "a..b." gives "a", "", "b", "". At least one part is
// always returned.
std::vector<std::u32string_view> split_dots(std::u32string_view input) {
    std::vector<std::u32string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = input.find(U'.', start);
        if (dot == std::u32string_view::npos) {
            parts.push_back(input.substr(start));
            break;
        }
        parts.push_back(input.substr(start, dot - start));
        start = dot + 1;
    }
    return parts;
}

// Decides whether a domain must be read as IPv4: one trailing dot is ignored and the last label
// decides. "a.1" and "a.0x10" end in a number; "1.a" does not.
bool ends_in_a_number(std::u32string_view input) {
    auto parts = split_dots(input);
    if (parts.back().empty()) {
        if (parts.size() == 1) return false;
        parts.pop_back();
    }
    const auto last = parts.back();
    if (!last.empty()) {
        bool all_digits = true;
        for (char32_t c : last) all_digits = all_digits && is_ascii_digit(c);
        if (all_digits) return true;
    }
    return parse_ipv4_number(last).has_value();
}

std::optional<std::uint32_t> parse_ipv4(std::u32string_view input) {
    auto parts = split_dots(input);
    if (parts.back().empty() && parts.size() > 1) parts.pop_back();
    if (parts.size() > 4) return std::nullopt;
    std::vector<std::uint64_t> numbers;
    for (auto part : parts) {
        auto number = parse_ipv4_number(part);
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    // Every part except the last must fit in one byte.
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
        if (numbers[i] > 255) return std::nullopt;
    }
    const std::uint64_t limit = std::uint64_t{1} << (8 * (5 - numbers.size()));
    if (numbers.back() >= limit) return std::nullopt;
    std::uint64_t ipv4 = numbers.back();
    // Earlier part i becomes byte i from the top, shifted by 8 * (3 - i).
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) ipv4 += numbers[i] << (8 * (3 - i));
    return static_cast<std::uint32_t>(ipv4);
}

struct IdnaCloser {
    void operator()(UIDNA* idna) const { uidna_close(idna); }
};

// Null when ICU cannot open the converter, and domain_to_ascii then refuses every non-ASCII
// domain.
const UIDNA* uts46() {
    // Nontransitional processing with the bidi and joiner checks; hyphen and
    // STD3 rules off, as URL hosts require. Created once, used read-only.
    static const std::unique_ptr<UIDNA, IdnaCloser> idna = [] {
        UErrorCode status = U_ZERO_ERROR;
        UIDNA* raw = uidna_openUTS46(UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ | UIDNA_NONTRANSITIONAL_TO_ASCII |
                                         UIDNA_NONTRANSITIONAL_TO_UNICODE,
                                     &status);
        return std::unique_ptr<UIDNA, IdnaCloser>(U_SUCCESS(status) ? raw : nullptr);
    }();
    return idna.get();
}

std::optional<std::string> domain_to_ascii(std::u32string_view domain) {
    // An ASCII domain is only lower-cased: its labels, "xn--" ones included,
    // are taken as they are written.
    bool fast = true;
    for (char32_t c : domain) fast = fast && c < 0x80;
    std::string result;
    if (fast) {
        for (char32_t c : domain) result.push_back(static_cast<char>(ascii_lower(c)));
    } else {
        const UIDNA* idna = uts46();
        if (idna == nullptr) return std::nullopt;
        const std::string input = encode_utf8(domain);
        // The first buffer is sized from the input; on overflow ICU returns the needed length, and
        // the single retry uses exactly that plus one.
        std::string output(input.size() * 4 + 64, '\0');
        for (int attempt = 0; attempt < 2; ++attempt) {
            UErrorCode status = U_ZERO_ERROR;
            UIDNAInfo info = UIDNA_INFO_INITIALIZER;
            const int32_t length = uidna_nameToASCII_UTF8(idna, input.data(), static_cast<int32_t>(input.size()),
                                                          output.data(), static_cast<int32_t>(output.size()),
                                                          &info, &status);
            if (status == U_BUFFER_OVERFLOW_ERROR && attempt == 0) {
                output.assign(static_cast<std::size_t>(length) + 1, '\0');
                continue;
            }
            if (U_FAILURE(status)) return std::nullopt;
            // Length and hyphen rules are not checked for URL hosts.
            constexpr uint32_t IGNORED = UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG |
                                         UIDNA_ERROR_DOMAIN_NAME_TOO_LONG | UIDNA_ERROR_LEADING_HYPHEN |
                                         UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_HYPHEN_3_4;
            // Any other flagged error, such as a disallowed code point or a failed bidi or joiner
            // check, rejects the host.
            if ((info.errors & ~IGNORED) != 0) return std::nullopt;
            output.resize(static_cast<std::size_t>(length));
            result = output;
            break;
        }
    }
    // Both paths end here: an empty result or any forbidden character in it rejects the host.
    if (result.empty()) return std::nullopt;
    for (unsigned char c : result) {
        if (is_forbidden_domain_code_point(c)) return std::nullopt;
    }
    return result;
}

}  // namespace

// Bracketed input is an IPv6 literal; a non-special scheme gets an opaque host; otherwise the text
// is percent-decoded, passed through IDNA and becomes IPv4 when its last label is numeric, else a
// lower-case domain.
std::optional<Host> parse_host_code_points(std::u32string_view input, bool is_opaque) {
    Host host;
    if (!input.empty() && input.front() == '[') {
        if (input.back() != ']' || input.size() < 2) return std::nullopt;
        auto address = parse_ipv6(input.substr(1, input.size() - 2));
        if (!address) return std::nullopt;
        host.kind = HostKind::Ipv6;
        host.ipv6 = *address;
        return host;
    }
    if (is_opaque) {
        for (char32_t c : input) {
            if (is_forbidden_host_code_point(c)) return std::nullopt;
        }
        host.kind = HostKind::Opaque;
        // Kept in percent-encoded form, so the opaque host's text is already what serialize
        // returns.
        for (char32_t c : input) append_percent_encoded(host.text, c, EncodeSet::C0Control);
        return host;
    }
    if (input.empty()) return std::nullopt;
    // Escapes are decoded before IDNA, so "ex%61mple.com" becomes the domain "example.com".
    const std::u32string domain = decode_utf8(percent_decode(encode_utf8(input)));
    auto ascii = domain_to_ascii(domain);
    if (!ascii) return std::nullopt;
    const std::u32string ascii32(ascii->begin(), ascii->end());
    if (ends_in_a_number(ascii32)) {
        auto ipv4 = parse_ipv4(ascii32);
        if (!ipv4) return std::nullopt;
        host.kind = HostKind::Ipv4;
        host.ipv4 = *ipv4;
        return host;
    }
    host.kind = HostKind::Domain;
    host.text = std::move(*ascii);
    return host;
}

std::optional<Host> parse_host(std::string_view input, bool is_opaque) {
    return parse_host_code_points(decode_utf8(input), is_opaque);
}

std::string Host::serialize() const {
    switch (kind) {
    case HostKind::Domain:
    case HostKind::Opaque:
        return text;
    case HostKind::Empty:
        return {};
    case HostKind::Ipv4:
        // Always four decimal bytes, whatever form the address was written in.
        return std::to_string(ipv4 >> 24) + "." + std::to_string((ipv4 >> 16) & 0xFF) + "." +
               std::to_string((ipv4 >> 8) & 0xFF) + "." + std::to_string(ipv4 & 0xFF);
    case HostKind::Ipv6: {
        // The first longest run of two or more zero pieces becomes "::".
        int best_start = -1;
        // Starting at 1 lets only runs of two or more zeros qualify, and '>' keeps the first of
        // equal runs.
        int best_length = 1;
        for (int i = 0; i < 8;) {
            if (ipv6[i] != 0) {
                ++i;
                continue;
            }
            int j = i;
            while (j < 8 && ipv6[j] == 0) ++j;
            if (j - i > best_length) {
                best_start = i;
                best_length = j - i;
            }
            i = j;
        }
        static constexpr char HEX[] = "0123456789abcdef";
        std::string out = "[";
        bool ignore_zero = false;
        for (int i = 0; i < 8; ++i) {
            if (ignore_zero && ipv6[i] == 0) continue;
            ignore_zero = false;
            if (i == best_start) {
                // At piece 0 both colons must be written; elsewhere the previous piece already
                // ended with one. Pieces 1, 0, 0, 0, 0, 0, 0, 2 print as "[1::2]".
                out += (i == 0) ? "::" : ":";
                ignore_zero = true;
                continue;
            }
            std::string piece;
            unsigned v = ipv6[i];
            do {
                piece.insert(piece.begin(), HEX[v & 0xF]);
                v >>= 4;
            } while (v != 0);
            out += piece;
            if (i != 7) out += ':';
        }
        out += ']';
        return out;
    }
    }
    return {};
}

// Lays the pieces out high byte first, two bytes per piece.
std::array<std::uint8_t, 16> Host::ipv6_bytes() const {
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < 8; ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(ipv6[i] >> 8);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(ipv6[i] & 0xFF);
    }
    return bytes;
}

}  // namespace morvenna::url
