#pragma once

// The texts the folder commands answer. Each `..._PREFIX` is followed by the
// argument exactly as the page sent it.

namespace morvenna::folder_access {

inline constexpr const char* INVALID_FOLDER_PREFIX = "Niepoprawna ścieżka folderu: ";
inline constexpr const char* FOLDER_NOT_FOUND_PREFIX = "Nie znaleziono folderu: ";
inline constexpr const char* NOT_A_FOLDER_PREFIX = "To nie jest folder: ";
inline constexpr const char* INVALID_FILE_PREFIX = "Niepoprawna ścieżka pliku: ";
inline constexpr const char* FILE_NOT_FOUND_PREFIX = "Nie znaleziono pliku: ";
inline constexpr const char* NOT_A_FILE_PREFIX = "To nie jest plik: ";
inline constexpr const char* NO_FOLDER_GRANT_PREFIX = "Brak zgody na dostęp do folderu: ";
inline constexpr const char* PICK_SPECIFIC_FOLDER =
    "Wybierz konkretny folder (nie cały dysk ani cały katalog domowy).";
// The folder chooser went away without answering (its window was destroyed
// or the program is closing).
inline constexpr const char* DIALOG_NO_ANSWER = "Okno wyboru folderu zamknęło się bez odpowiedzi.";
// The chooser answered with something that is not a local folder.
inline constexpr const char* DIALOG_NOT_LOCAL = "Wybrany folder nie jest folderem lokalnym.";
// An unexpected fault after the chooser answered.
inline constexpr const char* PICK_FAILED = "Nie udało się wybrać folderu.";
// Set-up: neither $XDG_CONFIG_HOME nor a home folder could be found.
inline constexpr const char* NO_DATA_FOLDER = "Nie można ustalić folderu danych aplikacji.";

}  // namespace morvenna::folder_access
