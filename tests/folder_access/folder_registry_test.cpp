/*
 * Tests load_registry, save_registry, new_machine_id, app_setup_hook and app_data_folder against
 * files in the scratch config folder. A missing or unreadable file loads as an empty registry with
 * a fresh machine id, and that registry is written back at once. Saving writes the exact layout
 * built by expected(): two-space indent, keys granted, machine and root in that order, no trailing
 * newline. A failed write leaves the in-memory registry usable.
 */
#include "folder_access/folder_registry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>

#include "folder_access/setup.h"
#include "scratch_env.h"

namespace morvenna::folder_access {
namespace {

namespace fs = std::filesystem;

// Two runs of lower-case hex joined by one hyphen.
const std::regex MACHINE_ID("[0-9a-f]+-[0-9a-f]+");

class RegistryFile : public testing::ScratchEnv {
protected:
    fs::path file() const { return config / "pl.morvenna.test" / REGISTRY_FILE_NAME; }
    void write(const std::string& bytes) {
        fs::create_directories(file().parent_path());
        std::ofstream(file(), std::ios::binary) << bytes;
    }
    // A placeholder text for a missing file, so comparing against expected() fails with a readable
    // value.
    std::string written() const { return read_file(file()).value_or("<brak pliku>"); }
    // For example, expected("[]", "m", "null") gives the granted, machine and root lines of an
    // empty registry with no root.
    static std::string expected(const std::string& granted, const std::string& machine, const std::string& root) {
        return "{\n  \"granted\": " + granted + ",\n  \"machine\": \"" + machine + "\",\n  \"root\": " + root + "\n}";
    }
};

// The missing file is written during loading, and no ".tmp" file is left beside it.
TEST_F(RegistryFile, MissingFileGivesAnEmptyRegistryWrittenAtOnce) {
    const FolderRegistry registry = load_registry(file());
    EXPECT_TRUE(registry.granted.empty());
    EXPECT_FALSE(registry.root);
    EXPECT_TRUE(std::regex_match(registry.machine, MACHINE_ID)) << registry.machine;
    EXPECT_EQ(written(), expected("[]", registry.machine, "null"));
    EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
}

// The part after the hyphen must equal the process id printed with "%x", and the first digit must
// not be zero.
TEST_F(RegistryFile, MachineIdIsTimeAndProcessInLowerHex) {
    const std::string id = new_machine_id();
    char pid[16];
    std::snprintf(pid, sizeof pid, "%x", static_cast<unsigned>(::getpid()));
    ASSERT_TRUE(std::regex_match(id, MACHINE_ID)) << id;
    EXPECT_EQ(id.substr(id.find('-') + 1), pid);
    EXPECT_NE(id.front(), '0');  // no leading zeros
}

// Non-ASCII letters are written as raw UTF-8; only the quote and the backslash are escaped.
// Loading the file back gives identical fields.
TEST_F(RegistryFile, GrantsWithNonAsciiNamesAreWrittenAsTheyAreEscapedAsJsonRequires) {
    FolderRegistry registry;
    registry.path = file();
    registry.granted = {"/home/ala/Sprawy łódzkie", "/media/ala/DYSK \"B\"\\c"};
    registry.machine = "18c1f0a2b3c4d5e6-3039";
    registry.root = "/home/ala/Sprawy łódzkie/akta";
    save_registry(registry);
    EXPECT_EQ(written(),
              "{\n"
              "  \"granted\": [\n"
              "    \"/home/ala/Sprawy łódzkie\",\n"
              "    \"/media/ala/DYSK \\\"B\\\"\\\\c\"\n"
              "  ],\n"
              "  \"machine\": \"18c1f0a2b3c4d5e6-3039\",\n"
              "  \"root\": \"/home/ala/Sprawy łódzkie/akta\"\n"
              "}");
    const FolderRegistry again = load_registry(file());
    EXPECT_EQ(again.granted, registry.granted);
    EXPECT_EQ(again.root, registry.root);
    EXPECT_EQ(again.machine, registry.machine);
}

// A non-text root becomes no root. The non-text list items 1 and null are dropped, duplicates are
// kept in order, and the unknown "inne" key disappears on rewrite. A missing machine gets a fresh
// id.
TEST_F(RegistryFile, NonTextElementsAreDroppedAndTheFileNormalised) {
    write(R"({"root": 5, "granted": [1, "D:\\A", null, "/a", "/a"], "inne": true})");
    const FolderRegistry registry = load_registry(file());
    EXPECT_EQ(registry.granted, (std::vector<std::string>{"D:\\A", "/a", "/a"}));
    EXPECT_FALSE(registry.root);
    EXPECT_TRUE(std::regex_match(registry.machine, MACHINE_ID));
    EXPECT_EQ(written(), expected("[\n    \"D:\\\\A\",\n    \"/a\",\n    \"/a\"\n  ]", registry.machine, "null"));
}

// An empty machine text counts as present and is kept, not replaced by a fresh id.
TEST_F(RegistryFile, AnEmptyMachineTextIsKept) {
    write(R"({"granted": [], "machine": "", "root": "/r"})");
    const FolderRegistry registry = load_registry(file());
    EXPECT_EQ(registry.machine, "");
    EXPECT_EQ(written(), expected("[]", "", "\"/r\""));
}

// Damaged JSON, invalid UTF-8, a leading byte-order mark before otherwise valid JSON, a non-object
// value and an empty file all load as empty. In each case the file's "m-1" machine is not reused,
// and the file is rewritten as empty.
TEST_F(RegistryFile, UnreadableDocumentsCountAsEmpty) {
    const std::string valid = R"({"granted": ["/a"], "machine": "m-1", "root": "/a"})";
    const std::string cases[] = {
        "{\"granted\": [\"/a\"",               // damaged
        "{\"granted\": [\"/\xFF\"], \"machine\": \"m-1\"}",  // not UTF-8
        "\xEF\xBB\xBF" + valid,                  // a byte-order mark
        R"(["/a"])",                             // not an object
        "\"/a\"",
        "",
    };
    for (const auto& bytes : cases) {
        write(bytes);
        const FolderRegistry registry = load_registry(file());
        EXPECT_TRUE(registry.granted.empty()) << bytes;
        EXPECT_FALSE(registry.root) << bytes;
        EXPECT_NE(registry.machine, "m-1") << bytes;
        EXPECT_EQ(written(), expected("[]", registry.machine, "null")) << bytes;
    }
}

// A regular file occupies the place of the registry's folder. Loading still returns an empty
// registry without creating the file, and saving neither throws nor touches the blocking file.
TEST_F(RegistryFile, AFailingWriteIsIgnoredAndTheRegistryStillWorks) {
    // A regular file where the registry's folder should be.
    fs::create_directories(config);
    std::ofstream(config / "pl.morvenna.test") << "nie folder";
    const FolderRegistry registry = load_registry(file());
    EXPECT_TRUE(registry.granted.empty());
    EXPECT_FALSE(fs::exists(file()));
    save_registry(registry);
    EXPECT_EQ(read_file(config / "pl.morvenna.test"), "nie folder");
}

// The first call creates the file. The second call loads it and gets back the same machine id
// instead of making a new one.
TEST_F(RegistryFile, SetUpKeepsTheIdentifierAcrossStarts) {
    ASSERT_TRUE(app_setup_hook("pl.morvenna.test"));
    RegistryState* first = registered_registry();
    ASSERT_NE(first, nullptr);
    const std::string machine = first->with_lock([](FolderRegistry& r) { return r.machine; });
    EXPECT_EQ(written(), expected("[]", machine, "null"));

    ASSERT_TRUE(app_setup_hook("pl.morvenna.test"));
    EXPECT_EQ(registered_registry()->with_lock([](FolderRegistry& r) { return r.machine; }), machine);
}

// The scratch environment points XDG_CONFIG_HOME at config. A relative value is ignored just like
// an unset one, and both fall back to home/.config.
TEST_F(RegistryFile, DataFolderFollowsXdgConfigHomeElseHome) {
    EXPECT_EQ(app_data_folder("pl.morvenna.test"), config / "pl.morvenna.test");
    set("XDG_CONFIG_HOME", "wzgledna/sciezka");
    EXPECT_EQ(app_data_folder("pl.morvenna.test"), home / ".config" / "pl.morvenna.test");
    unset("XDG_CONFIG_HOME");
    EXPECT_EQ(app_data_folder("pl.morvenna.test"), home / ".config" / "pl.morvenna.test");
}

}  // namespace
}  // namespace morvenna::folder_access
