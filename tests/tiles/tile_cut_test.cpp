// The tile tool as the user runs it: cutting an image into a style.
#include "tile_test_support.h"
#include "tiles/tile_pyramid.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <linux/magic.h>
#include <spawn.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>

using namespace morvenna::tiles;
using namespace morvenna::tiles::test;

// Passed to posix_spawn so that the child tool inherits this test's environment.
extern char** environ;

namespace {

class CutTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path maps() const { return dir.path() / "maps"; }
    fs::path style_folder() const { return maps() / "main" / "moj"; }
    // Runs the cut command for basemap main and style moj into maps(). Extra options go before the
    // image path, which the parser expects last.
    CommandResult cut(const fs::path& image, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"potnij", "--podklad", "main", "--styl", "moj", "--nazwa", "Mój", "--wyjscie", maps().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back(image.string());
        return run_tool(args, dir.path());
    }
};

TEST_F(CutTest, RefusesBadImagesWithAMessageAndWritesNothing) {
    ASSERT_TRUE(write_png(dir.path() / "whole.png", sample_picture(64, 64)));
    const std::string png = read_bytes(dir.path() / "whole.png");
    // Keeping two thirds of a valid file gives a picture with a correct header whose data ends
    // early.
    write_bytes(dir.path() / "cut.png", png.substr(0, png.size() * 2 / 3));
    ASSERT_TRUE(write_jpeg(dir.path() / "whole.jpg", sample_picture(64, 64)));
    const std::string jpeg = read_bytes(dir.path() / "whole.jpg");
    write_bytes(dir.path() / "cut.jpg", jpeg.substr(0, jpeg.size() * 2 / 3));
    write_bytes(dir.path() / "notes.txt", "To nie jest obraz.\n");
    ASSERT_TRUE(write_png(dir.path() / "wide.png", sample_picture(300, 200)));
    const struct {
        const char* name;
        std::string message;
    } cases[] = {
        {"missing.png", "Nie ma pliku"},
        {"notes.txt", "nie jest obrazem PNG, JPEG ani WebP."},
        {"cut.png", "plik jest uszkodzony lub niepełny"},
        {"cut.jpg", "Błąd: Nie udało się odczytać obrazu „" + (dir.path() / "cut.jpg").string() +
                        "”: plik jest uszkodzony lub niepełny.\n"},
        {"wide.png", "nie jest kwadratowy (300 × 200 px). Przytnij go do kwadratu albo dodaj opcję --rozciagnij"},
    };
    for (const auto& c : cases) {
        const auto result = cut(dir.path() / c.name);
        // Bad input exits with 1, whereas a usage error such as a bad style id exits with 2, as
        // checked below.
        EXPECT_EQ(result.exit_code, 1) << c.name;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.name << ": " << result.err;
        EXPECT_TRUE(result.out.empty()) << c.name;
        // A refused picture must not leave even an empty style folder behind.
        EXPECT_FALSE(fs::exists(style_folder())) << c.name;
    }
    const auto usage = run_tool({"potnij", "--podklad", "main", "--styl", "Zły", "x.png"}, dir.path());
    EXPECT_EQ(usage.exit_code, 2);
    EXPECT_NE(usage.err.find("Niedozwolone id stylu „Zły”"), std::string::npos) << usage.err;
}

// Compares the filesystem type reported by statfs for path with the sysfs magic number.
bool is_sysfs(const char* path) {
    struct statfs info {};
    return statfs(path, &info) == 0 && info.f_type == SYSFS_MAGIC;
}

// The C library words its errors in English under the C locale; the tool says
// them in Polish. It finds an output it cannot write before the picture is
// read: no scaling line, and a file that is no picture is not looked at.
TEST_F(CutTest, RefusesAnOutputItCannotWriteInPolishBeforeReadingThePicture) {
    ASSERT_TRUE(write_png(dir.path() / "square.png", sample_picture(64, 64)));
    write_bytes(dir.path() / "notes.txt", "To nie jest obraz.\n");
    write_bytes(dir.path() / "plik", "");
    // A name under /proc that includes this process's id, so it does not exist and cannot be
    // created there.
    const fs::path proc = "/proc/morvenna-kafelki-" + std::to_string(getpid());
    struct Case {
        fs::path out;
        std::string failed;  // what the message says failed, and where
        std::string reason;
    };
    std::vector<Case> cases{
        {dir.path() / "plik" / "x", "utworzyć folderu „" + (dir.path() / "plik" / "x" / "main").string() + "”",
         "część ścieżki nie jest folderem"},
        {dir.path() / "plik", "utworzyć folderu „" + (dir.path() / "plik" / "main").string() + "”", "część ścieżki nie jest folderem"},
        {proc, "utworzyć folderu „" + (proc / "main").string() + "”", "nie ma takiego pliku ani folderu"},
    };
    // A folder that is there but takes no new file, not even from root: one
    // of sysfs.
    if (is_sysfs("/sys/kernel")) {
        fs::create_directories(dir.path() / "sys");
        // The symlink makes the output's main folder resolve to /sys/kernel, which exists but
        // refuses new files.
        fs::create_directory_symlink("/sys/kernel", dir.path() / "sys" / "main");
        cases.push_back({dir.path() / "sys", "zapisać pliku w folderze „" + (dir.path() / "sys" / "main").string() + "”", "brak uprawnień"});
    }
    // Forcing the C locale shows that the Polish reasons come from the tool itself and not from
    // the system's translated error text.
    const std::vector<std::string> c_locale{"LANG=C", "LC_ALL=C", "LANGUAGE="};
    for (const auto& c : cases) {
        const std::string expected = "Błąd: Nie udało się " + c.failed + ": " + c.reason + ".\n";
        // Getting the same message for a real picture and for a file that is not a picture shows
        // that the output check runs before the image is opened.
        for (const char* image : {"square.png", "notes.txt"}) {
            const auto result = run_tool({"potnij", "--podklad", "main", "--styl", "moj", "--wyjscie", c.out.string(),
                                          (dir.path() / image).string()},
                                         dir.path(), c_locale);
            EXPECT_EQ(result.exit_code, 1) << c.out << " " << image;
            EXPECT_EQ(result.err, expected) << c.out << " " << image;
            EXPECT_TRUE(result.out.empty()) << c.out << " " << image;
        }
        // The zastepcze command, which takes no image, has to fail the same output check with the
        // same message.
        const auto stand_in = run_tool({"zastepcze", "--wyjscie", c.out.string()}, dir.path(), c_locale);
        EXPECT_EQ(stand_in.exit_code, 1) << c.out;
        EXPECT_EQ(stand_in.err, expected) << c.out;
    }
}

TEST_F(CutTest, CutsAStyleAndPrintsItsManifestEntry) {
    ASSERT_TRUE(write_png(dir.path() / "wide.png", sample_picture(300, 200)));
    const auto result = cut(dir.path() / "wide.png", {"--rozciagnij"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(nlohmann::json::parse(result.out),
              nlohmann::json::parse(R"({"id":"moj","label":"Mój","url":"maps/main/moj/{z}/{x}/{y}.webp","maxZoom":5})"));
    EXPECT_NE(result.err.find("zbuduj program od nowa"), std::string::npos) << result.err;
    // 1365 is the sum of 4^z for levels 0 to 5: 1+4+16+64+256+1024.
    EXPECT_EQ(count_files(style_folder()), 1365);
    EXPECT_EQ(count_files(maps()), 1365);  // nothing beside it
    // At level 5 there are 32 tiles per side, so x 31 and y 0 is the top-right tile.
    const Image corner = decode_webp(read_bytes(tile_path(style_folder(), 5, 31, 0)));
    ASSERT_EQ(corner.width, 256);
    // The picture's red rises to the right: the top-right tile is red.
    EXPECT_GT(corner.pixel(128, 128)[0], 230);

    // A second cut of the same style needs --zastap and gives the same tiles.
    const std::string before = read_bytes(tile_path(style_folder(), 3, 2, 5));
    const auto refused = cut(dir.path() / "wide.png", {"--rozciagnij"});
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_NE(refused.err.find("już istnieje"), std::string::npos) << refused.err;
    const auto replaced = cut(dir.path() / "wide.png", {"--rozciagnij", "--zastap"});
    ASSERT_EQ(replaced.exit_code, 0) << replaced.err;
    // The replaced pyramid must match byte for byte, so cutting the same picture twice has to give
    // identical tiles.
    EXPECT_EQ(read_bytes(tile_path(style_folder(), 3, 2, 5)), before);
}

TEST_F(CutTest, CutsACmykJpegInTheColoursOfItsRgbSource) {
    // Inverted CMYK under Adobe's marker, as ImageMagick and Adobe's programs
    // write it; the reader's own tests take the other JPEG colour spaces.
    const Image source = colour_blocks(16);
    ASSERT_TRUE(write_jpeg(dir.path() / "cmyk.jpg", source, JpegColours::AdobeCmyk));
    const auto result = cut(dir.path() / "cmyk.jpg");
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(count_files(style_folder()), 1365);
    // The whole picture in the one tile of level 0, each block 64 pixels
    // square; at level 5 the corner tiles lie deep inside the corner blocks.
    const Image whole = decode_webp(read_bytes(tile_path(style_folder(), 0, 0, 0)));
    ASSERT_EQ(whole.width, 256);
    // colour_blocks(16) is a grid of 16 blocks, and each block of the level-0 tile may differ from
    // the source by at most 4 per channel.
    EXPECT_LE(worst_block_difference(whole, source, 16), 4);
    // The level-5 tiles at (0,0) and (31,31) cover the outermost 1/32 of each side, which lies
    // inside the top-left block 0 and the bottom-right block 15.
    for (const auto& [x, y, colour] : {std::tuple{0, 0, BLOCK_COLOURS[0]}, std::tuple{31, 31, BLOCK_COLOURS[15]}}) {
        const Image tile = decode_webp(read_bytes(tile_path(style_folder(), 5, x, y)));
        ASSERT_EQ(tile.width, 256);
        const uint8_t* middle = tile.pixel(128, 128);
        EXPECT_NEAR(middle[0], colour.r, 4) << x << "," << y;
        EXPECT_NEAR(middle[1], colour.g, 4) << x << "," << y;
        EXPECT_NEAR(middle[2], colour.b, 4) << x << "," << y;
    }
}

TEST_F(CutTest, CayoStyleComesWithTheWholeBasemapEntry) {
    ASSERT_TRUE(write_png(dir.path() / "square.png", sample_picture(128, 128)));
    const auto result = run_tool({"potnij", "--podklad", "cayo", "--styl", "wyspa", "--wyjscie", maps().string(),
                                  (dir.path() / "square.png").string()},
                                 dir.path());
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(nlohmann::json::parse(result.out)["url"], "maps/cayo/wyspa/{z}/{x}/{y}.webp");
    // For cayo, the whole basemap entry with its world bounds is printed on standard error,
    // alongside the style entry on standard output.
    EXPECT_NE(result.err.find("\"minX\": 3550"), std::string::npos) << result.err;
    EXPECT_EQ(count_files(maps() / "cayo" / "wyspa"), 1365);
}

// Starts the tool, waits until it has written some tiles into its temporary
// folder, then stops it with `signal`.
int interrupt_cut(const fs::path& image, const fs::path& maps, int signal) {
    // A single worker thread slows the cut enough for the signal to arrive while the run is still
    // going.
    std::vector<std::string> args{TILE_TOOL, "potnij", "--podklad", "main", "--styl", "moj", "--watki", "1", "--wyjscie", maps.string(), image.string()};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // A failed spawn returns -1 in place of a wait status.
    if (posix_spawn(&pid, TILE_TOOL, nullptr, nullptr, argv.data(), environ) != 0) return -1;
    // The temporary folder sits beside the final style folder and is named from temporary_prefix
    // plus the child's pid, so the test watches exactly this run's folder.
    const fs::path temporary = maps / "main" / (temporary_prefix(maps / "main" / "moj") + std::to_string(pid));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Waits for 20 files or for 60 seconds. If the deadline passes, the signal is still sent, and
    // the caller's status check then shows that the tool had already finished.
    while (std::chrono::steady_clock::now() < deadline && count_files(temporary) < 20) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(pid, signal);
    int status = 0;
    // Reaps the child and returns its raw status, which the tests read with WIFSIGNALED and
    // WIFEXITED.
    waitpid(pid, &status, 0);
    return status;
}

TEST_F(CutTest, AKilledRunLeavesNoPartialPyramid) {
    ASSERT_TRUE(write_png(dir.path() / "square.png", sample_picture(512, 512)));
    const int status = interrupt_cut(dir.path() / "square.png", maps(), SIGKILL);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the tool finished before it was killed";
    // SIGKILL cannot be handled, so the tool cleans up nothing, yet the final style folder must
    // not exist; only a finished run may create it.
    EXPECT_FALSE(fs::exists(style_folder()));

    // The next run clears the dead run's leftovers and completes.
    const auto result = cut(dir.path() / "square.png");
    ASSERT_EQ(result.exit_code, 0) << result.err;
    // A total of exactly 1365 files shows that the killed run's temporary folder was removed and
    // not left beside the new style.
    EXPECT_EQ(count_files(maps()), 1365);
}

TEST_F(CutTest, AnInterruptedRunCleansUpAfterItself) {
    ASSERT_TRUE(write_png(dir.path() / "square.png", sample_picture(512, 512)));
    // SIGTERM can be caught, so the tool gets the chance to remove its temporary folder itself.
    const int status = interrupt_cut(dir.path() / "square.png", maps(), SIGTERM);
    ASSERT_TRUE(WIFEXITED(status));
    // The tool reports the interruption with exit code 130 instead of dying from the signal.
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_FALSE(fs::exists(style_folder()));
    EXPECT_EQ(count_files(maps()), 0);
}

}  // namespace
