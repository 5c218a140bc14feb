/*
 * Checks is_protected_folder against whole disks, HOME and its parent, system folders and
 * Windows-style environment variables, all set per test through ScratchEnv. It also checks that
 * home_folder falls back to the password database, and that mountinfo text is parsed into mount
 * points.
 */
#include "folder_access/protected_folders.h"

#include <gtest/gtest.h>

#include "scratch_env.h"

namespace morvenna::folder_access {
namespace {

namespace fs = std::filesystem;

class ProtectedFolders : public testing::ScratchEnv {};

TEST_F(ProtectedFolders, WholeDisksHomeAndSystemFoldersAreProtected) {
    for (const fs::path& folder : {fs::path("/"), home, home.parent_path(), fs::path("/tmp"), fs::path("/usr"),
                                  fs::path("/etc"), fs::path("/home"), fs::path("/proc")}) {
        EXPECT_TRUE(is_protected_folder(folder)) << folder;
    }
}

// Folders below protected ones, and the scratch folder, are not protected: a folder counts only
// when it equals a protected one.
TEST_F(ProtectedFolders, OnlyEqualityProtects) {
    const fs::path documents = make_folder("dom/ala/Dokumenty");
    for (const fs::path& folder : {documents, fs::path("/usr/share"), fs::path("/tmp/sprawy"), scratch()}) {
        EXPECT_FALSE(is_protected_folder(folder)) << folder;
    }
}

TEST_F(ProtectedFolders, HomeIsJudgedByItsCanonicalFormAndAsWritten) {
    // HOME written through a link and with a trailing separator still names
    // the same folder.
    fs::create_directory_symlink(home, scratch() / "link-do-domu");
    set("HOME", (scratch() / "link-do-domu").string() + "/");
    // HOME names a link to home with a trailing '/', yet the resolved home folder is still
    // protected.
    EXPECT_TRUE(is_protected_folder(home));
    // The parent is taken from HOME as written: the link's folder.
    EXPECT_TRUE(is_protected_folder(scratch()));
    // The real parent of home is no longer protected, because the parent is taken from the link's
    // path and not from the resolved one.
    EXPECT_FALSE(is_protected_folder(home.parent_path()));
}

TEST_F(ProtectedFolders, HomeFallsBackToThePasswordDatabase) {
    // With HOME unset, home_folder must still give a non-empty path, read from the password
    // database.
    unset("HOME");
    const auto home_entry = home_folder();
    ASSERT_TRUE(home_entry);
    EXPECT_FALSE(home_entry->empty());
}

TEST_F(ProtectedFolders, EnvironmentCandidatesAreReadAtEveryCall) {
    const fs::path system = make_folder("Windows");
    EXPECT_FALSE(is_protected_folder(system));
    set("WINDIR", system.string());
    // WINDIR set after the first call takes effect at once, so no result is kept between calls.
    EXPECT_TRUE(is_protected_folder(system));
    unset("WINDIR");
    set("ProgramFiles(x86)", system.string());
    EXPECT_TRUE(is_protected_folder(system));
    unset("ProgramFiles(x86)");
    EXPECT_FALSE(is_protected_folder(system));
}

TEST(MountPoints, ReadsTheFifthFieldWithEscapesUndone) {
    const std::string mountinfo =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "40 22 8:17 / /media/ala/DYSK\\040USB rw,nosuid shared:30 - vfat /dev/sdb1 rw\n"
        "41 22 0:5 / /mnt/tab\\011x rw - tmpfs tmpfs rw\n"
        "broken\n";
    // Each line's fifth space-separated field is taken; octal escapes are undone (\040 to a space,
    // \011 to a tab), and a line too short to have that field, like "broken", is skipped.
    const std::vector<std::string> expected = {"/", "/media/ala/DYSK USB", "/mnt/tab\tx"};
    EXPECT_EQ(parse_mount_points(mountinfo), expected);
}

}  // namespace
}  // namespace morvenna::folder_access
