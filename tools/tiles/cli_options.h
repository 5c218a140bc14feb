#pragma once

#include <common/result.h>

#include <filesystem>
#include <string>
#include <vector>

namespace morvenna::tiles {

enum class Command { Help, Cut, StandIn };

enum class Stretch { No, Yes };

struct CutOptions {
    std::string basemap;
    std::string style;
    std::string label;  // the style id when not given
    std::filesystem::path image;
    std::filesystem::path out = "web/public/maps";
    Stretch stretch = Stretch::No;
    bool may_replace = false;
    float quality = 82.0F;
};

struct StandInOptions {
    std::filesystem::path out = ".cache/tiles";
};

struct CliOptions {
    Command command = Command::Help;
    CutOptions cut;
    StandInOptions stand_in;
    int threads = 0;
};

// Parses the arguments after the program name. A wrong argument is an error
// whose message says what is wrong, in Polish.
[[nodiscard]] Result<CliOptions> parse_cli(const std::vector<std::string>& args);

// The usage text printed by --pomoc and after an argument error.
[[nodiscard]] std::string usage_text();

}  // namespace morvenna::tiles
