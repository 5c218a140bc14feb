/*
 * Tests the ASCII-only text helpers and header lookup. Case folding and trimming never touch bytes
 * outside ASCII, and find_header matches names ignoring ASCII case while keeping list order.
 */
#include "common/ascii_text.h"

#include <gtest/gtest.h>

#include "common/header_list.h"

using namespace morvenna;

namespace {

TEST(AsciiText, ComparesOnlyAsciiLettersWithoutCase) {
    EXPECT_TRUE(equals_ascii_nocase("Content-Type", "content-type"));
    EXPECT_FALSE(equals_ascii_nocase("range", "ranges"));
    // Bytes above ASCII are compared as they are, whatever the locale says.
    EXPECT_FALSE(equals_ascii_nocase("\xC5\xBB", "\xC5\xBC"));
    EXPECT_FALSE(equals_ascii_nocase("\xC0", "\xE0"));
    // ascii_lower changes only A–Z, so the UTF-8 bytes of the non-ASCII letter stay as they are.
    EXPECT_EQ(ascii_lower("IPC://LocalHost/Ż"), "ipc://localhost/Ż");
}

TEST(AsciiText, TrimsOnlySpacesAndTabs) {
    EXPECT_EQ(trim_blanks(" \t bytes=0-1\t "), "bytes=0-1");
    // Only spaces and tabs count as blanks, so newline and carriage return at the ends are kept.
    // An all-blank string trims to empty.
    EXPECT_EQ(trim_blanks("\nx\r"), "\nx\r");
    EXPECT_EQ(trim_blanks(" \t "), "");
}

// find_header returns a pointer to the value of the first matching header in list order, so
// "pierwszy" wins over the later lowercase duplicate. A name that is only a prefix of a header
// name gives nullptr.
TEST(HeaderList, FindsTheFirstHeaderInAnyLetterCase) {
    const HeaderList headers{{"X-File-Name", "pierwszy"}, {"x-file-name", "drugi"}, {"Range", "bytes=0-"}};
    ASSERT_NE(find_header(headers, "x-file-name"), nullptr);
    EXPECT_EQ(*find_header(headers, "x-file-name"), "pierwszy");
    EXPECT_EQ(*find_header(headers, "RANGE"), "bytes=0-");
    EXPECT_EQ(find_header(headers, "x-file"), nullptr);
}

}  // namespace
