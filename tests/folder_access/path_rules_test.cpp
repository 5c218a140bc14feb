/*
 * Tests the path helpers: component-wise containment in lies_under and is_under_granted, lexical
 * comparison in paths_equal, removal of Windows extended prefixes, and UTF-8 repair for display.
 * It also runs validate_folder and validate_file against real folders, files and symlinks in the
 * scratch environment. The plain checks need no disk; the ValidatePath cases depend on ScratchEnv
 * for make_folder, make_file and scratch().
 */
#include "folder_access/path_rules.h"

#include <gtest/gtest.h>

#include "scratch_env.h"

namespace morvenna::folder_access {
namespace {

namespace fs = std::filesystem;
using testing::ScratchEnv;

// The comparison is made whole component by component and is case-sensitive. Repeated separators,
// "." and a trailing separator are ignored, while a backslash counts as an ordinary name
// character. A relative or empty folder covers nothing, and "/" covers any absolute path.
TEST(LiesUnder, ComparesWholeComponents) {
    struct Case {
        const char* path;
        const char* folder;
        bool under;
    };
    const Case cases[] = {
        {"/a/Sprawy", "/a/Sprawy", true},
        {"/a/Sprawy/x", "/a/Sprawy", true},
        {"/a/Sprawy/A/b.mp4", "/a/Sprawy", true},
        {"/a/Sprawy2", "/a/Sprawy", false},
        {"/a/sprawy/x", "/a/Sprawy", false},     // letter case counts
        {"/a/Sprawy/x", "/a/Sprawy/", true},     // a trailing separator counts for nothing
        {"/a//Sprawy/./x", "/a/Sprawy", true},   // nor do repeated separators and "."
        {"/a/b\\c", "/a/b", false},              // a backslash is part of the name
        {"/a/b/c", "/a/b\\", false},
        {"/a", "/a/Sprawy", false},
        {"/a/Sprawy", "a/Sprawy", false},        // a relative entry never covers an absolute path
        {"/a/Sprawy", "", false},                // nor does an empty one
        {"/x", "/", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lies_under(c.path, c.folder), c.under) << c.path << " under " << c.folder;
    }
}

// One covering entry is enough, in any position; an empty list covers nothing.
TEST(IsUnderGranted, ScansEveryEntry) {
    const std::vector<std::string> granted = {"/media/dysk/Inne", "/home/ala/Sprawy"};
    EXPECT_TRUE(is_under_granted("/home/ala/Sprawy/2024", granted));
    EXPECT_TRUE(is_under_granted("/media/dysk/Inne", granted));
    EXPECT_FALSE(is_under_granted("/home/ala/Sprawy2", granted));
    EXPECT_FALSE(is_under_granted("/home/ala", granted));
    EXPECT_FALSE(is_under_granted("/home/ala/Sprawy", {}));
}

// Only separator noise is normalised; "/a/../b" and "/b" stay unequal because ".." is not
// collapsed here.
TEST(PathsEqual, IgnoresOnlySeparatorNoise) {
    EXPECT_TRUE(paths_equal("/a/b", "/a//b/"));
    EXPECT_TRUE(paths_equal("/a/./b", "/a/b"));
    EXPECT_FALSE(paths_equal("/a/b", "/a/B"));
    EXPECT_FALSE(paths_equal("/a/b", "a/b"));
    EXPECT_FALSE(paths_equal("/a/../b", "/b"));  // ".." is left to canonicalisation
}

// Only "\\?\UNC\" (rewritten to "\\") and "\\?\<letter>:\" (rewritten to "<letter>:\") change.
// Volume paths, a drive with no following backslash, a digit in place of the letter, and POSIX
// paths come back unchanged.
TEST(StripVerbatimPrefix, RewritesOnlyTheTwoExtendedForms) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {R"(\\?\UNC\srv\dane\a)", R"(\\srv\dane\a)"},
        {R"(\\?\D:\a)", R"(D:\a)"},
        {R"(\\?\d:\Sprawy)", R"(d:\Sprawy)"},
        {R"(\\?\Volume{1b2c}\a)", R"(\\?\Volume{1b2c}\a)"},
        {R"(\\?\D:)", R"(\\?\D:)"},
        {R"(\\?\1:\a)", R"(\\?\1:\a)"},
        {"/home/ala", "/home/ala"},
    };
    for (const auto& c : cases) EXPECT_EQ(strip_verbatim_prefix(c.in).native(), c.out) << c.in;
}

// Splits such as "\xFF" "b" only end the hex escape, so the next character is not read as part of
// it. A complete sequence survives unchanged. An ill-formed sequence becomes one replacement
// sequence per maximal bad part, and each byte of an encoded surrogate is replaced separately.
TEST(PathToText, ReplacesEachIllFormedSequence) {
    EXPECT_EQ(path_to_text("/dom/Łódź"), "/dom/Łódź");
    EXPECT_EQ(path_to_text(std::string("/a\xFF" "b")), "/a\xEF\xBF\xBD" "b");
    // A truncated three-byte sequence is one replacement; a stray
    // continuation byte is another.
    EXPECT_EQ(path_to_text(std::string("/\xE2\x82" "\x80" "x")), "/\xE2\x82\x80x");
    EXPECT_EQ(path_to_text(std::string("/\xE2\x82" "x\x80")), "/\xEF\xBF\xBDx\xEF\xBF\xBD");
    EXPECT_EQ(path_to_text(std::string("/\xED\xA0\x80")), "/\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // a surrogate
    EXPECT_TRUE(is_valid_utf8("zażółć"));
    EXPECT_FALSE(is_valid_utf8("\xC0\xAF"));  // overlong "/"
}

class ValidatePath : public ScratchEnv {};

// The checks run in a fixed order: not an absolute path (relative, empty, "~", drive letter,
// embedded NUL), then missing, then the wrong kind. Every message quotes the text as sent,
// trailing slash included. The explicit lengths 7 and 38 keep the NUL byte inside both strings.
TEST_F(ValidatePath, AnswersTheMessagesInOrderNamingTheArgumentAsSent) {
    const fs::path folder = make_folder("Sprawy");
    const fs::path file = make_file("Sprawy/notatka.txt");
    const std::string missing = (scratch() / "brak").string();
    struct Case {
        std::string text;
        bool as_folder;
        std::string message;
    };
    const Case cases[] = {
        {"Sprawy", true, "Niepoprawna ścieżka folderu: Sprawy"},
        {"", true, "Niepoprawna ścieżka folderu: "},
        {"~/Sprawy", true, "Niepoprawna ścieżka folderu: ~/Sprawy"},
        {R"(D:\Sprawy)", true, R"(Niepoprawna ścieżka folderu: D:\Sprawy)"},
        {std::string("/tmp\0/x", 7), true, std::string("Niepoprawna ścieżka folderu: /tmp\0/x", 38)},
        {missing + "/", true, "Nie znaleziono folderu: " + missing + "/"},
        {file.string(), true, "To nie jest folder: " + file.string()},
        {"notatka.txt", false, "Niepoprawna ścieżka pliku: notatka.txt"},
        {missing, false, "Nie znaleziono pliku: " + missing},
        {folder.string() + "/", false, "To nie jest plik: " + folder.string() + "/"},
    };
    for (const auto& c : cases) {
        const auto result = c.as_folder ? validate_folder(c.text) : validate_file(c.text);
        ASSERT_FALSE(result) << c.text;
        EXPECT_EQ(result.error().message, c.message);
    }
}

// The answer is fully canonical: repeated separators, "." and ".." are resolved, and symlinks are
// followed. A file reached through the symlinked folder comes back under the real folder.
TEST_F(ValidatePath, AnswersTheCanonicalForm) {
    const fs::path folder = make_folder("Sprawy/2024");
    make_file("Sprawy/2024/akta.json");
    fs::create_directory_symlink(folder, scratch() / "skrót");

    const auto through_dots = validate_folder(scratch().string() + "//Sprawy/./2024/../2024/");
    ASSERT_TRUE(through_dots);
    EXPECT_EQ(through_dots->native(), folder.native());

    const auto through_link = validate_folder((scratch() / "skrót").string());
    ASSERT_TRUE(through_link);
    EXPECT_EQ(through_link->native(), folder.native());

    const auto file = validate_file((scratch() / "skrót" / "akta.json").string());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->native(), (folder / "akta.json").native());
}

}  // namespace
}  // namespace morvenna::folder_access
