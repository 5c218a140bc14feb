#include "fs_service/file_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <system_error>

#include "channel/url_text.h"
#include "common/file_descriptor.h"
#include "dispatch/native_commands.h"
#include "fs_service/messages.h"

namespace morvenna::fs_service {

namespace fs = std::filesystem;
using dispatch::Answer;
using dispatch::Bytes;
using dispatch::CommandRequest;

std::string no_access_text(const std::string& path) { return messages::no_access(path); }

namespace {

std::string failure(std::string_view what, const std::string& path, std::string_view reason) {
    return messages::failed(what, path, reason);
}

std::string errno_text(int error) { return std::error_code(error, std::generic_category()).message(); }

// The entry a path names, with links followed all the way.
Result<fs::path> resolve_target(const Scope& scope, const std::string& sent) {
    auto real = canonical_for_check(fs::path(sent));
    if (!real || !scope.is_allowed(*real)) return make_error(no_access_text(sent));
    return real;
}

// The entry itself, its last link not followed: its folder's real path and
// its own name. Used where the entry is renamed, removed or created.
Result<fs::path> resolve_entry(const Scope& scope, const std::string& sent) {
    fs::path path(sent);
    if (!path.has_filename()) path = path.parent_path();
    const fs::path name = path.filename();
    if (name.empty() || name == "." || name == ".." || !path.is_absolute()) return make_error(no_access_text(sent));
    auto folder = canonical_for_check(path.parent_path());
    if (!folder) return make_error(no_access_text(sent));
    fs::path entry = *folder / name;
    if (!scope.is_allowed(entry)) return make_error(no_access_text(sent));
    return entry;
}

// Reads a whole regular file. Non-blocking open, so that a named pipe cannot
// hold the main thread.
Result<Bytes> read_whole(const fs::path& real, const std::string& sent) {
    FileDescriptor file(::open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.is_open()) return make_error(failure(messages::READ_FILE, sent, errno_text(errno)));
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return make_error(failure(messages::READ_FILE, sent, errno_text(errno)));
    if (!S_ISREG(info.st_mode)) return make_error(failure(messages::READ_FILE, sent, messages::NOT_A_REGULAR_FILE));
    Bytes out;
    out.reserve(static_cast<std::size_t>(info.st_size));
    std::array<std::uint8_t, 65536> chunk{};
    for (;;) {
        const ssize_t n = ::read(file.get(), chunk.data(), chunk.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return make_error(failure(messages::READ_FILE, sent, errno_text(errno)));
        }
        if (n == 0) break;
        out.insert(out.end(), chunk.begin(), chunk.begin() + n);
    }
    return out;
}

enum class WriteMode { Truncate, Append };
enum class Create { Yes, No };

// Writes to a checked path. The last component is never followed as a link:
// an existing link was resolved before the check, so a link found here is
// one that appeared since, or a dangling one that would lead outside.
Status write_whole(const fs::path& real, const std::string& sent, const std::uint8_t* data, std::size_t size,
                   WriteMode mode, Create create) {
    int flags = O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
    flags |= mode == WriteMode::Append ? O_APPEND : O_TRUNC;
    if (create == Create::Yes) flags |= O_CREAT;
    FileDescriptor file(::open(real.c_str(), flags, 0666));
    if (!file.is_open()) return make_error(failure(messages::WRITE_FILE, sent, errno_text(errno)));
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return make_error(failure(messages::WRITE_FILE, sent, messages::NOT_A_REGULAR_FILE));
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(file.get(), data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return make_error(failure(messages::WRITE_FILE, sent, errno_text(errno)));
        }
        done += static_cast<std::size_t>(n);
    }
    return Ok{};
}

Answer answer_of(const Status& status) {
    return status ? Answer::null() : Answer::failure(status.error().message);
}

using Handler = std::function<Answer(const Scope&, const CommandRequest&, const std::string& command)>;

Answer exists(const Scope& scope, const CommandRequest& request, const std::string& command) {
    auto sent = dispatch::string_argument(request.payload, "path", command);
    if (!sent) return Answer::failure(sent.error().message);
    auto real = resolve_target(scope, *sent);
    if (!real) return Answer::failure(real.error().message);
    std::error_code ec;
    const bool found = fs::exists(*real, ec);
    return Answer::value(found && !ec);
}

Answer read_file(const Scope& scope, const CommandRequest& request, const std::string& command) {
    auto sent = dispatch::string_argument(request.payload, "path", command);
    if (!sent) return Answer::failure(sent.error().message);
    auto real = resolve_target(scope, *sent);
    if (!real) return Answer::failure(real.error().message);
    auto bytes = read_whole(*real, *sent);
    if (!bytes) return Answer::failure(bytes.error().message);
    return Answer::bytes(std::move(bytes).value());
}

Answer write_file(const Scope& scope, const CommandRequest& request, const std::string& command) {
    const auto* body = std::get_if<Bytes>(&request.payload);
    if (body == nullptr) return Answer::failure(messages::no_body(command));
    const std::string* encoded = request.header(PATH_HEADER);
    if (encoded == nullptr) return Answer::failure(messages::no_path(command));
    const std::string sent = channel::percent_decode(*encoded);
    nlohmann::json options = nlohmann::json::object();
    if (const std::string* text = request.header(OPTIONS_HEADER)) {
        options = nlohmann::json::parse(*text, nullptr, false);
        if (!options.is_object()) return Answer::failure(messages::bad_options(command));
    }
    auto append = dispatch::flag_argument(dispatch::Payload(options), "append", command, false);
    if (!append) return Answer::failure(append.error().message);
    // Writing creates the file unless told otherwise; appending never does.
    auto create = dispatch::flag_argument(dispatch::Payload(options), "create", command, !*append);
    if (!create) return Answer::failure(create.error().message);
    auto real = resolve_target(scope, sent);
    if (!real) return Answer::failure(real.error().message);
    return answer_of(write_whole(*real, sent, body->data(), body->size(),
                                 *append ? WriteMode::Append : WriteMode::Truncate, *create ? Create::Yes : Create::No));
}

Answer copy_file(const Scope& scope, const CommandRequest& request, const std::string& command) {
    auto from = dispatch::string_argument(request.payload, "fromPath", command);
    if (!from) return Answer::failure(from.error().message);
    auto to = dispatch::string_argument(request.payload, "toPath", command);
    if (!to) return Answer::failure(to.error().message);
    auto real_from = resolve_target(scope, *from);
    if (!real_from) return Answer::failure(real_from.error().message);
    auto real_to = resolve_target(scope, *to);
    if (!real_to) return Answer::failure(real_to.error().message);
    auto bytes = read_whole(*real_from, *from);
    if (!bytes) return Answer::failure(bytes.error().message);
    return answer_of(write_whole(*real_to, *to, bytes->data(), bytes->size(), WriteMode::Truncate, Create::Yes));
}

Answer rename(const Scope& scope, const CommandRequest& request, const std::string& command) {
    auto from = dispatch::string_argument(request.payload, "oldPath", command);
    if (!from) return Answer::failure(from.error().message);
    auto to = dispatch::string_argument(request.payload, "newPath", command);
    if (!to) return Answer::failure(to.error().message);
    auto real_from = resolve_entry(scope, *from);
    if (!real_from) return Answer::failure(real_from.error().message);
    auto real_to = resolve_entry(scope, *to);
    if (!real_to) return Answer::failure(real_to.error().message);
    std::error_code ec;
    fs::rename(*real_from, *real_to, ec);
    if (ec) return Answer::failure(failure(messages::MOVE, *from, ec.message()));
    return Answer::null();
}

Answer remove(const Scope& scope, const CommandRequest& request, const std::string& command) {
    auto sent = dispatch::string_argument(request.payload, "path", command);
    if (!sent) return Answer::failure(sent.error().message);
    auto recursive = dispatch::flag_argument(request.payload, "recursive", command, false);
    if (!recursive) return Answer::failure(recursive.error().message);
    auto real = resolve_entry(scope, *sent);
    if (!real) return Answer::failure(real.error().message);
    std::error_code ec;
    const auto status = fs::symlink_status(*real, ec);
    if (ec || !fs::exists(status)) return Answer::failure(failure(messages::REMOVE, *sent, messages::NO_SUCH_ENTRY));
    if (fs::is_directory(status) && *recursive) {
        fs::remove_all(*real, ec);  // removes links themselves, never what they point to
    } else {
        fs::remove(*real, ec);
    }
    if (ec) return Answer::failure(failure(messages::REMOVE, *sent, ec.message()));
    return Answer::null();
}

Answer mkdir(const Scope& scope, const CommandRequest& request, const std::string& command) {
    auto sent = dispatch::string_argument(request.payload, "path", command);
    if (!sent) return Answer::failure(sent.error().message);
    auto recursive = dispatch::flag_argument(request.payload, "recursive", command, false);
    if (!recursive) return Answer::failure(recursive.error().message);
    auto real = resolve_target(scope, *sent);
    if (!real) return Answer::failure(real.error().message);
    std::error_code ec;
    if (*recursive) {
        fs::create_directories(*real, ec);
    } else if (!fs::create_directory(*real, ec) && !ec) {
        return Answer::failure(failure(messages::MAKE_FOLDER, *sent, messages::ALREADY_EXISTS));
    }
    if (ec) return Answer::failure(failure(messages::MAKE_FOLDER, *sent, ec.message()));
    return Answer::null();
}

Answer read_dir(const Scope& scope, const CommandRequest& request, const std::string& command) {
    auto sent = dispatch::string_argument(request.payload, "path", command);
    if (!sent) return Answer::failure(sent.error().message);
    auto real = resolve_target(scope, *sent);
    if (!real) return Answer::failure(real.error().message);
    std::error_code ec;
    fs::directory_iterator it(*real, ec);
    if (ec) return Answer::failure(failure(messages::READ_FOLDER, *sent, ec.message()));
    nlohmann::json entries = nlohmann::json::array();
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return Answer::failure(failure(messages::READ_FOLDER, *sent, ec.message()));
        std::error_code status_error;
        const auto status = it->symlink_status(status_error);
        entries.push_back({{"name", channel::to_valid_utf8(it->path().filename().string())},
                           {"isDirectory", fs::is_directory(status)},
                           {"isFile", fs::is_regular_file(status)},
                           {"isSymlink", fs::is_symlink(status)}});
    }
    if (ec) return Answer::failure(failure(messages::READ_FOLDER, *sent, ec.message()));
    return Answer::value(std::move(entries));
}

const std::map<std::string, Handler, std::less<>>& handlers() {
    static const std::map<std::string, Handler, std::less<>> table = {
        {"exists", exists},   {"read_text_file", read_file},  {"read_file", read_file},
        {"write_text_file", write_file}, {"write_file", write_file}, {"copy_file", copy_file},
        {"rename", rename},   {"remove", remove},             {"mkdir", mkdir},
        {"read_dir", read_dir},
    };
    return table;
}

}  // namespace

bool FileCommands::has(const std::string& command) { return handlers().contains(command); }

Answer FileCommands::run(const std::string& command, const CommandRequest& request) const {
    auto found = handlers().find(command);
    if (found == handlers().end()) return Answer::failure("Command plugin:fs|" + command + " not found");
    try {
        return found->second(m_scope, request, "plugin:fs|" + command);
    } catch (const std::exception&) {
        return Answer::failure(messages::internal_error("plugin:fs|" + command));
    }
}

}  // namespace morvenna::fs_service
