// Paths a hostile page sends to every file command that takes one: a ".."
// through a missing folder onto a link that leads outside, a NUL byte, and
// the ".." through real folders that must keep working.

#include <functional>

#include "file_commands_fixture.h"

namespace {

// Runs each path in a list through every file command that takes a path, in each of its path
// arguments, and expects the same no-access refusal from every one with nothing in either folder
// changed.
class PathArgumentTest : public FileCommandsTest {
protected:
    // One way to send a path: a label for the failure trace, and a call that puts the path into
    // the command's arguments and returns the answer.
    struct Use {
        std::string what;
        std::function<Answer(const std::string& path)> call;
    };

    // Every command with the path in each of its path arguments; the other
    // argument, where there is one, is an ordinary path inside.
    std::vector<Use> uses() const {
        // Builds a Use from a command name and an argument builder. The label is the command plus
        // its arguments dumped with "<p>" where the path goes, e.g. exists {"path":"<p>"}. The
        // call captures the builder by value, so it stays valid after uses() returns.
        const auto with = [this](const std::string& command, std::function<json(const std::string&)> args) {
            return Use{command + " " + args("<p>").dump(), [this, command, args](const std::string& path) {
                           return call(command, args(path));
                       }};
        };
        // mkdir and remove appear once plain and once recursive, and copy_file and rename once
        // with the path as source and once as destination, so every form and every path argument
        // gets its own refusal check.
        return {
            with("exists", [](auto& p) { return json{{"path", p}}; }),
            with("read_text_file", [](auto& p) { return json{{"path", p}}; }),
            with("read_file", [](auto& p) { return json{{"path", p}}; }),
            with("read_dir", [](auto& p) { return json{{"path", p}}; }),
            with("mkdir", [](auto& p) { return json{{"path", p}}; }),
            with("mkdir", [](auto& p) { return json{{"path", p}, {"recursive", true}}; }),
            with("remove", [](auto& p) { return json{{"path", p}}; }),
            with("remove", [](auto& p) { return json{{"path", p}, {"recursive", true}}; }),
            with("copy_file", [this](auto& p) { return json{{"fromPath", p}, {"toPath", g("copy.txt")}}; }),
            with("copy_file", [this](auto& p) { return json{{"fromPath", g("a.json")}, {"toPath", p}}; }),
            with("rename", [this](auto& p) { return json{{"oldPath", p}, {"newPath", g("moved.txt")}}; }),
            with("rename", [this](auto& p) { return json{{"oldPath", g("a.json")}, {"newPath", p}}; }),
            // read_files answers each path's refusal in the path's own entry.
            Use{"read_files", [this](const std::string& p) {
                    // The bad path sits between two reads of a.json. Both neighbours must still
                    // come back as a.json's bytes, so one refusal may neither spoil nor shift the
                    // other entries.
                    const auto entries = batch_entries(call("read_files", {{"paths", {g("a.json"), p, g("a.json")}}}));
                    // Any other shape becomes a failure whose text never equals no_access_text, so
                    // expect_error reports it.
                    if (entries.size() != 3 || entries[0] != BatchEntry{BatchEntryKind::Bytes, "{\"a\":1}"} ||
                        entries[2] != entries[0] || entries[1].kind != BatchEntryKind::Error)
                        return Answer::failure("read_files: unexpected answer");
                    // The error entry's text is turned into a failure Answer, so it is checked
                    // exactly like a single command's refusal.
                    return Answer::failure(entries[1].content);
                }},
            // So does write_files, writing the files around it.
            Use{"write_files", [this](const std::string& p) {
                    // The body goes raw, with no headers, in write_batch's framing. The good
                    // entries rewrite a.json with the content it already has, so the granted
                    // snapshot still matches.
                    const Answer answer = send("write_files", write_batch({{g("a.json"), "{\"a\":1}"},
                                                                          {p, "x"},
                                                                          {g("a.json"), "{\"a\":1}"}}));
                    // In the JSON array a written file shows as null and a refused one as a
                    // string. Anything else, including a non-JSON answer, fails with the answer
                    // dumped for the trace.
                    if (answer.kind != Answer::Kind::Json || answer.json.size() != 3 || !answer.json[0].is_null() ||
                        !answer.json[2].is_null() || !answer.json[1].is_string())
                        return Answer::failure("write_files: unexpected answer " + answer.json.dump() + answer.error);
                    return Answer::failure(answer.json[1].get<std::string>());
                }},
            Use{"write_text_file", [this](const std::string& p) { return write("write_text_file", p, "x"); }},
            Use{"write_file", [this](const std::string& p) { return write("write_file", p, "x"); }},
            Use{"write_file append", [this](const std::string& p) {
                    // The append option travels as JSON text in the options header, beside the
                    // percent-encoded path header that write builds.
                    return write("write_file", p, "x", R"({"append":true})");
                }},
        };
    }

    // Both snapshots are taken before any call and compared after all of them. A command that
    // wrote, removed or renamed something while still answering a refusal is therefore caught.
    void expect_every_use_refused(const std::vector<std::string>& paths) const {
        const std::string inside = snapshot("granted");
        const std::string outside = snapshot("outside");
        for (const std::string& path : paths) {
            for (const Use& use : uses()) {
                // Names the command form and the path in any failure, since one test runs many
                // paths through every use.
                SCOPED_TRACE(use.what + " with " + path);
                // The expected text is built from the path exactly as sent, so the refusal must
                // quote it unresolved, not in a normalized form.
                expect_error(use.call(path), no_access_text(path));
            }
        }
        EXPECT_EQ(snapshot("granted"), inside);
        EXPECT_EQ(snapshot("outside"), outside);
    }
};

}  // namespace

// Each path has a ".." right after a component that is missing, is a link, or is a file. The test
// expects a refusal even where the result would lie inside. "inside-link/../../a.json" ends at
// granted/a.json whether resolved lexically or through the link, and "a.json/../a.json" is
// granted/a.json lexically.
TEST_F(PathArgumentTest, DotDotAfterAMissingFolderOrALinkIsRefused) {
    tree.mkdir("granted/Sprawy/real");
    tree.mkdir("outside/deeper");
    tree.write("outside/deeper/plan.txt", "plan");
    // Link targets are absolute paths under the canonical root. "link" leads to the outside
    // folder, "file-link" to the outside secret, and "inside-link" to a real folder inside the
    // grant.
    fs::create_directory_symlink(root / "outside", root / "granted/Sprawy/link");
    fs::create_symlink(root / "outside/secret.txt", root / "granted/Sprawy/file-link");
    fs::create_directory_symlink(root / "granted/Sprawy/real", root / "granted/Sprawy/inside-link");
    // Paths ending in "new.txt" or naming the link itself check that writes, mkdir and remove are
    // refused too, not only reads of a file that exists.
    expect_every_use_refused({
        g("Sprawy/no-such-folder/../link/secret.txt"),
        g("Sprawy/no-such-folder/../link/new.txt"),
        g("Sprawy/no-such-folder/../link"),
        g("Sprawy/no-such-folder/../link/deeper/../deeper"),
        g("Sprawy/a/b/../../link/secret.txt"),
        g("Sprawy/no-such-folder/../file-link"),
        g("Sprawy/inside-link/../link/secret.txt"),
        g("Sprawy/inside-link/../../a.json"),
        g("a.json/../a.json"),
    });
}

// Passed to the kernel as a C string, a path holding a NUL would be cut there and name a.json, sub
// or the granted folder itself. Each use must instead refuse it and quote the whole path, NUL
// included.
TEST_F(PathArgumentTest, ANulByteIsRefusedNotCut) {
    using namespace std::string_literals;
    // The header writes carry the NUL as %00, and read_files and write_files carry it inside their
    // batch. All of them must give the same refusal.
    expect_every_use_refused({
        g("a.json"s + '\0' + ".evil"),
        g("sub"s + '\0' + "x"),
        g("new.txt"s + '\0' + ".x"),
        g(""s + '\0'),
    });
}

// The counterpart: "." and ".." after real folders are resolved and accepted by every command. The
// steps build on each other: b.txt is written in granted, copied to sub/c.txt, moved to sub/d.txt,
// then removed.
TEST_F(FileCommandsTest, DotDotThroughRealFoldersStillWorks) {
    tree.mkdir("granted/sub/deeper");
    EXPECT_EQ(call("exists", {{"path", g("sub/deeper/../../a.json")}}).json, json(true));
    EXPECT_EQ(text(call("read_text_file", {{"path", g("sub/../a.json")}})), "{\"a\":1}");
    // "sub/./../b.txt" resolves to granted/b.txt, as the read below checks.
    EXPECT_EQ(write("write_text_file", g("sub/./../b.txt"), "b").json, json(nullptr));
    EXPECT_EQ(tree.read("granted/b.txt"), "b");
    EXPECT_EQ(call("mkdir", {{"path", g("sub/../made")}}).json, json(nullptr));
    // ".." comes after the real folder "deeper", and recursive mkdir then creates sub/x and
    // sub/x/y, neither of which exists yet.
    EXPECT_EQ(call("mkdir", {{"path", g("sub/deeper/../x/y")}, {"recursive", true}}).json, json(nullptr));
    EXPECT_TRUE(fs::is_directory(g("made")));
    EXPECT_TRUE(fs::is_directory(g("sub/x/y")));
    EXPECT_EQ(call("copy_file", {{"fromPath", g("sub/../b.txt")}, {"toPath", g("sub/deeper/../c.txt")}}).json,
              json(nullptr));
    EXPECT_EQ(tree.read("granted/sub/c.txt"), "b");
    // The old path resolves to granted/b.txt and the new one to granted/sub/d.txt, so b.txt leaves
    // the granted folder's top level.
    EXPECT_EQ(call("rename", {{"oldPath", g("sub/../b.txt")}, {"newPath", g("sub/x/../d.txt")}}).json, json(nullptr));
    EXPECT_EQ(tree.read("granted/sub/d.txt"), "b");
    EXPECT_EQ(call("remove", {{"path", g("sub/x/../d.txt")}}).json, json(nullptr));
    EXPECT_FALSE(fs::exists(g("sub/d.txt")));
    // "sub/deeper/.." lists sub. d.txt was removed and b.txt moved away, so sub holds exactly
    // c.txt, deeper and x.
    const Answer listing = call("read_dir", {{"path", g("sub/deeper/..")}});
    ASSERT_EQ(listing.kind, Answer::Kind::Json);
    std::set<std::string> names;
    for (const auto& entry : listing.json) names.insert(entry["name"]);
    EXPECT_EQ(names, (std::set<std::string>{"c.txt", "deeper", "x"}));
    // "/.." is "/" to the kernel too.
    EXPECT_EQ(text(call("read_file", {{"path", "/.." + g("a.json")}})), "{\"a\":1}");
}
