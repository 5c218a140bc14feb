// The guarded image download against a real HTTP server on 127.0.0.1.

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <map>
#include <mutex>

#include "media_access/fetch_image.h"
#include "test_server.h"

namespace {

using namespace morvenna::media_access;
using morvenna::testing::generated_byte;
using morvenna::testing::TestReply;
using morvenna::testing::TestServer;

// Tests fetch_image, which resolves a host, drops link-local addresses, follows a bounded chain of
// redirects and returns the content type, final URL and body joined by newlines, together with
// is_blocked_address, classify_content_type and resolve_with_system. Each test builds a TestServer
// whose callback maps a request path to a TestReply, and a Recorder whose options count resolver
// calls and log the address of every socket opened, so refused inputs can be shown never to reach
// the network. Failures are compared by their error message, a short code such as "scheme",
// "blocked", "redirects", "too-big", or a "net:" or "http:" prefix. parse_ip tries IPv4 first,
// falls back to IPv6 and fails the test when neither parses.
IpAddress parse_ip(const std::string& text) {
    std::array<std::uint8_t, 16> bytes{};
    if (inet_pton(AF_INET, text.c_str(), bytes.data()) == 1) return IpAddress::v4(bytes[0], bytes[1], bytes[2], bytes[3]);
    EXPECT_EQ(inet_pton(AF_INET6, text.c_str(), bytes.data()), 1) << text;
    return IpAddress::v6(bytes);
}

// Copies raw bytes into a string so a whole result, embedded control bytes included, can be
// compared with EXPECT_EQ.
std::string text_of(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A reply with its status left at the TestReply default, carrying the given Content-Type and body;
// the defaults give a short PNG-typed body.
TestReply image(std::string body = "PNGDATA", std::string type = "image/png") {
    TestReply reply;
    reply.headers = {{"Content-Type", std::move(type)}};
    reply.body = std::move(body);
    return reply;
}

// Builds a reply with the given status and, only when location is set, a Location header; nullopt
// gives a redirect status with no target.
TestReply redirect(int status, std::optional<std::string> location) {
    TestReply reply;
    reply.status = status;
    if (location) reply.headers = {{"Location", *location}};
    return reply;
}

// Options that record every address a socket is opened for and answer the
// test names from a table (anything else fails the lookup). The default
// deadline is far beyond what a test's transfer takes on a busy machine; the
// tests of the deadline pass their own.
struct Recorder {
    // Locked by both callbacks before they touch connected or lookups.
    std::mutex mutex;
    // Every address passed to on_connect, in call order; tests compare it to prove which resolved
    // addresses were actually used.
    std::vector<IpAddress> connected;
    // Counts resolver calls; it stays 0 when a URL is refused before lookup or names a literal
    // address.
    int lookups = 0;
    // Host name to the address texts the resolver answers with; any name absent here gets a "net:"
    // error.
    std::map<std::string, std::vector<std::string>> names;

    // The callbacks capture this, so the Recorder must outlive every fetch that uses these
    // options.
    FetchOptions options(std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
        FetchOptions options;
        options.timeout = timeout;
        options.on_connect = [this](const IpAddress& address) {
            std::lock_guard lock(mutex);
            connected.push_back(address);
        };
        options.resolver = [this](const std::string& name, Deadline) -> morvenna::Result<std::vector<IpAddress>> {
            std::lock_guard lock(mutex);
            ++lookups;
            auto found = names.find(name);
            // The "net:" prefix is what the lookup-failure test expects to see passed through.
            if (found == names.end()) return morvenna::make_error("net:Could not resolve host: " + name);
            std::vector<IpAddress> addresses;
            // Entries go through parse_ip, so a malformed text in the table fails the test rather
            // than the lookup.
            for (const auto& text : found->second) addresses.push_back(parse_ip(text));
            return addresses;
        };
        return options;
    }
};

TEST(IsBlockedAddress, RefusesOnlyLinkLocalIncludingEmbeddedForms) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"169.254.169.254", true}, {"169.254.0.0", true}, {"169.253.255.255", false}, {"169.255.0.1", false},
        {"127.0.0.1", false},      {"10.0.0.1", false},   {"192.168.1.10", false},    {"0.0.0.0", false},
        {"fe80::1", true},         {"febf::1", true},     {"fec0::1", false},         {"fd00::1", false},
        {"::1", false},            {"::ffff:169.254.1.1", true}, {"::ffff:127.0.0.1", false},
        {"::169.254.1.1", true},   {"64:ff9b::169.254.1.1", true}, {"64:ff9b::8.8.8.8", false},
        {"2002:a9fe::1", true},    {"2002:a9fd::1", false}, {"2001:db8::a9fe:101", false},
    };
    for (const auto& [text, blocked] : cases) EXPECT_EQ(is_blocked_address(parse_ip(text)), blocked) << text;
}

// The type is lowercased and stripped of blanks and of parameters after ';'; an image/ type is
// returned as is, HTML and XHTML give the error "html", and anything else, including an empty or
// missing header and "imagex/", gives "not-image".
TEST(ClassifyContentType, KeepsImageTypesAndNamesEverythingElse) {
    const std::vector<std::pair<std::optional<std::string>, std::string>> cases = {
        {"image/png", "image/png"},
        {"IMAGE/PNG; charset=binary", "image/png"},
        {"  image/svg+xml ", "image/svg+xml"},
        {"text/html; charset=utf-8", "html"},
        {"Application/XHTML+XML", "html"},
        {"application/octet-stream", "not-image"},
        {"", "not-image"},
        {"imagex/png", "not-image"},
        {std::nullopt, "not-image"},
    };
    for (const auto& [value, expected] : cases) {
        const auto result = classify_content_type(value);
        // Successful results and error messages share one expected column, so each case can name
        // either.
        EXPECT_EQ(result ? *result : result.error().message, expected) << value.value_or("(none)");
    }
}

TEST(FetchImage, RefusesOtherSchemesWithoutAnyLookupOrConnection) {
    Recorder recorder;
    // A resolvable name is registered so that a zero lookup count shows the scheme check runs
    // before any lookup.
    recorder.names["example.test"] = {"127.0.0.1"};
    for (const char* url : {"ftp://example.test/a.png", "file:///etc/passwd", "data:image/png;base64,AAAA", "https://",
                            "not a url", "mailto:someone@example.test", "", "   "}) {
        const auto result = fetch_image(url, recorder.options());
        ASSERT_FALSE(result) << url;
        EXPECT_EQ(result.error().message, "scheme") << url;
    }
    EXPECT_EQ(recorder.lookups, 0);
    EXPECT_TRUE(recorder.connected.empty());
}

// The link-local address written in hexadecimal, as one decimal integer, with a trailing dot, in
// octal parts, with a merged last part, or inside IPv6 forms must each be recognised from the URL
// itself, with no lookup and no socket.
TEST(FetchImage, RefusesLinkLocalAddressesInEveryWrittenFormWithoutConnecting) {
    Recorder recorder;
    for (const char* url : {"http://169.254.169.254/", "http://0xA9FEA9FE/", "http://2852039166/",
                            "http://169.254.169.254./", "http://0251.0376.0251.0376/", "http://169.254.43518/",
                            "https://[fe80::1]/", "http://[::ffff:169.254.1.1]/", "http://[::a9fe:101]/",
                            "http://[64:ff9b::a9fe:101]/", "http://[2002:a9fe::1]/"}) {
        const auto result = fetch_image(url, recorder.options());
        ASSERT_FALSE(result) << url;
        EXPECT_EQ(result.error().message, "blocked") << url;
    }
    EXPECT_EQ(recorder.lookups, 0);
    EXPECT_TRUE(recorder.connected.empty());
}

// Leading Unicode and ASCII blanks and trailing blanks are trimmed and dot segments resolved; the
// request sends a fixed User-Agent and no Accept-Encoding header, and the body comes back byte for
// byte.
TEST(FetchImage, AnswersTypeFinalUrlAndBodyForAnAddressWithBlanksAround) {
    TestServer server([](const std::string&) { return image("\x89PNG\r\n\x1a\nrest", "IMAGE/PNG; charset=binary"); });
    Recorder recorder;
    const std::string url = server.origin() + "/a/./b/../kot.png?x=1#frag";
    const auto result = fetch_image("\xC2\xA0 \t" + url + " \n", recorder.options());
    ASSERT_TRUE(result) << result.error().message;
    // Result layout is type, newline, final URL, newline, body: "/a/./b/../kot.png" becomes
    // "/a/kot.png", the query and fragment are kept, and the header loses its case and parameter.
    EXPECT_EQ(text_of(*result), "image/png\n" + server.origin() + "/a/kot.png?x=1#frag\n\x89PNG\r\n\x1a\nrest");
    // The fragment stays in the final URL but is not sent to the server.
    EXPECT_EQ(server.paths(), std::vector<std::string>{"/a/kot.png?x=1"});
    EXPECT_NE(server.last_request().find("User-Agent: Morvenna\r\n"), std::string::npos);
    EXPECT_EQ(server.last_request().find("Accept-Encoding"), std::string::npos);
}

// Link-local answers are skipped rather than failing the fetch; only when none remain is the
// result "blocked".
TEST(FetchImage, ConnectsOnlyToTheAddressesLeftAfterDroppingLinkLocalOnes) {
    TestServer server([](const std::string&) { return image(); });
    Recorder recorder;
    recorder.names["mixed.test"] = {"169.254.1.1", "fe80::2", "127.0.0.1"};
    recorder.names["linklocal.test"] = {"169.254.1.1", "fe80::1", "::ffff:169.254.9.9"};

    const auto mixed = fetch_image(server.origin("mixed.test") + "/kot.png", recorder.options());
    ASSERT_TRUE(mixed) << mixed.error().message;
    EXPECT_EQ(recorder.connected, std::vector<IpAddress>{parse_ip("127.0.0.1")});

    const auto only_link_local = fetch_image(server.origin("linklocal.test") + "/kot.png", recorder.options());
    ASSERT_FALSE(only_link_local);
    EXPECT_EQ(only_link_local.error().message, "blocked");
    // Still one connection and one request in total, so the all-link-local name opened no socket.
    EXPECT_EQ(recorder.connected.size(), 1U);
    EXPECT_EQ(server.paths().size(), 1U);
}

// unknown.test is not in the Recorder's table, so the resolver fails and the result must carry the
// "net:" prefix.
TEST(FetchImage, ReportsALookupFailureAsANetworkError) {
    Recorder recorder;
    const auto result = fetch_image("http://unknown.test/kot.png", recorder.options());
    ASSERT_FALSE(result);
    // rfind with position 0 is a starts-with check.
    EXPECT_EQ(result.error().message.rfind("net:", 0), 0U) << result.error().message;
}

// /chain/N answers a redirect to /chain/N-1 (each with a different code);
// /chain/0 is the image.
TestServer chain_server() {
    return TestServer([](const std::string& path) {
        // The path must be "/chain/" followed by a number; std::stoi throws on anything else.
        const int n = std::stoi(path.substr(std::string("/chain/").size()));
        if (n == 0) return image();
        // CODES[n % 5] cycles through all five redirect statuses, e.g. /chain/5 answers 301,
        // /chain/4 308 and /chain/1 302, each with a relative Location.
        static const int CODES[] = {301, 302, 303, 307, 308};
        return redirect(CODES[n % 5], "/chain/" + std::to_string(n - 1));
    });
}

// Five hops are allowed: /chain/5 down to /chain/0 makes six requests, and the final URL names the
// last target, not the first.
TEST(FetchImage, FollowsFiveRedirectsAndNamesTheLastTargetAsFinalUrl) {
    TestServer server = chain_server();
    Recorder recorder;
    const auto result = fetch_image(server.origin() + "/chain/5", recorder.options());
    ASSERT_TRUE(result) << result.error().message;
    EXPECT_EQ(text_of(*result), "image/png\n" + server.origin() + "/chain/0\nPNGDATA");
    EXPECT_EQ(server.paths().size(), 6U);
}

// From /chain/6, five redirects lead to /chain/1, whose redirect would be the sixth; it fails with
// "redirects" and /chain/0 is never requested.
TEST(FetchImage, RefusesTheSixthRedirectWithoutRequestingItsTarget) {
    TestServer server = chain_server();
    Recorder recorder;
    const auto result = fetch_image(server.origin() + "/chain/6", recorder.options());
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "redirects");
    EXPECT_EQ(server.paths().size(), 6U);
    EXPECT_EQ(server.paths().back(), "/chain/1");
}

// A 300 gives "scheme" with a mailto Location and "redirects" with a plain path, so the target's
// scheme is judged before that status is refused; a missing, non-ASCII or unparsable Location and
// a 304 also give "redirects".
TEST(FetchImage, JudgesRedirectsByStatusLocationAndTarget) {
    std::string self;
    TestServer server([&self](const std::string& path) {
        if (path == "/no-location") return redirect(302, std::nullopt);
        if (path == "/mailto-300") return redirect(300, "mailto:someone@example.test");
        if (path == "/http-300") return redirect(300, "/kot.png");
        if (path == "/not-modified") return redirect(304, "/kot.png");
        if (path == "/to-ftp") return redirect(302, "ftp://example.test/kot.png");
        if (path == "/to-link-local") return redirect(307, "http://169.254.0.5/kot.png");
        if (path == "/to-link-local-hex") return redirect(301, "http://0xa9fe0005/");
        if (path == "/non-ascii") return redirect(302, "/k\xc3\xb3t.png");
        if (path == "/unparsable") return redirect(302, "http://[::1/");
        if (path == "/to-name") return redirect(303, "http://images.test:" + self + "/kot.png");
        return image();
    });
    // The lambda holds self by reference, and the port is only known once the server exists, so it
    // is filled in here before any request.
    self = std::to_string(server.port());
    Recorder recorder;
    // A redirect to a named host goes through the resolver, so images.test must be in the table.
    recorder.names["images.test"] = {"127.0.0.1"};
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/no-location", "redirects"},    {"/mailto-300", "scheme"},  {"/http-300", "redirects"},
        {"/not-modified", "redirects"},   {"/to-ftp", "scheme"},      {"/to-link-local", "blocked"},
        {"/to-link-local-hex", "blocked"}, {"/non-ascii", "redirects"}, {"/unparsable", "redirects"},
    };
    for (const auto& [path, code] : cases) {
        const auto result = fetch_image(server.origin() + path, recorder.options());
        ASSERT_FALSE(result) << path;
        EXPECT_EQ(result.error().message, code) << path;
    }
    const auto requested = server.paths();
    // No refused redirect may reach its target, so no request for /kot.png may appear.
    EXPECT_EQ(std::count(requested.begin(), requested.end(), "/kot.png"), 0);

    const auto to_name = fetch_image(server.origin() + "/to-name", recorder.options());
    ASSERT_TRUE(to_name) << to_name.error().message;
    // The final URL keeps the redirect target's host name and port, not the address it resolved
    // to.
    EXPECT_EQ(text_of(*to_name), "image/png\nhttp://images.test:" + self + "/kot.png\nPNGDATA");
}

// A non-2xx status gives "http:" plus the code even with an image type; the type is judged before
// the declared length, so the huge HTML reply answers "html" rather than "too-big", and other or
// missing types give "not-image".
TEST(FetchImage, MapsStatusAndTypeToTheirCodes) {
    TestServer server([](const std::string& path) {
        TestReply reply;
        if (path == "/missing") {
            reply.status = 404;
            reply.headers = {{"Content-Type", "image/png"}};
            reply.body = "nope";
        } else if (path == "/html") {
            reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
            reply.body = "<html></html>";
        } else if (path == "/huge-html") {
            reply.headers = {{"Content-Type", "text/html"}, {"Content-Length", "999999999999"}};
        } else if (path == "/xhtml") {
            reply.headers = {{"Content-Type", "application/xhtml+xml"}};
        } else if (path == "/octets") {
            reply.headers = {{"Content-Type", "application/octet-stream"}};
            reply.body = "x";
        } else if (path == "/untyped") {
            reply.body = "x";
        } else if (path == "/server-error") {
            reply.status = 503;
        }
        return reply;
    });
    Recorder recorder;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/missing", "http:404"}, {"/html", "html"},        {"/huge-html", "html"},    {"/xhtml", "html"},
        {"/octets", "not-image"}, {"/untyped", "not-image"}, {"/server-error", "http:503"},
    };
    for (const auto& [path, code] : cases) {
        const auto result = fetch_image(server.origin() + path, recorder.options());
        ASSERT_FALSE(result) << path;
        EXPECT_EQ(result.error().message, code) << path;
    }
}

// A 204 with an image type succeeds with an empty body, so the result ends right after the final
// URL's newline.
TEST(FetchImage, AnswersAnEmptyBodyForNoContentWithAnImageType) {
    TestServer server([](const std::string&) {
        TestReply reply;
        reply.status = 204;
        reply.headers = {{"Content-Type", "image/gif"}};
        return reply;
    });
    Recorder recorder;
    const auto result = fetch_image(server.origin() + "/empty.gif", recorder.options());
    ASSERT_TRUE(result) << result.error().message;
    EXPECT_EQ(text_of(*result), "image/gif\n" + server.origin() + "/empty.gif\n");
}

// MAX_IMAGE_BYTES bytes are accepted; one more gives "too-big" whether the excess is only declared
// in Content-Length, with a short body, or only counted while a chunked body streams.
TEST(FetchImage, AcceptsExactlyTheLimitAndRefusesOneByteMore) {
    TestServer server([](const std::string& path) {
        TestReply reply;
        reply.headers = {{"Content-Type", "image/jpeg"}};
        if (path == "/exact") reply.generated_size = MAX_IMAGE_BYTES;
        if (path == "/declared-over") {
            reply.headers.emplace_back("Content-Length", std::to_string(MAX_IMAGE_BYTES + 1));
            reply.body = "only a few bytes";
        }
        if (path == "/counted-over") {
            reply.generated_size = MAX_IMAGE_BYTES + 1;
            reply.chunked = true;
        }
        return reply;
    });
    Recorder recorder;
    // Three 100 MiB transfers on a machine that may be busy: the deadline is not what is tested here.
    const auto options = recorder.options(std::chrono::minutes(2));
    const auto exact = fetch_image(server.origin() + "/exact", options);
    ASSERT_TRUE(exact) << exact.error().message;
    const std::string head = "image/jpeg\n" + server.origin() + "/exact\n";
    // The size is asserted first so the indexing below stays in range.
    ASSERT_EQ(exact->size(), head.size() + MAX_IMAGE_BYTES);
    EXPECT_EQ(std::string(exact->begin(), exact->begin() + static_cast<std::ptrdiff_t>(head.size())), head);
    bool intact = true;
    // Samples every 4099th byte against the server's generator, plus the last byte below, rather
    // than comparing the whole body.
    for (std::uint64_t i = 0; i < MAX_IMAGE_BYTES; i += 4099) {
        intact = intact && static_cast<char>((*exact)[head.size() + i]) == generated_byte(i);
    }
    EXPECT_TRUE(intact);
    EXPECT_EQ(static_cast<char>(exact->back()), generated_byte(MAX_IMAGE_BYTES - 1));

    for (const char* path : {"/declared-over", "/counted-over"}) {
        const auto over = fetch_image(server.origin() + path, options);
        ASSERT_FALSE(over) << path;
        EXPECT_EQ(over.error().message, "too-big") << path;
    }
}

// The server waits 5000 ms before answering and the deadline is 600 ms, so the result must be
// "timeout".
TEST(FetchImage, GivesTimeoutWhenTheWholeDownloadOutlastsTheDeadline) {
    TestServer server([](const std::string&) {
        TestReply reply = image();
        reply.pause = std::chrono::milliseconds(5000);
        return reply;
    });
    Recorder recorder;
    const auto result = fetch_image(server.origin() + "/slow.png", recorder.options(std::chrono::milliseconds(600)));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "timeout");
}

// There is no Recorder here; the resolver sleeps until the deadline it is handed, so the 300 ms
// budget must already be running during lookup and the lookup's failure comes back as "timeout".
TEST(FetchImage, CountsTheLookupInsideTheDeadline) {
    FetchOptions options;
    options.timeout = std::chrono::milliseconds(300);
    // A lookup that cannot finish in time: the resolver waits past the deadline.
    options.resolver = [](const std::string&, Deadline deadline) -> morvenna::Result<std::vector<IpAddress>> {
        std::this_thread::sleep_until(deadline);
        return morvenna::make_error("timeout");
    };
    const auto result = fetch_image("http://slow-name.test/kot.png", options);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "timeout");
}

// The TLS server's certificate fails verification, so the result is a "net:" error and the server
// never sees an HTTP request.
TEST(FetchImage, RefusesAServerWhoseCertificateIsNotTrusted) {
    TestServer server([](const std::string&) { return image(); }, /*tls=*/true);
    Recorder recorder;
    const auto result = fetch_image(server.origin() + "/kot.png", recorder.options());
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message.rfind("net:", 0), 0U) << result.error().message;
    EXPECT_TRUE(server.paths().empty());
}

TEST(FetchImage, ReportsARefusedConnectionAsANetworkError) {
    std::string origin;
    {
        // The server is destroyed at the end of this block, so the origin points at a port with
        // nobody listening.
        TestServer gone([](const std::string&) { return image(); });
        origin = gone.origin();
    }
    Recorder recorder;
    const auto result = fetch_image(origin + "/kot.png", recorder.options());
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message.rfind("net:", 0), 0U) << result.error().message;
}

// localhost must resolve to at least one address within 10 s; with a deadline already past the
// call may still succeed, but if it fails the message must be "timeout".
TEST(SystemResolver, FindsLoopbackForLocalhostAndAbandonsAtTheDeadline) {
    const auto found = resolve_with_system("localhost", std::chrono::steady_clock::now() + std::chrono::seconds(10));
    ASSERT_TRUE(found) << found.error().message;
    EXPECT_FALSE(found->empty());
    const auto late = resolve_with_system("localhost", std::chrono::steady_clock::now() - std::chrono::seconds(1));
    if (!late) {
        EXPECT_EQ(late.error().message, "timeout");
    }
}

}  // namespace
