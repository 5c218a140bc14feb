// morvenna-kafelki: cuts an own image into one style of a basemap, or
// generates the stand-in styles shipped with the page.
#include "tiles/basemap_world.h"
#include "tiles/cli_options.h"
#include "tiles/image_reader.h"
#include "tiles/io_error.h"
#include "tiles/output_folder.h"
#include "tiles/standin_paint.h"
#include "tiles/standin_world.h"
#include "tiles/style_entry.h"
#include "tiles/tile_pyramid.h"

#include <common/system_error_text.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <new>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace morvenna;
using namespace morvenna::tiles;

namespace {

// Set by the signal handler and passed to write_pyramid as its cancel flag. fail() reads it to
// pick the exit code.
std::atomic<bool> g_cancel{false};

// Only stores to a lock-free atomic, which a signal handler may do. The run notices the request
// only through the pointer handed to write_pyramid.
extern "C" void request_cancel(int) {
    g_cancel.store(true);
}

// Ctrl+C, termination and hang-up all go to the same handler. sa_flags stays zero from the
// value-initialisation, so SA_RESTART is not set.
void install_signal_handlers() {
    struct sigaction action{};
    action.sa_handler = request_cancel;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

// Progress on standard error: one updated line on a terminal, a line per
// quarter otherwise (build logs).
ProgressFn progress_line(const std::string& label) {
    const bool is_terminal = isatty(STDERR_FILENO) != 0;
    // The lambda's call operator is const and ProgressFn may copy it, so the last printed quarter
    // lives behind a shared pointer that every copy updates.
    auto last_quarter = std::make_shared<int>(-1);
    return [label, is_terminal, last_quarter](int done, int total) {
        if (is_terminal) {
            // On a terminal the line is rewritten with \r on every 16th tile and on the last one,
            // and a newline ends it once done reaches total.
            if (done % 16 == 0 || done == total) {
                std::fprintf(stderr, "\r  %s: %d/%d kafelków", label.c_str(), done, total);
                if (done == total) std::fprintf(stderr, "\n");
            }
            return;
        }
        // Integer quarters from 0 to 4. With total 100 the first call prints (quarter 0 beats -1),
        // then the calls at done 25, 50, 75 and 100 print.
        const int quarter = done * 4 / total;
        if (quarter > *last_quarter) {
            *last_quarter = quarter;
            std::fprintf(stderr, "  %s: %d/%d kafelków\n", label.c_str(), done, total);
        }
    };
}

// Sums the sizes of regular files under folder, recursively, and adds their count to files, which
// the caller starts at zero.
uintmax_t folder_bytes(const fs::path& folder, int& files) {
    uintmax_t total = 0;
    std::error_code ec;
    // Any error ends the walk quietly, so the totals cover only what was reached. They are used
    // for the summary line alone.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            total += it->file_size(ec);
            ++files;
        }
    }
    return total;
}

// Decimal megabytes with a Polish decimal comma: 12345678 bytes gives "12.3", which becomes "12,3
// MB".
std::string megabytes(uintmax_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / 1e6);
    std::string out = text;
    for (char& c : out) {
        if (c == '.') c = ',';
    }
    return out + " MB";
}

// Exit code 130 (128 + SIGINT) marks a failure that followed a signal, including SIGTERM and
// SIGHUP. Any other failure gives 1.
int fail(const Error& error) {
    std::cerr << "Błąd: " << error.message << "\n";
    return g_cancel.load() ? 130 : 1;
}

int run_cut(const CutOptions& cut, int threads) {
    // Dereferences without a check, so cut.basemap must name a basemap that find_basemap knows.
    // Tiles go to out/<basemap>/<style>.
    const BasemapInfo basemap = *find_basemap(cut.basemap);
    const fs::path target = cut.out / cut.basemap / cut.style;
    std::error_code ec;
    // If exists itself fails, it returns false and the run goes on as though the folder were
    // absent.
    if (fs::exists(target, ec) && !cut.may_replace) {
        return fail(make_error("Styl „" + cut.style + "” podkładu " + cut.basemap + " już istnieje w „" + target.string() +
                               "”. Dodaj opcję --zastap, aby go zastąpić."));
    }
    // The parent folder is checked before the picture is decoded and scaled, so a folder that
    // cannot be written stops the run early.
    if (auto prepared = prepare_output_folder(target.parent_path()); !prepared) return fail(prepared.error());
    auto source = read_image(cut.image);
    if (!source) return fail(source.error());
    // A non-square picture is refused unless stretching was asked for. With stretching,
    // resize_to_square distorts it to a square.
    if (source->width != source->height && cut.stretch == Stretch::No) {
        return fail(make_error("Obraz „" + cut.image.string() + "” nie jest kwadratowy (" + std::to_string(source->width) + " × " +
                               std::to_string(source->height) +
                               " px). Przytnij go do kwadratu albo dodaj opcję --rozciagnij, aby go rozciągnąć."));
    }
    std::cerr << "Skaluję obraz " << source->width << " × " << source->height << " px do " << MAP_SIZE_PX << " × " << MAP_SIZE_PX
              << " px…\n";
    // A picture that already has the master size is moved in and not resampled.
    Image master = (source->width == MAP_SIZE_PX && source->height == MAP_SIZE_PX) ? std::move(*source)
                                                                                    : resize_to_square(*source, MAP_SIZE_PX, threads);
    PyramidOptions options;
    options.tile_size = TILE_SIZE;
    options.max_level = MAX_LEVEL;
    options.quality = cut.quality;
    options.threads = threads;
    // The master is moved into write_pyramid. The progress label is the style name, and &g_cancel
    // lets a signal stop the writing.
    if (auto written = write_pyramid(std::move(master), target, options, progress_line(cut.style), &g_cancel); !written) {
        return fail(written.error());
    }
    int files = 0;
    const uintmax_t bytes = folder_bytes(target, files);
    std::cerr << "Zapisano " << files << " kafelków (" << megabytes(bytes) << ") w „" << target.string() << "”.\n";
    // For main only the style entry is needed. For any other basemap, a whole basemap entry is
    // also printed to standard error, in case the manifest lacks it.
    if (cut.basemap == "main") {
        std::cerr << "Dopisz ten wpis do listy \"styles\" podkładu \"main\" w web/public/maps/manifest.json:\n";
    } else {
        std::cerr << "Dopisz ten wpis do listy \"styles\" podkładu \"" << cut.basemap
                  << "\" w web/public/maps/manifest.json; jeśli manifest nie ma jeszcze tego podkładu, dodaj w \"basemaps\" cały wpis:\n"
                  << basemap_entry_json(basemap, cut.style, cut.label) << "\n";
    }
    // Only this JSON entry goes to standard output and every message goes to standard error, so
    // redirecting stdout captures just the entry.
    std::cout << style_entry_json(cut.basemap, cut.style, cut.label) << "\n";
    std::cerr << "Potem zbuduj program od nowa (make run): pliki strony są wkompilowane w program.\n";
    return 0;
}

int run_stand_in(const StandInOptions& stand_in, int threads) {
    const auto started = std::chrono::steady_clock::now();
    if (auto prepared = prepare_output_folder(stand_in.out / "main"); !prepared) return fail(prepared.error());
    std::cerr << "Generuję zastępcze style podkładu main…\n";
    // All styles share one world, so the painted features line up across styles and only the
    // painting differs.
    const StandInWorld world = StandInWorld::build(MAP_SIZE_PX, threads);
    uintmax_t total_bytes = 0;
    int total_files = 0;
    for (const auto& style : stand_in_styles()) {
        // One master at a time keeps memory to one 8192-pixel picture.
        Image master = paint_stand_in(world, style.style, threads);
        PyramidOptions options;
        options.tile_size = TILE_SIZE;
        options.max_level = MAX_LEVEL;
        options.quality = style.quality;
        options.threads = threads;
        const fs::path target = stand_in.out / "main" / style.id;
        // A failure stops the remaining styles. The folders already written stay in place.
        if (auto written = write_pyramid(std::move(master), target, options, progress_line(std::string(style.id)), &g_cancel); !written) {
            return fail(written.error());
        }
        int files = 0;
        const uintmax_t bytes = folder_bytes(target, files);
        std::cerr << "  " << style.id << ": " << files << " kafelków, " << megabytes(bytes) << "\n";
        total_bytes += bytes;
        total_files += files;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cerr << "Razem: " << total_files << " kafelków, " << megabytes(total_bytes) << " (" << std::lround(seconds)
              << " s) w „" << (stand_in.out / "main").string() << "”.\n";
    return 0;
}

}  // namespace

// Exit codes: 0 for success or help, 2 for a bad command line (with usage text), 1 for a failure,
// and 130 for a failure after a signal.
int main(int argc, char** argv) {
    install_signal_handlers();
    // argv[0], the program name, is skipped.
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto options = parse_cli(args);
    if (!options) {
        std::cerr << "Błąd: " << options.error().message << "\n\n" << usage_text();
        return 2;
    }
    // Exceptions from either command become Polish messages here with exit code 1, in place of an
    // unhandled-exception abort.
    try {
        switch (options->command) {
        case Command::Help: std::cout << usage_text(); return 0;
        case Command::Cut: return run_cut(options->cut, options->threads);
        case Command::StandIn: return run_stand_in(options->stand_in, options->threads);
        }
    } catch (const std::filesystem::filesystem_error& error) {
        std::cerr << "Błąd: Operacja na " << quoted(error.path1()) << " nie powiodła się: " << system_error_text(error.code()) << ".\n";
        return 1;
    } catch (const std::system_error& error) {
        std::cerr << "Błąd: Operacja systemowa nie powiodła się: " << system_error_text(error.code()) << ".\n";
        return 1;
    } catch (const std::bad_alloc&) {
        std::cerr << "Błąd: Za mało pamięci.\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "Błąd: nieoczekiwany wyjątek: " << error.what() << "\n";
        return 1;
    }
    // Reached only if command holds a value outside the three cases above.
    return 1;
}
