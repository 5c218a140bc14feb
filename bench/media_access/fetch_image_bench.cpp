// fetch_image of a 100 MiB image from a loopback server beside curl writing
// the same address to /dev/null. The server runs in a child process and
// sends the body with sendfile; each fetch_image runs in a child process of
// its own so that its peak resident memory can be read.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "media_access/fetch_image.h"

namespace {

using Clock = std::chrono::steady_clock;
// The served body is exactly the fetch limit in length.
constexpr std::uint64_t BODY = morvenna::media_access::MAX_IMAGE_BYTES;

// Runs in the server child until it is killed. Each connection gets the same 200 head and the
// whole body, and its request text is never inspected.
[[noreturn]] void serve(int listener, int body_fd) {
    for (;;) {
        const int fd = ::accept(listener, nullptr, nullptr);
        if (fd < 0) continue;
        char buffer[8192];
        std::string request;
        // Reads until the blank line that ends the headers. A closed or failed receive stops
        // reading, but the answer is still sent.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                                 std::to_string(BODY) + "\r\nConnection: close\r\n\r\n";
        ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
        // Each connection starts at offset 0. sendfile advances the offset itself, so the loop
        // resumes partial sends and stops on 0 or an error.
        off_t offset = 0;
        while (static_cast<std::uint64_t>(offset) < BODY) {
            if (::sendfile(fd, body_fd, &offset, BODY - static_cast<std::uint64_t>(offset)) <= 0) break;
        }
        ::close(fd);
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// ru_maxrss is the peak resident size so far; on Linux it is in kilobytes.
long peak_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Copied byte for byte through the pipe, which works because the child is a fork of the same
// program.
struct FetchRun {
    double seconds = 0;
    long baseline_kib = 0;
    long peak_kib = 0;
    bool ok = false;
};

// A fresh child per fetch means its peak measures only this fetch on top of what fork inherited,
// recorded as the baseline.
FetchRun fetch_in_child(const std::string& url) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) std::exit(1);
    const pid_t child = fork();
    if (child == 0) {
        ::close(pipe_fds[0]);
        FetchRun run;
        run.baseline_kib = peak_kib();
        const auto start = Clock::now();
        const auto reply = morvenna::media_access::fetch_image(url);
        run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        run.peak_kib = peak_kib();
        run.ok = reply.has_value() && reply->size() > BODY;
        if (!reply) std::fprintf(stderr, "fetch_image: %s\n", reply.error().message.c_str());
        (void)!::write(pipe_fds[1], &run, sizeof run);
        // _exit skips the atexit handlers and stdio buffers inherited from the parent.
        _exit(0);
    }
    ::close(pipe_fds[1]);
    FetchRun run;
    (void)!::read(pipe_fds[0], &run, sizeof run);
    ::close(pipe_fds[0]);
    waitpid(child, nullptr, 0);
    return run;
}

// The timing includes fork and exec. The --noproxy "*" flag keeps proxy settings away from
// loopback, and exit code 127 marks a curl that could not be started.
double curl_seconds(const std::string& url) {
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execlp("curl", "curl", "-s", "-o", "/dev/null", "--noproxy", "*", url.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "curl failed\n");
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 7;

    // The body: a memory file of 100 MiB with a repeating pattern.
    const int body_fd = memfd_create("image", 0);
    // A 1 MiB pattern block written repeatedly into a memfd, so the server's sendfile reads from
    // memory.
    std::vector<char> block(1 << 20);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 31 + 7);
    for (std::uint64_t written = 0; written < BODY; written += block.size()) {
        (void)!::write(body_fd, block.data(), block.size());
    }

    // The address is zero-initialised, so port 0 lets the kernel choose a free port, which
    // getsockname reads back.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 16) != 0) {
        std::perror("listen");
        return 1;
    }
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    // The server child inherits the listener and the body descriptor; the parent then closes its
    // own copy of the listener.
    const pid_t server = fork();
    if (server == 0) serve(listener, body_fd);
    ::close(listener);

    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/bench.png";
    std::vector<double> ours;
    std::vector<double> theirs;
    long worst_overhead_kib = 0;
    for (int i = 0; i < rounds; ++i) {
        const FetchRun run = fetch_in_child(url);
        if (!run.ok) {
            kill(server, SIGTERM);
            return 1;
        }
        ours.push_back(run.seconds);
        // The overhead is the peak growth minus the body in KiB. For example, a baseline of 5,000
        // and a peak of 110,000 with a 102,400 KiB body gives 2,600.
        worst_overhead_kib = std::max(worst_overhead_kib, run.peak_kib - run.baseline_kib - static_cast<long>(BODY / 1024));
        theirs.push_back(curl_seconds(url));
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);

    const double ours_median = median(ours);
    const double theirs_median = median(theirs);
    std::printf("body: %llu bytes, rounds: %d\n", static_cast<unsigned long long>(BODY), rounds);
    std::printf("fetch_image median: %.3f s (%.0f MiB/s)\n", ours_median, 100.0 / ours_median);
    std::printf("curl -o /dev/null median: %.3f s (%.0f MiB/s)\n", theirs_median, 100.0 / theirs_median);
    std::printf("ratio fetch_image / curl: %.2f\n", ours_median / theirs_median);
    std::printf("peak memory above the body (worst run): %ld KiB\n", worst_overhead_kib);
    return 0;
}
