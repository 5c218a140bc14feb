/*
 * The dispatcher's own Polish answer texts: fixed reasons for a bad argument, and functions that
 * build a full sentence around a command name, key or reason.
 */
#pragma once

// The texts the dispatcher itself answers with; the command bodies bring
// their own.

#include <string>
#include <string_view>

namespace morvenna::dispatch::messages {

// Reasons of the argument error.
inline constexpr std::string_view RAW_BODY_INSTEAD_OF_JSON = "oczekiwano obiektu JSON, a przyszły surowe dane";
inline constexpr std::string_view NOT_A_JSON_OBJECT = "argumenty nie są obiektem JSON";
inline constexpr std::string_view MISSING_KEY = "brak klucza";
inline constexpr std::string_view NOT_TEXT = "wartość nie jest tekstem";
inline constexpr std::string_view NOT_BOOLEAN = "wartość nie jest prawdą ani fałszem";

// For key "path", command "set_root" and MISSING_KEY this gives "Błędny argument „path” polecenia
// set_root: brak klucza."
inline std::string argument_error(const std::string& key, const std::string& command, std::string_view reason) {
    return "Błędny argument „" + key + "” polecenia " + command + ": " + std::string(reason) + ".";
}
inline std::string not_available(const std::string& command) {
    return "Polecenie " + command + " nie jest jeszcze dostępne w tej wersji programu.";
}
inline std::string duplicate_command(const std::string& command) {
    return "Polecenie " + command + " jest już zarejestrowane.";
}
inline std::string internal_error(const std::string& command) { return "Wewnętrzny błąd polecenia " + command + "."; }

// Answered by the command bodies while no folder registry is registered.
inline constexpr std::string_view REGISTRY_NOT_READY = "Rejestr folderów nie został jeszcze wczytany.";

}  // namespace morvenna::dispatch::messages
