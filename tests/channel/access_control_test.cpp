/*
 * Checks the fixed access authority and the command checker. The authority holds one Local-origin
 * grant for window "main" per service command. The checker matches the command text exactly and
 * refuses other windows and remote origins. classify_command splits "plugin:service|command"
 * texts.
 */
#include "channel/access_control.h"

#include <gtest/gtest.h>

using namespace morvenna::channel;

namespace {

// The same label is passed as both the window and the webview label. A returned value means a
// grant matched.
bool allowed(const std::string& command, const std::string& window = "main",
             const RequestOrigin& origin = RequestOrigin::local()) {
    return check_command_access(access_authority(), command, window, window, origin).has_value();
}

}  // namespace

TEST(AccessControlTest, HoldsExactlyTheListedCommands) {
    const auto& authority = access_authority();
    // 108 is the sum of the per-service counts in the expected map below.
    EXPECT_EQ(authority.allowed.size(), 108u);
    EXPECT_TRUE(authority.denied.empty());
    EXPECT_FALSE(authority.check_app_commands);
    std::map<std::string, int> per_service;
    for (const auto& [key, grants] : authority.allowed) {
        // Each command key carries exactly one grant, so grants[0] is the whole rule for that key.
        ASSERT_EQ(grants.size(), 1u) << key;
        EXPECT_EQ(grants[0].origin, RequestOrigin::Kind::Local);
        EXPECT_EQ(grants[0].window_label_patterns, std::vector<std::string>{"main"});
        EXPECT_TRUE(grants[0].webview_label_patterns.empty());
        const CommandKind kind = classify_command(key);
        ASSERT_TRUE(kind.is_service) << key;
        ++per_service[kind.service];
    }
    const std::map<std::string, int> expected = {{"app", 8},   {"event", 4},     {"fs", 14}, {"image", 5},
                                                 {"menu", 22}, {"path", 8},      {"resources", 1},
                                                 {"tray", 12}, {"webview", 4},   {"window", 30}};
    EXPECT_EQ(per_service, expected);
}

TEST(AccessControlTest, DecidesServiceCommandsByteForByte) {
    struct Case {
        const char* command;
        bool allowed;
    };
    const Case cases[] = {
        {"plugin:fs|read_file", true},
        {"plugin:fs|exists", true},
        {"plugin:fs|read_files", true},
        {"plugin:fs|write_files", true},
        {"plugin:event|listen", true},
        {"plugin:window|close", true},
        {"plugin:window|destroy", true},
        {"plugin:window|set_title", false},
        {"plugin:window|hide", false},
        {"plugin:window|set_size", false},
        {"plugin:webview|set_webview_size", false},
        {"plugin:dialog|open", false},
        {"plugin:dialog|save", false},
        {"plugin:dialog|message", false},
        {"plugin:fs|read_text_file_lines", false},
        {"plugin:fs|stat", false},
        {"plugin:fs|truncate", false},
        {"plugin:FS|read_file", false},
        {"plugin:fs|read_file ", false},
        {" plugin:fs|read_file", false},
        {"plugin:fs", false},
        {"", false},
    };
    // Lookup is case-sensitive, is not trimmed and accepts no near spellings, so only the exact
    // listed texts pass.
    for (const Case& c : cases) EXPECT_EQ(allowed(c.command), c.allowed) << c.command;
    // Twenty-one bytes: the allowed text followed by a NUL and 'x'. Refusing it shows the match
    // uses the full length rather than stopping at NUL.
    EXPECT_FALSE(allowed(std::string("plugin:fs|read_file\0x", 21)));
}

TEST(AccessControlTest, RefusesOtherWindowsAndRemotePages) {
    EXPECT_FALSE(allowed("plugin:fs|read_file", "other"));
    // "main2" shows the window pattern must match the whole label, not just its start.
    EXPECT_FALSE(allowed("plugin:fs|read_file", "main2"));
    EXPECT_FALSE(allowed("plugin:fs|read_file", "main", RequestOrigin::remote("https://example.com/")));
    // A non-service command is also refused for a remote origin.
    EXPECT_FALSE(allowed("get_root", "main", RequestOrigin::remote("https://example.com/")));
}

TEST(AccessControlTest, ClassifiesCommandTexts) {
    struct Case {
        const char* text;
        bool is_service;
        const char* service;
        const char* command;
    };
    // Only the exact lower-case "plugin:" prefix makes a service command. Text after a second '|'
    // is dropped, and a missing '|' leaves the command empty, although "plugin:fs" is still
    // refused by the checker.
    const Case cases[] = {
        {"plugin:fs|read_file", true, "fs", "read_file"},
        {"plugin:fs|read_file|extra", true, "fs", "read_file"},
        {"plugin:fs", true, "fs", ""},
        {"get_root", false, "", "get_root"},
        {"Plugin:fs|x", false, "", "Plugin:fs|x"},
    };
    for (const Case& c : cases) {
        const CommandKind kind = classify_command(c.text);
        EXPECT_EQ(kind.is_service, c.is_service) << c.text;
        EXPECT_EQ(kind.service, c.service) << c.text;
        EXPECT_EQ(kind.command, c.command) << c.text;
    }
}
