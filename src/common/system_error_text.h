#pragma once

// A system error (an errno value, or a std::error_code from std::filesystem
// or std::system_error) told in Polish, the same under every locale: the C
// library's own text (strerror, error_code::message) is English unless the
// process runs in a Polish locale, and then only where its translations are
// installed. Every message that tells the user why a file operation failed
// takes its reason from here.

#include <cerrno>
#include <string>
#include <system_error>

namespace morvenna {

// A short lower-case phrase that ends a sentence such as
// "Nie udało się utworzyć folderu „…”: <text>." The causes a user meets are
// told in Polish; any other keeps the system's own text.
inline std::string system_error_text(int error_number) {
    switch (error_number) {
    case ENOENT: return "nie ma takiego pliku ani folderu";
    case ENOTDIR: return "część ścieżki nie jest folderem";
    case EISDIR: return "to jest folder";
    case EACCES:
    case EPERM: return "brak uprawnień";
    case EROFS: return "system plików jest tylko do odczytu";
    case ENOSPC: return "brak miejsca na dysku";
    case EDQUOT: return "przekroczony przydział miejsca na dysku";
    case EFBIG: return "plik jest za duży dla tego dysku";
    case EEXIST: return "taki plik lub folder już istnieje";
    case ENOTEMPTY: return "folder nie jest pusty";
    case EBUSY: return "plik lub folder jest zajęty";
    case ENAMETOOLONG: return "za długa nazwa lub ścieżka";
    case ELOOP: return "za dużo dowiązań symbolicznych w ścieżce";
    case EIO: return "błąd wejścia-wyjścia urządzenia";
    case ENODEV:
    case ENXIO: return "urządzenie jest niedostępne (np. odłączono dysk)";
    // A share whose server dropped the file's handle: the file was removed
    // there, or the share was connected anew.
    case ESTALE: return "dysk sieciowy nie zna już tego pliku ani folderu (np. udział podłączono od nowa)";
    case ENOTCONN:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ECONNRESET:
    case ECONNABORTED:
    case ECONNREFUSED:
    case ETIMEDOUT: return "brak połączenia z dyskiem sieciowym";
    case ENOMEM: return "za mało pamięci";
    case EMFILE:
    case ENFILE: return "za dużo otwartych plików";
    default: return std::generic_category().message(error_number);
    }
}

// Codes of the generic and system categories are errno values here; a code
// of another category keeps its own text.
inline std::string system_error_text(const std::error_code& error) {
    if (error.category() == std::generic_category() || error.category() == std::system_category()) {
        return system_error_text(error.value());
    }
    return error.message();
}

}  // namespace morvenna
