/*
 * Turns the header's percent-encoded file name into UTF-8, strips characters a file name must not
 * hold, and picks a save-dialog filter and a case-blind glob from the extension.
 */
#include "file_export/file_name.h"

#include <algorithm>

#include "common/ascii_text.h"
#include "url/url_text.h"

namespace morvenna::file_export {

namespace {

bool is_removed(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    switch (c) {
    case '"': case '*': case '/': case ':': case '<': case '>': case '?': case '\\': case '|':
        return true;
    default:
        return false;
    }
}

}  // namespace

std::string decode_file_name(std::string_view value) {
    // Decoding to code points and re-encoding turns each invalid UTF-8 sequence into U+FFFD.
    return url::detail::encode_utf8(url::detail::decode_utf8(url::detail::percent_decode(value)));
}

std::string file_name_from_header(const std::string* value) {
    if (value == nullptr) return {};
    // Any non-visible byte empties the whole name instead of decoding part of it.
    return is_visible_ascii(*value) ? decode_file_name(*value) : std::string();
}

std::string sanitize_file_name(std::string_view name) {
    std::u32string kept;
    for (char32_t c : url::detail::decode_utf8(name)) {
        if (!is_removed(c)) kept.push_back(c);
    }
    // Dots are stripped after white space, so " .cfg" becomes "cfg"; "..." or "<>" ends empty and
    // gets the fallback.
    std::size_t begin = 0;
    std::size_t end = kept.size();
    while (begin < end && url::detail::is_white_space(kept[begin])) ++begin;
    while (end > begin && url::detail::is_white_space(kept[end - 1])) --end;
    while (begin < end && kept[begin] == '.') ++begin;
    if (begin == end) return FALLBACK_NAME;
    return url::detail::encode_utf8(std::u32string_view(kept).substr(begin, end - begin));
}

std::optional<SaveFilter> save_filter_for(std::string_view name) {
    // Without a dot the whole name is the extension, so "png" gets the PNG filter; a trailing dot
    // gives an empty extension and no filter.
    const auto dot = name.rfind('.');
    std::string extension(dot == std::string_view::npos ? name : name.substr(dot + 1));
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (extension == "pdf") return SaveFilter{"Dokument PDF", "pdf"};
    if (extension == "json") return SaveFilter{"Plik JSON", "json"};
    if (extension == "png") return SaveFilter{"Obraz PNG", "png"};
    if (extension == "zip") return SaveFilter{"Archiwum ZIP", "zip"};
    return std::nullopt;
}

std::string case_blind_pattern(std::string_view extension) {
    std::string pattern = "*.";
    for (char c : extension) {
        const bool lower = c >= 'a' && c <= 'z';
        const bool upper = c >= 'A' && c <= 'Z';
        if (!lower && !upper) {
            pattern += c;
            continue;
        }
        // Letters become bracket pairs and other characters stay, so "mp4" gives "*.[mM][pP]4".
        const char small = lower ? c : static_cast<char>(c - 'A' + 'a');
        pattern += '[';
        pattern += small;
        pattern += static_cast<char>(small - 'a' + 'A');
        pattern += ']';
    }
    return pattern;
}

}  // namespace morvenna::file_export
