// The web-platform-tests URL vectors run against our parser.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include <set>
#include <unicode/uversion.h>

#include "url/url.h"

namespace {

using morvenna::url::parse;
using morvenna::url::Url;

// Reads a vector file from the source tree; nlohmann::json::parse throws if the file is missing or
// not valid JSON.
nlohmann::json load(const char* name) {
    std::ifstream in(std::string(MORVENNA_SOURCE_DIR) + "/tests/url/" + name);
    return nlohmann::json::parse(in);
}

std::string describe(const nlohmann::json& test) {
    // value() yields JSON null when there is no base, so the description prints "base null".
    return "input " + test["input"].dump() + " base " + test.value("base", nlohmann::json()).dump();
}

TEST(UrlConformance, MatchesTheWebPlatformVectors) {
    const auto tests = load("urltestdata.json");
    int checked = 0;
    for (const auto& test : tests) {
        // Entries that are not objects are skipped and do not count as checked.
        if (!test.is_object()) continue;
        const std::string input = test["input"];
        std::optional<Url> base;
        // Only a string base is parsed; any other value, or none, leaves the input parsed without
        // a base.
        if (test.contains("base") && test["base"].is_string()) {
            base = parse(test["base"].get<std::string>());
            // ASSERT stops the whole test, since every later vector's result would be meaningless
            // with a base that does not parse.
            ASSERT_TRUE(base.has_value()) << "base fails: " << describe(test);
        }
        // The optional is passed as a pointer, with nullptr meaning no base.
        const auto url = parse(input, base ? &*base : nullptr);
        ++checked;
        if (test.value("failure", false)) {
            // The streamed text is built only when the expectation fails, that is, when the URL
            // did parse, so href() is only called on a value.
            EXPECT_FALSE(url.has_value()) << "should fail: " << describe(test) << " gave " << url->href();
            continue;
        }
        EXPECT_TRUE(url.has_value()) << "should parse: " << describe(test);
        if (!url) continue;
        const std::string protocol = test["protocol"];
        EXPECT_EQ(url->protocol(), protocol) << describe(test);
        // Only http and https results are compared field by field; other schemes are checked on
        // their protocol alone.
        if (protocol != "http:" && protocol != "https:") continue;
        EXPECT_EQ(url->href(), test["href"].get<std::string>()) << describe(test);
        EXPECT_EQ(url->username, test["username"].get<std::string>()) << describe(test);
        EXPECT_EQ(url->password, test["password"].get<std::string>()) << describe(test);
        EXPECT_EQ(url->host_text(), test["host"].get<std::string>()) << describe(test);
        EXPECT_EQ(url->hostname(), test["hostname"].get<std::string>()) << describe(test);
        EXPECT_EQ(url->port_text(), test["port"].get<std::string>()) << describe(test);
        EXPECT_EQ(url->pathname(), test["pathname"].get<std::string>()) << describe(test);
        EXPECT_EQ(url->search(), test["search"].get<std::string>()) << describe(test);
        EXPECT_EQ(url->hash(), test["hash"].get<std::string>()) << describe(test);
    }
    // Guards against a loaded file that holds no object vectors, which would otherwise pass
    // vacuously.
    EXPECT_GT(checked, 0);
}

// Inputs whose mapping changed in the IDNA tables of Unicode 15.1 (ICU 74);
// an older ICU maps them by its own tables.
bool is_newer_unicode_mapping(const std::string& input) {
    // With ICU 74 or newer, nothing is skipped.
    if (U_ICU_VERSION_MAJOR_NUM >= 74) return false;
    // Built once, on the first call that reaches it.
    static const std::set<std::string> CHANGED = {
        "look\u180Eout.net", "look\u206Bout.net", "\u04C0.com", "\U0002F868.com",
        "\u2183.com", "\u1E9E.com", "\u1E9E.foo.com",
    };
    return CHANGED.count(input) > 0;
}

TEST(UrlConformance, MatchesTheIdnaVectorsThroughAnHttpsHost) {
    const auto tests = load("toascii.json");
    for (const auto& test : tests) {
        if (!test.is_object()) continue;
        const std::string input = test["input"];
        // Skips the listed inputs that the older ICU maps differently.
        if (is_newer_unicode_mapping(input)) continue;
        // Each IDNA input is put in the host position of an https URL with a fixed path.
        const auto url = parse("https://" + input + "/x");
        // A null output means the vector expects the host to be rejected.
        if (test["output"].is_null()) {
            EXPECT_FALSE(url.has_value()) << "should fail: " << test["input"].dump() << " gave " << url->href();
        } else {
            EXPECT_TRUE(url.has_value()) << "should parse: " << test["input"].dump();
            if (!url) continue;
            EXPECT_EQ(url->hostname(), test["output"].get<std::string>()) << test["input"].dump();
            // Checks that the host neither absorbed nor leaked into the path.
            EXPECT_EQ(url->pathname(), "/x");
        }
    }
}

}  // namespace
