#pragma once

// The program's own twelve commands and their dispatch. Each body is a plain
// function that another module provides (folder access, media, export); the
// application handle and the folder registry are bound into it when the table
// is wired, so nothing here depends on those modules. A body not wired yet
// answers a clear Polish error.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/result.h"
#include "common/worker_pool.h"
#include "dispatch/command.h"

namespace morvenna::dispatch {

// Set by `allow_exit`, never cleared; read by the exit guard.
extern std::atomic<bool> ALLOW_EXIT;

using OptionalText = std::optional<std::string>;

// Folder commands answer a JSON value (a text or null); the others their
// own kinds. Asynchronous bodies may block: they run on a worker.
struct CommandBodies {
    std::function<Result<nlohmann::json>()> get_root;
    std::function<Result<nlohmann::json>(const std::string& path)> set_root;
    std::function<Result<nlohmann::json>()> machine_id;
    std::function<Result<nlohmann::json>(const std::string& path)> allow_folder;
    std::function<Result<nlohmann::json>(const std::string& title)> pick_folder;
    // pick_folder answering through `done` (once, from any thread) when its
    // dialog has answered, so that no worker waits while the dialog is open.
    // Used in place of `pick_folder` when set.
    std::function<void(const std::string& title, std::function<void(Result<nlohmann::json>)> done)>
        pick_folder_deferred;
    std::function<Result<nlohmann::json>(const std::string& path)> reveal_folder;
    std::function<Result<Bytes>(const std::string& url)> fetch_image;
    std::function<Status(const std::string& path)> reveal_media;
    std::function<Status(const std::string& url)> open_url;
    std::function<Result<OptionalText>(const Payload& payload, const host::HeaderList& headers)> save_file;
    // save_file answering through `done` once its dialog and write are over,
    // so that no worker waits while the save dialog is open. Used in place of
    // `save_file` when set.
    std::function<void(const Payload& payload, const host::HeaderList& headers,
                       std::function<void(Result<OptionalText>)> done)>
        save_file_deferred;
    std::function<Status(const std::string& path)> reveal_saved;
};

enum class Runs { Sync, Async };

// The JSON arguments of one call, obtained in the table's order.
using Arguments = std::map<std::string, std::string>;

struct NativeCommand {
    std::string name;
    Runs runs = Runs::Sync;
    std::vector<std::string> keys;  // JSON string arguments, in the order they are obtained
    std::function<Answer(const Arguments&, const CommandRequest&)> body;
    // When set (asynchronous commands only), runs in place of `body` and
    // answers through the responder itself, exactly once, from any thread.
    std::function<void(const Arguments&, const CommandRequest&, Responder)> deferred_body{};
};

class NativeCommands {
public:
    // The twelve commands over the given bodies.
    static NativeCommands with_bodies(CommandBodies bodies, std::atomic<bool>& allow_exit_flag = ALLOW_EXIT);

    // A second command of the same name is refused.
    Status add(NativeCommand command);
    [[nodiscard]] const NativeCommand* find(const std::string& name) const;
    [[nodiscard]] std::size_t size() const { return m_commands.size(); }

private:
    std::map<std::string, NativeCommand, std::less<>> m_commands;
};

// The text a missing body answers with.
std::string not_available_text(const std::string& command);

// Obtains the arguments of `command` from a payload, or the argument error
// naming the key, the command and the reason.
Result<Arguments> obtain_arguments(const NativeCommand& command, const Payload& payload);

// One JSON string argument, or the argument error naming the key, the
// command and the reason.
Result<std::string> string_argument(const Payload& payload, const std::string& key, const std::string& command);
// An optional JSON Boolean argument: absent or null gives `fallback`.
Result<bool> flag_argument(const Payload& payload, const std::string& key, const std::string& command, bool fallback);

// Runs a closure on the main thread later (g_idle_add in the program).
using PostToMain = std::function<void(std::function<void()>)>;

class Dispatcher {
public:
    Dispatcher(NativeCommands commands, PostToMain post_to_main, unsigned worker_threads = 4);
    ~Dispatcher();
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // Takes one request whose name is not a service command. Returns false,
    // leaving the request unanswered, when the name is none of the commands;
    // otherwise the request has been answered or belongs to a task that will
    // answer it on the main thread.
    bool invoke_handler(CommandRequest& request);

private:
    WorkerPool& pool();

    NativeCommands m_commands;
    PostToMain m_post_to_main;
    unsigned m_worker_threads;
    std::once_flag m_pool_once;
    std::unique_ptr<WorkerPool> m_pool;  // created on first use
};

}  // namespace morvenna::dispatch
