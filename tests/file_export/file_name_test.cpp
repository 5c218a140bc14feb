// The suggested file name: header decoding, cleaning and the dialog filter.

#include <gtest/gtest.h>

#include "file_export/file_name.h"
#include "file_export/save_file.h"

namespace {

using namespace morvenna::file_export;

// "%%41" keeps the first '%' because "%4" is not a complete escape, then decodes "%41". Decoding
// does no cleaning, so "%2E%2E%2Fetc" becomes "../etc" here and is left to sanitize_file_name.
TEST(DecodeFileName, DecodesPercentBytesAsUtf8AndKeepsStrayPercentSigns) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"%C5%81", "\xC5\x81"},                      // Ł
        {"%c5%82%C3%B3d%C5%BA", "\xC5\x82\xC3\xB3" "d\xC5\xBA"},  // łódź, either case of hex
        {"%FF", "\xEF\xBF\xBD"},                     // not UTF-8 on its own: U+FFFD
        {"a%E2%82", "a\xEF\xBF\xBD"},                // a cut sequence: one U+FFFD
        {"%", "%"},
        {"50%", "50%"},
        {"a%4", "a%4"},                              // one character left
        {"%4G.png", "%4G.png"},
        {"%%41", "%A"},
        {"tablica-zezna%C5%84%20%C5%9Bwiadka.png", "tablica-zezna\xC5\x84 \xC5\x9Bwiadka.png"},
        {"%2E%2E%2Fetc", "../etc"},
    };
    for (const auto& [value, decoded] : cases) EXPECT_EQ(decode_file_name(value), decoded) << value;
}

// The raw header must be printable ASCII, with tab also allowed. Any raw non-ASCII byte, newline
// or DEL makes the name empty. nullptr stands for a missing header. Percent escapes are decoded
// after that check, so "%20" becomes a space.
TEST(FileNameFromHeader, GivesTheEmptyNameForAMissingOrNonAsciiHeader) {
    const std::string plain = "raport%20A.pdf";
    const std::string with_tab = "a\tb.png";
    const std::string raw_utf8 = "\xC5\x81.png";
    const std::string with_newline = "a\nb.png";
    const std::string with_delete = "a\x7F.png";
    EXPECT_EQ(file_name_from_header(&plain), "raport A.pdf");
    EXPECT_EQ(file_name_from_header(&with_tab), "a\tb.png");
    EXPECT_EQ(file_name_from_header(nullptr), "");
    EXPECT_EQ(file_name_from_header(&raw_utf8), "");
    EXPECT_EQ(file_name_from_header(&with_newline), "");
    EXPECT_EQ(file_name_from_header(&with_delete), "");
}

// The order is: remove forbidden and control characters, trim Unicode white space, strip leading
// dots, then fall back to "eksport" if nothing is left. " ./" loses '/', trims to ".", and loses
// the dot, giving the fallback. ". ." is not trimmed, because its ends are dots, and then loses
// only its first dot.
TEST(SanitizeFileName, RemovesForbiddenCharactersTrimsAndFallsBack) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tablica-zezna\xC5\x84 \xC5\x9Bwiadka.png", "tablica-zezna\xC5\x84 \xC5\x9Bwiadka.png"},
        {"a*b/c:d<e>f?g\\h|i\"j.png", "abcdefghij.png"},
        {"a\tb\x01" "c\x7F" "d\xC2\x85" "e\xC2\x9F" "f.zip", "abcdef.zip"},  // controls, C1 included
        {"  \xE3\x80\x80raport.pdf\xC2\xA0 ", "raport.pdf"},  // Unicode white space at both ends
        {"...ukryty.json", "ukryty.json"},
        {". .", " ."},             // only the leading dot goes; the uncovered space stays
        {"nazwa.", "nazwa."},      // trailing dots stay
        {"a  b", "a  b"},
        {"", "eksport"},
        {"....", "eksport"},
        {"   ", "eksport"},
        {"*?:|", "eksport"},
        {" ./", "eksport"},
        {".png", "png"},
    };
    for (const auto& [name, clean] : cases) EXPECT_EQ(sanitize_file_name(name), clean) << name;
}

// The filter depends only on the text after the last dot, in any letter case, among pdf, json, png
// and zip. A name with no dot is taken whole as its extension, so "png" matches. A trailing dot
// gives an empty extension and no filter.
TEST(SaveFilterFor, ChoosesByTheLastExtensionInAnyCase) {
    const std::vector<std::pair<std::string, std::optional<SaveFilter>>> cases = {
        {"raport.pdf", SaveFilter{"Dokument PDF", "pdf"}},
        {"Raport.PDF", SaveFilter{"Dokument PDF", "pdf"}},
        {"dane.Json", SaveFilter{"Plik JSON", "json"}},
        {"tablica.png", SaveFilter{"Obraz PNG", "png"}},
        {"a.b.zip", SaveFilter{"Archiwum ZIP", "zip"}},
        {"png", SaveFilter{"Obraz PNG", "png"}},
        {"zdjecie.jpeg", std::nullopt},
        {"zdjecie.webp", std::nullopt},
        {"nazwa.", std::nullopt},
        {"eksport", std::nullopt},
        {"archiwum.zip.bak", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, filter] : cases) EXPECT_EQ(save_filter_for(name), filter) << name;
}

// save_dialog_request decodes, sanitizes, then picks the filter from the cleaned name. ".png" is
// cleaned to "png" and still gets the PNG filter. A header that is rejected outright falls back to
// "eksport" with no filter.
TEST(SaveDialogRequest, OffersTheCleanedNameWithItsFilter) {
    const std::string polish = "tablica-zezna%C5%84%20%C5%9Bwiadka.png";
    const auto request = save_dialog_request(&polish);
    EXPECT_EQ(request.title, "Zapisz jako");
    EXPECT_EQ(request.suggested_name, "tablica-zezna\xC5\x84 \xC5\x9Bwiadka.png");
    EXPECT_EQ(request.filter, (SaveFilter{"Obraz PNG", "png"}));

    const std::string dot_png = ".png";
    EXPECT_EQ(save_dialog_request(&dot_png).filter, (SaveFilter{"Obraz PNG", "png"}));
    const std::string unusable = "\xC5\x81.png";
    const auto fallback = save_dialog_request(&unusable);
    EXPECT_EQ(fallback.suggested_name, "eksport");
    EXPECT_EQ(fallback.filter, std::nullopt);
    EXPECT_EQ(save_dialog_request(nullptr).suggested_name, "eksport");
}

// Each letter becomes a bracket pair of its lower and upper form after "*.", so the pattern
// matches any letter case of the extension.
TEST(CaseBlindPattern, MatchesTheExtensionInEveryLetterCase) {
    EXPECT_EQ(case_blind_pattern("png"), "*.[pP][nN][gG]");
    EXPECT_EQ(case_blind_pattern("JSON"), "*.[jJ][sS][oO][nN]");
}

}  // namespace
