/*
 * Tests read_image, halve and resize_to_square on pictures written into a fresh TempDir for each
 * fixture test: PNG, JPEG in five colour layouts, and lossless WebP encoded here with libwebp.
 * Decoded images are compared with their sources through mean_abs_difference and
 * worst_block_difference, with tolerances loose enough for JPEG's loss. The failure cases check
 * the exact Polish message returned for each kind of input, built around the quoted path: missing,
 * not an image, truncated, a directory, or a failing system call. halve and resize_to_square are
 * checked on small hand-built images whose expected averages can be worked out by hand.
 */
#include "tile_test_support.h"
#include "tiles/image.h"
#include "tiles/image_reader.h"

#include <gtest/gtest.h>

#include <webp/encode.h>

using namespace morvenna::tiles;
using namespace morvenna::tiles::test;

namespace {

// Each test gets its own TempDir, created on construction and removed with its contents when the
// fixture is destroyed.
class ImageReaderTest : public ::testing::Test {
protected:
    TempDir dir;
};

// a.jpg and b.png hold the other format, so this passes only if read_image tells the format from
// the bytes rather than the extension.
TEST_F(ImageReaderTest, ReadsPngJpegAndWebpByTheirContentNotTheirName) {
    const Image picture = sample_picture(64, 48);
    ASSERT_TRUE(write_png(dir.path() / "a.jpg", picture));  // a PNG under a misleading name
    ASSERT_TRUE(write_jpeg(dir.path() / "b.png", picture));
    uint8_t* webp = nullptr;
    // The stride is the byte length of one row. WebPEncodeLosslessRGB allocates the output buffer,
    // so WebPFree releases it once it has been copied into the file.
    const size_t webp_size = WebPEncodeLosslessRGB(picture.rgb.data(), picture.width, picture.height, static_cast<int>(picture.stride()), &webp);
    write_bytes(dir.path() / "c.webp", std::string(reinterpret_cast<char*>(webp), webp_size));
    WebPFree(webp);

    for (const char* name : {"a.jpg", "b.png", "c.webp"}) {
        auto image = read_image(dir.path() / name);
        ASSERT_TRUE(image) << name << ": " << image.error().message;
        EXPECT_EQ(image->width, 64);
        EXPECT_EQ(image->height, 48);
        // Lossless formats give the pixels back; JPEG closely.
        EXPECT_LT(mean_abs_difference(*image, picture), 6.0) << name;
    }
    // The PNG round trip must be exact, byte for byte, unlike the 6.0 mean tolerance that also has
    // to cover the JPEG.
    EXPECT_EQ(read_image(dir.path() / "a.jpg")->rgb, picture.rgb);
}

// Every JPEG layout must decode to the same visible colours. worst_block_difference allows at most
// 3 levels in any block's middle, while the mean over all pixels, edges included, may reach 8.
TEST_F(ImageReaderTest, ReadsEveryJpegColourSpaceInTheColoursABrowserShows) {
    const Image picture = colour_blocks(16);
    Image grey = picture;
    // write_jpeg's Grey stores only the red channel, so the reference copies red into green and
    // blue to match what a grey decode returns.
    for (size_t i = 0; i < grey.rgb.size(); i += 3) grey.rgb[i + 1] = grey.rgb[i + 2] = grey.rgb[i];
    const struct {
        const char* name;
        JpegColours colours;
        const Image& source;
    } cases[] = {
        {"rgb.jpg", JpegColours::Rgb, picture},
        {"grey.jpg", JpegColours::Grey, grey},
        {"cmyk.jpg", JpegColours::Cmyk, picture},
        {"adobe-cmyk.jpg", JpegColours::AdobeCmyk, picture},
        {"adobe-ycck.jpg", JpegColours::AdobeYcck, picture},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(write_jpeg(dir.path() / c.name, c.source, c.colours)) << c.name;
        auto image = read_image(dir.path() / c.name);
        ASSERT_TRUE(image) << c.name << ": " << image.error().message;
        // colour_blocks(16) lays out 4 x 4 blocks of 16 pixels each, so the decoded size must be
        // 64 x 64.
        ASSERT_EQ(image->width, 64) << c.name;
        ASSERT_EQ(image->height, 64) << c.name;
        EXPECT_LE(worst_block_difference(*image, c.source, 16), 3) << c.name;
        EXPECT_LT(mean_abs_difference(*image, c.source), 8.0) << c.name;  // edges blur a little
    }
}

// cut.* keep the first half of valid 300 x 300 files, header.png keeps only 12 bytes, and
// header.jpg keeps 3 bytes followed by 64 bytes of 0x01. Each must be reported as damaged, not as
// a foreign format.
TEST_F(ImageReaderTest, RefusesWhatIsNotAWholeImageInPolishAlone) {
    ASSERT_TRUE(write_png(dir.path() / "whole.png", sample_picture(300, 300)));
    ASSERT_TRUE(write_jpeg(dir.path() / "whole.jpg", sample_picture(300, 300)));
    ASSERT_TRUE(write_jpeg(dir.path() / "whole-cmyk.jpg", sample_picture(300, 300), JpegColours::AdobeCmyk));
    const std::string png = read_bytes(dir.path() / "whole.png");
    const std::string jpeg = read_bytes(dir.path() / "whole.jpg");
    const std::string cmyk = read_bytes(dir.path() / "whole-cmyk.jpg");
    write_bytes(dir.path() / "cut.png", png.substr(0, png.size() / 2));
    write_bytes(dir.path() / "cut.jpg", jpeg.substr(0, jpeg.size() / 2));
    write_bytes(dir.path() / "cut-cmyk.jpg", cmyk.substr(0, cmyk.size() / 2));
    // A JPEG's start followed by nothing it knows: libjpeg gives up at once.
    write_bytes(dir.path() / "header.jpg", jpeg.substr(0, 3) + std::string(64, '\x01'));
    write_bytes(dir.path() / "notes.png", "To jest tekst, a nie obraz.\n");
    write_bytes(dir.path() / "empty.png", "");
    write_bytes(dir.path() / "header.png", png.substr(0, 12));
    // A directory named like an image must be reported as a folder, not as a damaged or unreadable
    // file.
    fs::create_directory(dir.path() / "folder.png");

    // Paths are wrapped in Polish low and high quotation marks, matching the quoting of the
    // expected messages.
    const auto quoted = [&](const char* name) { return "„" + (dir.path() / name).string() + "”"; };
    const auto damaged = [&](const char* name) {
        return "Nie udało się odczytać obrazu " + quoted(name) + ": plik jest uszkodzony lub niepełny.";
    };
    const struct {
        const char* name;
        std::string message;
    } cases[] = {
        {"missing.png", "Nie ma pliku " + quoted("missing.png") + "."},
        {"notes.png", "Plik " + quoted("notes.png") + " nie jest obrazem PNG, JPEG ani WebP."},
        {"empty.png", "Plik " + quoted("empty.png") + " nie jest obrazem PNG, JPEG ani WebP."},
        {"cut.png", damaged("cut.png")},
        {"cut.jpg", damaged("cut.jpg")},
        {"cut-cmyk.jpg", damaged("cut-cmyk.jpg")},
        {"header.jpg", damaged("header.jpg")},
        {"header.png", damaged("header.png")},
        {"folder.png", quoted("folder.png") + " jest folderem, a nie plikiem obrazu."},
        // The system's failures, in Polish whatever the locale.
        {"empty.png/x.png", "Nie można otworzyć pliku " + quoted("empty.png/x.png") + ": część ścieżki nie jest folderem."},
        // Opens, but the first bytes of a process's memory are not mapped.
        {"/proc/self/mem", "Nie można odczytać pliku „/proc/self/mem”: błąd wejścia-wyjścia urządzenia."},
    };
    // ASSERT_FALSE ends the test on an unexpected success, so error() is only read when a failure
    // was returned.
    for (const auto& c : cases) {
        auto image = read_image(dir.path() / c.name);
        ASSERT_FALSE(image) << c.name;
        EXPECT_EQ(image.error().message, c.message) << c.name;
    }
}

// The rows are 0,1,10,10 and 0,2,250,255, so the two 2 x 2 blocks sum to 3 and 525. Adding 2
// before dividing by 4 rounds to nearest: 5/4 = 1 and 527/4 = 131, where truncation would give 0
// for the first.
TEST(ImageHalve, AveragesEachTwoByTwoBlockWithRounding) {
    Image image(4, 2);
    const uint8_t values[] = {0, 1, 10, 10, 0, 2, 250, 255};  // red channel, row by row
    // rgb packs three bytes per pixel, so pixel i's red sits at index i * 3. Only red is checked.
    for (int i = 0; i < 8; ++i) image.rgb[static_cast<size_t>(i) * 3] = values[i];
    const Image half = halve(image, 2);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.rgb[0], 1);    // (0 + 1 + 0 + 2 + 2) / 4
    EXPECT_EQ(half.rgb[3], 131);  // (10 + 10 + 250 + 255 + 2) / 4
}

// A uniform 30 x 10 colour must come out unchanged at every size, both when shrinking to 4 and
// when enlarging to 16 and 64. Any weighting therefore has to leave a flat colour exactly as it
// was.
TEST(ImageResize, KeepsFlatColourAndAveragesWhenShrinking) {
    Image flat(30, 10);
    for (size_t i = 0; i < flat.rgb.size(); i += 3) {
        flat.rgb[i] = 12;
        flat.rgb[i + 1] = 200;
        flat.rgb[i + 2] = 99;
    }
    for (int size : {4, 16, 64}) {
        const Image out = resize_to_square(flat, size, 3);
        ASSERT_EQ(out.width, size);
        ASSERT_EQ(out.height, size);
        for (size_t i = 0; i < out.rgb.size(); i += 3) {
            ASSERT_EQ(out.rgb[i], 12);
            ASSERT_EQ(out.rgb[i + 1], 200);
            ASSERT_EQ(out.rgb[i + 2], 99);
        }
    }
    // Columns alternating 0 and 255 shrink to their mean.
    Image stripes(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) stripes.pixel(x, y)[0] = x % 2 == 0 ? 0 : 255;
    }
    // Eight columns alternating 0 and 255 shrink to 2 wide, so each output pixel covers two of
    // each. The mean is 127.5, and either rounding stays within the tolerance of 1.
    const Image small = resize_to_square(stripes, 2, 1);
    for (size_t i = 0; i < small.rgb.size(); i += 3) EXPECT_NEAR(small.rgb[i], 128, 1);
}

// A 40-wide picture squeezed to 20 halves horizontally, so the edge at x = 20 falls between output
// columns 9 and 10. The exact 0 and 255 there demand that nothing bleeds across it.
TEST(ImageResize, StretchesANonSquarePictureAlongEachAxis) {
    // Left half black, right half white, 40 x 10: the edge stays in the middle.
    Image image(40, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 20; x < 40; ++x) image.pixel(x, y)[1] = 255;
    }
    const Image out = resize_to_square(image, 20, 2);
    for (int y = 0; y < 20; ++y) {
        EXPECT_EQ(out.pixel(9, y)[1], 0);
        EXPECT_EQ(out.pixel(10, y)[1], 255);
    }
}

}  // namespace
