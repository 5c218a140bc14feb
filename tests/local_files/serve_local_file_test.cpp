#include "local_files/serve_local_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>

#include <sys/stat.h>

#include "support/scheme_response.h"
#include "local_files/byte_ranges.h"
#include "support/temp_tree.h"

namespace fs = std::filesystem;
using namespace morvenna;
using namespace morvenna::local_files;
using host::SchemeRequest;
using host::SchemeResponse;

namespace {

using test_support::body;
using test_support::bytes_held;
using test_support::header;

// Every byte except letters, digits and -_.~ is percent-encoded, slashes included, so a path
// arrives as one encoded segment. The high nibble and then the low nibble each pick a hex digit,
// so a space becomes %20.
std::string encode_path(const fs::path& path) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

class ServeLocalFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        tree.mkdir("granted/sub");
        tree.mkdir("outside");
        // The root is made canonical so that the paths requested and the symlinks made later use
        // the resolved form of the temporary root.
        root = fs::canonical(tree.root());
        // 5,000,000 bytes whose value follows the offset, so any slice can be checked.
        big.resize(5000000);
        // Adding i/251 means a slice taken a multiple of 256 bytes off still mismatches, which i*7
        // alone would not catch.
        for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
        tree.write("granted/big.webm", big);
        tree.write("granted/.hidden.txt", "ukryty");
        tree.write("granted/small.txt", "mały plik");
        tree.write("outside/secret.txt", "tajne");
        // Only the granted folder and what lies below it are in scope; outside stays ungranted for
        // the refusal tests.
        scope.grant_directory_recursive(root / "granted");
        context.scope = &scope;
        context.page_origin = "morvenna://localhost";
        // The sniffer answers by extension alone, and records the length of the leading bytes so a
        // test can check how much was read for it.
        context.sniff = [this](std::span<const std::uint8_t> leading, std::string_view path) {
            sniffed_sizes.push_back(leading.size());
            return std::string(path.ends_with(".webm") ? "video/webm" : "text/plain");
        };
        // A fixed boundary makes multipart bodies comparable byte for byte.
        context.make_boundary = [] { return std::string("b0a1"); };
    }

    SchemeResponse get(const fs::path& path, std::optional<std::string> range = std::nullopt,
                       const std::string& method = "GET") {
        SchemeRequest request;
        request.method = method;
        request.uri = "asset://localhost/" + encode_path(path);
        if (range) request.headers.emplace_back("Range", *range);
        return serve_local_file(context, request);
    }

    // The end is inclusive, like a byte range, so slice(0, 3) is four bytes.
    std::string slice(std::size_t start, std::size_t end) const { return big.substr(start, end - start + 1); }

    test::TempTree tree;
    fs::path root;
    std::string big;
    fs_service::Scope scope;
    LocalFileContext context;
    std::vector<std::size_t> sniffed_sizes;
};

}  // namespace

TEST_F(ServeLocalFileTest, RangeFromZeroIsCutToTheLimit) {
    const SchemeResponse r = get(root / "granted/big.webm", "bytes=0-");
    EXPECT_EQ(r.status, 206);
    EXPECT_EQ(header(r, "content-range"), "bytes 0-1023999/5000000");
    EXPECT_EQ(header(r, "content-length"), "1024000");
    EXPECT_EQ(header(r, "content-type"), "video/webm");
    EXPECT_EQ(header(r, "accept-ranges"), "bytes");
    EXPECT_EQ(header(r, "access-control-expose-headers"), "content-range");
    EXPECT_EQ(header(r, "access-control-allow-origin"), "morvenna://localhost");
    EXPECT_EQ(body(r), slice(0, 1023999));
    // The sniffer was given only 8192 leading bytes, not the whole range.
    EXPECT_EQ(sniffed_sizes, std::vector<std::size_t>{8192});
}

TEST_F(ServeLocalFileTest, RangeInTheMiddleAndAtTheEnd) {
    SchemeResponse r = get(root / "granted/big.webm", "bytes=4000000-4000009");
    EXPECT_EQ(header(r, "content-range"), "bytes 4000000-4000009/5000000");
    EXPECT_EQ(body(r), slice(4000000, 4000009));
    r = get(root / "granted/big.webm", "bytes=-10");
    EXPECT_EQ(header(r, "content-range"), "bytes 4999990-4999999/5000000");
    EXPECT_EQ(body(r), slice(4999990, 4999999));
}

TEST_F(ServeLocalFileTest, UnsatisfiableOrBrokenRangesGet416) {
    // A range past the end, a reversed or malformed range, and another unit each get 416 with the
    // total length, no body, and still the page's origin header.
    for (const char* range : {"bytes=5000000-", "bytes=6000000-7000000", "bytes=9-3", "bytes=x", "lines=1-2"}) {
        const SchemeResponse r = get(root / "granted/big.webm", range);
        EXPECT_EQ(r.status, 416) << range;
        EXPECT_EQ(header(r, "content-range"), "bytes */5000000") << range;
        EXPECT_TRUE(r.body.empty()) << range;
        EXPECT_EQ(header(r, "access-control-allow-origin"), "morvenna://localhost");
    }
}

TEST_F(ServeLocalFileTest, SeveralRangesGiveAMultipartReply) {
    // The part starting at 6,000,000 is past the end and is dropped, leaving two parts. Each part
    // is framed by CRLF, the boundary, its own type and range headers and a blank line, and the
    // body ends with the closing boundary.
    const SchemeResponse r = get(root / "granted/big.webm", "bytes=0-3, 100-101, 6000000-");
    EXPECT_EQ(r.status, 206);
    EXPECT_EQ(header(r, "content-type"), "multipart/byteranges; boundary=b0a1");
    const std::string expected = "\r\n--b0a1\r\ncontent-type: video/webm\r\ncontent-range: bytes 0-3/5000000\r\n\r\n" +
                                 slice(0, 3) +
                                 "\r\n--b0a1\r\ncontent-type: video/webm\r\ncontent-range: bytes 100-101/5000000\r\n\r\n" +
                                 slice(100, 101) + "\r\n--b0a1--\r\n";
    EXPECT_EQ(body(r), expected);
    // The length counts the framing as well as the file bytes.
    EXPECT_EQ(header(r, "content-length"), std::to_string(expected.size()));
}

TEST_F(ServeLocalFileTest, EachMultipartRangeIsCut) {
    const SchemeResponse r = get(root / "granted/big.webm", "bytes=0-,4000000-");
    const std::string text = body(r);
    // The first part is cut to the limit, while the second is shorter than the limit and stays
    // whole.
    EXPECT_NE(text.find("content-range: bytes 0-1023999/5000000"), std::string::npos);
    EXPECT_NE(text.find("content-range: bytes 4000000-4999999/5000000"), std::string::npos);
}

// A hostile page asking for the same bytes many times over, or for more
// parts than an answer carries, costs the host no more than one cut range.
TEST_F(ServeLocalFileTest, ManyRangesAreCoalescedOrRefusedWithinTheCap) {
    tree.write("granted/clip.webm", big.substr(0, 1100000));
    std::string overlapping = "bytes=";
    for (int i = 0; i < 1000; ++i) overlapping += i == 0 ? "0-" : ",0-";
    SchemeResponse r = get(root / "granted/clip.webm", overlapping);
    EXPECT_EQ(r.status, 206);
    EXPECT_EQ(header(r, "content-range"), "bytes 0-1023999/1100000");
    EXPECT_EQ(header(r, "content-length"), "1024000");
    // Nothing is held: the single merged range is read from the file rather than copied into the
    // answer.
    EXPECT_EQ(bytes_held(r), 0u);
    EXPECT_EQ(body(r), slice(0, 1023999));

    // One byte in every 1000: 1000 parts, more than an answer carries.
    std::string scattered = "bytes=";
    for (int i = 0; i < 1000; ++i) scattered += (i == 0 ? "" : ",") + std::to_string(i * 1000) + "-" + std::to_string(i * 1000);
    r = get(root / "granted/clip.webm", scattered);
    // Too many parts are answered like an unsatisfiable range.
    EXPECT_EQ(r.status, 416);
    EXPECT_EQ(header(r, "content-range"), "bytes */1100000");
    EXPECT_TRUE(body(r).empty());

    // As many parts as allowed: each part's head is held, its bytes are not.
    std::string most = "bytes=";
    for (std::size_t i = 0; i < MAX_RANGE_PARTS; ++i)
        most += (i == 0 ? "" : ",") + std::to_string(i * 17000) + "-" + std::to_string(i * 17000 + 15999);
    r = get(root / "granted/clip.webm", most);
    EXPECT_EQ(r.status, 206);
    // Held bytes average under 200 per part, so only the part heads are kept in memory.
    EXPECT_LT(bytes_held(r), MAX_RANGE_PARTS * 200);
    const std::string text = body(r);
    EXPECT_EQ(header(r, "content-length"), std::to_string(text.size()));
    const std::string last = std::to_string((MAX_RANGE_PARTS - 1) * 17000);
    // The last part's head is followed directly by its slice of the file.
    EXPECT_NE(text.find("content-range: bytes " + last + "-" + std::to_string((MAX_RANGE_PARTS - 1) * 17000 + 15999) +
                        "/1100000\r\n\r\n" + slice((MAX_RANGE_PARTS - 1) * 17000, (MAX_RANGE_PARTS - 1) * 17000 + 15999)),
              std::string::npos);
    EXPECT_TRUE(text.ends_with("\r\n--b0a1--\r\n"));
}

TEST_F(ServeLocalFileTest, HeadGivesTheLengthAndNoBody) {
    const SchemeResponse r = get(root / "granted/big.webm", std::nullopt, "HEAD");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(header(r, "content-length"), "5000000");
    // HEAD gives the whole length with no body, held or streamed.
    EXPECT_TRUE(r.body.empty());
    EXPECT_TRUE(r.streamed.empty());
}

TEST_F(ServeLocalFileTest, WholeFilesAreStreamedNotRead) {
    SchemeResponse r = get(root / "granted/big.webm");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(header(r, "content-length"), "5000000");
    EXPECT_TRUE(r.body.empty());
    ASSERT_EQ(r.streamed.size(), 1u);
    // The whole file is one streamed slice from offset 0 over its full length, with nothing held
    // in memory; body() still yields every byte through it.
    ASSERT_TRUE(r.streamed[0].slice);
    EXPECT_EQ(r.streamed[0].slice->offset, 0u);
    EXPECT_EQ(r.streamed[0].slice->length, 5000000u);
    EXPECT_EQ(bytes_held(r), 0u);
    EXPECT_EQ(body(r), big);

    // A non-ASCII range header makes a whole-file request.
    r = get(root / "granted/small.txt", "bytes=0-\xc5\xbc");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(body(r), "mały plik");
    // The test expects this answer to have no accept-ranges header, unlike the range answers.
    EXPECT_EQ(header(r, "accept-ranges"), "<none>");
}

TEST_F(ServeLocalFileTest, DotFilesInsideAGrantedFolderAreServed) {
    // A granted folder covers its dot files too.
    const SchemeResponse r = get(root / "granted/.hidden.txt");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(body(r), "ukryty");
}

TEST_F(ServeLocalFileTest, RefusesWhatLiesOutsideTheScope) {
    // Both links lie inside the granted folder but point outside it.
    fs::create_directory_symlink(root / "outside", root / "granted/link");
    fs::create_symlink(root / "outside/secret.txt", root / "granted/sub/file-link");
    struct Case {
        std::string uri_path;
        int status;
    };
    // Anything outside the scope is 403, including a file outside that is missing. That covers
    // symlinks out, dot segments even when they stay inside, encoded slashes, an encoded NUL, a
    // relative path and an empty path. Only a missing file under the granted folder is 404.
    const Case cases[] = {
        {encode_path(root / "outside/secret.txt"), 403},
        {encode_path(root / "outside/missing.txt"), 403},
        {encode_path(root / "granted/link/secret.txt"), 403},
        {encode_path(root / "granted/sub/file-link"), 403},
        {encode_path(root / "granted/../outside/secret.txt"), 403},
        {encode_path(root / "granted/sub/../small.txt"), 403},
        {encode_path(root) + "/granted/..%2Foutside%2Fsecret.txt", 403},
        {encode_path(root / "granted/small.txt") + "%00.webm", 403},
        {encode_path(root / "granted/sub") + "%00/../../outside/secret.txt", 403},
        {"granted/small.txt", 403},
        {"", 403},
        {encode_path(root / "granted/missing.webm"), 404},
        {encode_path(root / "granted/sub/nested/missing"), 404},
    };
    for (const Case& c : cases) {
        SchemeRequest request;
        request.method = "GET";
        request.uri = "asset://localhost/" + c.uri_path;
        const SchemeResponse r = serve_local_file(context, request);
        EXPECT_EQ(r.status, c.status) << c.uri_path;
        EXPECT_TRUE(r.body.empty()) << c.uri_path;
        EXPECT_TRUE(r.streamed.empty()) << c.uri_path;
        EXPECT_EQ(header(r, "access-control-allow-origin"), "morvenna://localhost");
    }
}

TEST_F(ServeLocalFileTest, DroppedFolderServesOnlyItsDirectEntries) {
    tree.mkdir("dropped/deeper");
    tree.write("dropped/clip.webm", "abc");
    tree.write("dropped/deeper/clip.webm", "abc");
    fs_service::RunScopes scopes;
    scopes.grant_dropped(root / "dropped");
    // The context now points at the run's local_files scope, which replaces the fixture's grant
    // for this test.
    context.scope = &scopes.local_files;
    EXPECT_EQ(get(root / "dropped/clip.webm").status, 200);
    // A dropped folder grants only its direct entries, not those in subfolders.
    EXPECT_EQ(get(root / "dropped/deeper/clip.webm").status, 403);
}

TEST_F(ServeLocalFileTest, DirectoriesAndPipesAreNotServed) {
    EXPECT_EQ(get(root / "granted/sub").status, 403);
    // A FIFO inside the granted folder is refused, just as the directory is.
    ASSERT_EQ(::mkfifo((root / "granted/pipe").c_str(), 0600), 0);
    EXPECT_EQ(get(root / "granted/pipe").status, 403);
}

TEST(LocalFileBoundaryTest, ThirtyBytesOfHexWithoutLeadingZeros) {
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        // Each boundary is 30 to 60 lowercase hex characters, and twenty in a row all differ.
        const std::string boundary = LocalFileContext::random_boundary();
        EXPECT_GE(boundary.size(), 30u);
        EXPECT_LE(boundary.size(), 60u);
        EXPECT_EQ(boundary.find_first_not_of("0123456789abcdef"), std::string::npos);
        seen.insert(boundary);
    }
    EXPECT_EQ(seen.size(), 20u);
}
