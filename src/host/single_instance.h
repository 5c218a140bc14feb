#pragma once

// One running instance per user and application identifier.
//
// The first instance holds an exclusive lock on "<identifier>-sim" and listens
// on the Unix socket "<identifier>-siw", both in $XDG_RUNTIME_DIR (else in a
// folder of this user's own under the temp folder). A later start that finds
// the lock held connects to the socket, hands over its working folder,
// arguments and activation token, waits at most HANDOVER_TIMEOUT_MS for the
// first instance to take them and ends with exit code 0. When the lock is
// held but nothing accepts (the first instance is still starting, or died
// leaving a stale socket), the later start goes on as an ordinary instance.
// The kernel drops the lock of a process that dies, so a first instance
// killed outright never blocks the next start; its stale socket is removed
// by the next holder of the lock.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace morvenna::host {

inline constexpr std::chrono::milliseconds HANDOVER_TIMEOUT{10000};
inline constexpr std::size_t MAX_HANDOVER_BYTES = 64 * 1024;

// What a later start of the program hands over.
struct SecondStart {
    std::string working_folder;
    std::vector<std::string> arguments;
    std::string activation_token;  // XDG_ACTIVATION_TOKEN or DESKTOP_STARTUP_ID; may be empty
};

std::vector<std::uint8_t> encode_handover(const SecondStart& start);
Result<SecondStart> decode_handover(std::span<const std::uint8_t> bytes);

// $XDG_RUNTIME_DIR when set to an absolute path; else <temp>/<identifier>-<uid>,
// created 0700, owned by this user and not a symbolic link.
Result<std::filesystem::path> instance_folder(std::string_view identifier);

// This process's own hand-over: working folder, arguments and the token from
// XDG_ACTIVATION_TOKEN or DESKTOP_STARTUP_ID.
SecondStart describe_this_start(int argc, char** argv);

class SingleInstance {
public:
    enum class Role { First, HandedOver, Ordinary };

    // Decides this process's role. Only an unusable folder fails.
    static Result<SingleInstance> acquire(const std::filesystem::path& folder, std::string_view identifier,
                                          const SecondStart& self,
                                          std::chrono::milliseconds timeout = HANDOVER_TIMEOUT);

    SingleInstance(SingleInstance&& other) noexcept;
    SingleInstance& operator=(SingleInstance&& other) noexcept;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance();

    [[nodiscard]] Role role() const { return m_role; }
    // The listening socket of a first instance, else -1. Owned by this object.
    [[nodiscard]] int listen_fd() const { return m_listen_fd; }

private:
    SingleInstance() = default;
    void release();

    Role m_role = Role::Ordinary;
    int m_lock_fd = -1;
    int m_listen_fd = -1;
    std::filesystem::path m_socket_path;
};

// Takes hand-overs from the listening socket of a first instance, on the
// default GLib main context: each connection may send at most
// MAX_HANDOVER_BYTES within HANDOVER_TIMEOUT, from a process of the same
// user; then `on_handover` runs with what it sent and the sender is told.
class HandoverListener {
public:
    using Callback = std::function<void(SecondStart)>;
    static std::unique_ptr<HandoverListener> start(int listen_fd, Callback on_handover);
    ~HandoverListener();
    HandoverListener(const HandoverListener&) = delete;
    HandoverListener& operator=(const HandoverListener&) = delete;

    struct Impl;

private:
    explicit HandoverListener(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace morvenna::host
