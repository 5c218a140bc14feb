/*
 * Tests how the host serves the embedded page. It covers key normalisation, percent decoding,
 * resolving a request path to a table entry with its fallbacks, the response and its headers, the
 * Content-Security-Policy built from hash sources and nonces, and MIME sniffing. TestTable builds
 * an asset table from an in-memory map of keys to contents, so each test sets exactly the files it
 * needs. resolve_asset turns a path into a body, a MIME type and an optional policy.
 * serve_embedded_file wraps it for a full URI and turns a failure into a 500 answer.
 */
#include "host/asset_serving.h"

#include <gtest/gtest.h>

#include "app_config.h"
#include "test_table.h"

namespace morvenna::host {
namespace {

using testing::TestTable;

// The page document expected whenever a request falls back.
const std::string INDEX = "<!doctype html><html lang=\"pl\"><head></head><body><div id=\"root\"></div></body></html>";
// Byte strings with embedded NULs are built with an explicit length so the NULs are kept.
const std::string PNG_BYTES("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
const std::string TTF_BYTES("\0\1\0\0\0\x0C\0\x80", 8);

// Keys start with / and are matched case-sensitively. The last name holds UTF-8 bytes so that a
// percent-encoded request can reach it.
std::map<std::string, std::string> page_files() {
    return {
        {"/index.html", INDEX},
        {"/assets/main-abc.js", "console.log(1)"},
        {"/assets/style-abc.css", "body{}"},
        {"/maps/manifest.json", "{\"a\":1}"},
        {"/docs.html", "<!doctype html><p>docs</p>"},
        {"/guide/index.html", "<!doctype html><p>guide</p>"},
        {"/fonts/pdf/OFL.txt", "Copyright 2020 The Inter Project Authors"},
        {"/fonts/pdf/Inter-Regular.ttf", TTF_BYTES},
        {"/favicon.png", PNG_BYTES},
        {"/za\xC5\xBC.txt", "plik"},
    };
}

std::string text_of(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// asset_key turns backslashes into slashes, drops empty and . segments, adds a leading slash and
// leaves .. in place. Nothing left gives /.
TEST(AssetKey, NormalisesSegments) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "/"},
        {"/", "/"},
        {".", "/"},
        {"a/b", "/a/b"},
        {"a\\b", "/a/b"},
        {"./a//b/", "/a/b"},
        {"/a/./b", "/a/b"},
        {"a/../b", "/a/../b"},
        {"C:\\x", "/C:/x"},
    };
    for (const auto& [path, key] : cases) EXPECT_EQ(asset_key(path), key) << "path: " << path;
}

// Malformed escapes stay as written and %2F becomes a slash. A decoded byte that is not valid
// UTF-8, whether a stray byte or a cut sequence, becomes the replacement character.
TEST(PercentDecode, DecodesAndReplacesInvalidUtf8) {
    const std::pair<std::string, std::string> cases[] = {
        {"a%20b", "a b"},
        {"za%C5%BC", "za\xC5\xBC"},
        {"%FF", "\xEF\xBF\xBD"},
        {"%C5", "\xEF\xBF\xBD"},
        {"%zz%4", "%zz%4"},
        {"%2F", "/"},
    };
    for (const auto& [text, decoded] : cases) EXPECT_EQ(percent_decode(text), decoded) << "text: " << text;
}

struct ResolveCase {
    std::string path;
    // policy tells whether the answer carries a policy; in these cases only HTML answers do.
    std::string body;  // expected body, or "" for the page document
    std::string mime;
    bool policy;
};

// A path with no matching key falls back: a folder-like path goes to name.html or name/index.html,
// and anything else to the page document. Decoding comes before lookup, so %FF becomes a
// replacement character and matches no key.
TEST(ResolveAsset, FollowsTheKeySchemeAndFallbacks) {
    TestTable files(page_files());
    const ResolveCase cases[] = {
        {"", "", "text/html", true},
        {"/", "", "text/html", true},
        {"/index.html", "", "text/html", true},
        {"/Index.html", "", "text/html", true},  // keys are case-sensitive: last fallback
        {"/assets/main-abc.js", "console.log(1)", "text/javascript", false},
        {"/assets\\main-abc.js", "console.log(1)", "text/javascript", false},
        {"/./assets//main-abc.js", "console.log(1)", "text/javascript", false},
        {"/assets/x/../main-abc.js", "", "text/html", true},  // ".." matches no key
        {"/assets/style-abc.css", "body{}", "text/css", false},
        {"/docs", "<!doctype html><p>docs</p>", "text/html", true},
        {"/docs/", "<!doctype html><p>docs</p>", "text/html", true},
        {"/guide", "<!doctype html><p>guide</p>", "text/html", true},
        {"/guide/", "<!doctype html><p>guide</p>", "text/html", true},
        {"/maps", "", "text/html", true},
        {"/maps/", "", "text/html", true},
        {"/assets/missing-xyz.js", "", "text/html", true},
        {"/maps/main/atlas/6/0/0.webp", "", "text/html", true},
        {"/maps/manifest.json", "{\"a\":1}", "application/json", false},
        {"/fonts/pdf/OFL.txt", "Copyright 2020 The Inter Project Authors", "text/plain", false},
        {"/fonts/pdf/Inter-Regular.ttf", TTF_BYTES, "application/font-sfnt", false},
        {"/favicon.png", PNG_BYTES, "image/png", false},
        {"/za%C5%BC.txt", "plik", "text/plain", false},
        {"/%FF.txt", "", "text/html", true},
    };
    for (const auto& c : cases) {
        auto served = resolve_asset(files.table(), c.path, config::APP_CSP);
        // ASSERT ends the test at the first path with no answer, since served is dereferenced just
        // below.
        ASSERT_TRUE(served) << c.path;
        EXPECT_EQ(text_of(served->body), c.body.empty() ? INDEX : c.body) << c.path;
        EXPECT_EQ(served->mime_type, c.mime) << c.path;
        EXPECT_EQ(served->policy.has_value(), c.policy) << c.path;
    }
}

TEST(ResolveAsset, UndecodableStreamTakesTheFallback) {
    TestTable files(page_files());
    // corrupt makes one entry's stored stream undecodable; the request then falls back to the page
    // document instead of failing.
    files.corrupt("/assets/main-abc.js");
    auto served = resolve_asset(files.table(), "/assets/main-abc.js", config::APP_CSP);
    ASSERT_TRUE(served);
    EXPECT_EQ(text_of(served->body), INDEX);
    EXPECT_EQ(served->mime_type, "text/html");
}

// Invalid UTF-8 in an HTML body is replaced before serving.
TEST(ResolveAsset, HtmlBodyIsMadeValidUtf8) {
    TestTable files(std::map<std::string, std::string>{{"/index.html", "<!doctype html><p>a\xFF" "b</p>"}});
    auto served = resolve_asset(files.table(), "/", config::APP_CSP);
    ASSERT_TRUE(served);
    EXPECT_EQ(text_of(served->body), "<!doctype html><p>a\xEF\xBF\xBD" "b</p>");
}

// With no page document there is nothing to fall back on, so resolve_asset fails and its error
// names the requested path.
TEST(ResolveAsset, EmptyTableNamesThePath) {
    TestTable files(std::map<std::string, std::string>{});
    auto served = resolve_asset(files.table(), "/x", config::APP_CSP);
    ASSERT_FALSE(served);
    EXPECT_NE(served.error().message.find("x"), std::string::npos);
}

std::string header(const SchemeResponse& response, std::string_view name) {
    for (const auto& [key, value] : response.headers) {
        if (key == name) return value;
    }
    return "<none>";
}

// The page answer has, in this order, the allowed origin, the content type and the policy. The
// origin is scheme and host without the trailing slash.
TEST(ServeEmbeddedFile, AnswersWithHeadersInOrder) {
    TestTable files(page_files(), {"'sha256-AAAA'"});
    const auto page = serve_embedded_file(files.table(), config::APP_CSP, "morvenna://localhost/");
    EXPECT_EQ(page.status, 200);
    ASSERT_EQ(page.headers.size(), 3U);
    EXPECT_EQ(page.headers[0].first, "access-control-allow-origin");
    EXPECT_EQ(page.headers[0].second, "morvenna://localhost");
    EXPECT_EQ(page.headers[1].first, "content-type");
    EXPECT_EQ(page.headers[1].second, "text/html");
    EXPECT_EQ(page.headers[2].first, "content-security-policy");

    const auto script = serve_embedded_file(files.table(), config::APP_CSP, "morvenna://localhost/assets/main-abc.js");
    ASSERT_EQ(script.headers.size(), 2U);  // no policy on a script
    EXPECT_EQ(header(script, "content-type"), "text/javascript");
}

// Query and fragment are cut before the path is read. A URI for another host, a port or another
// scheme gets the page document, not the file.
TEST(ServeEmbeddedFile, CutsQueryAndFragmentAndIgnoresOtherOrigins) {
    TestTable files(page_files());
    const std::pair<std::string, std::string> cases[] = {
        {"morvenna://localhost/assets/main-abc.js?v=1", "console.log(1)"},
        {"morvenna://localhost/assets/main-abc.js#top", "console.log(1)"},
        {"morvenna://localhost", INDEX},
        {"morvenna://localhost?x=/assets/main-abc.js", INDEX},
        {"morvenna://localhost.example/assets/main-abc.js", INDEX},
        {"morvenna://localhost:8080/assets/main-abc.js", INDEX},
        {"http://example.com/assets/main-abc.js", INDEX},
    };
    for (const auto& [uri, body] : cases) {
        const auto response = serve_embedded_file(files.table(), config::APP_CSP, uri);
        EXPECT_EQ(response.status, 200) << uri;
        EXPECT_EQ(text_of(response.body), body) << uri;
    }
}

// With an empty table the answer is 500 with the error as plain text; here the content type comes
// before the origin.
TEST(ServeEmbeddedFile, FailureIs500WithTheErrorText) {
    TestTable files(std::map<std::string, std::string>{});
    const auto response = serve_embedded_file(files.table(), config::APP_CSP, "morvenna://localhost/a");
    EXPECT_EQ(response.status, 500);
    ASSERT_EQ(response.headers.size(), 2U);
    EXPECT_EQ(response.headers[0], (std::pair<std::string, std::string>{"content-type", "text/plain"}));
    EXPECT_EQ(response.headers[1].first, "access-control-allow-origin");
    EXPECT_EQ(text_of(response.body), "Nie znaleziono pliku: a");
}

// A hash source carries its kind, which chooses the directive it is appended to.
const HashSource SCRIPT_A{HashKind::Script, "'sha256-A'"};
const HashSource SCRIPT_B{HashKind::Script, "'sha256-B'"};
const HashSource STYLE_C{HashKind::Style, "'sha256-C'"};

// Nonce source for documents without placeholders: any call fails the test.
std::uint64_t no_nonce() {
    ADD_FAILURE() << "no nonce expected";
    return 0;
}

// Script hashes go right after 'self' in script-src; the other directives and the document stay as
// they were.
TEST(PolicyHeader, AppendsScriptHashesAfterSelfAndLeavesTheRest) {
    std::string html = INDEX;
    const HashSource hashes[] = {SCRIPT_A, SCRIPT_B};
    const auto policy = build_policy_header(html, config::APP_CSP, hashes, no_nonce);
    EXPECT_EQ(policy,
              "default-src 'self'; script-src 'self' 'sha256-A' 'sha256-B'; style-src 'self' 'unsafe-inline'; "
              "img-src 'self' data: blob: asset: http://asset.localhost; "
              "media-src 'self' blob: asset: http://asset.localhost; font-src 'self' data:; "
              "connect-src 'self' ipc: http://ipc.localhost; worker-src 'self' blob:");
    EXPECT_EQ(html, INDEX);
}

// With no hash sources and no placeholder, the configured text comes back unchanged.
TEST(PolicyHeader, WithoutHashesOrNoncesThePolicyStaysAsConfigured) {
    std::string html = INDEX;
    EXPECT_EQ(build_policy_header(html, config::APP_CSP, {}, no_nonce), config::APP_CSP);
}

// Nonces are drawn per kind: both script placeholders first (1, 2), then the style one (3),
// although the style sits between them. The existing style-src gets 'self', its nonces, then its
// hashes. The missing script-src is appended with 'self', nonces and hashes.
TEST(PolicyHeader, ReplacesEveryPlaceholderWithAFreshNonce) {
    std::string html = std::string("<script nonce=\"") + std::string(SCRIPT_NONCE_PLACEHOLDER) + "\"></script>" +
                       "<style nonce=\"" + std::string(STYLE_NONCE_PLACEHOLDER) + "\"></style><script nonce=\"" +
                       std::string(SCRIPT_NONCE_PLACEHOLDER) + "\"></script>";
    std::uint64_t next = 0;
    const HashSource hashes[] = {SCRIPT_A, STYLE_C};
    const auto policy = build_policy_header(html, "default-src 'none'; style-src 'unsafe-inline'", hashes,
                                            [&] { return ++next; });
    EXPECT_EQ(html, "<script nonce=\"1\"></script><style nonce=\"3\"></style><script nonce=\"2\"></script>");
    EXPECT_EQ(policy,
              "default-src 'none'; style-src 'unsafe-inline' 'self' 'nonce-3' 'sha256-C'; "
              "script-src 'self' 'nonce-1' 'nonce-2' 'sha256-A'");
}

struct SniffCase {
    std::string content;
    std::string path;
    std::string mime;
};

// A matching content signature decides over the extension, as with a PNG named a.bin. Only when no
// signature matches does the extension decide, compared case-sensitively; an unknown or absent
// extension gives text/html. Text sniffing skips leading blanks, needs <P to be followed by a
// blank or >, and is skipped for .svg.
TEST(SniffMimeType, SignaturesFirstThenTheExtension) {
    using namespace std::string_literals;
    const SniffCase cases[] = {
        {PNG_BYTES, "a.bin", "image/png"},
        {"\xFF\xD8\xFF\xE0rest", "photo", "image/jpeg"},
        {"GIF89a....", "a.txt", "image/gif"},
        {"RIFF\x10\0\0\0WEBPVP8 "s, "0.webp", "image/webp"},
        {"RIFF\x10\0\0\0WAVEfmt "s, "a.wav", "audio/x-wav"},
        {"wOF2\0\1\0\0"s, "f.woff2", "application/font-woff"},
        {"wOFF\0\1\0\0"s, "f.woff", "application/font-woff"},
        {TTF_BYTES, "Inter-Bold.ttf", "application/font-sfnt"},
        {"OTTO\0\x0C"s, "a.otf", "application/font-sfnt"},
        {"\0\0\0\x18" "ftypisom\0\0\0\0"s, "v", "video/mp4"},
        {"\0\0\0\x18" "ftypM4V \0\0\0\0"s, "v", "video/x-m4v"},
        {"\0\0\0\x18" "ftypM4A \0\0\0\0"s, "a", "audio/m4a"},
        {"\0\0\0\x14" "ftypqt  \0\0\0\0"s, "v", "video/quicktime"},
        {"\x1A\x45\xDF\xA3\x9F\x42\x82\x84webm"s, "v", "video/webm"},
        {"\x1A\x45\xDF\xA3\x9F\x42\x82\x88matroska"s, "v", "video/x-matroska"},
        {"ID3\x04\0\0"s, "a", "audio/mpeg"},
        {"OggS\0\x02"s + std::string(20, '\0') + "\x01\x13OpusHead", "a", "audio/opus"},
        {"OggS\0\x02"s + std::string(20, '\0') + "\x01\x1Evorbis", "a", "audio/ogg"},
        {"fLaC\0\0\0\x22", "a", "audio/x-flac"},
        {"  \n<!DOCTYPE html><html>", "a.js", "text/html"},
        {"<!doctype html>", "index.html", "text/html"},
        {"<p>text</p>", "a.css", "text/html"},
        {"<pre>x</pre>", "a.css", "text/css"},  // "<P" not followed by a blank or ">"
        {"<?xml version=\"1.0\"?>", "a.json", "text/xml"},
        {"#!/bin/sh\necho", "a.txt", "text/x-shellscript"},
        {"<!-- x --><svg></svg>", "icon.svg", "image/svg+xml"},  // no sniffing for .svg
        {"body{}", "a.css", "text/css"},
        {"x", "a.less", "text/css"},
        {"x", "a.sass", "text/css"},
        {"x", "a.styl", "text/css"},
        {"a,b", "a.csv", "text/csv"},
        {"x", "a.html", "text/html"},
        {"x", "favicon.ico", "image/vnd.microsoft.icon"},
        {"export {}", "a.js", "text/javascript"},
        {"export {}", "a.mjs", "text/javascript"},
        {"{}", "manifest.json", "application/json"},
        {"{}", "a.jsonld", "application/ld+json"},
        {"x", "a.mp4", "video/mp4"},
        {"x", "a.bin", "application/octet-stream"},
        {"x", "a.rtf", "application/rtf"},
        {"licence", "OFL.txt", "text/plain"},
        {"x", "a.JS", "text/html"},  // extensions compare case-sensitively
        {"x", "maps", "text/html"},
        {"", "a.js", "text/javascript"},
    };
    for (const auto& c : cases) {
        // sniff_mime_type takes bytes, so each case's text is copied into a vector.
        std::vector<std::uint8_t> bytes(c.content.begin(), c.content.end());
        EXPECT_EQ(sniff_mime_type(bytes, c.path), c.mime) << "path: " << c.path << " content: " << c.content;
    }
}

}  // namespace
}  // namespace morvenna::host
