// libFuzzer target: the path check of the file commands and the local-file
// protocol, on a small real tree with links in and out of a granted folder.
//
// The input (after its first byte, which chooses whether a link in the last
// place is followed) is a path below the granted folder. Whenever the check
// lets it through, what is opened for it lies inside the granted folder, and
// where the kernel itself can open the path as sent it reaches that same file.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fs_service/real_path.h"
#include "fs_service/scopes.h"

namespace fs = std::filesystem;
namespace fss = morvenna::fs_service;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

struct Tree {
    fs::path root;
    fs::path granted;
    fss::Scope scope;
};

Tree& tree() {
    static Tree* made = [] {
        auto* t = new Tree;
        std::string pattern = (fs::temp_directory_path() / "morvenna-fuzz-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr);
        t->root = fs::canonical(pattern);
        t->granted = t->root / "granted";
        fs::create_directories(t->granted / "sub/deeper");
        fs::create_directories(t->root / "outside/deeper");
        std::ofstream(t->granted / "a.json") << "a";
        std::ofstream(t->root / "outside/secret.txt") << "tajne";
        fs::create_directory_symlink("sub", t->granted / "in");
        fs::create_directory_symlink("../outside", t->granted / "out");
        fs::create_directory_symlink(t->root / "outside/deeper", t->granted / "sub/abs");
        fs::create_directory_symlink("../sub/deeper/..", t->granted / "sub/up");
        fs::create_symlink("../outside/new.txt", t->granted / "dangling");
        fs::create_symlink("loop", t->granted / "loop");
        fs::create_symlink("..", t->granted / "sub/parent");
        t->scope.grant_directory_recursive(t->granted);
        return t;
    }();
    return *made;
}

// Where a descriptor really is, as the kernel names it.
fs::path where(int fd) { return fs::read_symlink("/proc/self/fd/" + std::to_string(fd)); }

bool same_file(int a, int b) {
    struct stat x {}, y {};
    return ::fstat(a, &x) == 0 && ::fstat(b, &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 300) return 0;
    Tree& t = tree();
    const auto last = (data[0] & 1) != 0 ? fss::LastLink::Keep : fss::LastLink::Follow;
    const std::string sent = t.granted.string() + "/" + std::string(reinterpret_cast<const char*>(data + 1), size - 1);

    const auto real = fss::resolve_real_path(sent, last);
    if (!real) return 0;
    check(real->is_absolute());
    for (const auto& part : real->relative_path()) check(part != "." && part != ".." && !part.empty());
    if (!t.scope.is_allowed(*real)) return 0;

    // What the commands open for it lies inside, whether it exists or not.
    morvenna::FileDescriptor opened = fss::open_real_path(*real, O_PATH);
    morvenna::FileDescriptor folder = fss::open_real_parent(*real);
    if (opened.is_open()) check(fss::is_same_or_inside(where(opened.get()), t.granted));
    if (folder.is_open()) check(fss::is_same_or_inside(where(folder.get()), t.granted) || *real == t.granted);

    // Where the kernel reaches the text as sent, the check reached the same.
    if (sent.find('\0') == std::string::npos) {
        const int flags = O_PATH | O_CLOEXEC | (last == fss::LastLink::Keep ? O_NOFOLLOW : 0);
        morvenna::FileDescriptor kernel(::open(sent.c_str(), flags));
        if (kernel.is_open()) check(opened.is_open() && same_file(kernel.get(), opened.get()));
    }
    return 0;
}
