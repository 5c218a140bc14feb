/*
 * Tests the tile tool's command-line parsing and output helpers. This covers the cut command's
 * options and defaults, the exact Polish messages for each wrong argument, the rule for style ids,
 * the JSON manifest entries for a style and a basemap, and the mapping from world coordinates to
 * map pixels.
 */
#include "tiles/basemap_world.h"
#include "tiles/cli_options.h"
#include "tiles/style_entry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace morvenna::tiles;

namespace {

TEST(TileCli, CutTakesBasemapStyleLabelAndImage) {
    // Options may come in any order before the single image path, and --rozciagnij is a flag that
    // takes no value.
    auto options = parse_cli({"potnij", "--podklad", "cayo", "--styl", "moj-styl_2", "--nazwa", "Mój styl", "--rozciagnij",
                              "--wyjscie", "/tmp/x", "--watki", "3", "obraz.png"});
    ASSERT_TRUE(options) << options.error().message;
    EXPECT_EQ(options->command, Command::Cut);
    EXPECT_EQ(options->cut.basemap, "cayo");
    EXPECT_EQ(options->cut.style, "moj-styl_2");
    EXPECT_EQ(options->cut.label, "Mój styl");
    EXPECT_EQ(options->cut.stretch, Stretch::Yes);
    EXPECT_EQ(options->cut.out, "/tmp/x");
    EXPECT_EQ(options->cut.image, "obraz.png");
    EXPECT_EQ(options->threads, 3);
    // Replacing an existing style stays off unless --zastap is given.
    EXPECT_FALSE(options->cut.may_replace);
}

TEST(TileCli, CutDefaultsToNoStretchAndTheStyleIdAsLabel) {
    // With only the required options, the label falls back to the style id and the output falls
    // back to the web/public/maps folder.
    auto options = parse_cli({"potnij", "--podklad", "main", "--styl", "wlasny", "a.jpg"});
    ASSERT_TRUE(options) << options.error().message;
    EXPECT_EQ(options->cut.stretch, Stretch::No);
    EXPECT_EQ(options->cut.label, "wlasny");
    EXPECT_EQ(options->cut.out, "web/public/maps");
}

TEST(TileCli, RefusesWrongArgumentsWithAMessage) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{}, "Nie podano polecenia."},
        {{"tnij"}, "Nieznane polecenie „tnij”."},
        {{"potnij", "--styl", "a", "x.png"}, "Brak opcji --podklad (main albo cayo)."},
        {{"potnij", "--podklad", "gta", "--styl", "a", "x.png"}, "Nieznany podkład „gta”: dozwolone są main i cayo."},
        {{"potnij", "--podklad", "main", "x.png"}, "Brak opcji --styl."},
        {{"potnij", "--podklad", "main", "--styl", "a"}, "Nie podano pliku obrazu."},
        {{"potnij", "--podklad", "main", "--styl", "a", "x.png", "y.png"}, "Podano więcej niż jeden plik obrazu."},
        {{"potnij", "--podklad", "main", "--styl"}, "Opcja --styl wymaga wartości."},
        {{"potnij", "--podklad", "main", "--styl", "a", "--jakosc", "101", "x.png"},
         "Opcja --jakosc wymaga liczby całkowitej od 0 do 100, podano „101”."},
        {{"zastepcze", "--watki", "dwa"}, "Opcja --watki wymaga liczby całkowitej od 1 do 256, podano „dwa”."},
        {{"zastepcze", "--podklad", "main"}, "Nieznana opcja „--podklad”."},
        {{"zastepcze", "plik.png"}, "Polecenie zastepcze nie przyjmuje pliku („plik.png”)."},
    };
    // Each case must fail, and its message must match exactly, so any rewording of a message
    // breaks the test.
    for (const auto& c : cases) {
        auto options = parse_cli(c.args);
        ASSERT_FALSE(options) << c.message;
        EXPECT_EQ(options.error().message, c.message);
    }
}

TEST(TileCli, RefusesStyleIdsThatAreNotSafeFolderAndUrlNames) {
    // Upper case, path separators, spaces, dots, non-ASCII letters and percent escapes are all
    // refused, so an id can always be used directly as a folder name and inside a URL.
    for (const std::string id : {"Atlas", "../x", "a/b", "a b", "styl.", "zółty", "a%2F", ".."}) {
        auto options = parse_cli({"potnij", "--podklad", "main", "--styl", id, "x.png"});
        ASSERT_FALSE(options) << id;
        EXPECT_EQ(options.error().message, "Niedozwolone id stylu „" + id + "”: tylko małe litery a-z, cyfry, „_” i „-”.");
    }
    for (const std::string id : {"a", "moj_styl", "2026-mapa"}) EXPECT_TRUE(is_valid_style_id(id)) << id;
}

TEST(TileStyleEntry, IsTheManifestStyleWithTheRelativeUrl) {
    const auto entry = nlohmann::json::parse(style_entry_json("main", "moj", "Mój"));
    // The URL is relative to the site and points into the basemap's folder with {z}/{x}/{y}
    // placeholders, and maxZoom is 5.
    EXPECT_EQ(entry, nlohmann::json::parse(R"({"id":"moj","label":"Mój","url":"maps/main/moj/{z}/{x}/{y}.webp","maxZoom":5})"));
}

TEST(TileStyleEntry, BasemapEntryCarriesTheBuiltInWorld) {
    const auto entry = nlohmann::json::parse(basemap_entry_json(*find_basemap("cayo"), "wyspa", "Wyspa"));
    EXPECT_EQ(entry, nlohmann::json::parse(R"({"cayo":{"label":"Cayo Perico",
        "world":{"minX":3550,"maxX":5750,"minY":-6300,"maxY":-4100},"sizePx":8192,"tileSize":256,
        "styles":[{"id":"wyspa","label":"Wyspa","url":"maps/cayo/wyspa/{z}/{x}/{y}.webp","maxZoom":5}]}})"));
    // Checks that the bounds are written as JSON integers, not as values such as 3550.0.
    EXPECT_TRUE(entry["cayo"]["world"]["minX"].is_number_integer());
}

// These cases fix main's world box as x from -5950 to 6450 and y from 8200 at the top down to
// -4200, a 12400-unit span mapped onto 8192 pixels with y flipped. For world (0,0), x is
// 5950/12400·8192 ≈ 3930.84 and y is 8200/12400·8192 ≈ 5417.29.
TEST(TileProjection, MatchesThePageProjectionOfMain) {
    const WorldBounds world = find_basemap("main")->world;
    const struct {
        double wx, wy, px, py;
    } cases[] = {
        {-5950, 8200, 0, 0},
        {6450, -4200, 8192, 8192},
        {0, 0, 3930.8387, 5417.2903},
    };
    for (const auto& c : cases) {
        const MapPoint p = world_to_map_px(world, MAP_SIZE_PX, c.wx, c.wy);
        EXPECT_NEAR(p.x, c.px, 1e-3);
        EXPECT_NEAR(p.y, c.py, 1e-3);
    }
    // Basemap lookup is case-sensitive.
    EXPECT_FALSE(find_basemap("Main"));
}

}  // namespace
