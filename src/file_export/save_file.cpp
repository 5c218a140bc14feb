/*
 * Carries a save from request to disk: save_file opens the dialog without waiting and, on a chosen
 * path, hands the write to run_task, where finish_save writes through a temporary file and records
 * the path in RecentSaves. save_file_and_wait runs that write on the calling thread instead, and
 * reveal_saved accepts only paths RecentSaves holds.
 */
#include "file_export/save_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "common/file_descriptor.h"
#include "common/system_error_text.h"
#include "folder_access/path_rules.h"
#include "folder_access/reveal.h"

namespace morvenna::file_export {

namespace fs = std::filesystem;

namespace {

Error save_error(int error_number) {
    return make_error(SAVE_FAILED_PREFIX + system_error_text(error_number));
}

// Syncing the folder makes the rename durable; a folder that cannot be opened is skipped without
// failing the save.
void sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void run_on_new_thread(std::function<void()> task) { std::thread(std::move(task)).detach(); }

SaveDialogRequest save_dialog_request(const std::string* file_name_header) {
    SaveDialogRequest request;
    request.title = SAVE_DIALOG_TITLE;
    // A missing or non-ASCII header gives an empty name, which becomes "eksport"; the filter
    // follows the sanitised name, so "report.PDF" gets the PDF filter.
    request.suggested_name = sanitize_file_name(file_name_from_header(file_name_header));
    request.filter = save_filter_for(request.suggested_name);
    return request;
}

Status write_through_temporary(const fs::path& target, const Bytes& body) {
    // For /home/u/a.pdf the temporary is /home/u/.a.pdf.tmp, in the same folder, so rename need
    // not cross file systems.
    const fs::path temporary = target.parent_path() / ("." + target.filename().string() + ".tmp");
    {
        // O_NOFOLLOW: a link planted at the temporary name in a shared folder
        // must not redirect the write elsewhere.
        FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (file.get() < 0) return save_error(errno);
        const std::uint8_t* data = body.data();
        std::size_t left = body.size();
        // write may store fewer bytes than asked, so the loop advances by what was written and
        // repeats a call interrupted by a signal.
        while (left > 0) {
            const ssize_t written = ::write(file.get(), data, left);
            if (written < 0) {
                if (errno == EINTR) continue;
                return save_error(errno);
            }
            data += written;
            left -= static_cast<std::size_t>(written);
        }
        // On disk before the rename: a crash must not leave an empty file
        // where the user's old one was.
        if (::fsync(file.get()) != 0) return save_error(errno);
        if (const int error = file.close(); error != 0) return save_error(error);
    }
    // rename swaps the file in one step; errno is kept before unlink can overwrite it.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return save_error(error);
    }
    // A bare file name has an empty parent, meaning the current folder.
    sync_folder(target.parent_path().empty() ? fs::path(".") : target.parent_path());
    return Ok{};
}

Result<OptionalText> finish_save(const Bytes& body, const SaveDialogAnswer& answer, RecentSaves& recent) {
    // A cancel succeeds with an empty text rather than an error.
    if (std::holds_alternative<SaveCancelled>(answer)) return OptionalText{};
    if (const auto* failed = std::get_if<SaveDialogFailed>(&answer)) return make_error(failed->message);
    const fs::path& target = std::get<SaveChosen>(answer).path;
    if (auto written = write_through_temporary(target, body); !written) return written.error();
    // Only a completed write is remembered, so reveal_saved never accepts a path whose write
    // failed.
    recent.remember(target);
    return OptionalText{folder_access::path_to_text(target)};
}

void save_file(std::shared_ptr<const Bytes> body, const std::string* file_name_header, const SaveDialog& dialog,
               RecentSaves& recent, const RunTask& run_task, std::function<void(Result<OptionalText>)> done) {
    if (!body) {
        done(make_error(NO_FILE_DATA));
        return;
    }
    dialog(save_dialog_request(file_name_header),
           [body = std::move(body), &recent, run_task, done = std::move(done)](SaveDialogAnswer answer) mutable {
               // A cancel or failure needs no disk work, so it answers at once on the dialog's
               // thread.
               if (!std::holds_alternative<SaveChosen>(answer)) {
                   done(finish_save(*body, answer, recent));
                   return;
               }
               // The shared body outlives this callback; recent is held by reference, so it must
               // live until the task has run.
               run_task([body = std::move(body), answer = std::move(answer), &recent, done = std::move(done)] {
                   Result<OptionalText> result = make_error(SAVE_FAILED_PREFIX + std::string("nieznany błąd"));
                   // Exceptions become error answers so that done is still called; a
                   // system_error's code gives the system text.
                   try {
                       result = finish_save(*body, answer, recent);
                   } catch (const std::system_error& error) {
                       result = make_error(SAVE_FAILED_PREFIX + system_error_text(error.code()), error.what());
                   } catch (const std::exception& error) {
                       result = make_error(SAVE_FAILED_PREFIX + std::string(error.what()));
                   }
                   done(std::move(result));
               });
           });
}

Result<OptionalText> save_file_and_wait(std::shared_ptr<const Bytes> body, const std::string* file_name_header,
                                        const SaveDialog& dialog, RecentSaves& recent) {
    // Either the answer arrives (a refusal or a cancel) or the write is handed
    // over, and then runs here on the waiting thread.
    struct Waiter {
        std::mutex mutex;
        std::condition_variable changed;
        std::optional<Result<OptionalText>> result;
        std::function<void()> write;
    };
    // Shared with both callbacks, so it stays alive whichever of them runs last.
    auto waiter = std::make_shared<Waiter>();
    save_file(
        std::move(body), file_name_header, dialog, recent,
        [waiter](std::function<void()> write) {
            std::lock_guard lock(waiter->mutex);
            waiter->write = std::move(write);
            waiter->changed.notify_all();
        },
        [waiter](Result<OptionalText> result) {
            std::lock_guard lock(waiter->mutex);
            waiter->result = std::move(result);
            waiter->changed.notify_all();
        });
    std::function<void()> write;
    {
        std::unique_lock lock(waiter->mutex);
        waiter->changed.wait(lock, [&] { return waiter->result.has_value() || waiter->write; });
        write = std::move(waiter->write);
    }
    // The write ends by calling done, which fills result, so result is set by the time it is read
    // below.
    if (write) write();
    std::lock_guard lock(waiter->mutex);
    return std::move(*waiter->result);
}

namespace {

const std::string* file_name_header(const HeaderList& headers) { return find_header(headers, "x-file-name"); }

// Copied into shared ownership because the write may outlive the caller's buffer; null stays null
// so save_file answers "Brak danych pliku."
std::shared_ptr<const Bytes> shared_body(const Bytes* raw_body) {
    if (raw_body == nullptr) return nullptr;
    return std::make_shared<const Bytes>(*raw_body);
}

}  // namespace

Result<OptionalText> save_file_command(const Bytes* raw_body, const HeaderList& headers, const SaveDialog& dialog,
                                       RecentSaves& recent) {
    return save_file_and_wait(shared_body(raw_body), file_name_header(headers), dialog, recent);
}

void save_file_command(const Bytes* raw_body, const HeaderList& headers, const SaveDialog& dialog,
                       std::function<void(Result<OptionalText>)> done, const RunTask& run_task, RecentSaves& recent) {
    // The header's text is needed only until the dialog request is built,
    // which happens before save_file returns.
    save_file(shared_body(raw_body), file_name_header(headers), dialog, recent, run_task, std::move(done));
}

Status reveal_saved(std::string_view path, const RecentSaves& recent, const Revealer& reveal) {
    const auto entry = recent.find(path);
    std::error_code error;
    // An unknown path and one no longer a regular file give the same error; the stored entry, not
    // the caller's text, is revealed.
    if (!entry || !fs::is_regular_file(*entry, error)) return make_error(CANNOT_REVEAL);
    return reveal(*entry);
}

Status reveal_saved(std::string_view path) {
    return reveal_saved(path, RecentSaves::process(), folder_access::reveal_in_explorer);
}

}  // namespace morvenna::file_export
