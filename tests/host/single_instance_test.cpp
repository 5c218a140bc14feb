/*
 * Tests the single-instance lock and hand-over. The first start takes a lock file and listens on a
 * socket in a shared folder. A later start sends its folder, arguments and activation token there
 * and learns that it handed over. A start that finds the lock held with nobody answering runs as
 * Ordinary. Tests pump the default main context while a later start runs on another thread, since
 * the listener's callbacks arrive through that context. The wire encoding, the close-on-exec
 * flags, the files left after a kill and the choice of folder are covered too.
 */
#include "host/single_instance.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>
#include <sys/file.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <future>
#include <optional>
#include <thread>

#include <glib.h>
#include <gtest/gtest.h>

#include "support/wait_until.h"

namespace morvenna::host {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Identifier for every instance in these tests; the lock file is this plus -sim and the socket is
// this plus -siw.
constexpr std::string_view ID = "pl.morvenna.test";

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's and creates the folder, so each test gets its own lock and
        // socket.
        char pattern[] = "/tmp/mv-si-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    // Runs the default main context until `done` or the deadline.
    template <typename Done>
    void pump_until(Done done, std::chrono::milliseconds limit = morvenna::test::WAIT_LIMIT) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < deadline) g_main_context_iteration(nullptr, FALSE);
    }

    // Asserts that this start became First, which needs the lock to be free in this folder.
    SingleInstance first_instance() {
        auto instance = SingleInstance::acquire(folder, ID, SecondStart{});
        EXPECT_TRUE(instance);
        EXPECT_EQ(instance->role(), SingleInstance::Role::First);
        return std::move(*instance);
    }

    fs::path folder;
};

TEST_F(SingleInstanceTest, ALaterStartHandsOverAndTheFirstGetsIt) {
    SingleInstance first = first_instance();
    std::optional<SecondStart> received;
    auto listener = HandoverListener::start(first.listen_fd(), [&](SecondStart start) { received = std::move(start); });

    // An empty argument and a non-ASCII file name check that the encoding keeps them intact.
    const SecondStart later{"/home/u/sprawy", {"--opcja", "", "żółw.json"}, "token-123"};
    // The later start runs on another thread: its hand-over waits for the listener, whose callback
    // fires only while the main context below is pumped.
    auto second = std::async(std::launch::async, [&] { return SingleInstance::acquire(folder, ID, later); });
    pump_until([&] { return received.has_value() && second.wait_for(0ms) == std::future_status::ready; });

    auto role = second.get();
    ASSERT_TRUE(role);
    EXPECT_EQ(role->role(), SingleInstance::Role::HandedOver);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->working_folder, later.working_folder);
    EXPECT_EQ(received->arguments, later.arguments);
    EXPECT_EQ(received->activation_token, "token-123");
}

TEST_F(SingleInstanceTest, LockHeldButNobodyListeningRunsAsOrdinary) {
    const fs::path lock_path = folder / (std::string(ID) + "-sim");
    const int lock = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    // With the lock taken by the test itself, no instance is listening on the socket.
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    // Once with no socket at all, once with a stale socket file. Nobody
    // answers, so the start must not wait for the hand-over's timeout: made
    // longer than any test run may take, waiting it out hangs the test until
    // the run is stopped, where a slow machine only makes it slower.
    constexpr auto timeout = std::chrono::hours(24);
    // Round 0 runs with no socket file; round 1 runs after a bound but never listening socket has
    // been left at the socket path.
    for (int round = 0; round < 2; ++round) {
        auto later = SingleInstance::acquire(folder, ID, SecondStart{}, timeout);
        ASSERT_TRUE(later);
        EXPECT_EQ(later->role(), SingleInstance::Role::Ordinary);
        if (round == 1) break;

        // bind creates the socket file, and closing without listen leaves a file whose connects
        // are refused.
        const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const auto socket_path = (folder / (std::string(ID) + "-siw")).string();
        ::strcpy(address.sun_path, socket_path.c_str());
        ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(stale);  // the file stays, nobody listens
    }
    ::close(lock);
}

// The child takes the lock, reports its role through the pipe and pauses until SIGKILL, so none of
// its own cleanup runs. The next start must still become First and receive hand-overs despite the
// socket file the child left.
TEST_F(SingleInstanceTest, AFirstInstanceKilledOutrightDoesNotBlockTheNext) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto instance = SingleInstance::acquire(folder, ID, SecondStart{});
        const char role = instance && instance->role() == SingleInstance::Role::First ? 'F' : 'x';
        (void)::write(ready[1], &role, 1);
        for (;;) ::pause();
    }
    char role = 0;
    ASSERT_EQ(::read(ready[0], &role, 1), 1);
    EXPECT_EQ(role, 'F');
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_TRUE(fs::exists(folder / (std::string(ID) + "-siw")));  // left behind

    SingleInstance next = first_instance();
    std::optional<SecondStart> received;
    auto listener = HandoverListener::start(next.listen_fd(), [&](SecondStart start) { received = std::move(start); });
    auto later = std::async(std::launch::async, [&] { return SingleInstance::acquire(folder, ID, SecondStart{"/x", {}, ""}); });
    pump_until([&] { return received.has_value() && later.wait_for(0ms) == std::future_status::ready; });
    auto result = later.get();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->role(), SingleInstance::Role::HandedOver);
    EXPECT_TRUE(received);
}

TEST_F(SingleInstanceTest, LockAndSocketAreClosedOnExec) {
    SingleInstance first = first_instance();
    EXPECT_NE(::fcntl(first.listen_fd(), F_GETFD) & FD_CLOEXEC, 0);
    // Canonical, since the /proc links name the resolved path of the lock file.
    const fs::path lock_path = fs::canonical(folder / (std::string(ID) + "-sim"));
    int lock_fds = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // The error_code form returns an empty path instead of throwing when an entry cannot be
        // read, and that path then fails the comparison.
        if (fs::read_symlink(entry.path(), error) != lock_path) continue;
        ++lock_fds;
        const int fd = std::stoi(entry.path().filename().string());
        EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    }
    // Exactly one descriptor refers to the lock, and it was checked for close-on-exec above.
    EXPECT_EQ(lock_fds, 1);
}

TEST_F(SingleInstanceTest, ReleasingTheFirstInstanceLetsTheNextBeFirst) {
    {
        SingleInstance first = first_instance();
    }
    // Destroying the first instance removes its socket file, and the next start can again become
    // First.
    EXPECT_FALSE(fs::exists(folder / (std::string(ID) + "-siw")));
    SingleInstance again = first_instance();
    EXPECT_GE(again.listen_fd(), 0);
}

TEST_F(SingleInstanceTest, OversizedOrForeignHandOversAreDropped) {
    SingleInstance first = first_instance();
    int calls = 0;
    auto listener = HandoverListener::start(first.listen_fd(), [&](SecondStart) { ++calls; });

    const auto socket_path = (folder / (std::string(ID) + "-siw")).string();
    // One payload is ten bytes over MAX_HANDOVER_BYTES and the other is short foreign text;
    // neither may reach the callback.
    const std::string payloads[] = {std::string("MVH1") + std::string(MAX_HANDOVER_BYTES + 10, 'a'), "hello"};
    for (const auto& payload : payloads) {
        auto sent = std::async(std::launch::async, [&] {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            ::strcpy(address.sun_path, socket_path.c_str());
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) return -1;
            (void)::send(fd, payload.data(), payload.size(), MSG_NOSIGNAL);
            ::shutdown(fd, SHUT_WR);
            char ack = 0;
            const auto n = ::recv(fd, &ack, 1, 0);  // the listener closes without acknowledging
            ::close(fd);
            return static_cast<int>(n);
        });
        pump_until([&] { return sent.wait_for(0ms) == std::future_status::ready; });
        // recv gives 0 on close and -1 on error; either way, no acknowledgement byte came back.
        EXPECT_LE(sent.get(), 0);
    }
    EXPECT_EQ(calls, 0);
}

// encode_handover and decode_handover must round-trip empty fields, spaces and non-ASCII text. The
// decoder must refuse empty, truncated, wrongly prefixed and incomplete bytes.
TEST(HandoverMessage, RoundTripsAndRejectsForeignBytes) {
    const SecondStart starts[] = {
        {"", {}, ""},
        {"/a b", {"", ""}, "t"},
        {"/ścieżka", {"--x", "y z"}, "DESKTOP-1"},
    };
    for (const auto& start : starts) {
        auto decoded = decode_handover(encode_handover(start));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->working_folder, start.working_folder);
        EXPECT_EQ(decoded->arguments, start.arguments);
        EXPECT_EQ(decoded->activation_token, start.activation_token);
    }
    const std::string bad[] = {"", "MVH", "XXXX/a", "MVH1token-only"};
    for (const auto& bytes : bad) {
        std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
        EXPECT_FALSE(decode_handover(data)) << bytes;
    }
}

TEST(InstanceFolder, PrefersTheRuntimeFolderElseAPrivateTempFolder) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string previous = saved ? saved : "";

    ::setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);
    auto runtime = instance_folder(ID);
    ASSERT_TRUE(runtime);
    // With XDG_RUNTIME_DIR set, its value is returned as the folder.
    EXPECT_EQ(*runtime, fs::path("/run/user/4242"));

    ::unsetenv("XDG_RUNTIME_DIR");
    const std::string identifier = "pl.morvenna.test-" + std::to_string(::getpid());
    auto temp = instance_folder(identifier);
    ASSERT_TRUE(temp);
    struct stat info {};
    ASSERT_EQ(::lstat(temp->c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The fallback folder must be a real directory with mode 0700, owned by the current user.
    EXPECT_EQ(info.st_mode & 0777, 0700U);
    EXPECT_EQ(info.st_uid, ::getuid());
    fs::remove(*temp);

    // A link planted where the folder belongs is refused.
    fs::create_directory_symlink("/", *temp);
    EXPECT_FALSE(instance_folder(identifier));
    fs::remove(*temp);

    // Restored only if it was set before; otherwise it stays unset.
    if (saved) ::setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
}

}  // namespace
}  // namespace morvenna::host
