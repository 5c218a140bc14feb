/*
 * Serves the page's plugin:fs commands. run looks the name up in a fixed table and calls its
 * handler with the scope. Each handler reads its arguments, resolves the sent path to a real path
 * and checks it against the scope before touching anything. It then works through descriptors
 * opened on that real path or on its parent folder, acting on the last name with *at calls.
 * Whole-file writes in write_files and copy_file go through a temporary file beside the target.
 * Every failure is answered as text; a std::exception thrown inside a handler becomes an
 * internal-error answer.
 */
#include "fs_service/file_commands.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <system_error>
#include <vector>

#include "channel/url_text.h"
#include "common/system_error_text.h"
#include "common/file_descriptor.h"
#include "dispatch/native_commands.h"
#include "fs_service/file_batch.h"
#include "fs_service/file_io.h"
#include "fs_service/messages.h"
#include "fs_service/real_path.h"

namespace morvenna::fs_service {

namespace fs = std::filesystem;
using dispatch::Answer;
using dispatch::Bytes;
using dispatch::CommandRequest;

// The same text whether the path cannot be resolved or lies outside the scope, so the answer does
// not tell these apart.
std::string no_access_text(const std::string& path) { return messages::no_access(path); }

namespace {

std::string failure(std::string_view what, const std::string& path, std::string_view reason) {
    return messages::failed(what, path, reason);
}

// The file a path names, with links followed all the way.
Result<fs::path> resolve_target(const Scope& scope, const std::string& sent) {
    // The scope check runs on the fully resolved path, so a link inside the scope that points
    // outside it is refused.
    auto real = resolve_real_path(sent, LastLink::Follow);
    if (!real || !scope.is_allowed(*real)) return make_error(no_access_text(sent));
    return std::move(*real);
}

// The entry itself, its last link not followed. Used where the entry is
// renamed or removed.
Result<fs::path> resolve_entry(const Scope& scope, const std::string& sent) {
    // The scope check applies to the place of the entry itself, not to whatever a final link
    // points to.
    auto real = resolve_real_path(sent, LastLink::Keep);
    if (!real || !scope.is_allowed(*real)) return make_error(no_access_text(sent));
    return std::move(*real);
}

std::string name_of(const fs::path& real) { return real.filename().string(); }

// Opens a checked regular file for reading. Non-blocking, so that a named
// pipe cannot hold the thread.
Result<FileDescriptor> open_for_reading(const fs::path& real, const std::string& sent) {
    // Opening a named pipe that has no writer would otherwise block. The fstat checks the
    // descriptor actually opened, not the name.
    FileDescriptor file = open_real_path(real, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (!file.is_open()) return make_error(failure(messages::READ_FILE, sent, system_error_text(errno)));
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return make_error(failure(messages::READ_FILE, sent, system_error_text(errno)));
    if (!S_ISREG(info.st_mode)) return make_error(failure(messages::READ_FILE, sent, messages::NOT_A_REGULAR_FILE));
    return file;
}

enum class WriteMode { Truncate, Append };
enum class Create { Yes, No };

// Writes to a checked path. No link is followed on the way: the path was
// resolved before the check, so a link found now is one that appeared since.
Status write_whole(const fs::path& real, const std::string& sent, const std::uint8_t* data, std::size_t size,
                   WriteMode mode, Create create) {
    // With O_NONBLOCK, opening a pipe that has no reader fails instead of blocking.
    int flags = O_WRONLY | O_NOCTTY | O_NONBLOCK;
    flags |= mode == WriteMode::Append ? O_APPEND : O_TRUNC;
    if (create == Create::Yes) flags |= O_CREAT;
    // 0666 is reduced by the umask when the file is created.
    FileDescriptor file = open_real_path(real, flags, 0666);
    if (!file.is_open()) return make_error(failure(messages::WRITE_FILE, sent, system_error_text(errno)));
    struct stat info {};
    // A failed fstat is also reported as "not a regular file".
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return make_error(failure(messages::WRITE_FILE, sent, messages::NOT_A_REGULAR_FILE));
    if (const int error = write_all(file.get(), data, size); error != 0)
        return make_error(failure(messages::WRITE_FILE, sent, system_error_text(error)));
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
    // A path that fails to resolve or lies outside the scope answers the no-access failure rather
    // than false; otherwise true when an O_PATH open succeeds.
    return Answer::value(open_real_path(*real, O_PATH).is_open());
}

Answer read_file(const Scope& scope, const CommandRequest& request, const std::string& command) {
    auto sent = dispatch::string_argument(request.payload, "path", command);
    if (!sent) return Answer::failure(sent.error().message);
    auto real = resolve_target(scope, *sent);
    if (!real) return Answer::failure(real.error().message);
    auto file = open_for_reading(*real, *sent);
    if (!file) return Answer::failure(file.error().message);
    Bytes bytes;
    if (const int error = read_all(file->get(), bytes); error != 0)
        return Answer::failure(failure(messages::READ_FILE, *sent, system_error_text(error)));
    return Answer::bytes(std::move(bytes));
}

// The "paths" argument of read_files: a list of texts, at most MAX_BATCH_PATHS.
Result<std::vector<std::string>> path_list(const CommandRequest& request, const std::string& command) {
    const auto* json = std::get_if<nlohmann::json>(&request.payload);
    // A payload that is not a JSON object takes string_argument's error text for "paths", so it
    // reads like the other commands' argument errors.
    if (json == nullptr || !json->is_object())
        return make_error(dispatch::string_argument(request.payload, "paths", command).error().message);
    auto found = json->find("paths");
    if (found == json->end()) return make_error(messages::paths_error(command, messages::MISSING_PATHS));
    if (!found->is_array()) return make_error(messages::paths_error(command, messages::NOT_A_LIST_OF_TEXTS));
    // Counted before any item is copied. Example: 300 paths are refused whole, with no entries.
    if (found->size() > MAX_BATCH_PATHS) return make_error(messages::too_many_paths(found->size(), MAX_BATCH_PATHS));
    std::vector<std::string> paths;
    paths.reserve(found->size());
    for (const auto& item : *found) {
        if (!item.is_string()) return make_error(messages::paths_error(command, messages::NOT_A_LIST_OF_TEXTS));
        paths.push_back(item.get<std::string>());
    }
    return paths;
}

// Several files in one answer (file_batch.h). Each path passes exactly the
// checks of read_file and fails on its own; no failure stops the others.
Answer read_files(const Scope& scope, const CommandRequest& request, const std::string& command) {
    auto paths = path_list(request, command);
    if (!paths) return Answer::failure(paths.error().message);
    BatchAnswer answer;
    for (const std::string& sent : *paths) {
        auto real = resolve_target(scope, sent);
        if (!real) {
            answer.add_error(real.error().message);
            continue;
        }
        // Checked after the scope check but before opening. Example: with 4 MiB files, the first
        // eight fill 32 MiB, so the ninth and every later readable path are answered "read it
        // alone".
        if (answer.file_bytes() >= MAX_BATCH_BYTES) {
            answer.add_read_alone(messages::answer_full(sent));
            continue;
        }
        auto file = open_for_reading(*real, sent);
        if (!file) {
            answer.add_error(file.error().message);
            continue;
        }
        Bytes bytes;
        bool over = false;
        if (const int error = read_at_most(file->get(), MAX_BATCH_FILE_BYTES, bytes, over); error != 0) {
            answer.add_error(failure(messages::READ_FILE, sent, system_error_text(error)));
        } else if (over) {
            answer.add_read_alone(messages::too_big_for_batch(sent));
        } else {
            answer.add_bytes(bytes);
        }
    }
    // A success even when every entry is an error; the page reads each entry's kind.
    return Answer::bytes(answer.take());
}

// The folder a file of write_files went into, kept open for its flush.
struct WrittenFolder {
    fs::path real;
    FileDescriptor folder;
};

// Writes one file of a write_files body: the checks of write_file, then the
// bytes through a temporary file beside the target.
Result<WrittenFolder> write_one(const Scope& scope, const BatchFile& file) {
    auto real = resolve_target(scope, file.path);
    if (!real) return make_error(real.error().message);
    const auto not_written = [&](std::string_view reason) {
        return make_error(failure(messages::WRITE_FILE, file.path, reason));
    };
    // The later checks, the write and the rename all work relative to this folder descriptor.
    FileDescriptor folder = open_real_parent(*real);
    if (!folder.is_open()) return not_written(system_error_text(errno));
    // A rename would replace a pipe or a device under the name; write_file
    // refuses them, so this does too.
    struct stat info {};
    // A failed fstatat, for instance when the name does not exist yet, is not an error: the file
    // is then new.
    if (::fstatat(folder.get(), name_of(*real).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(info.st_mode))
        return not_written(S_ISDIR(info.st_mode) ? system_error_text(EISDIR) : std::string(messages::NOT_A_REGULAR_FILE));
    if (const int error = write_through_temporary(folder.get(), name_of(*real), file.bytes.data(), file.bytes.size());
        error != 0)
        return not_written(system_error_text(error));
    // The folder path is the key that write_files uses to flush each folder only once.
    return WrittenFolder{real->parent_path(), std::move(folder)};
}

// Several whole files in one request, each put in place atomically as
// copy_file puts its target; the answer lists null or the file's own error,
// in order. Each folder is flushed once, after its last file: a power cut
// before then may leave some files of the batch with their old content,
// never one cut short.
Answer write_files(const Scope& scope, const CommandRequest& request, const std::string& command) {
    const auto* body = std::get_if<Bytes>(&request.payload);
    if (body == nullptr) return Answer::failure(messages::no_body(command));
    // A malformed body is refused before any file is written.
    auto files = parse_write_batch(*body, command);
    if (!files) return Answer::failure(files.error().message);
    nlohmann::json answers = nlohmann::json::array();
    std::map<fs::path, FileDescriptor> written_to;
    for (const BatchFile& file : *files) {
        auto written = write_one(scope, file);
        if (!written) {
            answers.push_back(written.error().message);
            continue;
        }
        answers.push_back(nullptr);
        // try_emplace keeps the first descriptor for a folder. A later file in the same folder
        // closes its own descriptor when `written` goes. Example: three files in /a and one in /b
        // give two flushes.
        written_to.try_emplace(written->real, std::move(written->folder));
    }
    // The answer does not report flush results.
    for (const auto& [path, folder] : written_to) flush_folder(folder.get());
    return Answer::value(std::move(answers));
}

Answer write_file(const Scope& scope, const CommandRequest& request, const std::string& command) {
    const auto* body = std::get_if<Bytes>(&request.payload);
    if (body == nullptr) return Answer::failure(messages::no_body(command));
    // The body holds the file's bytes, so the path comes in a percent-encoded header.
    const std::string* encoded = request.header(PATH_HEADER);
    if (encoded == nullptr) return Answer::failure(messages::no_path(command));
    const std::string sent = channel::percent_decode(*encoded);
    nlohmann::json options = nlohmann::json::object();
    if (const std::string* text = request.header(OPTIONS_HEADER)) {
        // With exceptions turned off, malformed JSON yields a discarded value, which is not an
        // object and answers bad_options.
        options = nlohmann::json::parse(*text, nullptr, false);
        if (!options.is_object()) return Answer::failure(messages::bad_options(command));
    }
    auto append = dispatch::flag_argument(dispatch::Payload(options), "append", command, false);
    if (!append) return Answer::failure(append.error().message);
    // Writing creates the file unless told otherwise; appending never does.
    auto create = dispatch::flag_argument(dispatch::Payload(options), "create", command, !*append);
    // Example: {} gives Truncate with create; {"append": true} gives Append without create, so
    // appending to a missing file fails.
    if (!create) return Answer::failure(create.error().message);
    auto real = resolve_target(scope, sent);
    if (!real) return Answer::failure(real.error().message);
    // Writes in place, with O_TRUNC or O_APPEND, rather than through a temporary file.
    return answer_of(write_whole(*real, sent, body->data(), body->size(),
                                 *append ? WriteMode::Append : WriteMode::Truncate, *create ? Create::Yes : Create::No));
}

// Streams the source into a temporary file beside the target and renames it
// into place: memory stays at one buffer whatever the size, and a copy that
// fails leaves the old target as it was.
Answer copy_file(const Scope& scope, const CommandRequest& request, const std::string& command) {
    auto from = dispatch::string_argument(request.payload, "fromPath", command);
    if (!from) return Answer::failure(from.error().message);
    auto to = dispatch::string_argument(request.payload, "toPath", command);
    if (!to) return Answer::failure(to.error().message);
    auto real_from = resolve_target(scope, *from);
    if (!real_from) return Answer::failure(real_from.error().message);
    // The target is resolved with links followed, so a link as the target has the file it points
    // to replaced.
    auto real_to = resolve_target(scope, *to);
    if (!real_to) return Answer::failure(real_to.error().message);
    auto source = open_for_reading(*real_from, *from);
    if (!source) return Answer::failure(source.error().message);
    FileDescriptor folder = open_real_parent(*real_to);
    // errno here is the one left by open_real_parent.
    if (!folder.is_open()) return Answer::failure(failure(messages::WRITE_FILE, *to, system_error_text(errno)));
    const CopyResult copied = copy_through_temporary(source->get(), folder.get(), name_of(*real_to));
    // Side tells which end failed; None means the copy is in place.
    switch (copied.side) {
        case CopyResult::Side::None:
            return Answer::null();
        case CopyResult::Side::Read:
            return Answer::failure(failure(messages::READ_FILE, *from, system_error_text(copied.error)));
        case CopyResult::Side::Write:
            break;
    }
    return Answer::failure(failure(messages::WRITE_FILE, *to, system_error_text(copied.error)));
}

// Flushes what it moves before the rename and the folders after it, so that a
// file written to a temporary name and renamed over its target is whole
// under the final name after a power cut.
Answer rename(const Scope& scope, const CommandRequest& request, const std::string& command) {
    auto from = dispatch::string_argument(request.payload, "oldPath", command);
    if (!from) return Answer::failure(from.error().message);
    auto to = dispatch::string_argument(request.payload, "newPath", command);
    if (!to) return Answer::failure(to.error().message);
    // Both ends keep their last link, so renaming a link moves the link and not its target.
    auto real_from = resolve_entry(scope, *from);
    if (!real_from) return Answer::failure(real_from.error().message);
    auto real_to = resolve_entry(scope, *to);
    if (!real_to) return Answer::failure(real_to.error().message);
    const auto moved = [&](int error) { return Answer::failure(failure(messages::MOVE, *from, system_error_text(error))); };
    FileDescriptor from_folder = open_real_parent(*real_from);
    if (!from_folder.is_open()) return moved(errno);
    FileDescriptor to_folder = open_real_parent(*real_to);
    if (!to_folder.is_open()) return moved(errno);
    // The entry's content is flushed before the rename, so the new name never points at data that
    // is not yet on disk.
    if (const int error = flush_entry(from_folder.get(), name_of(*real_from)); error != 0) return moved(error);
    if (::renameat(from_folder.get(), name_of(*real_from).c_str(), to_folder.get(), name_of(*real_to).c_str()) != 0)
        return moved(errno);
    // The target folder is always flushed; the source folder is flushed too only when it differs,
    // as a rename within one folder touches a single folder.
    flush_folder(to_folder.get());
    if (real_from->parent_path() != real_to->parent_path()) flush_folder(from_folder.get());
    return Answer::null();
}

Answer remove(const Scope& scope, const CommandRequest& request, const std::string& command) {
    auto sent = dispatch::string_argument(request.payload, "path", command);
    if (!sent) return Answer::failure(sent.error().message);
    auto recursive = dispatch::flag_argument(request.payload, "recursive", command, false);
    if (!recursive) return Answer::failure(recursive.error().message);
    auto real = resolve_entry(scope, *sent);
    if (!real) return Answer::failure(real.error().message);
    const std::string name = name_of(*real);
    FileDescriptor folder = open_real_parent(*real);
    struct stat info {};
    // A parent that will not open and a name that cannot be read are both answered "no such
    // entry".
    if (!folder.is_open() || ::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return Answer::failure(failure(messages::REMOVE, *sent, messages::NO_SUCH_ENTRY));
    int error = 0;
    // Under AT_SYMLINK_NOFOLLOW a link to a folder is not a folder, so the link is unlinked and
    // its target is left alone.
    if (!S_ISDIR(info.st_mode)) {
        error = ::unlinkat(folder.get(), name.c_str(), 0) == 0 ? 0 : errno;
    } else if (*recursive) {
        error = remove_tree(folder.get(), name);
    } else {
        // A non-empty folder gives the system's own error text here.
        error = ::unlinkat(folder.get(), name.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
    }
    if (error != 0) return Answer::failure(failure(messages::REMOVE, *sent, system_error_text(error)));
    return Answer::null();
}

// The folders of a real path that are not there, the outermost first.
std::vector<fs::path> missing_folders(const fs::path& real) {
    std::vector<fs::path> missing;
    struct stat info {};
    // Walks up while lstat fails and stops at the root or at the first entry that exists. Example:
    // with /a present, /a/b/c gives [/a/b, /a/b/c] after the reverse.
    for (fs::path at = real; at != at.root_path() && ::lstat(at.c_str(), &info) != 0; at = at.parent_path())
        missing.push_back(at);
    std::reverse(missing.begin(), missing.end());
    return missing;
}

Answer mkdir(const Scope& scope, const CommandRequest& request, const std::string& command) {
    auto sent = dispatch::string_argument(request.payload, "path", command);
    if (!sent) return Answer::failure(sent.error().message);
    auto recursive = dispatch::flag_argument(request.payload, "recursive", command, false);
    if (!recursive) return Answer::failure(recursive.error().message);
    auto real = resolve_target(scope, *sent);
    if (!real) return Answer::failure(real.error().message);
    const auto not_made = [&](std::string_view reason) {
        return Answer::failure(failure(messages::MAKE_FOLDER, *sent, reason));
    };
    // A granted folder, or one the page works in, that went away is not made
    // again where it stood: nothing is made unless all of it may be.
    const auto missing = missing_folders(*real);
    // An empty list passes all_of, so a folder that already exists reaches mkdir and gets its
    // usual answer.
    if (!std::all_of(missing.begin(), missing.end(), [&](const fs::path& folder) { return scope.may_make(folder); }))
        return not_made(messages::NOT_MADE_AGAIN);
    if (*recursive) {
        // make_real_folders leaves errno set when it fails.
        if (!make_real_folders(*real).is_open()) return not_made(system_error_text(errno));
        return Answer::null();
    }
    FileDescriptor folder = open_real_parent(*real);
    if (!folder.is_open()) return not_made(system_error_text(errno));
    const std::string name = name_of(*real);
    // 0777 is reduced by the umask.
    if (::mkdirat(folder.get(), name.c_str(), 0777) != 0) {
        const int error = errno;
        struct stat info {};
        const bool is_folder = ::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                               S_ISDIR(info.st_mode);
        // EEXIST counts as "already exists" only when the entry there is a folder; otherwise the
        // system's text is given.
        return not_made(error == EEXIST && is_folder ? messages::ALREADY_EXISTS : system_error_text(error));
    }
    return Answer::null();
}

Answer read_dir(const Scope& scope, const CommandRequest& request, const std::string& command) {
    auto sent = dispatch::string_argument(request.payload, "path", command);
    if (!sent) return Answer::failure(sent.error().message);
    auto real = resolve_target(scope, *sent);
    if (!real) return Answer::failure(real.error().message);
    const auto unreadable = [&](int error) {
        return Answer::failure(failure(messages::READ_FOLDER, *sent, system_error_text(error)));
    };
    FileDescriptor folder = open_real_path(*real, O_RDONLY | O_DIRECTORY);
    if (!folder.is_open()) return unreadable(errno);
    // On success the DIR owns the descriptor and closedir closes it; when fdopendir fails, it has
    // to be closed here.
    const int descriptor = folder.release();
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::fdopendir(descriptor), ::closedir);
    if (!listing) {
        const int error = errno;
        ::close(descriptor);
        return unreadable(error);
    }
    nlohmann::json entries = nlohmann::json::array();
    // readdir returns null both at the end and on an error, and only errno tells them apart, so
    // errno is cleared before every call.
    errno = 0;
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat info {};
        // Links are not followed, so isSymlink can be true and a link to a folder is not
        // isDirectory. An entry whose lstat fails is still listed, with all three flags false.
        const bool known = ::fstatat(::dirfd(listing.get()), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
        // Names that are not valid UTF-8 are converted so the JSON answer holds valid UTF-8.
        entries.push_back({{"name", channel::to_valid_utf8(name)},
                           {"isDirectory", known && S_ISDIR(info.st_mode)},
                           {"isFile", known && S_ISREG(info.st_mode)},
                           {"isSymlink", known && S_ISLNK(info.st_mode)}});
        errno = 0;
    }
    if (errno != 0) return unreadable(errno);
    return Answer::value(std::move(entries));
}

const std::map<std::string, Handler, std::less<>>& handlers() {
    // Built once on first use. The text and binary variants share one handler, and std::less<>
    // lets lookups by name avoid building a key.
    static const std::map<std::string, Handler, std::less<>> table = {
        {"exists", exists},   {"read_text_file", read_file},  {"read_file", read_file},
        {"write_text_file", write_file}, {"write_file", write_file}, {"copy_file", copy_file},
        {"rename", rename},   {"remove", remove},             {"mkdir", mkdir},
        {"read_dir", read_dir}, {"read_files", read_files}, {"write_files", write_files},
    };
    return table;
}

}  // namespace

bool FileCommands::has(const std::string& command) { return handlers().contains(command); }

Answer FileCommands::run(const std::string& command, const CommandRequest& request) const {
    auto found = handlers().find(command);
    // An unknown name is answered as a failure, not thrown.
    if (found == handlers().end()) return Answer::failure("Command plugin:fs|" + command + " not found");
    try {
        // "plugin:fs|" plus the name is the command name that every message shows.
        return found->second(m_scope, request, "plugin:fs|" + command);
    } catch (const std::exception&) {
        return Answer::failure(messages::internal_error("plugin:fs|" + command));
    }
}

}  // namespace morvenna::fs_service
