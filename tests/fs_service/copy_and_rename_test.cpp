// Copies stream through a temporary file beside the target; renames flush
// what they move. What a power cut would show cannot be tested here: these
// tests hold the memory bound, the failures and the results.

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

#include "file_commands_fixture.h"

namespace {

// The kernel's count of this process's resident memory, in KiB.
long status_kib(const std::string& field) {
    // Returns the number after "Field:", for example 1234 for "VmHWM:   1234 kB"; stol skips the
    // spaces and stops at " kB". The result is -1 when the field is missing.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
    return -1;
}

// Starts the peak of resident memory afresh from what is resident now.
bool reset_peak_memory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    // good() tells whether the kernel accepted the write; where it refuses, the peak cannot be
    // reset.
    return clear.good();
}

// A sparse file of `size` bytes with a mark at its start, middle and end.
void make_big_file(const std::string& path, off_t size) {
    // ftruncate sets the length without writing data, so only the three marks are stored and the
    // rest is a hole.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    // For 64 MiB the marks are at offsets 0, 33554432 and 67108863.
    ASSERT_EQ(::pwrite(fd, "A", 1, 0), 1);
    ASSERT_EQ(::pwrite(fd, "M", 1, size / 2), 1);
    ASSERT_EQ(::pwrite(fd, "Z", 1, size - 1), 1);
    ::close(fd);
}

// Any name ending in ".tmp" counts as a leftover temporary file.
bool has_temporary_file(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().ends_with(".tmp")) return true;
    return false;
}

std::string bytes_at(const std::string& path, std::initializer_list<off_t> offsets) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::string out;
    for (off_t offset : offsets) {
        char c = '?';
        // '!' marks a short read, such as an offset past the end; a hole in a sparse file reads as
        // '\0'.
        if (::pread(fd, &c, 1, offset) != 1) c = '!';
        out += c;
    }
    ::close(fd);
    return out;
}

}  // namespace

TEST_F(FileCommandsTest, CopyOfABigFileHoldsOneBufferNotTheFile) {
    // 64 MiB is four times the 16 MiB growth bound, so a copy that held the whole file would fail
    // the check.
    constexpr off_t SIZE = 64 * 1024 * 1024;
    make_big_file(g("nagranie.webm"), SIZE);
    tree.write("granted/sub/kopia.webm", "stara kopia");
    // Without the reset the peak would include memory used earlier in the process.
    ASSERT_TRUE(reset_peak_memory()) << "the peak of resident memory cannot be measured here";
    const long before = status_kib("VmRSS");
    const Answer copied = call("copy_file", {{"fromPath", g("nagranie.webm")}, {"toPath", g("sub/kopia.webm")}});
    // The peak reached during the copy minus what was resident before it.
    const long growth_kib = status_kib("VmHWM") - before;
    EXPECT_EQ(copied.json, json(nullptr)) << copied.error;
    EXPECT_LT(growth_kib, 16 * 1024) << "the copy held " << growth_kib << " KiB";
    EXPECT_EQ(fs::file_size(g("sub/kopia.webm")), static_cast<std::uintmax_t>(SIZE));
    // The three marks plus offset 1, which lies in the hole and must read as NUL.
    EXPECT_EQ(bytes_at(g("sub/kopia.webm"), {0, SIZE / 2, SIZE - 1, 1}), std::string("AMZ") + '\0');
    // No temporary file may be left beside the target once the copy is done.
    EXPECT_FALSE(has_temporary_file(g("sub")));
}

// Each case fails at a different point, and the snapshot of sub must stay the same after every
// one.
TEST_F(FileCommandsTest, AFailedCopyLeavesTheTargetAsItWasAndNoTemporaryFile) {
    make_big_file(g("nagranie.webm"), 4 * 1024 * 1024);
    tree.write("granted/sub/kopia.webm", "stara kopia");
    tree.mkdir("granted/sub/folder");
    ASSERT_EQ(::mkfifo(g("pipe").c_str(), 0600), 0);
    struct Case {
        std::string from;
        std::string to;
        std::string error;
        // No file-size limit unless the case sets one.
        rlim_t size_limit = RLIM_INFINITY;
    };
    const Case cases[] = {
        // The disk takes 1 MiB, then refuses: the copy stops halfway.
        {g("nagranie.webm"), g("sub/kopia.webm"),
         "Nie udało się zapisać pliku " + g("sub/kopia.webm") + ": plik jest za duży dla tego dysku", 1024 * 1024},
        {g("nagranie.webm"), g("sub/folder"), "Nie udało się zapisać pliku " + g("sub/folder") + ": to jest folder"},
        {g("nagranie.webm"), g("sub/missing/kopia.webm"),
         "Nie udało się zapisać pliku " + g("sub/missing/kopia.webm") + ": nie ma takiego pliku ani folderu"},
        {g("gone.webm"), g("sub/kopia.webm"), "Nie udało się odczytać pliku " + g("gone.webm") + ": nie ma takiego pliku ani folderu"},
        {g("sub"), g("sub/kopia.webm"), "Nie udało się odczytać pliku " + g("sub") + ": to nie jest zwykły plik"},
        {g("pipe"), g("sub/kopia.webm"), "Nie udało się odczytać pliku " + g("pipe") + ": to nie jest zwykły plik"},
    };
    // Taken after all fixtures exist; the fifo lies in granted and not in sub, so it is not part
    // of this snapshot.
    const std::string before = snapshot("granted/sub");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from + " -> " + c.to);
        Answer answer;
        {
            // The limit holds only inside these braces, so it never outlasts the one call.
            FileSizeLimit limit(c.size_limit);
            answer = call("copy_file", {{"fromPath", c.from}, {"toPath", c.to}});
        }
        expect_error(answer, c.error);
        EXPECT_EQ(snapshot("granted/sub"), before);
    }
}

TEST_F(FileCommandsTest, CopyReplacesAnExistingTargetWhole) {
    tree.write("granted/sub/kopia.json", "stara, dłuższa treść pliku");
    EXPECT_EQ(call("copy_file", {{"fromPath", g("a.json")}, {"toPath", g("sub/kopia.json")}}).json, json(nullptr));
    EXPECT_EQ(tree.read("granted/sub/kopia.json"), "{\"a\":1}");
    // Onto itself: the same content.
    EXPECT_EQ(call("copy_file", {{"fromPath", g("a.json")}, {"toPath", g("sub/../a.json")}}).json, json(nullptr));
    // Copying a file onto itself through "sub/.." leaves its content intact.
    EXPECT_EQ(tree.read("granted/a.json"), "{\"a\":1}");
    // g("") is the granted folder itself.
    EXPECT_FALSE(has_temporary_file(g("")));
    EXPECT_FALSE(has_temporary_file(g("sub")));
}

TEST_F(FileCommandsTest, RenameMovesFilesFoldersAndLinksAndFailsAsBefore) {
    tree.mkdir("granted/case/media");
    tree.write("granted/case/media/a.webm", "a");
    tree.mkdir("granted/full");
    tree.write("granted/full/x", "x");
    tree.mkdir("granted/empty");
    tree.write("granted/b.json.tmp", "nowa");
    // A link inside granted pointing at a file outside it.
    fs::create_symlink(root / "outside/secret.txt", root / "granted/link");
    struct Case {
        std::string from;
        std::string to;
        std::string error;  // empty: it succeeds
    };
    // The cases run in order and build on each other: "case" moves to sub/case, and then sub/case
    // replaces "empty", so the later "empty" is that moved folder.
    const Case cases[] = {
        {g("b.json.tmp"), g("a.json"), ""},  // over an existing file
        {g("case"), g("sub/case"), ""},      // a folder with its contents
        {g("sub/case"), g("empty"), ""},     // a folder over an empty folder
        {g("link"), g("sub/link"), ""},      // the link itself
        {g("gone"), g("x"), "Nie udało się przenieść " + g("gone") + ": nie ma takiego pliku ani folderu"},
        {g("empty"), g("full"), "Nie udało się przenieść " + g("empty") + ": folder nie jest pusty"},
        {g("a.json"), g("full"), "Nie udało się przenieść " + g("a.json") + ": to jest folder"},
        {g("a.json"), g("missing/a.json"), "Nie udało się przenieść " + g("a.json") + ": nie ma takiego pliku ani folderu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from + " -> " + c.to);
        const Answer answer = call("rename", {{"oldPath", c.from}, {"newPath", c.to}});
        if (c.error.empty()) {
            EXPECT_EQ(answer.json, json(nullptr)) << answer.error;
        } else {
            expect_error(answer, c.error);
        }
    }
    // The .tmp file took the place of a.json.
    EXPECT_EQ(tree.read("granted/a.json"), "nowa");
    EXPECT_FALSE(fs::exists(g("b.json.tmp")));
    // The moved folder kept its contents under the name of the empty folder it replaced.
    EXPECT_EQ(tree.read("granted/empty/media/a.webm"), "a");
    EXPECT_FALSE(fs::exists(g("case")));
    EXPECT_TRUE(fs::is_symlink(g("sub/link")));
    // Only the link moved; the file it points to outside is untouched.
    EXPECT_EQ(tree.read("outside/secret.txt"), "tajne");
    // The failed moves left "full" as it was.
    EXPECT_EQ(tree.read("granted/full/x"), "x");
}
