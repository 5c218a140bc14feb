/*
 * Tests resolve_real_path and open_real_path against a temporary tree with a granted folder, an
 * outside folder and links between them. resolve_real_path turns an absolute path into the real
 * path reached by walking it, expanding links on the way, or refuses with an empty optional.
 * LastLink chooses whether a link in the last component is followed or kept. open_real_path then
 * opens such a path, and, as the second test shows, fails rather than follow a link that appeared
 * after the check. SetUp gives each test a fresh tree.
 */
#include "fs_service/real_path.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "support/temp_tree.h"

namespace fs = std::filesystem;
using morvenna::fs_service::LastLink;
using morvenna::fs_service::open_real_path;
using morvenna::fs_service::resolve_real_path;

namespace {

class RealPathTest : public ::testing::Test {
protected:
    // root is made canonical before the links are created, so every expected path built from root
    // matches what resolution yields even if the temporary folder itself lies behind a link.
    void SetUp() override {
        tree.mkdir("granted/sub/deeper");
        tree.mkdir("outside");
        tree.write("granted/a.json", "a");
        tree.write("outside/secret.txt", "tajne");
        root = fs::canonical(tree.root());
        fs::create_directory_symlink("sub", root / "granted/link-in");
        // A relative target resolves against the link's own folder, so ../outside from granted
        // reaches the outside folder.
        fs::create_directory_symlink("../outside", root / "granted/link-out");
        fs::create_directory_symlink(root / "outside", root / "granted/absolute-out");
        // The target climbs out, goes down through real folders and back up one, so its .. is
        // taken inside a link target: granted/sub/deeper/.. is granted/sub.
        fs::create_directory_symlink("../granted/sub/deeper/..", root / "granted/up-and-down");
        // Dangling: outside/new.txt does not exist, yet following this link still resolves to it.
        fs::create_symlink("../outside/new.txt", root / "granted/dangling-out");
        // A link naming itself: following it is refused, keeping it is allowed.
        fs::create_symlink("loop", root / "granted/loop");
    }

    // Joins a root-relative name onto the canonical root, giving the absolute form the resolver
    // accepts; the relative cases below skip p on purpose.
    std::string p(const std::string& relative) const { return (root / relative).string(); }

    morvenna::test::TempTree tree;
    fs::path root;
};

}  // namespace

TEST_F(RealPathTest, ResolvesAsTheKernelWalksOrRefuses) {
    using namespace std::string_literals;
    struct Case {
        std::string sent;
        LastLink last;
        std::optional<std::string> real;  // relative to the root; none: refused
    };
    // From the cases: .. is accepted only after a real folder reached without a link; after a
    // link, a missing name, a file or a dangling link it is refused. A missing tail resolves, so
    // paths yet to be created work, and scope is not judged here, as the outside/new.txt case
    // shows. A trailing slash on a link follows it even under Keep. With Keep, / itself and a last
    // component of .. are refused, and an embedded NUL is refused.
    const Case cases[] = {
        {p("granted/a.json"), LastLink::Follow, "granted/a.json"},
        {p("granted//./sub/../a.json"), LastLink::Follow, "granted/a.json"},
        {p("granted/sub/deeper/../../a.json"), LastLink::Follow, "granted/a.json"},
        {p("granted/new/deeper.txt"), LastLink::Follow, "granted/new/deeper.txt"},
        {p("granted/sub/../../outside/new.txt"), LastLink::Follow, "outside/new.txt"},
        {p("granted/link-in/deeper"), LastLink::Follow, "granted/sub/deeper"},
        {p("granted/link-out/secret.txt"), LastLink::Follow, "outside/secret.txt"},
        {p("granted/absolute-out/secret.txt"), LastLink::Follow, "outside/secret.txt"},
        {p("granted/up-and-down/deeper"), LastLink::Follow, "granted/sub/deeper"},  // ".." inside a link's target
        {p("granted/dangling-out"), LastLink::Follow, "outside/new.txt"},
        {p("granted/link-out/"), LastLink::Follow, "outside"},
        {p("granted/link-out"), LastLink::Keep, "granted/link-out"},
        {p("granted/link-out/"), LastLink::Keep, "outside"},
        {p("granted/link-in/deeper"), LastLink::Keep, "granted/sub/deeper"},
        {p("granted/a.json/x"), LastLink::Follow, "granted/a.json/x"},  // opening it fails: not a folder
        {p("granted/no-such/../link-out/secret.txt"), LastLink::Follow, std::nullopt},
        {p("granted/no-such/../link-out"), LastLink::Keep, std::nullopt},
        {p("granted/link-in/../a.json"), LastLink::Follow, std::nullopt},
        {p("granted/link-in/deeper/../../a.json"), LastLink::Follow, std::nullopt},
        {p("granted/a.json/../a.json"), LastLink::Follow, std::nullopt},
        {p("granted/dangling-out/../secret.txt"), LastLink::Follow, std::nullopt},
        {p("granted/loop"), LastLink::Follow, std::nullopt},
        {p("granted/loop"), LastLink::Keep, "granted/loop"},
        {p("granted/a.json"s + '\0' + ".x"), LastLink::Follow, std::nullopt},
        {p("granted/.."), LastLink::Keep, std::nullopt},
        {"/", LastLink::Keep, std::nullopt},
        {"granted/a.json", LastLink::Follow, std::nullopt},
        {"", LastLink::Follow, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto real = resolve_real_path(c.sent, c.last);
        if (!c.real) {
            // The streamed message is built only when the expectation fails, that is when real
            // holds a value, so dereferencing it there is valid.
            EXPECT_FALSE(real) << c.sent << " gave " << real->string();
        } else {
            EXPECT_EQ(real, root / *c.real) << c.sent;
        }
    }
    // At the filesystem root .. stays at /, so this path is accepted rather than refused.
    EXPECT_EQ(resolve_real_path("/.."), fs::path("/"));
}

// The path is resolved while granted/sub is a real folder. Then sub is renamed away and replaced
// by a link to outside, so opening the old real path must fail instead of reaching
// outside/secret.txt.
TEST_F(RealPathTest, OpeningFollowsNoLinkThatAppearedSinceTheCheck) {
    const auto real = resolve_real_path(p("granted/sub/secret.txt"));
    ASSERT_TRUE(real);
    // The checked folder is swapped for a link to the outside folder.
    fs::rename(root / "granted/sub", root / "granted/sub-moved");
    fs::create_directory_symlink(root / "outside", root / "granted/sub");
    morvenna::FileDescriptor read = open_real_path(*real, O_RDONLY);
    EXPECT_FALSE(read.is_open());
    // The test accepts either code: the open may fail as not-a-folder or as a refused link.
    EXPECT_TRUE(errno == ENOTDIR || errno == ELOOP) << errno;
    // O_CREAT with O_TRUNC would create or empty the outside file if the link were followed;
    // reading it afterwards checks its content is unchanged.
    morvenna::FileDescriptor written = open_real_path(*real, O_WRONLY | O_TRUNC | O_CREAT, 0666);
    EXPECT_FALSE(written.is_open());
    EXPECT_EQ(tree.read("outside/secret.txt"), "tajne");

    // A link put in the last place is not followed either.
    fs::create_symlink(root / "outside/secret.txt", root / "granted/sub-moved/file");
    // Resolved with Keep, the real path ends in the link itself, and opening it must fail with
    // ELOOP rather than reach the outside file.
    const auto file = resolve_real_path(p("granted/sub-moved/file"), LastLink::Keep);
    ASSERT_TRUE(file);
    EXPECT_FALSE(open_real_path(*file, O_RDONLY).is_open());
    EXPECT_EQ(errno, ELOOP);
}

// .. after a link is refused even when the lexical result comes back into granted; the plain path
// is then opened and its first byte read.
TEST_F(RealPathTest, OpensWhatItResolved) {
    const auto real = resolve_real_path(p("granted/link-in/../../granted/a.json"));
    EXPECT_FALSE(real);  // ".." through a link
    const auto plain = resolve_real_path(p("granted/sub/../a.json"));
    ASSERT_TRUE(plain);
    morvenna::FileDescriptor file = open_real_path(*plain, O_RDONLY);
    ASSERT_TRUE(file.is_open());
    char c = 0;
    EXPECT_EQ(::read(file.get(), &c, 1), 1);
    EXPECT_EQ(c, 'a');
    // open_real_path takes only absolute paths without .. components: / opens as a folder, while a
    // relative name and a path holding .. both fail.
    EXPECT_TRUE(open_real_path("/", O_RDONLY | O_DIRECTORY).is_open());
    EXPECT_FALSE(open_real_path("relative", O_RDONLY).is_open());
    EXPECT_FALSE(open_real_path(root / "granted/../granted/a.json", O_RDONLY).is_open());
}
