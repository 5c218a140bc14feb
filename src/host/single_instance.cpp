/*
 * Keeps one running instance per identifier and user. acquire takes a non-blocking flock on a lock
 * file in the instance folder, and the holder binds a Unix socket beside it. Any later start
 * instead connects, sends its SecondStart as NUL-separated fields after MAGIC, and waits for a
 * one-byte acknowledgement. HandoverListener, driven by the GLib main loop, accepts peers of the
 * same user only, collects each connection's bytes until end of file, the size cap or a timeout,
 * and passes each decoded hand-over to its callback.
 */
#include "host/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <system_error>

#include <glib-unix.h>
#include <glib.h>

#include "common/file_descriptor.h"

namespace morvenna::host {
namespace {

constexpr std::string_view MAGIC = "MVH1";

std::string errno_text(int error) {
    return std::system_category().message(error);
}

Result<sockaddr_un> socket_address(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    // The path plus its terminating NUL must fit in sun_path, so a path exactly as long as
    // sun_path is refused.
    if (text.size() >= sizeof(address.sun_path)) return make_error("socket path too long", text);
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

using Clock = std::chrono::steady_clock;

int remaining_ms(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Clamped at zero once the deadline has passed, so poll returns at once instead of waiting
    // forever on a negative timeout.
    return left > 0 ? static_cast<int>(left) : 0;
}

bool wait_for(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, remaining_ms(deadline));
        if (ready > 0) return true;
        if (ready == 0) return false;
        // On EINTR the loop retries with the time still left. Any other poll error counts as not
        // ready.
        if (errno != EINTR) return false;
    }
}

// Connects without blocking past the deadline. -1 when nobody accepts.
FileDescriptor connect_to(const sockaddr_un& address, Clock::time_point deadline) {
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0) return FileDescriptor();
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) return fd;
    // EINPROGRESS or EAGAIN mean the connection is still pending. Any other error, such as a
    // missing socket file, gives up at once.
    if (errno != EINPROGRESS && errno != EAGAIN) return FileDescriptor();
    if (!wait_for(fd.get(), POLLOUT, deadline)) return FileDescriptor();
    int error = 0;
    socklen_t length = sizeof(error);
    // Writability only says the attempt ended; SO_ERROR tells whether it succeeded.
    if (::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) return FileDescriptor();
    return fd;
}

// Sends the hand-over and waits for the one-byte acknowledgement.
bool send_handover(int fd, std::span<const std::uint8_t> bytes, Clock::time_point deadline) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && wait_for(fd, POLLOUT, deadline)) continue;
        return false;
    }
    ::shutdown(fd, SHUT_WR);
    // Shutting down the write side lets the listener's recv see end of file, which marks the
    // hand-over as complete. Only the byte '1', received before the deadline, counts as accepted.
    while (wait_for(fd, POLLIN, deadline)) {
        char ack = 0;
        const ssize_t n = ::recv(fd, &ack, 1, 0);
        if (n == 1) return ack == '1';
        if (n == 0) return false;
        if (errno != EINTR && errno != EAGAIN) return false;
    }
    return false;
}

}  // namespace

std::vector<std::uint8_t> encode_handover(const SecondStart& start) {
    // Token "t", folder "/w" and argument "a" encode as MVH1, t, NUL, /w, NUL, a, with no trailing
    // NUL.
    std::string text(MAGIC);
    text += start.activation_token;
    text.push_back('\0');
    text += start.working_folder;
    for (const auto& argument : start.arguments) {
        text.push_back('\0');
        text += argument;
    }
    return {text.begin(), text.end()};
}

Result<SecondStart> decode_handover(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > MAX_HANDOVER_BYTES) return make_error("hand-over too large");
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!text.starts_with(MAGIC)) return make_error("not a hand-over");
    text.remove_prefix(MAGIC.size());
    std::vector<std::string> fields;
    // Splits at every NUL, and the last field runs to the end, so a trailing NUL yields one extra
    // empty field.
    for (;;) {
        const auto nul = text.find('\0');
        fields.emplace_back(text.substr(0, nul));
        if (nul == std::string_view::npos) break;
        text.remove_prefix(nul + 1);
    }
    // Token and working folder are required, and any further fields become arguments. So MVH1, t,
    // NUL, /w decodes with no arguments.
    if (fields.size() < 2) return make_error("hand-over without working folder");
    SecondStart start;
    start.activation_token = std::move(fields[0]);
    start.working_folder = std::move(fields[1]);
    start.arguments.assign(std::make_move_iterator(fields.begin() + 2), std::make_move_iterator(fields.end()));
    return start;
}

Result<std::filesystem::path> instance_folder(std::string_view identifier) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An absolute XDG_RUNTIME_DIR is used as given. Otherwise a per-user folder in the temporary
    // folder is created or reused.
    if (runtime && *runtime == '/') return std::filesystem::path(runtime);

    std::filesystem::path folder =
        std::filesystem::path(g_get_tmp_dir()) / (std::string(identifier) + "-" + std::to_string(::getuid()));
    // EEXIST is accepted because an earlier start may have made the folder. The checks below
    // decide whether it may be reused.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return make_error("cannot create the instance folder", folder.string() + ": " + errno_text(errno));
    }
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) return make_error("cannot inspect the instance folder", folder.string());
    // Someone else's folder, or a link planted in the shared temp folder.
    if (S_ISLNK(info.st_mode) || !S_ISDIR(info.st_mode)) return make_error("instance folder is not a folder", folder.string());
    if (info.st_uid != ::getuid()) return make_error("instance folder belongs to another user", folder.string());
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
        return make_error("cannot restrict the instance folder", folder.string());
    }
    return folder;
}

SecondStart describe_this_start(int argc, char** argv) {
    SecondStart start;
    std::error_code error;
    // A failed current_path leaves the working folder empty instead of failing the start.
    start.working_folder = std::filesystem::current_path(error).string();
    for (int i = 1; i < argc; ++i) start.arguments.emplace_back(argv[i]);
    // XDG_ACTIVATION_TOKEN takes precedence over DESKTOP_STARTUP_ID, and an empty variable counts
    // as unset.
    if (const char* token = std::getenv("XDG_ACTIVATION_TOKEN"); token && *token) {
        start.activation_token = token;
    } else if (const char* id = std::getenv("DESKTOP_STARTUP_ID"); id && *id) {
        start.activation_token = id;
    }
    return start;
}

Result<SingleInstance> SingleInstance::acquire(const std::filesystem::path& folder, std::string_view identifier,
                                               const SecondStart& self, std::chrono::milliseconds timeout) {
    const auto lock_path = folder / (std::string(identifier) + "-sim");
    const auto socket_path = folder / (std::string(identifier) + "-siw");
    auto address = socket_address(socket_path);
    if (!address) return address.error();

    // O_NOFOLLOW refuses a link in place of the lock file. Only the file's flock matters, never
    // its content.
    FileDescriptor lock(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (lock.get() < 0) return make_error("cannot open the instance lock", lock_path.string() + ": " + errno_text(errno));

    SingleInstance instance;
    // Only EWOULDBLOCK means another process holds the lock. Any other flock failure ends the
    // start with an error.
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) return make_error("cannot lock", errno_text(errno));
        const auto deadline = Clock::now() + timeout;
        // connect_to and send_handover share one deadline, so together they wait at most about
        // timeout.
        FileDescriptor peer = connect_to(*address, deadline);
        if (peer.get() < 0) {
            instance.m_role = Role::Ordinary;  // the lock is held but nobody listens
            return instance;
        }
        // Whether or not the hand-over got through, this start is over.
        (void)send_handover(peer.get(), encode_handover(self), deadline);
        instance.m_role = Role::HandedOver;
        return instance;
    }

    // We hold the lock: a socket file left behind is stale.
    ::unlink(socket_path.c_str());
    // Non-blocking, so on_accept can loop on accept4 until no connection is left.
    FileDescriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (listener.get() < 0) return make_error("cannot create the instance socket", errno_text(errno));
    // umask 077 makes bind create the socket file for the owner only. The previous mask is
    // restored right after.
    const mode_t previous = ::umask(077);
    const int bound = ::bind(listener.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address));
    ::umask(previous);
    if (bound != 0 || ::listen(listener.get(), 8) != 0) {
        return make_error("cannot listen on the instance socket", errno_text(errno));
    }
    instance.m_role = Role::First;
    // The descriptors leave their FileDescriptor owners, and release closes them instead.
    instance.m_lock_fd = lock.release();
    instance.m_listen_fd = listener.release();
    instance.m_socket_path = socket_path;
    return instance;
}

SingleInstance::SingleInstance(SingleInstance&& other) noexcept
    : m_role(other.m_role),
      m_lock_fd(std::exchange(other.m_lock_fd, -1)),
      m_listen_fd(std::exchange(other.m_listen_fd, -1)),
      m_socket_path(std::move(other.m_socket_path)) {}

SingleInstance& SingleInstance::operator=(SingleInstance&& other) noexcept {
    if (this != &other) {
        // Closes what this object held first, which also unlinks its socket file.
        release();
        m_role = other.m_role;
        m_lock_fd = std::exchange(other.m_lock_fd, -1);
        m_listen_fd = std::exchange(other.m_listen_fd, -1);
        m_socket_path = std::move(other.m_socket_path);
    }
    return *this;
}

SingleInstance::~SingleInstance() {
    release();
}

void SingleInstance::release() {
    if (m_listen_fd >= 0) {
        ::close(m_listen_fd);
        m_listen_fd = -1;
        // Removed while the lock is still ours, so no newer socket is hit.
        if (!m_socket_path.empty()) ::unlink(m_socket_path.c_str());
    }
    if (m_lock_fd >= 0) {
        ::close(m_lock_fd);
        m_lock_fd = -1;
    }
}

// ---------------------------------------------------------------------------

struct HandoverListener::Impl {
    // One accepted connection: its descriptor, its read watch, its timeout source and the bytes
    // received so far. A watch or timer of 0 means that source is already gone.
    struct Connection {
        int fd = -1;
        guint watch = 0;
        guint timer = 0;
        std::vector<std::uint8_t> bytes;
    };

    int listen_fd = -1;
    guint accept_watch = 0;
    Callback on_handover;
    // Keyed by descriptor, so each source finds its connection by the fd it was given.
    std::map<int, Connection> connections;

    // Removes every remaining source, so no callback runs with a dangling self.
    ~Impl() {
        if (accept_watch) g_source_remove(accept_watch);
        for (auto& [fd, connection] : connections) {
            if (connection.watch) g_source_remove(connection.watch);
            if (connection.timer) g_source_remove(connection.timer);
            ::close(fd);
        }
    }

    // Removes the sources that are still set, closes the descriptor and forgets the connection. A
    // source that is returning G_SOURCE_REMOVE zeroes its own id first, so drop does not remove it
    // twice.
    void drop(int fd) {
        auto it = connections.find(fd);
        if (it == connections.end()) return;
        if (it->second.watch) g_source_remove(it->second.watch);
        if (it->second.timer) g_source_remove(it->second.timer);
        ::close(fd);
        connections.erase(it);
    }

    static gboolean on_accept(gint fd, GIOCondition, gpointer data) {
        auto* self = static_cast<Impl*>(data);
        for (;;) {
            // Accepts until accept4 fails; on the non-blocking socket, EAGAIN ends the loop once
            // the queue is empty.
            const int client = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (client < 0) break;
            ucred peer{};
            socklen_t length = sizeof(peer);
            if (::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::getuid()) {
                ::close(client);  // only this user's own later starts hand over
                continue;
            }
            Connection& connection = self->connections[client];
            connection.fd = client;
            connection.watch = g_unix_fd_add(client, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                                             on_readable, self);
            struct Timer {
                Impl* self;
                int fd;
            };
            // Each connection gets HANDOVER_TIMEOUT to finish. The timer carries self and fd in a
            // heap Timer, which the destroy notify deletes, and it zeroes its own id before
            // calling drop.
            connection.timer = g_timeout_add_full(
                G_PRIORITY_DEFAULT, static_cast<guint>(HANDOVER_TIMEOUT.count()),
                [](gpointer timer_data) -> gboolean {
                    auto* timer = static_cast<Timer*>(timer_data);
                    auto it = timer->self->connections.find(timer->fd);
                    if (it != timer->self->connections.end()) it->second.timer = 0;
                    timer->self->drop(timer->fd);
                    return G_SOURCE_REMOVE;
                },
                new Timer{self, client}, [](gpointer timer_data) { delete static_cast<Timer*>(timer_data); });
        }
        return G_SOURCE_CONTINUE;
    }

    static gboolean on_readable(gint fd, GIOCondition, gpointer data) {
        auto* self = static_cast<Impl*>(data);
        auto it = self->connections.find(fd);
        if (it == self->connections.end()) return G_SOURCE_REMOVE;
        Connection& connection = it->second;
        std::uint8_t chunk[4096];
        for (;;) {
            const ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
            if (n > 0) {
                connection.bytes.insert(connection.bytes.end(), chunk, chunk + n);
                // Past MAX_HANDOVER_BYTES the connection is dropped without an acknowledgement, so
                // the sender's wait ends with false.
                if (connection.bytes.size() > MAX_HANDOVER_BYTES) {
                    connection.watch = 0;
                    self->drop(fd);
                    return G_SOURCE_REMOVE;
                }
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            // No more data for now: the watch stays and waits for the rest.
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return G_SOURCE_CONTINUE;
            break;  // end of the hand-over, or an error
        }
        auto handover = decode_handover(connection.bytes);
        if (handover) {
            // The acknowledgement goes only for a hand-over that decodes. A failed decode closes
            // silently, and the sender sees end of file.
            const char ack = '1';
            (void)::send(fd, &ack, 1, MSG_NOSIGNAL);
        }
        connection.watch = 0;
        // The connection is dropped before on_handover runs, so it is already gone whatever the
        // callback does.
        self->drop(fd);
        if (handover && self->on_handover) self->on_handover(std::move(*handover));
        return G_SOURCE_REMOVE;
    }
};

HandoverListener::HandoverListener(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
HandoverListener::~HandoverListener() = default;

// The accept watch keeps Impl's address, so Impl must stay on the heap for the listener's
// lifetime. Impl's destructor removes the watch but never closes listen_fd.
std::unique_ptr<HandoverListener> HandoverListener::start(int listen_fd, Callback on_handover) {
    auto impl = std::make_unique<Impl>();
    impl->listen_fd = listen_fd;
    impl->on_handover = std::move(on_handover);
    impl->accept_watch = g_unix_fd_add(listen_fd, G_IO_IN, Impl::on_accept, impl.get());
    return std::unique_ptr<HandoverListener>(new HandoverListener(std::move(impl)));
}

}  // namespace morvenna::host
