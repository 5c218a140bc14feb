/*
 * Serves the page's embedded assets over its own scheme. serve_embedded_file strips query and
 * fragment and keeps a path only for the page's origin; resolve_asset then tries several table
 * keys, ending with "/index.html". HTML bodies are forced to valid UTF-8, their nonce placeholders
 * are replaced by random numbers, and a Content-Security-Policy is rebuilt from the configured one
 * plus these nonces and the table's hashes; other assets go out as stored. The MIME type comes
 * from a content signature first and the extension second, and a lookup failure becomes a
 * plain-text 500 response.
 */
#include "host/asset_serving.h"

#include <algorithm>
#include <array>
#include <random>

#include "app_config.h"
#include "url/url_text.h"

namespace morvenna::host {
namespace {

bool ends_with(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Encodes one code point as 1 to 4 bytes. Example: 0xFFFD takes the three-byte branch and yields
// EF BF BD.
void append_utf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::uint64_t random_nonce() {
    // One engine per thread, seeded once, so worker threads draw numbers without sharing or
    // locking.
    thread_local std::mt19937_64 engine{std::random_device{}()};
    return engine();
}

// ---- MIME sniffing ---------------------------------------------------------

bool starts_with_bytes(std::span<const std::uint8_t> content, std::string_view signature, std::size_t at = 0) {
    // Content too short for the signature at that offset fails here, so nothing past the end is
    // read.
    if (content.size() < at + signature.size()) return false;
    return std::equal(signature.begin(), signature.end(), content.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

bool is_blank(std::uint8_t c) {
    return c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x20;
}

// An HTML marker after leading blanks, in any letter case, ended by a blank
// or ">".
bool looks_like_html(std::span<const std::uint8_t> content) {
    static constexpr std::array<std::string_view, 17> MARKERS = {
        "<!DOCTYPE HTML", "<HTML", "<HEAD", "<SCRIPT", "<IFRAME", "<H1", "<DIV",  "<FONT", "<TABLE",
        "<A",             "<STYLE", "<TITLE", "<B",    "<BODY",   "<BR", "<P", "<!--"};
    std::size_t start = 0;
    while (start < content.size() && is_blank(content[start])) ++start;
    for (std::string_view marker : MARKERS) {
        // A marker needs one more byte after it for the terminator check.
        if (content.size() < start + marker.size() + 1) continue;
        bool same = true;
        for (std::size_t i = 0; i < marker.size() && same; ++i) {
            const auto c = static_cast<char>(content[start + i]);
            // Lower-case ASCII letters are raised by 32 before comparing, so "<html" matches the
            // upper-case marker.
            same = (c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c) == marker[i];
        }
        if (!same) continue;
        const std::uint8_t after = content[start + marker.size()];
        // Example: "<p>" matches "<P"; "<pre>" does not, since 'r' follows "<P" and no other
        // marker fits.
        if (after == ' ' || after == '>') return true;
    }
    return false;
}

// Checks run top to bottom and the first hit wins; several look at a fixed offset (a RIFF form
// type at byte 8, an ftyp box name at 4 with its brand at 8, an Ogg Opus header at 28).
std::optional<std::string_view> sniff_signature(std::span<const std::uint8_t> c) {
    if (starts_with_bytes(c, "\x89PNG\r\n\x1A\n")) return "image/png";
    if (starts_with_bytes(c, "\xFF\xD8\xFF")) return "image/jpeg";
    if (starts_with_bytes(c, "GIF87a") || starts_with_bytes(c, "GIF89a")) return "image/gif";
    if (starts_with_bytes(c, "RIFF") && starts_with_bytes(c, "WEBP", 8)) return "image/webp";
    if (starts_with_bytes(c, "RIFF") && starts_with_bytes(c, "WAVE", 8)) return "audio/x-wav";
    if (starts_with_bytes(c, "wOFF") || starts_with_bytes(c, "wOF2")) return "application/font-woff";
    // The string_view is built with an explicit length because the literal starts with a NUL byte,
    // which would otherwise give an empty signature.
    if (starts_with_bytes(c, std::string_view("\x00\x01\x00\x00\x00", 5)) || starts_with_bytes(c, "OTTO")) {
        return "application/font-sfnt";
    }
    if (starts_with_bytes(c, "ftyp", 4)) {
        if (starts_with_bytes(c, "M4V", 8)) return "video/x-m4v";
        if (starts_with_bytes(c, "M4A", 8)) return "audio/m4a";
        if (starts_with_bytes(c, "qt  ", 8)) return "video/quicktime";
        return "video/mp4";
    }
    if (starts_with_bytes(c, "\x1A\x45\xDF\xA3")) {
        // The doctype text is looked for in at most the first 64 bytes; with no hit the file is
        // taken as Matroska.
        const std::size_t window = std::min<std::size_t>(c.size(), 64);
        for (std::size_t i = 4; i + 4 <= window; ++i) {
            if (starts_with_bytes(c, "webm", i)) return "video/webm";
        }
        return "video/x-matroska";
    }
    if (starts_with_bytes(c, "ID3") ||
        (c.size() >= 2 && c[0] == 0xFF && (c[1] == 0xFB || c[1] == 0xF3 || c[1] == 0xF2))) {
        return "audio/mpeg";
    }
    if (starts_with_bytes(c, "OggS")) return starts_with_bytes(c, "OpusHead", 28) ? "audio/opus" : "audio/ogg";
    if (starts_with_bytes(c, "fLaC")) return "audio/x-flac";
    if (starts_with_bytes(c, "%PDF-")) return "application/pdf";
    if (starts_with_bytes(c, "PK\x03\x04")) return "application/zip";
    if (looks_like_html(c)) return "text/html";
    if (starts_with_bytes(c, "<?xml")) return "text/xml";
    if (starts_with_bytes(c, "#!")) return "text/x-shellscript";
    return std::nullopt;
}

std::string_view mime_for_extension(std::string_view path) {
    // The extension is the text after the last dot; with no dot the whole path is looked up.
    // Example: "app.js" gives "js" and "text/javascript", while an unlisted extension or no
    // extension ends at "text/html".
    const auto dot = path.rfind('.');
    const std::string_view extension = dot == std::string_view::npos ? path : path.substr(dot + 1);
    struct Row {
        std::string_view extension;
        std::string_view mime;
    };
    static constexpr std::array<Row, 16> TABLE = {{
        {"css", "text/css"},
        {"less", "text/css"},
        {"sass", "text/css"},
        {"styl", "text/css"},
        {"csv", "text/csv"},
        {"html", "text/html"},
        {"ico", "image/vnd.microsoft.icon"},
        {"js", "text/javascript"},
        {"mjs", "text/javascript"},
        {"json", "application/json"},
        {"jsonld", "application/ld+json"},
        {"mp4", "video/mp4"},
        {"bin", "application/octet-stream"},
        {"rtf", "application/rtf"},
        {"svg", "image/svg+xml"},
        {"txt", "text/plain"},
    }};
    for (const auto& row : TABLE) {
        if (row.extension == extension) return row.mime;
    }
    return "text/html";
}

// ---- policy ----------------------------------------------------------------

struct Directive {
    // The directive's first word, such as "script-src".
    std::string name;
    // The words after the name, in their order.
    std::vector<std::string> sources;
};

// Splits on ';', trims spaces and tabs at both ends, and splits each part on single spaces,
// dropping empty words and empty parts. Using <= lets the text after the last ';' be read.
// Example: "default-src 'self';  img-src *" gives default-src with 'self' and img-src with *.
std::vector<Directive> parse_policy(std::string_view csp) {
    std::vector<Directive> directives;
    std::size_t start = 0;
    while (start <= csp.size()) {
        auto end = csp.find(';', start);
        if (end == std::string_view::npos) end = csp.size();
        std::string_view part = csp.substr(start, end - start);
        while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
        while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
        if (!part.empty()) {
            Directive directive;
            std::size_t word_start = 0;
            while (word_start <= part.size()) {
                auto word_end = part.find(' ', word_start);
                if (word_end == std::string_view::npos) word_end = part.size();
                if (word_end > word_start) {
                    std::string word(part.substr(word_start, word_end - word_start));
                    if (directive.name.empty()) {
                        directive.name = std::move(word);
                    } else {
                        directive.sources.push_back(std::move(word));
                    }
                }
                word_start = word_end + 1;
            }
            directives.push_back(std::move(directive));
        }
        start = end + 1;
    }
    return directives;
}

// Replaces every placeholder with a fresh number; returns the numbers in
// order of occurrence.
std::vector<std::uint64_t> replace_nonces(std::string& html, std::string_view placeholder,
                                          const NonceSource& next_nonce) {
    std::vector<std::uint64_t> numbers;
    std::size_t at = 0;
    // The search resumes after the inserted number, so a number is never scanned again; each
    // occurrence gets its own call to next_nonce.
    while ((at = html.find(placeholder, at)) != std::string::npos) {
        const std::uint64_t number = next_nonce();
        numbers.push_back(number);
        const std::string text = std::to_string(number);
        html.replace(at, placeholder.size(), text);
        at += text.size();
    }
    return numbers;
}

}  // namespace

// Splits on both '/' and '\', drops empty and "." segments and joins the rest behind '/'; ".."
// stays as written. Example: "a//b/./c" becomes "/a/b/c", and an empty path becomes "/".
std::string asset_key(std::string_view path) {
    std::string key;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view segment = path.substr(start, end - start);
        if (!segment.empty() && segment != ".") {
            key.push_back('/');
            key.append(segment);
        }
        start = end + 1;
    }
    return key.empty() ? std::string("/") : key;
}

// Copies well-formed UTF-8 sequences and puts one U+FFFD in place of each ill-formed one.
std::string to_valid_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
    while (i < bytes.size()) {
        const std::uint8_t lead = byte(i);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        // Lead bytes outside these ranges, including C0, C1 and F5 to FF, leave length at 0 and
        // are replaced at once.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, code = lead & 0x1F, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, code = lead & 0x0F, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07, minimum = 0x10000;
        }
        std::size_t taken = 1;
        bool valid = length != 0;
        while (valid && taken < length) {
            if (i + taken >= bytes.size() || (byte(i + taken) & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (byte(i + taken) & 0x3F);
            ++taken;
        }
        // minimum rejects overlong forms; the other tests reject values above U+10FFFF and
        // surrogates. Example: E0 80 80 decodes to 0, below 0x800, so it is replaced.
        if (valid && (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) valid = false;
        if (valid) {
            out.append(bytes.substr(i, length));
            i += length;
        } else {
            append_utf8(out, 0xFFFD);
            // Skips the lead and the continuation bytes read so far. Example: E2 82 41 fails at 41
            // with taken 2, so one U+FFFD is written and 41 is then kept as 'A'.
            i += std::max<std::size_t>(1, taken);
        }
    }
    return out;
}

// The decoded bytes pass through to_valid_utf8, so a percent escape of a stray byte ends as
// U+FFFD.
std::string percent_decode(std::string_view text) { return to_valid_utf8(url::detail::percent_decode(text)); }

std::string sniff_mime_type(std::span<const std::uint8_t> content, std::string_view path) {
    // SVG files skip sniffing; other files use a sniffed type when one is found and fall back to
    // the extension.
    if (!ends_with(path, ".svg")) {
        if (auto sniffed = sniff_signature(content); sniffed && *sniffed != "text/plain") return std::string(*sniffed);
    }
    return std::string(mime_for_extension(path));
}

// For script-src and style-src in turn: replaces placeholders with nonces, gathers the table's
// hashes of that kind and, when either exists, finds or appends the directive, adds 'self' if
// missing, then the nonces and hashes. Example: csp "default-src 'self'" with one script
// placeholder and nonce 42 gives "default-src 'self'; script-src 'self' 'nonce-42'".
std::string build_policy_header(std::string& html, std::string_view csp, std::span<const HashSource> hashes,
                                const NonceSource& next_nonce) {
    std::vector<Directive> directives = parse_policy(csp);
    const struct {
        std::string_view name;
        std::string_view placeholder;
        HashKind kind;
    } targets[] = {{"script-src", SCRIPT_NONCE_PLACEHOLDER, HashKind::Script},
                   {"style-src", STYLE_NONCE_PLACEHOLDER, HashKind::Style}};
    for (const auto& target : targets) {
        const auto numbers = replace_nonces(html, target.placeholder, next_nonce);
        std::vector<std::string_view> matching;
        for (const auto& hash : hashes) {
            if (hash.kind == target.kind) matching.push_back(hash.text);
        }
        // With neither nonces nor hashes the directive is left as configured, or left out if
        // absent.
        if (numbers.empty() && matching.empty()) continue;
        auto it = std::find_if(directives.begin(), directives.end(),
                               [&](const Directive& d) { return d.name == target.name; });
        if (it == directives.end()) {
            directives.push_back(Directive{std::string(target.name), {}});
            // it is pointed at the new element, since push_back may have moved the vector's
            // storage.
            it = directives.end() - 1;
        }
        if (std::find(it->sources.begin(), it->sources.end(), "'self'") == it->sources.end()) {
            it->sources.emplace_back("'self'");
        }
        for (const auto number : numbers) it->sources.push_back("'nonce-" + std::to_string(number) + "'");
        for (const auto text : matching) it->sources.emplace_back(text);
    }
    std::string header;
    // Directives keep their parsed order, with appended ones last, joined by "; ".
    for (const auto& directive : directives) {
        if (!header.empty()) header += "; ";
        header += directive.name;
        for (const auto& source : directive.sources) {
            header += ' ';
            header += source;
        }
    }
    return header;
}

Result<ServedAsset> resolve_asset(const AssetTable& table, std::string_view request_path, std::string_view csp) {
    std::string_view trimmed = request_path;
    // Only one trailing '/' is cut before decoding, and only one leading '/' after it.
    if (!trimmed.empty() && trimmed.back() == '/') trimmed.remove_suffix(1);
    std::string path = percent_decode(trimmed);
    if (path.empty()) {
        path = "index.html";
    } else if (path.front() == '/') {
        path.erase(0, 1);
    }

    // Tried in order: the path itself, with ".html", as a folder with its index, then
    // "/index.html", so an unknown path gets the page. Example: "/about/" tries "/about",
    // "/about.html", "/about/index.html", "/index.html".
    const std::string candidates[] = {asset_key(path), asset_key(path + ".html"), asset_key(path + "/index.html"),
                                      "/index.html"};
    for (const auto& key : candidates) {
        auto bytes = lookup_asset(table, key);
        if (!bytes) continue;
        ServedAsset served;
        // Only keys ending in ".html" get nonces and a policy; for other assets policy is left
        // unset.
        if (ends_with(key, ".html")) {
            std::string html = to_valid_utf8(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
            const auto hashes = hash_sources_for(table, key);
            served.policy = build_policy_header(html, csp, hashes, random_nonce);
            served.body.assign(html.begin(), html.end());
        } else {
            served.body = std::move(*bytes);
        }
        // Sniffed on the body, with the decoded request path rather than the key, so a fallback to
        // "/index.html" under a path without an extension still ends as "text/html".
        served.mime_type = sniff_mime_type(served.body, path);
        return served;
    }
    return make_error("Nie znaleziono pliku: " + path);
}

SchemeResponse serve_embedded_file(const AssetTable& table, std::string_view csp, std::string_view uri) {
    // Everything from the first '?' or '#' is dropped before the path is read.
    const auto cut = uri.find_first_of("?#");
    const std::string_view url = uri.substr(0, cut);
    // Only the page's own origin names a path; any other URL gets the page.
    std::string_view path;
    if (url.starts_with(config::PAGE_ORIGIN)) {
        const std::string_view rest = url.substr(config::PAGE_ORIGIN.size());
        // An origin followed by other characters, not '/', leaves path empty, which resolves to
        // index.html.
        if (rest.empty() || rest.front() == '/') path = rest;
    }

    const std::string origin(config::PAGE_ORIGIN);
    SchemeResponse response;
    auto served = resolve_asset(table, path, csp);
    // A failed lookup becomes a 500 response whose body is the error message as plain text.
    if (!served) {
        response.status = 500;
        response.headers = {{"content-type", "text/plain"}, {"access-control-allow-origin", origin}};
        const auto& text = served.error().message;
        response.body.assign(text.begin(), text.end());
        return response;
    }
    response.status = 200;
    response.headers = {{"access-control-allow-origin", origin}, {"content-type", served->mime_type}};
    // Only HTML answers have a policy, so only they carry this header.
    if (served->policy) response.headers.emplace_back("content-security-policy", *served->policy);
    response.body = std::move(served->body);
    return response;
}

}  // namespace morvenna::host
