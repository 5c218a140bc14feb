#pragma once

// The suggested name of an exported file: how it arrives in the "x-file-name"
// header, how it is made safe, and which save-dialog filter it gets.

#include <optional>
#include <string>
#include <string_view>

namespace morvenna::file_export {

inline constexpr const char* FALLBACK_NAME = "eksport";

struct SaveFilter {
    std::string label;      // "Obraz PNG"
    std::string extension;  // "png"
    bool operator==(const SaveFilter&) const = default;
};

// "%XX" with two hex digits becomes that byte; any other '%' stays; the bytes
// are then read as UTF-8 with U+FFFD for each invalid sequence.
std::string decode_file_name(std::string_view value);

// The header's name: empty when the header is absent or carries a byte
// outside visible ASCII (a tab excepted); else its decoded value.
std::string file_name_from_header(const std::string* value);

// Drops control characters and " * / : < > ? \ |, trims Unicode white space,
// removes leading dots; "eksport" when nothing is left.
std::string sanitize_file_name(std::string_view name);

// The filter for the text after the name's last dot (the whole name without
// a dot), compared after ASCII lower-casing: pdf, json, png or zip.
std::optional<SaveFilter> save_filter_for(std::string_view name);

// The glob that matches a file with this extension in any letter case:
// "png" gives "*.[pP][nN][gG]".
std::string case_blind_pattern(std::string_view extension);

}  // namespace morvenna::file_export
