/*
 * Runs getaddrinfo on a detached thread and waits on a condition variable only until the caller's
 * deadline, then offers a filter that removes blocked addresses. The lookup state lives in a
 * shared_ptr held by both sides, so the thread can still write its result after a timed-out caller
 * has returned. Addresses keep the system's order with repeats removed.
 */
#include "media_access/resolver.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "media_access/fetch_codes.h"

namespace morvenna::media_access {

namespace {

// Every field is touched only under mutex; done tells the waiter that status and addresses are
// final.
struct Lookup {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    int status = 0;
    std::vector<IpAddress> addresses;
};

struct AddrinfoDeleter {
    void operator()(addrinfo* info) const { freeaddrinfo(info); }
};

void run_lookup(const std::shared_ptr<Lookup>& lookup, const std::string& name) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* raw = nullptr;
    const int status = getaddrinfo(name.c_str(), nullptr, &hints, &raw);
    // Owning the list at once frees it on every path; unique_ptr skips the deleter while raw is
    // null.
    std::unique_ptr<addrinfo, AddrinfoDeleter> list(raw);
    std::vector<IpAddress> addresses;
    // When the lookup failed the loop body never runs, so addresses stays empty.
    for (const addrinfo* item = list.get(); status == 0 && item != nullptr; item = item->ai_next) {
        IpAddress address;
        if (item->ai_family == AF_INET) {
            const auto* in = reinterpret_cast<const sockaddr_in*>(item->ai_addr);  // NOLINT: sockaddr family cast
            const auto* b = reinterpret_cast<const std::uint8_t*>(&in->sin_addr);   // NOLINT
            address = IpAddress::v4(b[0], b[1], b[2], b[3]);
        } else if (item->ai_family == AF_INET6) {
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(item->ai_addr);  // NOLINT
            std::array<std::uint8_t, 16> bytes{};
            std::copy_n(reinterpret_cast<const std::uint8_t*>(&in6->sin6_addr), 16, bytes.begin());  // NOLINT
            address = IpAddress::v6(bytes);
        } else {
            continue;
        }
        // Repeated entries for one address keep only the first, so the order is preserved.
        if (std::find(addresses.begin(), addresses.end(), address) == addresses.end()) addresses.push_back(address);
    }
    std::lock_guard lock(lookup->mutex);
    lookup->status = status;
    lookup->addresses = std::move(addresses);
    lookup->done = true;
    lookup->finished.notify_all();
}

}  // namespace

Result<std::vector<IpAddress>> resolve_with_system(const std::string& name, Deadline deadline) {
    auto lookup = std::make_shared<Lookup>();
    try {
        // The lambda copies the shared_ptr and the name, so the detached thread keeps what it uses
        // alive after a timeout.
        std::thread([lookup, name] { run_lookup(lookup, name); }).detach();
    } catch (const std::system_error& error) {
        return make_error(std::string(NET_PREFIX) + error.what());
    }
    std::unique_lock lock(lookup->mutex);
    // The predicate covers spurious wakeups and a result posted before waiting; false means the
    // deadline came first.
    if (!lookup->finished.wait_until(lock, deadline, [&] { return lookup->done; })) {
        return make_error(TIMEOUT);
    }
    if (lookup->status != 0) {
        return make_error(std::string(NET_PREFIX) + "Could not resolve host: " + name + " (" +
                          gai_strerror(lookup->status) + ")");
    }
    return std::move(lookup->addresses);
}

Result<std::vector<IpAddress>> resolve_filtered(const Resolver& resolver, const std::string& name,
                                                Deadline deadline) {
    auto found = resolver(name, deadline);
    if (!found) return found.error();
    std::vector<IpAddress> usable;
    for (const auto& address : *found) {
        if (!is_blocked_address(address)) usable.push_back(address);
    }
    // A resolver answer with no addresses at all also ends as blocked.
    if (usable.empty()) return make_error(BLOCKED);
    return usable;
}

}  // namespace morvenna::media_access
