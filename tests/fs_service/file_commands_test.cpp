/*
 * Drives the file commands through the fixture, with JSON arguments or a path header, and checks
 * each answer's kind and the tree on disk afterwards. The tests cover what works inside the grant,
 * dot files included, and what every refusal must quote: the path exactly as sent. They also check
 * what recursive commands must not do, such as follow links or remake a folder that went away, and
 * the exact texts of argument and read errors.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "file_commands_fixture.h"

// Dot files are ordinary entries: the lock file is found, read and overwritten. write_file passes
// bytes with a NUL through the body unchanged, and read_file answers them as raw bytes.
TEST_F(FileCommandsTest, ReadsAndWritesInsideTheScopeDotFilesIncluded) {
    EXPECT_EQ(call("exists", {{"path", g(".quovrant.lock")}}).json, json(true));
    EXPECT_EQ(call("exists", {{"path", g("nothing")}}).json, json(false));
    EXPECT_EQ(text(call("read_text_file", {{"path", g(".quovrant.lock")}})), "lock");
    EXPECT_EQ(write("write_text_file", g(".quovrant.lock"), "nowy zamek").json, json(nullptr));
    EXPECT_EQ(tree.read("granted/.quovrant.lock"), "nowy zamek");
    // The explicit length 3 keeps the leading NUL; without it the string would stop there and be
    // empty.
    EXPECT_EQ(write("write_file", g("sub/new.bin"), std::string("\0\1\2", 3)).kind, Answer::Kind::Json);
    const Answer bytes = call("read_file", {{"path", g("sub/new.bin")}});
    EXPECT_EQ(bytes.kind, Answer::Kind::Raw);
    EXPECT_EQ(bytes.raw, (Bytes{0, 1, 2}));
}

// Appending to a missing file fails with the missing-file reason and leaves no file. Appending
// with create false extends an existing one, "a" then "b" giving "ab". A write without options
// replaces the content.
TEST_F(FileCommandsTest, AppendNeverCreatesAFile) {
    expect_error(write("write_file", g("missing.log"), "x", R"({"append":true})"),
                 "Nie udało się zapisać pliku " + g("missing.log") + ": nie ma takiego pliku ani folderu");
    EXPECT_FALSE(fs::exists(g("missing.log")));
    tree.write("granted/log.txt", "a");
    EXPECT_EQ(write("write_file", g("log.txt"), "b", R"({"append":true,"create":false})").json, json(nullptr));
    EXPECT_EQ(tree.read("granted/log.txt"), "ab");
    EXPECT_EQ(write("write_file", g("log.txt"), "c").json, json(nullptr));
    EXPECT_EQ(tree.read("granted/log.txt"), "c");
}

TEST_F(FileCommandsTest, RefusesEveryEscapeWithThePathAsSent) {
    // "link" leads to the outside folder. "dangling" points at an outside file that does not exist
    // yet.
    fs::create_directory_symlink(root / "outside", root / "granted/link");
    fs::create_symlink(root / "outside/new.txt", root / "granted/dangling");
    struct Case {
        std::string path;
    };
    // A path straight outside, ".." out of the grant, through a link to an existing and to a
    // missing file, a relative path and an empty one. Every single-path command and
    // write_text_file must refuse each of them, quoting it unchanged.
    const std::vector<std::string> escapes = {
        o("secret.txt"),
        g("../outside/secret.txt"),
        g("sub/../../outside/secret.txt"),
        g("link/secret.txt"),
        g("link/new.txt"),
        "relative/a.json",
        "",
    };
    for (const std::string& path : escapes) {
        for (const char* command : {"exists", "read_text_file", "read_file", "read_dir", "mkdir", "remove"})
            expect_error(call(command, {{"path", path}}), no_access_text(path));
        expect_error(write("write_text_file", path, "x"), no_access_text(path));
    }
    // A dangling link inside would lead outside: writing through it fails.
    EXPECT_EQ(write("write_text_file", g("dangling"), "x").kind, Answer::Kind::Error);
    EXPECT_FALSE(fs::exists(o("new.txt")));
    // For copy_file and rename, the refusal names whichever argument lies outside.
    expect_error(call("copy_file", {{"fromPath", o("secret.txt")}, {"toPath", g("copy.txt")}}),
                 no_access_text(o("secret.txt")));
    expect_error(call("copy_file", {{"fromPath", g("a.json")}, {"toPath", o("copy.txt")}}), no_access_text(o("copy.txt")));
    expect_error(call("rename", {{"oldPath", g("a.json")}, {"newPath", o("a.json")}}), no_access_text(o("a.json")));
    // After all the refusals, the outside secret keeps its content and a.json is still in place.
    EXPECT_EQ(tree.read("outside/secret.txt"), "tajne");
    EXPECT_TRUE(fs::exists(g("a.json")));
}

TEST_F(FileCommandsTest, CopyRenameMkdirAndReadDir) {
    EXPECT_EQ(call("copy_file", {{"fromPath", g("a.json")}, {"toPath", g("b.json")}}).json, json(nullptr));
    EXPECT_EQ(tree.read("granted/b.json"), "{\"a\":1}");
    EXPECT_EQ(call("rename", {{"oldPath", g("b.json")}, {"newPath", g("sub/c.json")}}).json, json(nullptr));
    EXPECT_FALSE(fs::exists(g("b.json")));
    EXPECT_EQ(call("mkdir", {{"path", g("x/y/z")}, {"recursive", true}}).json, json(nullptr));
    EXPECT_TRUE(fs::is_directory(g("x/y/z")));
    // Without recursive, mkdir fails when the parent p is missing.
    EXPECT_EQ(call("mkdir", {{"path", g("p/q")}}).kind, Answer::Kind::Error);

    const Answer listing = call("read_dir", {{"path", g("")}});
    ASSERT_EQ(listing.kind, Answer::Kind::Json);
    std::map<std::string, json> by_name;
    for (const auto& entry : listing.json) by_name[entry["name"]] = entry;
    // read_dir of the granted folder lists only its own entries, the lock file among them, and not
    // what lies inside sub or x.
    EXPECT_EQ(by_name.size(), 4u);  // a.json, .quovrant.lock, sub, x
    EXPECT_EQ(by_name["sub"]["isDirectory"], json(true));
    EXPECT_EQ(by_name[".quovrant.lock"]["isFile"], json(true));
}

TEST_F(FileCommandsTest, AGrantedOrKeptFolderThatWentAwayIsNotMadeAgain) {
    tree.mkdir("granted/Morvenna/quovra");
    // Once Morvenna is kept, a folder below it that was deleted may be made again. The kept folder
    // itself, anything below it once it has moved, and anything under a granted folder that is
    // gone are refused with the same reason.
    scope.keep(root / "granted/Morvenna");
    const std::string refused = "wybrany folder lub folder nad nim nie istnieje (np. odłączono dysk) i nie zostanie utworzony od nowa";
    // A folder inside the kept one is made again, as a case folder deleted by hand is.
    fs::remove_all(root / "granted/Morvenna/quovra");
    EXPECT_EQ(call("mkdir", {{"path", g("Morvenna/quovra/a/tablice")}, {"recursive", true}}).json, json(nullptr));
    EXPECT_TRUE(fs::is_directory(g("Morvenna/quovra/a/tablice")));

    // The kept folder renamed away: neither it nor anything below it is made where it stood.
    fs::rename(root / "granted/Morvenna", root / "granted/Gdzie indziej");
    // Plain and recursive mkdir give the same refusal, for the kept folder and for a path below
    // it.
    for (const bool recursive : {true, false}) {
        for (const std::string& path : {g("Morvenna"), g("Morvenna/quovra/b")}) {
            expect_error(call("mkdir", {{"path", path}, {"recursive", recursive}}),
                         "Nie udało się utworzyć folderu " + path + ": " + refused);
        }
    }
    EXPECT_FALSE(fs::exists(g("Morvenna")));

    // The granted folder itself gone (its drive pulled out): nothing of its path is made.
    fs::remove_all(root / "granted");
    // This path is under a granted folder that no longer exists, so even recursive mkdir must not
    // recreate granted.
    const std::string deep = g("Gdzie indziej/quovra/c");
    expect_error(call("mkdir", {{"path", deep}, {"recursive", true}}), "Nie udało się utworzyć folderu " + deep + ": " + refused);
    EXPECT_FALSE(fs::exists(root / "granted"));
    // Writing a file there makes no folder either.
    EXPECT_EQ(write("write_text_file", g(".quovrant.lock"), "x").kind, Answer::Kind::Error);
    EXPECT_FALSE(fs::exists(root / "granted"));
}

TEST_F(FileCommandsTest, RecursiveRemoveNeverFollowsLinks) {
    tree.mkdir("granted/case/media");
    tree.write("granted/case/media/a.webm", "a");
    fs::create_directory_symlink(root / "outside", root / "granted/case/link");
    // Plain remove refuses a folder that is not empty. Recursive remove then deletes case together
    // with its link, and the outside file the link led to keeps its content.
    expect_error(call("remove", {{"path", g("case")}}),
                 "Nie udało się usunąć " + g("case") + ": folder nie jest pusty");
    EXPECT_EQ(call("remove", {{"path", g("case")}, {"recursive", true}}).json, json(nullptr));
    EXPECT_FALSE(fs::exists(g("case")));
    EXPECT_EQ(tree.read("outside/secret.txt"), "tajne");

    // A link to outside may itself be removed: it lies inside.
    fs::create_symlink(root / "outside/secret.txt", root / "granted/file-link");
    // Removing the link deletes the link only; the file it points to remains.
    EXPECT_EQ(call("remove", {{"path", g("file-link")}}).json, json(nullptr));
    EXPECT_TRUE(fs::exists(o("secret.txt")));
}

TEST_F(FileCommandsTest, ArgumentErrorsAndMissingFiles) {
    // Argument errors name the argument and the full "plugin:fs|" command, and tell a missing key
    // from a value of the wrong type.
    expect_error(call("exists", json::object()), "Błędny argument „path” polecenia plugin:fs|exists: brak klucza.");
    expect_error(call("remove", {{"path", g("a.json")}, {"recursive", "yes"}}),
                 "Błędny argument „recursive” polecenia plugin:fs|remove: wartość nie jest prawdą ani fałszem.");
    // The refused remove with a non-boolean recursive left a.json in place.
    EXPECT_TRUE(fs::exists(g("a.json")));
    expect_error(call("write_text_file", {{"path", g("a.json")}}),
                 "Brak danych pliku dla polecenia plugin:fs|write_text_file.");
    expect_error(call("read_file", {{"path", g("gone.bin")}}),
                 "Nie udało się odczytać pliku " + g("gone.bin") + ": nie ma takiego pliku ani folderu");
    // A FIFO is not a regular file, so read_file refuses it with that reason instead of reading
    // from it.
    ASSERT_EQ(::mkfifo(g("pipe").c_str(), 0600), 0);
    expect_error(call("read_file", {{"path", g("pipe")}}),
                 "Nie udało się odczytać pliku " + g("pipe") + ": to nie jest zwykły plik");
    // has reports whether a command name is served: stat is not, read_dir is.
    EXPECT_FALSE(FileCommands::has("stat"));
    EXPECT_TRUE(FileCommands::has("read_dir"));
}
