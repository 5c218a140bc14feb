// Serves a 1 GiB file in ranges through serve_local_file, the way the media
// player reads a long recording (each answer at most 1,024,000 bytes), and
// times it beside `cat` of the same file to /dev/null in the same run. The
// page cache is warmed first, so both read from memory.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fs_service/scopes.h"
#include "local_files/serve_local_file.h"

// Declared here so posix_spawnp can pass this process's environment on to the spawned cat.
extern char** environ;

namespace fs = std::filesystem;
using morvenna::host::SchemeRequest;
using morvenna::host::SchemeResponse;

namespace {

// 1 << 30 is 1,073,741,824 bytes. In ranges of 1,024,000 bytes that is 1,049 requests, the count
// main prints using ceiling division.
constexpr std::uint64_t FILE_SIZE = 1ULL << 30;

// Rewrites the file only when it is missing or has another size, so later runs reuse it. The
// content is a 1 MiB block written 1,024 times, and the process exits with code 2 if the file
// cannot be created.
void make_file(const fs::path& path) {
    if (fs::exists(path) && fs::file_size(path) == FILE_SIZE) return;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) std::exit(2);
    std::vector<unsigned char> block(1 << 20);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<unsigned char>(i * 31 + (i >> 9));
    for (std::uint64_t done = 0; done < FILE_SIZE; done += block.size()) {
        // Stamps each block's first byte with its megabyte index, wrapping at 256, so neighbouring
        // blocks differ. For example, the block at 3 MiB starts with byte 3.
        block[0] = static_cast<unsigned char>(done >> 20);
        std::fwrite(block.data(), 1, block.size(), out);
    }
    std::fclose(out);
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The timing covers the whole cat process, spawn and wait included. A file action opens /dev/null
// as the child's stdout, and a failed spawn exits with code 3.
double time_cat(const fs::path& path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string file = path.string();
    // argv needs non-const char*, hence the const_cast. The string named file keeps the path's
    // storage alive until the spawn returns.
    char* argv[] = {const_cast<char*>("cat"), file.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "cat", &actions, nullptr, argv, environ) != 0) std::exit(3);
    int status = 0;
    waitpid(pid, &status, 0);
    const double took = seconds_since(start);
    posix_spawn_file_actions_destroy(&actions);
    return took;
}

// Percent-encodes every byte, even letters, as %XX in uppercase hex; for example, "/a" becomes
// "%2F%61".
std::string encode(const std::string& text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        out += '%';
        out += HEX[c >> 4];
        out += HEX[c & 15];
    }
    return out;
}

// Returns the seconds, and checks that every byte of the file went out once.
double time_ranges(const morvenna::local_files::LocalFileContext& context, const fs::path& path) {
    SchemeRequest request;
    request.method = "GET";
    request.uri = "asset://localhost/" + encode(path.string());
    // A placeholder at index 0 that each pass rewrites, so one request object serves the whole
    // loop.
    request.headers.emplace_back("range", "");
    std::uint64_t served = 0;
    const auto start = std::chrono::steady_clock::now();
    while (served < FILE_SIZE) {
        // An open-ended range starting at the first byte not yet received, so the server chooses
        // the length; the second request reads "bytes=1024000-".
        request.headers[0].second = "bytes=" + std::to_string(served) + "-";
        SchemeResponse response = morvenna::local_files::serve_local_file(context, request);
        // The range is streamed from the open file; read it as the scheme glue does.
        const auto failed = morvenna::local_files::read_streamed(response);
        // A non-empty body on every pass also guarantees the loop advances. Any other outcome ends
        // the process with code 4.
        if (failed || response.status != 206 || response.body.empty()) {
            std::fprintf(stderr, "unexpected answer %d at %llu\n", response.status,
                         static_cast<unsigned long long>(served));
            std::exit(4);
        }
        served += response.body.size();
    }
    return seconds_since(start);
}

// Takes the vector by value so the sort leaves the caller's copy untouched. With an even count it
// picks the upper middle: for 4 values, index 2.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // std::max lifts "0" or non-numeric text, which atoi turns into 0, to one run.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const fs::path file = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "morvenna-local-files-bench.bin";
    make_file(file);

    morvenna::fs_service::Scope scope;
    // Both the grant and the path that time_ranges sends are canonical, so the scope check
    // compares like with like.
    scope.grant_directory_recursive(fs::canonical(file.parent_path()));
    morvenna::local_files::LocalFileContext context;
    context.scope = &scope;
    context.page_origin = "morvenna://localhost";
    // The sniffer ignores the bytes, so every range gets the same type.
    context.sniff = [](std::span<const std::uint8_t>, std::string_view) { return std::string("video/webm"); };

    (void)time_cat(file);  // warm the page cache
    std::vector<double> cat_times;
    std::vector<double> range_times;
    // Alternates cat and ranges within each run, so both see similar cache and system state.
    for (int i = 0; i < runs; ++i) {
        cat_times.push_back(time_cat(file));
        range_times.push_back(time_ranges(context, fs::canonical(file)));
    }
    const double cat_s = median(cat_times);
    const double ranges_s = median(range_times);
    const double mib = static_cast<double>(FILE_SIZE) / (1 << 20);
    std::printf("file: %s (%llu bytes), %d runs, medians\n", file.c_str(), static_cast<unsigned long long>(FILE_SIZE),
                runs);
    std::printf("serve_local_file in ranges of 1,024,000 bytes: %.3f s  %.0f MiB/s  (%llu requests)\n", ranges_s,
                mib / ranges_s, static_cast<unsigned long long>((FILE_SIZE + 1023999) / 1024000));
    std::printf("reference: cat > /dev/null:                    %.3f s  %.0f MiB/s\n", cat_s, mib / cat_s);
    std::printf("ratio (ranges / cat): %.2fx\n", ranges_s / cat_s);
    return 0;
}
