/*
 * Tests Scope, a set of granted paths judged by whole path components, and RunScopes, which fills
 * two scopes from dropped paths. A Scope allows nothing until granted; grants come as one file, a
 * folder's direct entries, or a folder with everything below it, and only absolute paths can
 * match. keep and let_go mark folders that may_make refuses to create, together with every folder
 * above them and the grant root itself. Folders strictly inside a kept one may still be made.
 */
#include "fs_service/scopes.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_tree.h"

namespace fs = std::filesystem;
using morvenna::fs_service::is_same_or_inside;
using morvenna::fs_service::RunScopes;
using morvenna::fs_service::Scope;

// A default Scope has no grants, so even / is refused.
TEST(ScopeTest, StartsEmpty) {
    Scope scope;
    EXPECT_FALSE(scope.is_allowed("/"));
    EXPECT_FALSE(scope.is_allowed("/home"));
}

// Matching is by components: /data/cases and /data/case2 share the string prefix but are not
// inside /data/case. Hidden names are allowed, and a relative or empty path never matches.
TEST(ScopeTest, RecursiveGrantReachesEverythingBelowByWholeComponents) {
    Scope scope;
    scope.grant_directory_recursive("/data/case");
    struct Case { const char* path; bool allowed; };
    for (const Case& c : {Case{"/data/case", true}, Case{"/data/case/a.json", true},
                          Case{"/data/case/.quovrant.lock", true}, Case{"/data/case/.git/x/y", true},
                          Case{"/data/cases", false}, Case{"/data/case2/a", false},
                          Case{"/data", false}, Case{"/", false}, Case{"data/case/a", false}, Case{"", false}}) {
        EXPECT_EQ(scope.is_allowed(c.path), c.allowed) << c.path;
    }
}

TEST(ScopeTest, FileGrantReachesTheFileAlone) {
    Scope scope;
    // A file grant matches that exact path only: nothing under it, above it or beside it.
    scope.grant_file("/drop/a.mp3");
    EXPECT_TRUE(scope.is_allowed("/drop/a.mp3"));
    EXPECT_FALSE(scope.is_allowed("/drop/a.mp3/x"));
    EXPECT_FALSE(scope.is_allowed("/drop"));
    EXPECT_FALSE(scope.is_allowed("/drop/b.mp3"));
}

TEST(ScopeTest, EntriesGrantStopsAtDirectEntries) {
    Scope scope;
    // The trailing slash in the grant makes no difference: the folder itself and its direct
    // entries match, deeper entries do not.
    scope.grant_directory_entries("/drop/dir/");
    EXPECT_TRUE(scope.is_allowed("/drop/dir"));
    EXPECT_TRUE(scope.is_allowed("/drop/dir/a.webm"));
    EXPECT_TRUE(scope.is_allowed("/drop/dir/.hidden"));
    EXPECT_FALSE(scope.is_allowed("/drop/dir/sub/a.webm"));
    EXPECT_FALSE(scope.is_allowed("/drop"));
}

TEST(ScopeTest, InsideIsJudgedByComponents) {
    EXPECT_TRUE(is_same_or_inside("/a/b/c", "/a/b"));
    // A trailing slash on the container is ignored; the second argument is the container, so /a is
    // not inside /a/b.
    EXPECT_TRUE(is_same_or_inside("/a/b", "/a/b/"));
    EXPECT_FALSE(is_same_or_inside("/a/bc", "/a/b"));
    EXPECT_FALSE(is_same_or_inside("/a", "/a/b"));
}

// grant_dropped puts a dropped folder in file_system recursively but in local_files only for its
// direct entries. A dropped file goes in both, a vanished path grants nothing, and the folder
// holding the drops is not granted.
TEST(RunScopesTest, DroppedFolderReachesDeepForFilesButOnlyEntriesForLocalFiles) {
    morvenna::test::TempTree tree;
    tree.mkdir("dropped/sub");
    tree.write("dropped/a.webm", "a");
    tree.write("dropped/sub/b.webm", "b");
    tree.write("single.png", "p");
    RunScopes scopes;
    scopes.grant_dropped(tree.path("dropped"));
    scopes.grant_dropped(tree.path("single.png"));
    scopes.grant_dropped(tree.path("gone"));  // vanished before the drop was handled

    const fs::path root = fs::canonical(tree.root());
    EXPECT_TRUE(scopes.file_system.is_allowed(root / "dropped/sub/b.webm"));
    EXPECT_TRUE(scopes.local_files.is_allowed(root / "dropped/a.webm"));
    EXPECT_FALSE(scopes.local_files.is_allowed(root / "dropped/sub/b.webm"));
    EXPECT_TRUE(scopes.file_system.is_allowed(root / "single.png"));
    EXPECT_TRUE(scopes.local_files.is_allowed(root / "single.png"));
    EXPECT_FALSE(scopes.file_system.is_allowed(root / "gone"));
    EXPECT_FALSE(scopes.file_system.is_allowed(root));
}

TEST(ScopeTest, AMissingFolderMayBeMadeOnlyInsideTheScopeAndNeverAtOrAboveAKeptOne) {
    Scope scope;
    scope.grant_directory_recursive("/media/pendrive");
    // keep is given with a trailing slash, yet it holds back /media/pendrive/Morvenna exactly as
    // written without one.
    scope.keep("/media/pendrive/Morvenna/");
    struct Case { const char* folder; bool may; };
    for (const Case& c : {Case{"/media/pendrive/Inne", true}, Case{"/media/pendrive/Morvenna/quovra", true},
                          Case{"/media/pendrive/Morvenna/quovra/a/tablice", true},
                          // The kept folder, the grant and what lies above them.
                          Case{"/media/pendrive/Morvenna", false}, Case{"/media/pendrive", false},
                          Case{"/media", false}, Case{"/", false}, Case{"/media/other", false},
                          Case{"media/pendrive/x", false}, Case{"", false}}) {
        EXPECT_EQ(scope.may_make(c.folder), c.may) << c.folder;
    }
    // A root the page has left may be made again, as any folder in the grant.
    scope.let_go("/media/pendrive/Morvenna");
    EXPECT_TRUE(scope.may_make("/media/pendrive/Morvenna"));
}

// Each kept folder holds back itself and every folder above it, so /data/cases is refused as the
// parent of the second kept folder. /data/rootless only shares a string prefix with /data/root and
// may be made.
TEST(ScopeTest, AFolderKeptBelowAnotherKeptOneHoldsBothBack) {
    Scope scope;
    scope.grant_directory_recursive("/data");
    scope.keep("/data/root");
    scope.keep("/data/cases/outside");
    EXPECT_FALSE(scope.may_make("/data/cases"));
    EXPECT_FALSE(scope.may_make("/data/cases/outside"));
    EXPECT_TRUE(scope.may_make("/data/cases/outside/tablice"));
    EXPECT_TRUE(scope.may_make("/data/rootless"));
}
