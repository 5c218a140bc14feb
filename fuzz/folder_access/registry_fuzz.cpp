// libFuzzer target: reading the registry file and comparing paths.
//
// The whole input is read as a registry file; what comes out must write and
// read back to the same registry. Then the input is cut at its first newline
// into two path texts, and the comparison rules must agree with each other.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "folder_access/folder_registry.h"
#include "folder_access/path_rules.h"

namespace fa = morvenna::folder_access;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void check_registry(std::string_view bytes) {
    const fa::FolderRegistry first = fa::registry_from_text(bytes, "/nonexistent/uprawnienia-folderow.json");
    const std::string text = fa::registry_to_text(first);
    check(fa::is_valid_utf8(text));
    check(text.starts_with("{\n  \"granted\": ") && text.ends_with("\n}"));
    const fa::FolderRegistry second = fa::registry_from_text(text, first.path);
    check(second.granted == first.granted);
    check(second.root == first.root);
    check(second.machine == first.machine);
    check(fa::registry_to_text(second) == text);
}

void check_paths(std::string_view a, std::string_view b) {
    const auto a_parts = fa::path_components(a);
    const auto b_parts = fa::path_components(b);
    check(fa::paths_equal(a, b) == (a_parts == b_parts));
    check(fa::paths_equal(a, b) == fa::paths_equal(b, a));
    if (fa::paths_equal(a, b) && !b_parts.empty()) check(fa::lies_under(a, b) && fa::lies_under(b, a));
    if (fa::lies_under(a, b) && fa::lies_under(b, a)) check(fa::paths_equal(a, b));
    // A component never holds a separator, and "." never survives.
    for (std::size_t i = 0; i < a_parts.size(); ++i) {
        check(a_parts[i] != "." && !a_parts[i].empty());
        check(i == 0 ? (a_parts[i] == "/" || a_parts[i].find('/') == std::string::npos)
                     : a_parts[i].find('/') == std::string::npos);
    }
    // Under a folder means under it with one more name, too.
    if (fa::lies_under(a, b)) check(fa::lies_under(std::string(a) + "/x", b));
    const std::string text = fa::path_to_text(std::string(a));
    check(fa::is_valid_utf8(text));
    if (fa::is_valid_utf8(a)) check(text == a);
    const std::string stripped = fa::strip_verbatim_prefix(std::string(a)).native();
    check(stripped.size() <= a.size());
    check(fa::is_absolute_path_text(a) == (a.starts_with('/') && a.find('\0') == std::string_view::npos));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check_registry(bytes);
    const std::size_t cut = bytes.find('\n');
    const std::string_view a = bytes.substr(0, cut);
    const std::string_view b = cut == std::string_view::npos ? std::string_view() : bytes.substr(cut + 1);
    check_paths(a, b);
    return 0;
}
