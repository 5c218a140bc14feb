// write_files: several whole files in one request, each path judged exactly
// as write_file judges it, each file put in place through a temporary file
// and answered in an entry of its own.

#include <sys/stat.h>

#include "file_commands_fixture.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Builds the expected per-file error text: a fixed prefix, the path, then the reason.
std::string write_error(const std::string& path, const std::string& reason) {
    return "Nie udało się zapisać pliku " + path + ": " + reason;
}

// True when any name below folder ends in .tmp, which is the sign of a temporary file left behind
// by a write.
bool has_temporary_file_below(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename().string().ends_with(".tmp")) return true;
    return false;
}

class WriteFilesTest : public FileCommandsTest {
protected:
    // Sends the batch encoded by write_batch as the raw body of a write_files request.
    Answer write_files(const Files& files) const { return send("write_files", write_batch(files)); }
};

}  // namespace

TEST_F(WriteFilesTest, WritesEachFileInOrderOrAnswersItsOwnError) {
    using namespace std::string_literals;
    // The setup adds the file inside-link names, a folder, links to the outside folder and file,
    // and a named pipe, so each case meets a different check.
    tree.write("granted/b.json", "{\"b\":2}");
    tree.mkdir("granted/sub/folder");
    fs::create_directory_symlink(root / "outside", root / "granted/link");
    fs::create_symlink(root / "outside/secret.txt", root / "granted/file-link");
    fs::create_symlink(root / "granted/b.json", root / "granted/inside-link");
    // A FIFO exists but is not a regular file, which exercises that refusal branch.
    ASSERT_EQ(::mkfifo(g("pipe").c_str(), 0600), 0);
    // The embedded NUL would cut the path short if passed as a C string; it is refused as a
    // no-access path, and the message keeps the whole text.
    const std::string nul = g("a.json"s + '\0' + ".evil");
    struct Case {
        std::string path;
        std::string bytes;
        json expected;
    };
    // null means written. Paths outside the grant, links leaving it, and relative, empty or
    // NUL-holding paths get the no-access text. Existing paths of the wrong kind and a missing
    // parent folder get a write error instead.
    const std::vector<Case> cases = {
        {g("a.json"), "{\"a\":2}", nullptr},
        {o("secret.txt"), "x", no_access_text(o("secret.txt"))},
        {g("sub/new.json"), "nowy", nullptr},
        {g("../outside/secret.txt"), "x", no_access_text(g("../outside/secret.txt"))},
        {g("link/secret.txt"), "x", no_access_text(g("link/secret.txt"))},
        {g("link/new.txt"), "x", no_access_text(g("link/new.txt"))},
        {g("file-link"), "x", no_access_text(g("file-link"))},
        {nul, "x", no_access_text(nul)},
        {"relative/a.json", "x", no_access_text("relative/a.json")},
        {"", "x", no_access_text("")},
        {g("pipe"), "x", write_error(g("pipe"), "to nie jest zwykły plik")},
        {g("sub/folder"), "x", write_error(g("sub/folder"), "to jest folder")},
        {g("missing/new.json"), "x", write_error(g("missing/new.json"), "nie ma takiego pliku ani folderu")},
        // A link inside the grant is written through: the file it names gets the bytes.
        {g("inside-link"), "{\"b\":3}", nullptr},
        {g("sub/empty.json"), "", nullptr},
        {g("sub/binary.bin"), "\0\xff\n"s, nullptr},
    };
    Files files;
    // All cases go in one request, so the answer array must match them one for one and in order.
    for (const auto& c : cases) files.emplace_back(c.path, c.bytes);
    // Snapshots of the outside folder taken before and after show that no refused write touched
    // it.
    const std::string outside = snapshot("outside");
    const Answer answer = write_files(files);
    ASSERT_EQ(answer.kind, Answer::Kind::Json) << answer.error;
    ASSERT_EQ(answer.json.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(answer.json[i], cases[i].expected);
    }
    EXPECT_EQ(snapshot("outside"), outside);
    // The listing shows the links left as links, b.json rewritten through inside-link, the pipe
    // untouched and the binary bytes kept exactly. The granted folder also holds .quovrant.lock.
    const std::string expected = "granted/.quovrant.lock = lock\n"
                                 "granted/a.json = {\"a\":2}\n"
                                 "granted/b.json = {\"b\":3}\n"
                                 "granted/file-link -> " + (root / "outside/secret.txt").string() + "\n" +
                                 "granted/inside-link -> " + (root / "granted/b.json").string() + "\n" +
                                 "granted/link -> " + (root / "outside").string() + "\n" +
                                 "granted/pipe (other)\n"
                                 "granted/sub/\n"
                                 "granted/sub/binary.bin = " + "\0\xff\n"s + "\n" +
                                 "granted/sub/empty.json = \n"
                                 "granted/sub/folder/\n"
                                 "granted/sub/new.json = nowy\n";
    EXPECT_EQ(snapshot("granted"), expected);
    // Once every file is in place, no .tmp file may remain anywhere below granted.
    EXPECT_FALSE(has_temporary_file_below(root / "granted"));
}

// Every malformed or oversized body is refused as a whole, and the granted snapshot is compared
// after each case to prove nothing was written.
TEST_F(WriteFilesTest, RefusesAMalformedBodyAListTooLongOrTooManyBytesWholeWritingNothing) {
    const std::string command = "plugin:fs|write_files";
    const std::string malformed = "Niepoprawne dane plików dla polecenia " + command + ".";
    // good is a valid one-entry batch, and cut keeps only its first bytes. The case names show the
    // entry layout: a length, the path, a length of the bytes, then the bytes. cut(2) ends inside
    // the first length, and cut(4 + path size) ends right after the path.
    Bytes good = write_batch({{g("a.json"), "nowe"}});
    const auto cut = [&good](std::size_t keep) { return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(keep)); };
    // MAX_BATCH_PATHS + 1 copies of one entry go one over the count limit.
    const Files too_many(MAX_BATCH_PATHS + 1, {g("a.json"), "nowe"});
    // Two halves of MAX_WRITE_BATCH_BYTES fill the byte limit exactly. A third one-byte file goes
    // one byte over, while the two halves alone are accepted further down.
    const std::string half(MAX_WRITE_BATCH_BYTES / 2, 'x');
    Bytes trailing = good;
    trailing.push_back(7);
    struct Case {
        std::string what;
        Bytes body;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"a length cut short", cut(2), malformed},
        {"a path cut short", cut(6), malformed},
        {"no length of the bytes", cut(4 + g("a.json").size()), malformed},
        {"bytes cut short", cut(good.size() - 1), malformed},
        {"a byte after the last entry", trailing, malformed},
        {"one file too many", write_batch(too_many), "Za dużo plików w jednym zapisie (najwyżej 256)."},
        {"one byte too many",
         write_batch({{g("one.json"), half}, {g("two.json"), half}, {g("three.json"), "x"}}),
         "Za dużo danych w jednym zapisie (najwyżej 33554432 bajtów)."},
    };
    const std::string before = snapshot("granted");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expect_error(send("write_files", c.body), c.error);
        EXPECT_EQ(snapshot("granted"), before);
    }
    // A request that names paths but carries no body bytes is refused with the missing-data error.
    expect_error(call("write_files", {{"paths", {g("a.json")}}}), "Brak danych pliku dla polecenia " + command + ".");
    EXPECT_EQ(snapshot("granted"), before);

    // An empty body is an empty batch and answers an empty array.
    EXPECT_EQ(send("write_files", {}).json, json::array());
    // Exactly MAX_BATCH_PATHS entries are accepted. They all write a.json in turn, so the last
    // content is the one read back.
    const Files most(MAX_BATCH_PATHS, {g("a.json"), "ostatni"});
    EXPECT_EQ(write_files(most).json, json(std::vector<json>(MAX_BATCH_PATHS, nullptr)));
    EXPECT_EQ(write_files({{g("one.json"), half}, {g("two.json"), half}}).json, json::array({nullptr, nullptr}));
    EXPECT_EQ(tree.read("granted/a.json"), "ostatni");
}

TEST_F(WriteFilesTest, AFileTheDiskRefusesLeavesItsOldContentAndNoTemporaryFileAndTheOthersAreWritten) {
    tree.write("granted/sub/big.bin", "stary");
    // 2 MiB is twice the 1 MiB limit set below, so big.bin is refused part-way through its write.
    const std::string big(2 * 1024 * 1024, 'b');
    Answer answer;
    {
        // The disk takes 1 MiB of one file, then refuses.
        FileSizeLimit limit(1024 * 1024);
        answer = write_files({{g("a.json"), "{\"a\":2}"}, {g("sub/big.bin"), big}, {g("sub/c.json"), "c"}});
    }
    ASSERT_EQ(answer.kind, Answer::Kind::Json) << answer.error;
    EXPECT_EQ(answer.json, json::array({nullptr, write_error(g("sub/big.bin"), "plik jest za duży dla tego dysku"), nullptr}));
    EXPECT_EQ(tree.read("granted/sub/big.bin"), "stary");
    EXPECT_EQ(tree.read("granted/a.json"), "{\"a\":2}");
    EXPECT_EQ(tree.read("granted/sub/c.json"), "c");
    EXPECT_FALSE(has_temporary_file_below(root / "granted"));
}
