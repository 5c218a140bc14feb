// read_files: several files in one answer, each path judged exactly as
// read_file judges it and answered in an entry of its own.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_commands_fixture.h"

namespace {

using Kind = BatchEntryKind;

// Shorthands for the three entry kinds these tests expect.
BatchEntry bytes(std::string content) { return {Kind::Bytes, std::move(content)}; }
BatchEntry error(std::string text) { return {Kind::Error, std::move(text)}; }
BatchEntry alone(std::string text) { return {Kind::ReadAlone, std::move(text)}; }

// The text read_file gives for a failed read: the path, then the reason.
std::string read_error(const std::string& path, const std::string& reason) {
    return "Nie udało się odczytać pliku " + path + ": " + reason;
}

// A file of `size` zero bytes that takes no room on the disk.
void sparse_file(const std::string& path, off_t size) {
    // ftruncate to size gives a file of that length with no data written, so even a file past
    // MAX_BATCH_FILE_BYTES takes no disk room. O_TRUNC makes a rerun start from zero. A failed
    // ASSERT ends only this helper.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::ftruncate(file, size), 0);
    ::close(file);
}

class ReadFilesTest : public FileCommandsTest {
protected:
    // Sends the paths as a JSON list and decodes the answer into its entries.
    std::vector<BatchEntry> read(const std::vector<std::string>& paths) const {
        return batch_entries(call("read_files", {{"paths", paths}}));
    }
};

}  // namespace

// Good reads, refusals, read errors and an oversize file are mixed, with a.json first and last.
// Each answer must sit at its own path's position.
TEST_F(ReadFilesTest, AnswersEachPathInOrderWithItsBytesOrItsOwnError) {
    using namespace std::string_literals;
    tree.write("granted/b.json", "{\"b\":2}");
    tree.write("granted/empty.json", "");
    tree.write("granted/sub/.hidden", "ukryty");
    fs::create_directory_symlink(root / "outside", root / "granted/link");
    fs::create_symlink(root / "outside/secret.txt", root / "granted/file-link");
    fs::create_symlink(root / "granted/b.json", root / "granted/inside-link");
    ASSERT_EQ(::mkfifo(g("pipe").c_str(), 0600), 0);
    // One byte over the per-file limit gives a read-alone entry rather than an error. A file of
    // exactly the limit is read, checked by its own read below.
    sparse_file(g("huge.bin"), static_cast<off_t>(MAX_BATCH_FILE_BYTES) + 1);
    sparse_file(g("just-fits.bin"), static_cast<off_t>(MAX_BATCH_FILE_BYTES));
    // The NUL must be refused here just as read_file refuses it, not cut back to a.json.
    const std::string nul = g("a.json"s + '\0' + ".evil");
    struct Case {
        std::string path;
        BatchEntry expected;
    };
    const std::vector<Case> cases = {
        {g("a.json"), bytes("{\"a\":1}")},
        {o("secret.txt"), error(no_access_text(o("secret.txt")))},
        {g("b.json"), bytes("{\"b\":2}")},
        {g("../outside/secret.txt"), error(no_access_text(g("../outside/secret.txt")))},
        {g("link/secret.txt"), error(no_access_text(g("link/secret.txt")))},
        {g("file-link"), error(no_access_text(g("file-link")))},
        {g("inside-link"), bytes("{\"b\":2}")},
        {nul, error(no_access_text(nul))},
        {"relative/a.json", error(no_access_text("relative/a.json"))},
        {"", error(no_access_text(""))},
        {g("pipe"), error(read_error(g("pipe"), "to nie jest zwykły plik"))},
        {g("sub"), error(read_error(g("sub"), "to nie jest zwykły plik"))},
        {g("gone.json"), error(read_error(g("gone.json"), "nie ma takiego pliku ani folderu"))},
        {g("huge.bin"), alone("Plik " + g("huge.bin") + " jest za duży, by odczytać go razem z innymi.")},
        {g("empty.json"), bytes("")},
        {g("sub/.hidden"), bytes("ukryty")},
        {g("a.json"), bytes("{\"a\":1}")},
    };
    std::vector<std::string> paths;
    for (const auto& c : cases) paths.push_back(c.path);
    // The snapshots prove that reading changed nothing, for example that no gone.json was created.
    const std::string inside = snapshot("granted");
    const std::string outside = snapshot("outside");
    const auto entries = read(paths);
    ASSERT_EQ(entries.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(entries[i], cases[i].expected);
    }
    // Read alone, the file at the limit comes back whole as MAX_BATCH_FILE_BYTES zero bytes.
    EXPECT_EQ(read({g("just-fits.bin")}), std::vector<BatchEntry>{bytes(std::string(MAX_BATCH_FILE_BYTES, '\0'))});
    EXPECT_EQ(snapshot("granted"), inside);
    EXPECT_EQ(snapshot("outside"), outside);
}

// Each wrong argument refuses the whole command with one error and no entries. A list of exactly
// MAX_BATCH_PATHS is accepted, and an empty list gives an empty answer.
TEST_F(ReadFilesTest, RefusesAWrongArgumentOrAListTooLongWholeReadingNothing) {
    const std::string command = "plugin:fs|read_files";
    // One path over the limit, all of them a.json, so only the count can cause the refusal.
    std::vector<std::string> too_many(MAX_BATCH_PATHS + 1, g("a.json"));
    std::vector<std::string> most(MAX_BATCH_PATHS, g("a.json"));
    struct Case {
        json args;
        std::string error;
    };
    const std::vector<Case> cases = {
        {json::object(), "Błędny argument „paths” polecenia " + command + ": brak klucza."},
        {{{"paths", g("a.json")}}, "Błędny argument „paths” polecenia " + command + ": wartość nie jest listą tekstów."},
        {{{"paths", {g("a.json"), 7}}}, "Błędny argument „paths” polecenia " + command + ": wartość nie jest listą tekstów."},
        {{{"paths", nullptr}}, "Błędny argument „paths” polecenia " + command + ": wartość nie jest listą tekstów."},
        {{{"paths", too_many}},
         "Za dużo plików w jednym odczycie: " + std::to_string(MAX_BATCH_PATHS + 1) + " (najwyżej " +
             std::to_string(MAX_BATCH_PATHS) + ")."},
        {json::array({g("a.json")}), "Błędny argument „paths” polecenia " + command + ": argumenty nie są obiektem JSON."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.dump().substr(0, 120));
        expect_error(call("read_files", c.args), c.error);
    }
    // A raw body instead of JSON arguments gets its own refusal text.
    CommandRequest raw;
    raw.name = command;
    raw.payload = Bytes{1, 2, 3};
    expect_error(commands.run("read_files", raw),
                 "Błędny argument „paths” polecenia " + command + ": oczekiwano obiektu JSON, a przyszły surowe dane.");
    EXPECT_EQ(read(most).size(), MAX_BATCH_PATHS);
    EXPECT_TRUE(read({}).empty());
}

// Each part is exactly the per-file limit, so fitting = MAX_BATCH_BYTES / per_file parts fill the
// answer. If the total were 10 and each file 4, fitting would be 2: parts 0 and 1 come back as
// bytes, and parts 2 and 3 as read-alone entries saying the answer is full.
TEST_F(ReadFilesTest, AFullAnswerLeavesTheFilesAfterItToBeReadAlone) {
    const auto per_file = MAX_BATCH_FILE_BYTES;
    const std::size_t fitting = MAX_BATCH_BYTES / per_file;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < fitting + 2; ++i) {
        paths.push_back(g("part-" + std::to_string(i) + ".bin"));
        sparse_file(paths.back(), static_cast<off_t>(per_file));
    }
    // An outside path after the full answer must still be refused, not just deferred.
    paths.push_back(o("secret.txt"));
    const auto entries = read(paths);
    ASSERT_EQ(entries.size(), paths.size());
    for (std::size_t i = 0; i < fitting; ++i) EXPECT_EQ(entries[i].kind, Kind::Bytes) << i;
    // i + 1 < size stops before the last path, the outside one checked below.
    for (std::size_t i = fitting; i + 1 < paths.size(); ++i)
        EXPECT_EQ(entries[i], alone("Odpowiedź jest już pełna: plik " + paths[i] + " trzeba odczytać osobno.")) << i;
    // The scope is judged all the same.
    EXPECT_EQ(entries.back(), error(no_access_text(paths.back())));
}
