// The asset table linked into the program against the page build it was made
// from (dist/): every file decodes byte-exact, the hash sources are those of
// the served scripts, and index.html is exactly the page document.
#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "app_config.h"
#include "host/asset_serving.h"
#include "host/asset_table.h"

namespace morvenna::host {
namespace {

namespace fs = std::filesystem;

// The page build folder under the source tree named by the MORVENNA_SOURCE_DIR macro.
const fs::path DIST = fs::path(MORVENNA_SOURCE_DIR) / "dist";

// Reads a whole file in binary mode; a file that cannot be opened gives an empty string.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds a policy hash source: the SHA-256 digest, base64-encoded and wrapped in 'sha256-...'. The
// 64-character buffer is cut to the length EVP_EncodeBlock reports, 44 for a 32-byte digest, so
// the whole source is 53 characters, the size checked below.
std::string sha256_source(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
    std::string base64(64, '\0');
    base64.resize(static_cast<std::size_t>(
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), digest, static_cast<int>(length))));
    return "'sha256-" + base64 + "'";
}

class EmbeddedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        // Skips each test when dist/index.html is absent, so the suite runs on a checkout without
        // the page build.
        if (!fs::exists(DIST / "index.html")) GTEST_SKIP() << "the page is not built (dist/index.html missing)";
    }
    AssetTable table = embedded_asset_table();
};

// Each regular file under dist/ must be in the table under / plus its generic relative path and
// decode to the same bytes, and the table may hold no other key.
TEST_F(EmbeddedAssets, EveryFileOfTheBuildDecodesByteExact) {
    std::set<std::string> on_disk;
    for (const auto& entry : fs::recursive_directory_iterator(DIST)) {
        if (!entry.is_regular_file()) continue;
        const std::string key = "/" + fs::relative(entry.path(), DIST).generic_string();
        on_disk.insert(key);
        auto decoded = lookup_asset(table, key);
        ASSERT_TRUE(decoded) << key;
        const std::string expected = read_file(entry.path());
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), expected) << key;
    }
    std::set<std::string> in_table;
    for (const auto& entry : table.files) in_table.emplace(entry.key);
    EXPECT_EQ(in_table, on_disk);
    // One displacement per five files, rounded up: 12 files need (12 + 4) / 5 = 3.
    EXPECT_EQ(table.displacements.size(), (table.files.size() + 4) / 5);
}

// Hashes are taken of the script bodies as served and then sorted; the table's script hashes must
// equal them in that sorted order.
TEST_F(EmbeddedAssets, HashSourcesAreThoseOfTheServedScripts) {
    std::vector<std::string> expected;
    for (const auto& entry : table.files) {
        if (!entry.key.ends_with(".js")) continue;
        const auto served = serve_embedded_file(table, config::APP_CSP, "morvenna://localhost" + std::string(entry.key));
        ASSERT_EQ(served.status, 200);
        expected.push_back(sha256_source(std::string_view(reinterpret_cast<const char*>(served.body.data()),
                                                          served.body.size())));
    }
    std::sort(expected.begin(), expected.end());
    ASSERT_FALSE(expected.empty());

    std::vector<std::string> listed;
    for (const auto& hash : table.script_hashes) {
        EXPECT_EQ(hash.kind, HashKind::Script);
        EXPECT_EQ(hash.text.size(), 53U);
        listed.emplace_back(hash.text);
    }
    EXPECT_EQ(listed, expected);

    // The page's policy: 'self' and then exactly these, in this order.
    const auto page = serve_embedded_file(table, config::APP_CSP, "morvenna://localhost/");
    std::string script_src = "script-src 'self'";
    for (const auto& hash : expected) script_src += " " + hash;
    std::string policy;
    for (const auto& [name, value] : page.headers) {
        if (name == "content-security-policy") policy = value;
    }
    EXPECT_NE(policy.find(script_src + ";"), std::string::npos) << policy;
    EXPECT_NE(policy.find("style-src 'self' 'unsafe-inline';"), std::string::npos) << policy;
}

// One start tag of the document: its name and attributes.
struct Tag {
    std::string name;
    std::map<std::string, std::string> attributes;
    bool operator==(const Tag&) const = default;
};

// Lists start tags whose attributes are double-quoted or bare; a bare attribute maps to an empty
// string. Closing tags, comments and single-quoted values do not match.
std::vector<Tag> tags_of(const std::string& html) {
    static const std::regex TAG(R"re(<([a-zA-Z]+)((?:\s+[a-zA-Z-]+(?:="[^"]*")?)*)\s*/?>)re");
    static const std::regex ATTRIBUTE(R"re(([a-zA-Z-]+)(?:="([^"]*)")?)re");
    std::vector<Tag> tags;
    for (std::sregex_iterator it(html.begin(), html.end(), TAG), end; it != end; ++it) {
        Tag tag{(*it)[1], {}};
        const std::string attributes = (*it)[2];
        // end, a default iterator, serves as the end for both loops.
        for (std::sregex_iterator a(attributes.begin(), attributes.end(), ATTRIBUTE); a != end; ++a) {
            tag.attributes[(*a)[1]] = (*a)[2];
        }
        tags.push_back(std::move(tag));
    }
    return tags;
}

TEST_F(EmbeddedAssets, IndexHtmlIsThePageDocument) {
    auto bytes = lookup_asset(table, "/index.html");
    ASSERT_TRUE(bytes);
    const std::string html(bytes->begin(), bytes->end());

    EXPECT_TRUE(html.starts_with("<!doctype html>") || html.starts_with("<!DOCTYPE html>"));
    const auto head_start = html.find("<head>");
    const auto head_end = html.find("</head>");
    const auto body_start = html.find("<body>");
    const auto body_end = html.find("</body>");
    ASSERT_NE(head_start, std::string::npos);
    ASSERT_NE(head_end, std::string::npos);
    ASSERT_NE(body_start, std::string::npos);
    ASSERT_NE(body_end, std::string::npos);
    EXPECT_EQ(tags_of(html.substr(0, head_start)),
              (std::vector<Tag>{{"html", {{"lang", "pl"}}}}));

    // 6 is the length of <head>, so the slice holds only what lies between the head tags.
    const auto head = tags_of(html.substr(head_start + 6, head_end - head_start - 6));
    // The head: charset, icon, viewport, title, the main module, the chunks it
    // imports preloaded (how many depends on how the build splits the page),
    // then the style sheet.
    ASSERT_GE(head.size(), 7U) << html;
    EXPECT_EQ(head[0], (Tag{"meta", {{"charset", "UTF-8"}}}));
    EXPECT_EQ(head[1], (Tag{"link", {{"rel", "icon"}, {"type", "image/png"}, {"href", "/favicon.png"}}}));
    EXPECT_EQ(head[2], (Tag{"meta", {{"name", "viewport"}, {"content", "width=device-width, initial-scale=1.0"}}}));
    EXPECT_EQ(head[3], (Tag{"title", {}}));
    EXPECT_NE(html.find("<title>Morvenna</title>"), std::string::npos);

    // A hashed name: a stem, a dash, eight hash characters, then .js or .css.
    const std::regex hashed(R"(/assets/[A-Za-z0-9_.-]+-[A-Za-z0-9_-]{8}\.(js|css))");
    ASSERT_EQ(head[4].name, "script");
    EXPECT_EQ(head[4].attributes.size(), 3U);
    EXPECT_EQ(head[4].attributes.at("type"), "module");
    EXPECT_EQ(head[4].attributes.at("crossorigin"), "");
    const std::string main_module = head[4].attributes.at("src");
    std::vector<std::string> preloaded;
    // Every tag between the main module and the last one must be a module preload.
    for (std::size_t i = 5; i + 1 < head.size(); ++i) {
        ASSERT_EQ(head[i].name, "link");
        EXPECT_EQ(head[i].attributes.size(), 3U);
        EXPECT_EQ(head[i].attributes.at("rel"), "modulepreload");
        EXPECT_EQ(head[i].attributes.at("crossorigin"), "");
        preloaded.push_back(head[i].attributes.at("href"));
    }
    const Tag& last = head.back();
    ASSERT_EQ(last.name, "link");
    EXPECT_EQ(last.attributes.size(), 3U);
    EXPECT_EQ(last.attributes.at("rel"), "stylesheet");
    EXPECT_EQ(last.attributes.at("crossorigin"), "");
    const std::string style = last.attributes.at("href");

    // The names are those of this very build, all embedded.
    std::vector<std::string> names{main_module, style};
    names.insert(names.end(), preloaded.begin(), preloaded.end());
    for (const auto& name : names) {
        EXPECT_TRUE(std::regex_match(name, hashed)) << name;
        EXPECT_NE(find_asset(table, name), nullptr) << name;
    }
    EXPECT_TRUE(main_module.ends_with(".js"));
    EXPECT_TRUE(style.ends_with(".css"));
    // The main module imports every preloaded chunk.
    auto main_bytes = lookup_asset(table, main_module);
    ASSERT_TRUE(main_bytes);
    const std::string main_text(main_bytes->begin(), main_bytes->end());
    for (const auto& chunk : preloaded) {
        EXPECT_TRUE(chunk.ends_with(".js")) << chunk;
        // A chunk counts as imported when its file name alone appears in the main module's text.
        EXPECT_NE(main_text.find(fs::path(chunk).filename().string()), std::string::npos) << chunk;
    }

    // No inline script or style anywhere; the body is the one empty root.
    EXPECT_EQ(html.find("<style"), std::string::npos);
    EXPECT_EQ(html.find(" style="), std::string::npos);
    EXPECT_NE(html.find("></script>"), std::string::npos);
    EXPECT_EQ(html.find("<script", html.find("<script") + 1), std::string::npos);
    // Stripping all whitespace also joins div and id, so the body must be the lone root div.
    std::string body = html.substr(body_start + 6, body_end - body_start - 6);
    body.erase(std::remove_if(body.begin(), body.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
               body.end());
    EXPECT_EQ(body, "<divid=\"root\"></div>");
}

TEST_F(EmbeddedAssets, FaviconIsA64PixelRgbaPng) {
    auto bytes = lookup_asset(table, "/favicon.png");
    ASSERT_TRUE(bytes);
    // 33 bytes cover the image header fields read at fixed offsets below.
    ASSERT_GE(bytes->size(), 33U);
    const auto& b = *bytes;
    EXPECT_EQ(std::string(b.begin() + 12, b.begin() + 16), "IHDR");
    // Reads four bytes at the offset as a big-endian unsigned number.
    const auto be32 = [&](std::size_t at) {
        return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
    };
    EXPECT_EQ(be32(16), 64U);  // width
    EXPECT_EQ(be32(20), 64U);  // height
    EXPECT_EQ(b[24], 8);       // bits per channel
    EXPECT_EQ(b[25], 6);       // colour type RGBA
    EXPECT_EQ(b[28], 0);       // not interlaced
}

}  // namespace
}  // namespace morvenna::host
