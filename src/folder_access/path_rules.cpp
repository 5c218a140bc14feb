#include "folder_access/path_rules.h"

#include <algorithm>
#include <system_error>

#include "folder_access/messages.h"

namespace morvenna::folder_access {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at `pos`, or the length of its
// maximal ill-formed subpart negated (at least 1).
int utf8_sequence(std::string_view s, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) return 1;
    int need = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return -1;
    }
    for (int i = 1; i <= need; ++i) {
        if (pos + i >= s.size()) return -i;
        const unsigned char c = byte(pos + i);
        const unsigned char min = i == 1 ? lo : 0x80;
        const unsigned char max = i == 1 ? hi : 0xBF;
        if (c < min || c > max) return -i;
    }
    return need + 1;
}

bool has_nul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

struct KindMessages {
    const char* invalid;
    const char* not_found;
    const char* wrong_kind;
};

enum class Kind { Folder, File };

Result<fs::path> validate_path(std::string_view text, Kind kind, const KindMessages& messages) {
    const std::string echo(text);
    if (!is_absolute_path_text(text)) return make_error(messages.invalid + echo);
    std::error_code ec;
    const fs::path canonical = fs::canonical(fs::path(echo), ec);
    if (ec) return make_error(messages.not_found + echo, ec.message());
    const auto status = fs::status(canonical, ec);
    const bool right_kind = !ec && (kind == Kind::Folder ? fs::is_directory(status) : fs::is_regular_file(status));
    if (!right_kind) return make_error(messages.wrong_kind + echo);
    return strip_verbatim_prefix(canonical);
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        const int n = utf8_sequence(bytes, pos);
        if (n < 0) return false;
        pos += static_cast<std::size_t>(n);
    }
    return true;
}

std::string path_to_text(const fs::path& path) {
    const std::string& bytes = path.native();
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        const int n = utf8_sequence(bytes, pos);
        if (n > 0) {
            text.append(bytes, pos, static_cast<std::size_t>(n));
            pos += static_cast<std::size_t>(n);
        } else {
            text.append(REPLACEMENT);
            pos += static_cast<std::size_t>(-n);
        }
    }
    return text;
}

fs::path strip_verbatim_prefix(const fs::path& path) {
    const std::string& text = path.native();
    constexpr std::string_view UNC = R"(\\?\UNC\)";
    constexpr std::string_view VERBATIM = R"(\\?\)";
    if (text.starts_with(UNC)) return fs::path(R"(\\)" + text.substr(UNC.size()));
    if (text.size() >= 7 && text.starts_with(VERBATIM)) {
        const unsigned char letter = static_cast<unsigned char>(text[4]);
        const bool is_letter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
        if (is_letter && text[5] == ':' && text[6] == '\\') return fs::path(text.substr(VERBATIM.size()));
    }
    return path;
}

bool is_absolute_path_text(std::string_view text) { return text.starts_with('/') && !has_nul(text); }

std::vector<std::string> path_components(std::string_view text) {
    std::vector<std::string> parts;
    if (text.starts_with('/')) parts.emplace_back("/");
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('/', pos), text.size());
        const std::string_view name = text.substr(pos, end - pos);
        if (!name.empty() && name != ".") parts.emplace_back(name);
        pos = end + 1;
    }
    return parts;
}

bool paths_equal(std::string_view a, std::string_view b) { return path_components(a) == path_components(b); }

bool lies_under(std::string_view path, std::string_view folder) {
    const auto folder_parts = path_components(folder);
    // An empty entry would otherwise be a leading run of every path.
    if (folder_parts.empty()) return false;
    const auto path_parts = path_components(path);
    if (folder_parts.size() > path_parts.size()) return false;
    return std::equal(folder_parts.begin(), folder_parts.end(), path_parts.begin());
}

bool is_under_granted(const fs::path& path, const std::vector<std::string>& granted) {
    return std::any_of(granted.begin(), granted.end(),
                       [&](const std::string& folder) { return lies_under(path.native(), folder); });
}

Result<fs::path> validate_folder(std::string_view text) {
    return validate_path(text, Kind::Folder, {INVALID_FOLDER_PREFIX, FOLDER_NOT_FOUND_PREFIX, NOT_A_FOLDER_PREFIX});
}

Result<fs::path> validate_file(std::string_view text) {
    return validate_path(text, Kind::File, {INVALID_FILE_PREFIX, FILE_NOT_FOUND_PREFIX, NOT_A_FILE_PREFIX});
}

}  // namespace morvenna::folder_access
