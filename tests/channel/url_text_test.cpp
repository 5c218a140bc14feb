/*
 * Tests the URL text helpers the channel relies on: percent_decode with its UTF-8 repair,
 * split_url, and decoded_path, which combines the two for a request path.
 */
#include "channel/url_text.h"

#include <gtest/gtest.h>

using namespace morvenna::channel;

// A '%' that is not followed by two hex digits stays as text. Decoded bytes that do not form UTF-8
// become the three-byte replacement sequence, once per broken sequence.
TEST(UrlTextTest, PercentDecodesAndRepairsUtf8) {
    EXPECT_EQ(percent_decode("plugin%3Afs%7Cread_file"), "plugin:fs|read_file");
    EXPECT_EQ(percent_decode("%2Fhome%2Fu%C5%BCytkownik"), "/home/użytkownik");
    EXPECT_EQ(percent_decode("100%"), "100%");
    EXPECT_EQ(percent_decode("%zz%4"), "%zz%4");
    EXPECT_EQ(percent_decode("a%FFb"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(percent_decode("%C5"), "\xEF\xBF\xBD");
}

TEST(UrlTextTest, SplitsUrls) {
    // Only the scheme and host are lowered. The query and fragment are dropped, and the path stays
    // percent-encoded.
    auto parts = split_url("IPC://LocalHost/plugin%3Afs%7Cexists?x=1#f");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->scheme, "ipc");
    EXPECT_EQ(parts->host, "localhost");
    EXPECT_EQ(parts->path, "/plugin%3Afs%7Cexists");
    EXPECT_FALSE(parts->has_userinfo);

    // Userinfo before '@' is flagged rather than rejected, and the host after it is still parsed.
    auto with_user = split_url("morvenna://evil@localhost/");
    ASSERT_TRUE(with_user);
    EXPECT_TRUE(with_user->has_userinfo);
    EXPECT_EQ(with_user->host, "localhost");

    EXPECT_FALSE(split_url("not a url"));
    EXPECT_FALSE(split_url("://x"));
}

TEST(UrlTextTest, DecodesThePathWithoutItsFirstSlash) {
    // decoded_path drops only the first slash, so an encoded leading "%2F" survives as "/". A URL
    // with no path, or one that cannot be parsed, gives an empty string.
    EXPECT_EQ(decoded_path("IPC://LocalHost/plugin%3Afs%7Cexists?x=1#f"), "plugin:fs|exists");
    EXPECT_EQ(decoded_path("asset://localhost/%2Fhome%2Fu%C5%BCytkownik%2Fa.png"), "/home/użytkownik/a.png");
    EXPECT_EQ(decoded_path("asset://localhost"), "");
    EXPECT_EQ(decoded_path("not a url"), "");
}
