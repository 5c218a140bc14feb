#include "folder_access/folder_registry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "folder_access/path_rules.h"

namespace morvenna::folder_access {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

std::string json_text(const std::string& value) {
    return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string hex(std::uint64_t value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%llx", static_cast<unsigned long long>(value));
    return buffer;
}

// Parses `bytes` as a JSON object; anything else gives nothing.
std::optional<nlohmann::json> parse_object(std::string_view bytes) {
    // The parser would skip a byte-order mark; the file format has none, so a
    // file that begins with one is not a registry.
    if (bytes.starts_with(BYTE_ORDER_MARK) || !is_valid_utf8(bytes)) return std::nullopt;
    auto document = nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    if (!document.is_object()) return std::nullopt;
    return document;
}

bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::string new_machine_id() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count();
    const std::uint64_t count = nanos > 0 ? static_cast<std::uint64_t>(nanos) : 0;
    return hex(count) + "-" + hex(static_cast<std::uint32_t>(::getpid()));
}

FolderRegistry registry_from_text(std::string_view bytes, fs::path path) {
    FolderRegistry registry;
    registry.path = std::move(path);
    const auto document = parse_object(bytes);
    if (document) {
        if (const auto granted = document->find("granted"); granted != document->end() && granted->is_array()) {
            for (const auto& entry : *granted) {
                if (entry.is_string()) registry.granted.push_back(entry.get<std::string>());
            }
        }
        if (const auto root = document->find("root"); root != document->end() && root->is_string()) {
            registry.root = root->get<std::string>();
        }
        if (const auto machine = document->find("machine"); machine != document->end() && machine->is_string()) {
            registry.machine = machine->get<std::string>();
            return registry;
        }
    }
    registry.machine = new_machine_id();
    return registry;
}

std::string registry_to_text(const FolderRegistry& registry) {
    std::string text = "{\n  \"granted\": ";
    if (registry.granted.empty()) {
        text += "[]";
    } else {
        text += "[\n";
        for (std::size_t i = 0; i < registry.granted.size(); ++i) {
            text += "    " + json_text(registry.granted[i]);
            text += i + 1 < registry.granted.size() ? ",\n" : "\n";
        }
        text += "  ]";
    }
    text += ",\n  \"machine\": " + json_text(registry.machine);
    text += ",\n  \"root\": " + (registry.root ? json_text(*registry.root) : std::string("null"));
    text += "\n}";
    return text;
}

FolderRegistry load_registry(const fs::path& file) {
    std::string bytes;
    if (std::ifstream in(file, std::ios::binary); in) {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) bytes.clear();
    }
    FolderRegistry registry = registry_from_text(bytes, file);
    save_registry(registry);
    return registry;
}

void save_registry(const FolderRegistry& registry) {
    std::error_code ec;
    const fs::path folder = registry.path.parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);  // a failure shows at the open below

    fs::path temp = registry.path;
    temp.replace_extension("json.tmp");  // uprawnienia-folderow.json.tmp
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return;
    const bool written = write_all(fd, registry_to_text(registry)) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) return;
    fs::rename(temp, registry.path, ec);  // ignored: the file lags until the next save
}

}  // namespace morvenna::folder_access
