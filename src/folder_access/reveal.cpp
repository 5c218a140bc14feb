/*
 * Shows a path in the desktop's file manager. reveal_in_explorer first tries the session bus, and
 * when that fails starts xdg-open on the parent folder through start_detached. The bus route finds
 * a bus address without starting a bus and turns the path into a file URI. A BusSession then
 * connects, asks the bus daemon whether the file-manager name is owned or activatable, and sends
 * ShowItems. BusSession runs each asynchronous GIO step on a private main context that it pushes
 * as the thread default, spinning that context until the step's callback sets a flag; all steps
 * share one deadline, after which the cancellable is cancelled.
 */
#include "folder_access/reveal.h"

#include <gio/gio.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <thread>

#include "common/gobject_ptr.h"
#include "common/system_error_text.h"

// Handed to posix_spawnp, so the child gets this process's whole environment.
extern char** environ;

namespace morvenna::folder_access {

namespace fs = std::filesystem;

namespace {

constexpr const char* FILE_MANAGER_NAME = "org.freedesktop.FileManager1";
constexpr const char* FILE_MANAGER_PATH = "/org/freedesktop/FileManager1";
// How long the bus may take to connect, say whether a file manager is there
// and take the call, before the folder is opened with xdg-open instead. The
// command runs on a worker, so the window does not wait; a busy machine can
// take a good part of a second for the three round trips.
constexpr auto BUS_CHECK_LIMIT = std::chrono::milliseconds(2000);

// Drops the reference that g_main_context_new returned.
struct MainContextDeleter {
    void operator()(GMainContext* context) const { g_main_context_unref(context); }
};
// Drops the reference that g_dbus_connection_call_finish returned.
struct VariantDeleter {
    void operator()(GVariant* value) const { g_variant_unref(value); }
};
using VariantPtr = std::unique_ptr<GVariant, VariantDeleter>;

// The session bus address, without ever starting a bus: the environment's
// address, else the per-user bus socket in $XDG_RUNTIME_DIR.
std::string session_bus_address() {
    // A set, non-empty address is used as it stands, without any check.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0') {
        return address;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Only an absolute runtime folder is used; a missing or relative one gives an empty address,
    // which reveal_on_bus takes as "no bus".
    if (runtime == nullptr || *runtime != '/') return {};
    const fs::path socket = fs::path(runtime) / "bus";
    std::error_code ec;
    // The error_code overload never throws: a missing path or one that is not a socket gives an
    // empty address.
    if (!fs::is_socket(socket, ec)) return {};
    // Escaping keeps characters such as ':' or ',' in the socket path from breaking the address
    // syntax; GCharPtr frees the escaped copy.
    GCharPtr escaped(g_dbus_address_escape_value(socket.c_str()));
    return std::string("unix:path=") + escaped.get();
}

// Runs the asynchronous bus steps on a private main context, up to a
// deadline; cancels what is still running when the deadline passes.
class BusSession {
public:
    // Pushing m_context as the thread default makes GIO deliver the callbacks of async calls
    // started on this thread to m_context, which wait() iterates. The destructor pops it, so a
    // session must be built and destroyed on one thread.
    explicit BusSession(std::chrono::steady_clock::time_point deadline)
        : m_context(g_main_context_new()), m_cancellable(g_cancellable_new()), m_deadline(deadline) {
        g_main_context_push_thread_default(m_context.get());
    }
    // Closes and releases the connection before popping the context that was pushed in the
    // constructor.
    ~BusSession() {
        if (m_connection) g_dbus_connection_close_sync(m_connection.get(), nullptr, nullptr);
        m_connection.reset();
        g_main_context_pop_thread_default(m_context.get());
    }
    BusSession(const BusSession&) = delete;
    BusSession& operator=(const BusSession&) = delete;

    // The Step lives on this stack frame. It stays valid because wait() returns only after the
    // callback has set done. GIO runs the callback even after a cancellation, so done is always
    // set.
    bool connect(const std::string& address) {
        bool done = false;
        // With client authentication and the message-bus flag, the connection says Hello to the
        // bus and can then call the bus daemon.
        auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                       G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
        struct Step {
            BusSession* self;
            bool* done;
        } step{this, &done};
        g_dbus_connection_new_for_address(
            address.c_str(), flags, nullptr, m_cancellable.get(),
            [](GObject*, GAsyncResult* result, gpointer data) {
                auto* s = static_cast<Step*>(data);
                // The error is dropped: a failed or cancelled connect leaves m_connection empty,
                // so connect answers false.
                GDBusConnection* connection = g_dbus_connection_new_for_address_finish(result, nullptr);
                if (connection != nullptr) s->self->m_connection.reset(connection);
                *s->done = true;
            },
            &step);
        wait(done);
        return m_connection != nullptr;
    }

    // Calls a method of the bus daemon and answers its reply, or nothing.
    VariantPtr call_bus(const char* method, GVariant* parameters, const GVariantType* reply_type) {
        bool done = false;
        VariantPtr reply;
        struct Step {
            VariantPtr* reply;
            bool* done;
        } step{&reply, &done};
        // NO_AUTO_START keeps the question itself from starting any service. The timeout is the
        // time left before the shared deadline. A reply that does not match reply_type comes back
        // as an error, so reply stays empty.
        g_dbus_connection_call(
            m_connection.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
            parameters, reply_type, G_DBUS_CALL_FLAGS_NO_AUTO_START, remaining_ms(), m_cancellable.get(),
            [](GObject* source, GAsyncResult* result, gpointer data) {
                auto* s = static_cast<Step*>(data);
                GVariant* value = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
                if (value != nullptr) s->reply->reset(value);
                *s->done = true;
            },
            &step);
        wait(done);
        return reply;
    }

    // An owned name answers true at once. A failed or negative NameHasOwner is not final, because
    // the activatable names are checked next.
    bool has_file_manager() {
        if (auto owner = call_bus("NameHasOwner", g_variant_new("(s)", FILE_MANAGER_NAME), G_VARIANT_TYPE("(b)"))) {
            gboolean owned = FALSE;
            g_variant_get(owner.get(), "(b)", &owned);
            if (owned) return true;
        }
        auto names = call_bus("ListActivatableNames", nullptr, G_VARIANT_TYPE("(as)"));
        if (!names) return false;
        GVariantIter* iter = nullptr;
        const gchar* name = nullptr;
        bool found = false;
        // g_variant_get hands over a new iterator that must be freed. The "&s" strings are
        // borrowed from `names` and live as long as it does.
        g_variant_get(names.get(), "(as)", &iter);
        while (g_variant_iter_next(iter, "&s", &name)) {
            // The scan goes on after a match; only whether any entry matched is kept.
            if (g_strcmp0(name, FILE_MANAGER_NAME) == 0) found = true;
        }
        g_variant_iter_free(iter);
        return found;
    }

    // Sends ShowItems without asking for a reply.
    bool show_item(const std::string& uri) {
        // A null-terminated array, as "^as" needs; the second string of the message is empty.
        const gchar* uris[] = {uri.c_str(), nullptr};
        auto message_flags = G_DBUS_CALL_FLAGS_NONE;
        // No reply type, no callback and no cancellable: the call is only queued, any reply is
        // ignored, and the deadline does not stop it.
        g_dbus_connection_call(m_connection.get(), FILE_MANAGER_NAME, FILE_MANAGER_PATH,
                               "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(^ass)", uris, ""),
                               nullptr, message_flags, -1, nullptr, nullptr, nullptr);
        // Pushes the queued message out before the destructor closes the connection. True only
        // means the message was written, not that a file manager acted on it.
        return g_dbus_connection_flush_sync(m_connection.get(), nullptr, nullptr) != FALSE;
    }

private:
    // Never below 1 ms, so a passed deadline gives a 1 ms call timeout rather than 0 or a negative
    // one. Example: 1500 ms left gives 1500; 20 ms past gives 1.
    int remaining_ms() const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline -
                                                                               std::chrono::steady_clock::now());
        return static_cast<int>(std::max<std::int64_t>(left.count(), 1));
    }

    // Each pass blocks in one iteration of m_context. Once the deadline has passed, every pass
    // cancels, which makes the pending call finish with a cancellation and set done.
    void wait(const bool& done) {
        while (!done) {
            if (std::chrono::steady_clock::now() >= m_deadline) g_cancellable_cancel(m_cancellable.get());
            // A short timeout source keeps the loop checking the deadline.
            GSource* tick = g_timeout_source_new(10);
            g_source_set_callback(tick, [](gpointer) { return G_SOURCE_REMOVE; }, nullptr, nullptr);
            g_source_attach(tick, m_context.get());
            g_main_context_iteration(m_context.get(), TRUE);
            // The tick is destroyed even if it never fired, because another source may have been
            // dispatched first; this keeps ticks from piling up on the context.
            g_source_destroy(tick);
            g_source_unref(tick);
        }
    }

    // Declared first, so it is destroyed last, after the connection and the cancellable that use
    // it.
    std::unique_ptr<GMainContext, MainContextDeleter> m_context;
    GObjectPtr<GCancellable> m_cancellable;
    GObjectPtr<GDBusConnection> m_connection;
    std::chrono::steady_clock::time_point m_deadline;
};

// Answers false at the first step that fails: no bus address, a path g_filename_to_uri refuses (it
// needs an absolute path), no connection, or no file manager. The caller then falls back to
// xdg-open.
bool reveal_on_bus(const fs::path& path) {
    const std::string address = session_bus_address();
    if (address.empty()) return false;
    ErrorPtr error;
    GError* raw_error = nullptr;
    GCharPtr uri(g_filename_to_uri(path.c_str(), nullptr, &raw_error));
    error.reset(raw_error);
    if (!uri) return false;
    // One deadline, fixed here, bounds all three round trips together.
    BusSession bus(std::chrono::steady_clock::now() + BUS_CHECK_LIMIT);
    if (!bus.connect(address) || !bus.has_file_manager()) return false;
    return bus.show_item(uri.get());
}

}  // namespace

Status start_detached(const std::vector<std::string>& argv) {
    // An empty argv answers the system's text for EINVAL.
    if (argv.empty()) return make_error(system_error_text(EINVAL));
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // posix_spawn takes char* const[]. The strings stay owned by argv, which outlives the call.
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));  // NOLINT: posix_spawn's signature
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // Only the standard three descriptors reach the program.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    sigset_t no_signals;
    sigemptyset(&no_signals);
    sigset_t default_signals;
    sigemptyset(&default_signals);
    // An ignored SIGPIPE would survive exec; it is reset to the default in the child, and the
    // child's signal mask is cleared.
    sigaddset(&default_signals, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &no_signals);
    posix_spawnattr_setsigdefault(&attributes, &default_signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, and looks up args[0] on
    // PATH.
    const int failure = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    // Both objects are destroyed whatever the spawn's outcome.
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failure != 0) return make_error(system_error_text(failure));

    // Not waited for, but reaped, so no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        // waitpid is retried only when a signal interrupts it; the exit status is thrown away.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return Ok{};
}

// Example of the fallback: "/home/u/a.txt" opens "/home/u". A bare "a.txt" has an empty parent, so
// the path itself is opened. The fallback shows only the folder and selects no file.
Status reveal_in_explorer(const fs::path& path) {
    if (reveal_on_bus(path)) return Ok{};
    fs::path parent = path.parent_path();
    if (parent.empty()) parent = path;
    return start_detached({"xdg-open", parent.native()});
}

}  // namespace morvenna::folder_access
