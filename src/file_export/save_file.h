#pragma once

// Saving a file the page produced: the suggested name from the request, the
// save dialog, a temporary file beside the target renamed over it, and the
// list of recent saves. reveal_saved shows one of those files.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "common/header_list.h"
#include "common/result.h"
#include "file_export/file_name.h"
#include "file_export/recent_saves.h"

namespace morvenna::file_export {

inline constexpr const char* NO_FILE_DATA = "Brak danych pliku.";
inline constexpr const char* SAVE_FAILED_PREFIX = "Nie udało się zapisać pliku: ";
inline constexpr const char* CANNOT_REVEAL = "Nie można pokazać tego pliku.";
inline constexpr const char* SAVE_DIALOG_TITLE = "Zapisz jako";
// The dialog went away without answering (its window was destroyed or the
// program is closing).
inline constexpr const char* SAVE_DIALOG_NO_ANSWER = "Okno zapisu zamknęło się bez odpowiedzi.";
// The dialog answered with a place that is not a local file.
inline constexpr const char* SAVE_DIALOG_NOT_LOCAL = "Wybrane miejsce nie jest plikiem lokalnym.";

using Bytes = std::vector<std::uint8_t>;
using OptionalText = std::optional<std::string>;

struct SaveDialogRequest {
    std::string title;           // "Zapisz jako"
    std::string suggested_name;  // already sanitised
    std::optional<SaveFilter> filter;
};

struct SaveCancelled {};
struct SaveChosen {
    std::filesystem::path path;
};
struct SaveDialogFailed {
    std::string message;
};
using SaveDialogAnswer = std::variant<SaveCancelled, SaveChosen, SaveDialogFailed>;

// Shows the dialog and calls `answer` exactly once, from whatever thread the
// dialog runs on; it must not block the caller while the dialog is open.
using SaveDialog = std::function<void(SaveDialogRequest request, std::function<void(SaveDialogAnswer)> answer)>;

// Runs a task away from the dialog's thread (the write of a large file must
// not stall the window).
using RunTask = std::function<void(std::function<void()>)>;

// Runs each task on a new detached thread.
void run_on_new_thread(std::function<void()> task);

// What the dialog is asked: title, the sanitised header name, its filter.
SaveDialogRequest save_dialog_request(const std::string* file_name_header);

// Writes `body` to "." + name + ".tmp" beside `target` (never through a
// symbolic link), flushes it to disk and renames it over `target`. A failed
// write leaves the target untouched; a failed rename also removes the
// temporary file. Errors: "Nie udało się zapisać pliku: <system text>".
Status write_through_temporary(const std::filesystem::path& target, const Bytes& body);

// The steps after the dialog answered: null for a cancel, the dialog's own
// text for a failure, else the write, the rename, the list of recent saves
// and the saved path as text.
Result<OptionalText> finish_save(const Bytes& body, const SaveDialogAnswer& answer, RecentSaves& recent);

// The whole command. `body` is null when the request carried no raw body;
// that answers "Brak danych pliku." before any dialog. `done` is called
// exactly once, from the dialog's thread for a refusal or a cancel and from a
// task of `run_task` after a write.
void save_file(std::shared_ptr<const Bytes> body, const std::string* file_name_header, const SaveDialog& dialog,
               RecentSaves& recent, const RunTask& run_task, std::function<void(Result<OptionalText>)> done);

// The same, waiting for the answer on the calling thread.
Result<OptionalText> save_file_and_wait(std::shared_ptr<const Bytes> body, const std::string* file_name_header,
                                        const SaveDialog& dialog, RecentSaves& recent);

// The command over a request: `raw_body` is null when the payload was not a
// raw body; the first "x-file-name" header (any letter case) names the file.
// Waits on the calling thread until the dialog answered and the file is
// written; `save_file` above is the form that waits for nothing.
using morvenna::HeaderList;
Result<OptionalText> save_file_command(const Bytes* raw_body, const HeaderList& headers, const SaveDialog& dialog,
                                       RecentSaves& recent = RecentSaves::process());

// The same without waiting: `done` is called once, from the dialog's thread
// for a refusal or a cancel, and from a task of `run_task` (by default a new
// thread) after the write.
void save_file_command(const Bytes* raw_body, const HeaderList& headers, const SaveDialog& dialog,
                       std::function<void(Result<OptionalText>)> done, const RunTask& run_task = run_on_new_thread,
                       RecentSaves& recent = RecentSaves::process());

// Shows a file saved by this process and still a regular file.
using Revealer = std::function<Status(const std::filesystem::path& file)>;
Status reveal_saved(std::string_view path, const RecentSaves& recent, const Revealer& reveal);
Status reveal_saved(std::string_view path);

}  // namespace morvenna::file_export
