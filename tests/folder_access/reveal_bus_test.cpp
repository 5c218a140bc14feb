// Revealing through the session bus: a private dbus-daemon in the scratch
// folder, with a stand-in file manager owning org.freedesktop.FileManager1.

#include <fcntl.h>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "folder_access/reveal.h"
#include "scratch_env.h"
#include "support/stand_in.h"

// The process environment, passed unchanged to the spawned dbus-daemon.
extern char** environ;

namespace morvenna::folder_access {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using morvenna::test::wait_for_mark;
using morvenna::test::wait_until;
using morvenna::test::WAIT_LIMIT;
using morvenna::test::write_mark;
using morvenna::test::write_script;

constexpr const char* FILE_MANAGER_XML =
    "<node><interface name='org.freedesktop.FileManager1'>"
    "<method name='ShowItems'><arg type='as' direction='in'/><arg type='s' direction='in'/></method>"
    "</interface></node>";

// Owns org.freedesktop.FileManager1 on its own thread and records ShowItems.
class StandInFileManager {
public:
    // Starts run() on its own thread and waits up to WAIT_LIMIT until run() has tried to connect
    // and own the name; ready() then tells whether owning succeeded.
    explicit StandInFileManager(std::string address) : m_address(std::move(address)) {
        m_thread = std::thread([this] { run(); });
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, WAIT_LIMIT, [&] { return m_ready; });
    }
    // Quitting the loop lets run() close its connection and return, so join can finish.
    ~StandInFileManager() {
        if (m_loop != nullptr) g_main_loop_quit(m_loop);
        m_thread.join();
    }
    StandInFileManager(const StandInFileManager&) = delete;
    StandInFileManager& operator=(const StandInFileManager&) = delete;

    // run() writes m_owned before it sets m_ready under the mutex, so once the constructor's wait
    // has seen m_ready this value is final.
    bool ready() const { return m_owned; }

    // Returns a copy of the URIs seen so far; it is empty if none arrived within WAIT_LIMIT.
    std::vector<std::string> wait_for_items() {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, WAIT_LIMIT, [&] { return !m_items.empty(); });
        return m_items;
    }

private:
    static void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                        GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
        auto* self = static_cast<StandInFileManager*>(data);
        if (g_strcmp0(method, "ShowItems") == 0) {
            GVariantIter* iter = nullptr;
            const gchar* startup = nullptr;
            const gchar* uri = nullptr;
            // "&s" borrows the startup string from `parameters`; the array iterator is allocated
            // here and freed below.
            g_variant_get(parameters, "(as&s)", &iter, &startup);
            std::lock_guard lock(self->m_mutex);
            while (g_variant_iter_next(iter, "&s", &uri)) self->m_items.emplace_back(uri);
            g_variant_iter_free(iter);
            self->m_changed.notify_all();
        }
        // Every call gets an empty reply, ShowItems or not, so the caller never waits out its
        // timeout.
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }

    // Thread body: a private context, a connection, the registered object and the name request,
    // then it serves calls until the destructor quits the loop.
    void run() {
        GMainContext* context = g_main_context_new();
        // The context is made thread-default before connecting, so calls to the registered object
        // are dispatched on this thread's loop and not on the global default context.
        g_main_context_push_thread_default(context);
        GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
            m_address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(FILE_MANAGER_XML, nullptr);
        if (connection != nullptr && node != nullptr) {
            // Static so that the table outlives the registration; only the method-call handler is
            // set.
            static const GDBusInterfaceVTable vtable = {on_call, nullptr, nullptr, {}};
            g_dbus_connection_register_object(connection, "/org/freedesktop/FileManager1", node->interfaces[0],
                                              &vtable, this, nullptr, nullptr);
            GVariant* reply = g_dbus_connection_call_sync(
                connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                g_variant_new("(su)", "org.freedesktop.FileManager1", 4u), G_VARIANT_TYPE("(u)"),
                G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
            if (reply != nullptr) {
                guint32 result = 0;
                g_variant_get(reply, "(u)", &result);
                // Reply 1 is the D-Bus primary-owner code. Any other reply, or no reply within 5
                // s, leaves m_owned false.
                m_owned = result == 1;
                g_variant_unref(reply);
            }
        }
        // The loop is created before m_ready is published, so once the constructor returns the
        // destructor has a loop to quit.
        m_loop = g_main_loop_new(context, FALSE);
        {
            std::lock_guard lock(m_mutex);
            m_ready = true;
            m_changed.notify_all();
        }
        // Blocks until the destructor calls g_main_loop_quit.
        g_main_loop_run(m_loop);
        g_main_loop_unref(m_loop);
        if (node != nullptr) g_dbus_node_info_unref(node);
        if (connection != nullptr) {
            g_dbus_connection_close_sync(connection, nullptr, nullptr);
            g_object_unref(connection);
        }
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }

    std::string m_address;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_ready = false;
    bool m_owned = false;
    GMainLoop* m_loop = nullptr;
    std::vector<std::string> m_items;
};

class RevealOnBus : public testing::ScratchEnv {
protected:
    void SetUp() override {
        ScratchEnv::SetUp();
        // The socket lies in the folder ScratchEnv sets as XDG_RUNTIME_DIR, which the
        // runtime-folder test relies on.
        socket = scratch() / "run" / "bus";
        // The services folder lets the daemon start a program named by a .service file. The policy
        // allows any destination, eavesdropping and owning any name.
        make_file("bus.conf",
                  "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                  " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                  "<busconfig><type>session</type><listen>unix:path=" + socket.string() + "</listen>"
                  "<servicedir>" + make_folder("services").string() + "</servicedir>"
                  "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                  "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                  "</busconfig>\n");
        // The daemon prints its address on descriptor 3 once it listens: the
        // socket file alone appears before that, when a connection is still
        // refused.
        int ready[2];
        // Close-on-exec keeps both ends out of the daemon; dup2 onto descriptor 3 gives the child
        // a copy of the write end without that flag.
        ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
        const std::string config_arg = "--config-file=" + (scratch() / "bus.conf").string();
        const char* argv[] = {"dbus-daemon", config_arg.c_str(), "--nofork", "--print-address=3", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
        // The daemon inherits the write end as descriptor 3, where --print-address=3 sends its
        // address.
        const int spawned = posix_spawnp(&m_daemon, "dbus-daemon", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        // The parent's write end is closed first. If the daemon exits or never started, read_line
        // then sees end of file instead of waiting out WAIT_LIMIT.
        const std::string printed = read_line(ready[0]);
        ::close(ready[0]);
        // Checked only after the pipe is drained and closed, so a failed spawn leaves no
        // descriptor open.
        ASSERT_EQ(spawned, 0) << "Brak programu dbus-daemon: zainstaluj pakiet Debiana dbus-daemon "
                                 "(„make deps” instaluje wszystkie z deps-apt.txt).";
        // The printed address must name this socket, which shows the daemon is listening there.
        ASSERT_NE(printed.find(socket.string()), std::string::npos) << printed;
        address = "unix:path=" + socket.string();
        // Listening is not yet answering; the command under test gives the
        // bus only 500 ms, so wait here until it answers.
        ASSERT_TRUE(call_bus("GetId"));

        // A stand-in xdg-open that leaves a mark (its argument) when it runs.
        const fs::path bin = make_folder("bin");
        write_script(bin / "xdg-open", write_mark("printf '%s' \"$1\"", mark()));
        set("PATH", bin.string() + ":/usr/bin:/bin");
    }
    // Stops and reaps the daemon before ScratchEnv removes the folder that holds its socket.
    void TearDown() override {
        if (m_daemon > 0) {
            ::kill(m_daemon, SIGTERM);
            ::waitpid(m_daemon, nullptr, 0);
        }
        ScratchEnv::TearDown();
    }
    // Calls a method of the bus itself and waits up to 20 s for its answer.
    bool call_bus(const char* method) {
        // Opens a fresh connection on each call; the message-bus flag makes it register with the
        // bus before returning.
        GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        // A refused connection counts as no answer.
        if (connection == nullptr) return false;
        GVariant* reply = g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                      "org.freedesktop.DBus", method, nullptr, nullptr,
                                                      G_DBUS_CALL_FLAGS_NONE, 20000, nullptr, nullptr);
        const bool answered = reply != nullptr;
        if (reply != nullptr) g_variant_unref(reply);
        g_dbus_connection_close_sync(connection, nullptr, nullptr);
        g_object_unref(connection);
        return answered;
    }

    // One line from `fd`, or what came before the writer closed it or the wait's deadline passed.
    static std::string read_line(int fd) {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + WAIT_LIMIT;
        while (line.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd entry{fd, POLLIN, 0};
            // Stops at the deadline, on a poll timeout or on a poll error. The time left is worked
            // out again each round, so the whole wait stays within WAIT_LIMIT.
            if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0) break;
            char chunk[256];
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            // End of file or a read error ends the line early. The result can hold bytes past the
            // first newline if they came in the same chunk.
            if (n <= 0) break;
            line.append(chunk, static_cast<std::size_t>(n));
        }
        return line;
    }

    fs::path mark() const { return scratch() / "xdg-open.log"; }

    // Whether xdg-open left its mark within half a second. Used only to show
    // that it did not run: on a busy machine this can miss a late start, but
    // it cannot fail a test that is right.
    bool xdg_open_ran() const { return wait_for_mark(mark(), 500ms).has_value(); }

    fs::path socket;
    std::string address;

private:
    // Stays 0 unless the spawn set it; TearDown signals only a positive pid.
    pid_t m_daemon = 0;
};

TEST_F(RevealOnBus, SendsShowItemsWithTheFileUriToTheFileManager) {
    set("DBUS_SESSION_BUS_ADDRESS", address);
    StandInFileManager manager(address);
    ASSERT_TRUE(manager.ready());
    const fs::path folder = make_folder("Sprawy łódzkie #1");
    ASSERT_TRUE(reveal_in_explorer(folder));
    const auto items = manager.wait_for_items();
    // Exactly one item is sent. The folder name's spaces, non-ASCII letters (as UTF-8 bytes) and
    // '#' are percent-encoded in the file URI, for example a space as %20 and '#' as %23.
    EXPECT_EQ(items, (std::vector<std::string>{"file://" + scratch().string() + "/Sprawy%20%C5%82%C3%B3dzkie%20%231"}));
    EXPECT_FALSE(xdg_open_ran());
}

TEST_F(RevealOnBus, FindsTheBusInTheRuntimeFolder) {
    // No address in the environment: the socket in $XDG_RUNTIME_DIR is used.
    StandInFileManager manager(address);
    ASSERT_TRUE(manager.ready());
    ASSERT_TRUE(reveal_in_explorer(make_folder("a")));
    // One URI arrives although ScratchEnv left DBUS_SESSION_BUS_ADDRESS unset.
    EXPECT_EQ(manager.wait_for_items().size(), 1U);
    EXPECT_FALSE(xdg_open_ran());
}

TEST_F(RevealOnBus, AnActivatableFileManagerIsStartedByTheBus) {
    set("DBUS_SESSION_BUS_ADDRESS", address);
    const fs::path started = scratch() / "activated";
    const fs::path program = scratch() / "file-manager.sh";
    write_script(program, write_mark("echo started", started));
    make_file("services/org.freedesktop.FileManager1.service",
              "[D-BUS Service]\nName=org.freedesktop.FileManager1\nExec=" + program.string() + "\n");
    // The daemon picks up a new service file by itself, but only some time
    // later; make it read the folder again now.
    ASSERT_TRUE(call_bus("ReloadConfig"));
    // The reveal succeeds and xdg-open does not run, although the started script only writes its
    // mark.
    ASSERT_TRUE(reveal_in_explorer(make_folder("a")));
    EXPECT_EQ(wait_for_mark(started), "started\n");
    EXPECT_FALSE(xdg_open_ran());
}

// Nothing owns the name and no service file exists, so the bus has no file manager for ShowItems.
TEST_F(RevealOnBus, FallsBackToXdgOpenWhenNoFileManagerIsOnTheBus) {
    set("DBUS_SESSION_BUS_ADDRESS", address);
    const fs::path folder = make_folder("dane/teczka");
    ASSERT_TRUE(reveal_in_explorer(folder));
    // xdg-open gets the parent of the revealed folder, scratch/dane, and not the folder itself.
    EXPECT_EQ(wait_for_mark(mark()), (scratch() / "dane").string());
}

}  // namespace
}  // namespace morvenna::folder_access
