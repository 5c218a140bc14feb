/*
 * Texts and text builders for the answers of the file-system commands. Reason and what-failed
 * fragments are plain constants. The inline functions join them with a command name, a path or
 * counts into one finished sentence: failed() combines a what-fragment, the path and a reason,
 * paths_error() wraps the read_files reasons, and the others stand alone.
 */
#pragma once

// The texts the file-system commands answer with. {path} is always the path
// as the page sent it; {reason} tells why, as system_error_text words it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace morvenna::fs_service::messages {

inline constexpr std::string_view NOT_A_REGULAR_FILE = "to nie jest zwykły plik";
inline constexpr std::string_view NO_SUCH_ENTRY = "nie ma takiego pliku ani folderu";
inline constexpr std::string_view ALREADY_EXISTS = "już istnieje";
inline constexpr std::string_view NOT_MADE_AGAIN =
    "wybrany folder lub folder nad nim nie istnieje (np. odłączono dysk) i nie zostanie utworzony od nowa";

// What failed, as in "Nie udało się <what> <path>: <reason>".
inline constexpr std::string_view READ_FILE = "odczytać pliku";
inline constexpr std::string_view WRITE_FILE = "zapisać pliku";
inline constexpr std::string_view MOVE = "przenieść";
inline constexpr std::string_view REMOVE = "usunąć";
inline constexpr std::string_view MAKE_FOLDER = "utworzyć folderu";
inline constexpr std::string_view READ_FOLDER = "odczytać folderu";

// The "paths" argument of read_files.
inline constexpr std::string_view MISSING_PATHS = "brak klucza";
inline constexpr std::string_view NOT_A_LIST_OF_TEXTS = "wartość nie jest listą tekstów";

// Example: paths_error("read_files", MISSING_PATHS) names the command, then the reason, then a
// full stop.
inline std::string paths_error(const std::string& command, std::string_view reason) {
    return "Błędny argument „paths” polecenia " + command + ": " + std::string(reason) + ".";
}
// Both counts print as decimal numbers: count 300 and most 256 end in "300 (najwyżej 256)."
inline std::string too_many_paths(std::size_t count, std::size_t most) {
    return "Za dużo plików w jednym odczycie: " + std::to_string(count) + " (najwyżej " + std::to_string(most) + ").";
}
inline std::string too_big_for_batch(const std::string& path) {
    return "Plik " + path + " jest za duży, by odczytać go razem z innymi.";
}
inline std::string answer_full(const std::string& path) {
    return "Odpowiedź jest już pełna: plik " + path + " trzeba odczytać osobno.";
}

// The body of write_files.
inline std::string bad_write_batch(const std::string& command) {
    return "Niepoprawne dane plików dla polecenia " + command + ".";
}
inline std::string too_many_writes(std::size_t most) {
    return "Za dużo plików w jednym zapisie (najwyżej " + std::to_string(most) + ").";
}
inline std::string too_much_to_write(std::uint64_t most) {
    return "Za dużo danych w jednym zapisie (najwyżej " + std::to_string(most) + " bajtów).";
}

// The path is inserted exactly as passed, without quotes or a closing full stop.
inline std::string no_access(const std::string& path) { return "Brak dostępu do ścieżki: " + path; }

// Example: failed(READ_FILE, "/home/a.txt", reason) gives "Nie udało się odczytać pliku
// /home/a.txt: " then the reason, with no full stop added after it.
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
