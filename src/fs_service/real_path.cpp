#include "fs_service/real_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <vector>

namespace morvenna::fs_service {

namespace fs = std::filesystem;

namespace {

// The names of a path text: empty names and "." count for nothing.
std::vector<std::string_view> names_of(std::string_view text) {
    std::vector<std::string_view> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t slash = std::min(text.find('/', start), text.size());
        const std::string_view name = text.substr(start, slash - start);
        if (!name.empty() && name != ".") names.push_back(name);
        start = slash + 1;
    }
    return names;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += "/" + name;
    return text.empty() ? "/" : text;
}

std::optional<std::string> read_link(const std::string& path) {
    std::array<char, 4096> buffer{};
    const ssize_t size = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (size <= 0 || static_cast<std::size_t>(size) >= buffer.size()) return std::nullopt;
    return std::string(buffer.data(), static_cast<std::size_t>(size));
}

bool is_folder(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// One walk over the names of a text, continuing from `real` (the real
// components reached so far) and `missing` (names below a missing one).
class Walk {
public:
    bool run(std::string_view text, bool written, LastLink last) {
        if (text.starts_with('/')) m_real.clear();
        const auto names = names_of(text);
        // For the path as written: what each name added, so that ".." can
        // take it back only where the text and the file system agree.
        struct Added {
            std::size_t depth_before;
            bool cancellable;
        };
        std::vector<Added> added;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string_view name = names[i];
            const bool is_last = i + 1 == names.size();
            if (name == "..") {
                // Below a missing component or a file the kernel has no parent to take.
                if (!m_missing.empty() || !is_folder(joined(m_real))) return false;
                if (written && !added.empty()) {
                    if (!added.back().cancellable) return false;
                    m_real.resize(added.back().depth_before);
                    added.pop_back();
                } else if (!m_real.empty()) {
                    m_real.pop_back();  // the real parent, as the kernel takes it
                }
                continue;
            }
            const std::size_t depth_before = m_real.size();
            if (!m_missing.empty()) {
                m_missing.emplace_back(name);
                added.push_back({depth_before, false});
                continue;
            }
            const std::string path = joined(m_real) + (m_real.empty() ? "" : "/") + std::string(name);
            struct stat info {};
            if (::lstat(path.c_str(), &info) != 0) {
                // Missing, or below something that is not a folder: what
                // follows is only a name, and opening it will fail or create it.
                if (errno != ENOENT && errno != ENOTDIR) return false;
                m_missing.emplace_back(name);
                added.push_back({depth_before, false});
                continue;
            }
            if (S_ISLNK(info.st_mode) && !(is_last && last == LastLink::Keep)) {
                if (++m_links > MAX_LINKS) return false;
                const auto target = read_link(path);
                if (!target || !run(*target, false, LastLink::Follow)) return false;
                added.push_back({depth_before, false});
                continue;
            }
            m_real.emplace_back(name);
            added.push_back({depth_before, true});
        }
        return true;
    }

    [[nodiscard]] fs::path result() const {
        fs::path path(joined(m_real));
        for (const auto& name : m_missing) path /= name;
        return path;
    }

private:
    std::vector<std::string> m_real;
    std::vector<std::string> m_missing;
    int m_links = 0;
};

// Keeps errno across the closing of descriptors on the way out.
FileDescriptor failed_open() {
    const int error = errno;
    FileDescriptor none;
    errno = error;
    return none;
}

}  // namespace

std::optional<fs::path> resolve_real_path(std::string_view sent, LastLink last) {
    if (sent.empty() || !sent.starts_with('/') || sent.find('\0') != std::string_view::npos) return std::nullopt;
    if (last == LastLink::Keep) {
        const auto names = names_of(sent);
        if (names.empty() || names.back() == "..") return std::nullopt;
        // "name/" and "name/." name what a link there leads to, as for the kernel.
        if (sent.ends_with('/') || sent.ends_with("/.")) last = LastLink::Follow;
    }
    Walk walk;
    if (!walk.run(sent, true, last)) return std::nullopt;
    return walk.result();
}

namespace {

// The names of a real path after its root; none when it is not one.
std::optional<std::vector<std::string>> real_names(const fs::path& real) {
    const std::string& text = real.native();
    if (!text.starts_with('/') || text.find('\0') != std::string::npos) return std::nullopt;
    std::vector<std::string> names;
    for (std::size_t start = 1; start <= text.size();) {
        const std::size_t slash = std::min(text.find('/', start), text.size());
        const std::string_view name = std::string_view(text).substr(start, slash - start);
        if (name == "." || name == "..") return std::nullopt;
        if (!name.empty()) names.emplace_back(name);
        start = slash + 1;
    }
    return names;
}

enum class Missing { Fail, Create };

// Walks to the folder of the last name (or to "/" when there is none).
FileDescriptor walk_folders(const std::vector<std::string>& names, std::size_t count, Missing missing) {
    FileDescriptor folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.is_open()) return failed_open();
    for (std::size_t i = 0; i < count; ++i) {
        const int flags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        int next = ::openat(folder.get(), names[i].c_str(), flags);
        if (next < 0 && errno == ENOENT && missing == Missing::Create) {
            if (::mkdirat(folder.get(), names[i].c_str(), 0777) != 0 && errno != EEXIST) return failed_open();
            next = ::openat(folder.get(), names[i].c_str(), flags);
        }
        if (next < 0) return failed_open();
        folder.reset(next);
    }
    return folder;
}

}  // namespace

FileDescriptor open_real_path(const fs::path& real, int flags, mode_t mode) {
    const auto names = real_names(real);
    if (!names) {
        errno = EINVAL;
        return FileDescriptor();
    }
    if (names->empty()) return FileDescriptor(::open("/", flags | O_CLOEXEC, mode));
    FileDescriptor folder = walk_folders(*names, names->size() - 1, Missing::Fail);
    if (!folder.is_open()) return failed_open();
    FileDescriptor opened(::openat(folder.get(), names->back().c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!opened.is_open()) return failed_open();
    return opened;
}

FileDescriptor open_real_parent(const fs::path& real) {
    const auto names = real_names(real);
    if (!names || names->empty()) {
        errno = EINVAL;
        return FileDescriptor();
    }
    return walk_folders(*names, names->size() - 1, Missing::Fail);
}

FileDescriptor make_real_folders(const fs::path& real) {
    const auto names = real_names(real);
    if (!names) {
        errno = EINVAL;
        return FileDescriptor();
    }
    return walk_folders(*names, names->size(), Missing::Create);
}

}  // namespace morvenna::fs_service
