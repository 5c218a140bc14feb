/*
 * Builds the tool's Polish I/O error messages. quoted wraps a path in Polish low and high
 * quotation marks. io_error joins the verb phrase, the quoted path and the Polish system text into
 * one message, and passes error.message() as the second argument of make_error. The errno overload
 * wraps its number in the generic category and reuses the first overload.
 */
#include "tiles/io_error.h"

#include <common/system_error_text.h>

namespace morvenna::tiles {

std::string quoted(const std::filesystem::path& path) {
    return "\u201E" + path.string() + "\u201D";
}

Error io_error(const std::string& what, const std::filesystem::path& path, const std::error_code& error) {
    return make_error("Nie udało się " + what + " " + quoted(path) + ": " + system_error_text(error) + ".", error.message());
}

Error io_error(const std::string& what, const std::filesystem::path& path, int error_number) {
    return io_error(what, path, std::error_code(error_number, std::generic_category()));
}

}  // namespace morvenna::tiles
