#include "tiles/cli_options.h"

#include "tiles/basemap_world.h"
#include "tiles/style_entry.h"

#include <charconv>

namespace morvenna::tiles {

namespace {

// Accepts only a whole decimal integer in [low, high]. from_chars rejects leading spaces and a
// '+', and the end-pointer check rejects trailing text such as "8x".
Result<int> parse_count(const std::string& option, const std::string& text, int low, int high) {
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || value < low || value > high) {
        return make_error("Opcja " + option + " wymaga liczby całkowitej od " + std::to_string(low) + " do " +
                          std::to_string(high) + ", podano „" + text + "”.");
    }
    return value;
}

}  // namespace

std::string usage_text() {
    return "Użycie:\n"
           "  morvenna-kafelki potnij --podklad main|cayo --styl <id> [--nazwa <etykieta>]\n"
           "                          [--rozciagnij] [--zastap] [--jakosc 0-100] [--wyjscie <folder>] <obraz>\n"
           "      Tnie własny obraz (PNG, JPEG lub WebP) na kafelki jednego stylu podkładu:\n"
           "      <folder>/<podklad>/<id>/{z}/{x}/{y}.webp, poziomy 0-5, obraz skalowany do 8192 × 8192 px.\n"
           "      Domyślny folder: web/public/maps. Id stylu: małe litery a-z, cyfry, „_” i „-”.\n"
           "      --rozciagnij  pozwala rozciągnąć obraz, który nie jest kwadratowy\n"
           "      --zastap      pozwala zastąpić istniejący styl o tym id\n"
           "  morvenna-kafelki zastepcze [--wyjscie <folder>]\n"
           "      Generuje trzy zastępcze style podkładu main (atlas, satellite, roadmap)\n"
           "      do <folder>/main/<styl>/ (domyślnie .cache/tiles).\n"
           "  Wspólne: --watki <n>  liczba wątków (domyślnie tyle, ile rdzeni)\n";
}

Result<CliOptions> parse_cli(const std::vector<std::string>& args) {
    CliOptions options;
    if (args.empty()) return make_error("Nie podano polecenia.");
    const std::string& command = args[0];
    // Help returns default options, whose command is Help, without reading any further arguments.
    if (command == "--pomoc" || command == "-h" || command == "--help") return options;
    if (command == "potnij") {
        options.command = Command::Cut;
    } else if (command == "zastepcze") {
        options.command = Command::StandIn;
    } else {
        return make_error("Nieznane polecenie „" + command + "”.");
    }

    std::vector<std::string> positional;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Consumes the next argument as this option's value by advancing the loop index, so that
        // value is not read again as an option or positional argument.
        auto value = [&]() -> Result<std::string> {
            if (i + 1 >= args.size()) return make_error("Opcja " + arg + " wymaga wartości.");
            return args[++i];
        };
        // Options other than --watki and --wyjscie are recognised only for the cut command. For
        // zastepcze they fall through to the unknown-option error.
        const bool is_cut = options.command == Command::Cut;
        if (arg == "--watki") {
            auto text = value();
            if (!text) return text.error();
            auto count = parse_count(arg, *text, 1, 256);
            if (!count) return count.error();
            // A repeated option overwrites the earlier value, so the last one given wins.
            options.threads = *count;
        } else if (arg == "--wyjscie") {
            auto text = value();
            if (!text) return text.error();
            if (text->empty()) return make_error("Opcja --wyjscie wymaga niepustej ścieżki.");
            (is_cut ? options.cut.out : options.stand_in.out) = *text;
        } else if (is_cut && arg == "--podklad") {
            auto text = value();
            if (!text) return text.error();
            options.cut.basemap = *text;
        } else if (is_cut && arg == "--styl") {
            auto text = value();
            if (!text) return text.error();
            options.cut.style = *text;
        } else if (is_cut && arg == "--nazwa") {
            auto text = value();
            if (!text) return text.error();
            options.cut.label = *text;
        } else if (is_cut && arg == "--jakosc") {
            auto text = value();
            if (!text) return text.error();
            auto quality = parse_count(arg, *text, 0, 100);
            if (!quality) return quality.error();
            // The quality is checked as an integer 0-100 but stored as a float, the type
            // CutOptions uses.
            options.cut.quality = static_cast<float>(*quality);
        } else if (is_cut && arg == "--rozciagnij") {
            options.cut.stretch = Stretch::Yes;
        } else if (is_cut && arg == "--zastap") {
            options.cut.may_replace = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return make_error("Nieznana opcja „" + arg + "”.");
        } else {
            positional.push_back(arg);
        }
    }

    if (options.command == Command::StandIn) {
        if (!positional.empty()) return make_error("Polecenie zastepcze nie przyjmuje pliku („" + positional[0] + "”).");
        return options;
    }

    CutOptions& cut = options.cut;
    // The checks run in order: the image count first, then the basemap being present and known,
    // then the style being present and well formed. Only the first problem found is reported.
    if (positional.empty()) return make_error("Nie podano pliku obrazu.");
    if (positional.size() > 1) return make_error("Podano więcej niż jeden plik obrazu.");
    cut.image = positional[0];
    if (cut.basemap.empty()) return make_error("Brak opcji --podklad (main albo cayo).");
    if (!find_basemap(cut.basemap)) return make_error("Nieznany podkład „" + cut.basemap + "”: dozwolone są main i cayo.");
    if (cut.style.empty()) return make_error("Brak opcji --styl.");
    if (!is_valid_style_id(cut.style)) {
        return make_error("Niedozwolone id stylu „" + cut.style + "”: tylko małe litery a-z, cyfry, „_” i „-”.");
    }
    // With no --nazwa, the label falls back to the style id that was just validated.
    if (cut.label.empty()) cut.label = cut.style;
    return options;
}

}  // namespace morvenna::tiles
