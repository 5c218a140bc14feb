#include "local_files/extension_folder.h"

#include <gtest/gtest.h>

#include "support/temp_tree.h"

using namespace morvenna::local_files;
using morvenna::test::TempTree;

// The build folder holds the extension beside the program; an install holds
// it under <prefix>/lib/morvenna, and a file of that name beside an installed
// program does not count.
TEST(ExtensionFolder, BesideTheProgramInItsBuildFolderElseUnderTheInstallsLib) {
    struct Case {
        const char* made;
        const char* expected;
    };
    const Case cases[] = {
        {"build/web-extensions", "build/web-extensions"},
        {"usr/local/lib/morvenna/web-extensions", "usr/local/lib/morvenna/web-extensions"},
        {"", "usr/local/lib/morvenna/web-extensions"},
    };
    for (const Case& c : cases) {
        TempTree tree;
        if (*c.made != '\0') tree.mkdir(c.made);
        const std::string program = std::string(c.made).starts_with("build") ? "build/morvenna" : "usr/local/bin/morvenna";
        EXPECT_EQ(extension_folder(tree.path(program)), tree.path(c.expected)) << c.made;
    }
    TempTree tree;
    tree.mkdir("usr/local/bin");
    tree.write("usr/local/bin/web-extensions", "not a folder");
    EXPECT_EQ(extension_folder(tree.path("usr/local/bin/morvenna")), tree.path("usr/local/lib/morvenna/web-extensions"));
}
