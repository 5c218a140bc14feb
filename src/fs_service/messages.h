#pragma once

// The texts the file-system commands answer with. {path} is always the path
// as the page sent it; {reason} is the system's own description.

#include <string>
#include <string_view>

namespace morvenna::fs_service::messages {

inline constexpr std::string_view NOT_A_REGULAR_FILE = "to nie jest zwykły plik";
inline constexpr std::string_view NO_SUCH_ENTRY = "nie ma takiego pliku ani folderu";
inline constexpr std::string_view ALREADY_EXISTS = "już istnieje";

// What failed, as in "Nie udało się <what> <path>: <reason>".
inline constexpr std::string_view READ_FILE = "odczytać pliku";
inline constexpr std::string_view WRITE_FILE = "zapisać pliku";
inline constexpr std::string_view MOVE = "przenieść";
inline constexpr std::string_view REMOVE = "usunąć";
inline constexpr std::string_view MAKE_FOLDER = "utworzyć folderu";
inline constexpr std::string_view READ_FOLDER = "odczytać folderu";

inline std::string no_access(const std::string& path) { return "Brak dostępu do ścieżki: " + path; }

inline std::string failed(std::string_view what, const std::string& path, std::string_view reason) {
    return "Nie udało się " + std::string(what) + " " + path + ": " + std::string(reason);
}

inline std::string no_body(const std::string& command) { return "Brak danych pliku dla polecenia " + command + "."; }
inline std::string no_path(const std::string& command) { return "Brak ścieżki pliku dla polecenia " + command + "."; }
inline std::string bad_options(const std::string& command) {
    return "Niepoprawne opcje zapisu dla polecenia " + command + ".";
}
inline std::string internal_error(const std::string& command) { return "Wewnętrzny błąd polecenia " + command + "."; }

}  // namespace morvenna::fs_service::messages
