/*
 * Writes a square master image as a tree of WebP tiles, one folder per level and column.
 * write_pyramid encodes every tile of the top level in parallel through encode_tile and
 * write_file, then halves the image and repeats down to level 0. The tiles go into a per-process
 * temporary folder that move_into_place swaps in for the target only after every level has
 * succeeded. Workers share a done counter, the first error and a progress lock.
 */
#include "tiles/tile_pyramid.h"

#include "tiles/io_error.h"
#include "tiles/parallel.h"

#include <common/file_descriptor.h>
#include <common/system_error_text.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <unistd.h>

#include <webp/encode.h>

namespace morvenna::tiles {

namespace fs = std::filesystem;

namespace {

// Written with the system's calls, so that a failure has its errno.
Status write_file(const fs::path& path, const std::string& bytes) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!file.is_open()) return io_error("zapisać pliku", path, errno);
    // write may accept fewer bytes than asked, so the loop resumes at the offset; EINTR retries
    // without advancing.
    for (size_t written = 0; written < bytes.size();) {
        const ssize_t count = ::write(file.get(), bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            return io_error("zapisać pliku", path, errno);
        }
        written += static_cast<size_t>(count);
    }
    if (const int closed = file.close(); closed != 0) return io_error("zapisać pliku", path, closed);
    return Ok{};
}

// Removes temporary and moved-aside folders left for `target` by earlier runs
// whose process no longer runs (a run that was killed).
void remove_stale_temporaries(const fs::path& target) {
    std::error_code ec;
    // A bare name such as "tiles" has an empty parent, so the current directory is scanned.
    const fs::path parent = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = temporary_prefix(target);
    // Both prefixes match the names built by temporary_folder and move_into_place; for target
    // "out/maps" they are ".maps.tmp-" and ".maps.old-", each followed by a pid.
    const std::string aside_prefix = "." + target.filename().string() + ".old-";
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::string pid_text;
        if (name.rfind(prefix, 0) == 0) {
            pid_text = name.substr(prefix.size());
        } else if (name.rfind(aside_prefix, 0) == 0) {
            pid_text = name.substr(aside_prefix.size());
        } else {
            continue;
        }
        char* rest = nullptr;
        const long pid = std::strtol(pid_text.c_str(), &rest, 10);
        // A process that cannot be looked up counts as running.
        std::error_code lookup;
        // Counts as running only when the suffix is wholly a positive number other than this
        // process's pid and /proc has it or the lookup failed; this process's own leftovers and
        // suffixes such as "12x" are removed.
        const bool is_running = rest != nullptr && *rest == '\0' && pid > 0 && pid != getpid() &&
                                (fs::exists("/proc/" + std::to_string(pid), lookup) || lookup);
        if (!is_running) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
}

// Puts the finished temporary folder in the target's place; an existing
// target is moved aside first and removed only once the new one is in place.
Status move_into_place(const fs::path& temporary, const fs::path& target) {
    std::error_code ec;
    // The pid in the aside name lets a later run's remove_stale_temporaries judge whether its
    // owner still runs.
    const fs::path aside = target.parent_path() / ("." + target.filename().string() + ".old-" + std::to_string(getpid()));
    const bool had_target = fs::exists(target, ec);
    if (had_target) {
        fs::rename(target, aside, ec);
        if (ec) return io_error("odsunąć poprzedniego folderu", target, ec);
    }
    fs::rename(temporary, target, ec);
    // If the new folder cannot be moved in, the old target is renamed back so the target keeps its
    // previous contents.
    if (ec) {
        std::error_code ignored;
        if (had_target) fs::rename(aside, target, ignored);
        return io_error("przenieść kafelków do", target, ec);
    }
    if (had_target) fs::remove_all(aside, ec);
    return Ok{};
}

}  // namespace

int pyramid_tile_count(int max_level) {
    int total = 0;
    // Level z holds 2^z by 2^z tiles; for max_level 5 the sum is 1+4+16+64+256+1024 = 1365.
    for (int z = 0; z <= max_level; ++z) total += 1 << (2 * z);
    return total;
}

std::string temporary_prefix(const fs::path& target) {
    return "." + target.filename().string() + ".tmp-";
}

fs::path temporary_folder(const fs::path& target) {
    return target.parent_path() / (temporary_prefix(target) + std::to_string(getpid()));
}

namespace {

// libwebp names its failures by number only.
std::string encoder_error_text(WebPEncodingError failure) {
    switch (failure) {
    case VP8_ENC_ERROR_OUT_OF_MEMORY:
    case VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY: return system_error_text(ENOMEM);
    default: return "błąd kodera nr " + std::to_string(static_cast<int>(failure));
    }
}

int collect_bytes(const uint8_t* data, size_t size, const WebPPicture* picture) {
    // custom_ptr is the std::string in encode_tile; chunks are appended in the order they arrive,
    // and returning 1 accepts each one.
    static_cast<std::string*>(picture->custom_ptr)->append(reinterpret_cast<const char*>(data), size);
    return 1;
}

}  // namespace

Result<std::string> encode_tile(const Image& image, int left, int top, int tile_size, float quality) {
    WebPConfig config;
    if (WebPConfigInit(&config) == 0) return make_error("Nie udało się zakodować kafelka WebP: niezgodna biblioteka libwebp.");
    config.quality = quality;
    // Method 2 takes half the time of the default 4 for a few per cent more
    // bytes; the whole pyramid is rebuilt on every clean build.
    config.method = 2;
    WebPPicture picture;
    if (WebPPictureInit(&picture) == 0) return make_error("Nie udało się zakodować kafelka WebP: niezgodna biblioteka libwebp.");
    picture.width = tile_size;
    picture.height = tile_size;
    std::string bytes;
    picture.writer = collect_bytes;
    picture.custom_ptr = &bytes;
    // The tile is read in place from the level image, starting at (left, top) and stepping by the
    // full stride; the && skips encoding if the import fails.
    const bool is_encoded = WebPPictureImportRGB(&picture, image.pixel(left, top), static_cast<int>(image.stride())) != 0 &&
                            WebPEncode(&config, &picture) != 0;
    // Read before WebPPictureFree releases the picture.
    const WebPEncodingError failure = picture.error_code;
    WebPPictureFree(&picture);
    if (!is_encoded || bytes.empty()) return make_error("Nie udało się zakodować kafelka WebP: " + encoder_error_text(failure) + ".");
    return bytes;
}

Status write_pyramid(Image master, const fs::path& target, const PyramidOptions& options, const ProgressFn& progress,
                     const std::atomic<bool>* cancel) {
    // For example, 256 << 5 = 8192, giving 32 × 32 tiles at level 5.
    const int side = options.tile_size << options.max_level;
    if (master.width != side || master.height != side) {
        return make_error("Obraz wzorcowy ma " + std::to_string(master.width) + " × " + std::to_string(master.height) +
                          " px zamiast " + std::to_string(side) + " × " + std::to_string(side) + " px.");
    }
    std::error_code ec;
    if (!target.parent_path().empty()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return io_error("utworzyć folderu", target.parent_path(), ec);
    }
    // This runs before this run's folder is made, and remove_all then clears any leftover carrying
    // this same pid.
    remove_stale_temporaries(target);
    const fs::path temporary = temporary_folder(target);
    fs::remove_all(temporary, ec);
    fs::create_directory(temporary, ec);
    if (ec) return io_error("utworzyć folderu", temporary, ec);

    // Removes the temporary folder on every way out but success.
    struct Cleanup {
        fs::path path;
        bool is_armed = true;
        ~Cleanup() {
            std::error_code ignored;
            if (is_armed) fs::remove_all(path, ignored);
        }
    } cleanup{temporary};

    const int total = pyramid_tile_count(options.max_level);
    std::atomic<int> done{0};
    std::mutex report;
    std::optional<Error> failure;
    std::mutex failure_lock;
    // Checked before each tile, so a cancel or the first error stops new tiles from starting.
    auto is_stopped = [&] {
        if (cancel != nullptr && cancel->load()) return true;
        const std::scoped_lock lock(failure_lock);
        return failure.has_value();
    };

    Image level = std::move(master);
    for (int z = options.max_level; z >= 0; --z) {
        const int n = 1 << z;
        // Column folders are made serially before the parallel pass, so workers only create files.
        for (int x = 0; x < n; ++x) {
            fs::create_directories(temporary / std::to_string(z) / std::to_string(x), ec);
            if (ec) return io_error("utworzyć folderu", temporary / std::to_string(z), ec);
        }
        parallel_for(n * n, options.threads, [&](int index) {
            if (is_stopped()) return;
            // Indices run row by row: with n = 4, index 6 is x 2, y 1, whose top-left pixel is (2
            // × tile_size, tile_size).
            const int x = index % n;
            const int y = index / n;
            auto tile = encode_tile(level, x * options.tile_size, y * options.tile_size, options.tile_size, options.quality);
            Status written = tile ? write_file(temporary / std::to_string(z) / std::to_string(x) / (std::to_string(y) + ".webp"), *tile)
                                  : Status(tile.error());
            if (!written) {
                const std::scoped_lock lock(failure_lock);
                // Only the first error is kept; the remaining workers stop at is_stopped.
                if (!failure) failure = written.error();
                return;
            }
            // fetch_add returns the old count, so adding one numbers this tile 1..total.
            const int finished = done.fetch_add(1) + 1;
            if (progress) {
                // The lock keeps callbacks from overlapping, though counts taken before it may
                // arrive out of order.
                const std::scoped_lock lock(report);
                progress(finished, total);
            }
        });
        if (failure) return *failure;
        if (cancel != nullptr && cancel->load()) return make_error("Przerwano; nie zapisano kafelków.");
        // Level 0 is the last written, so no halving follows it; each halving gives the side for
        // the next, smaller n.
        if (z > 0) level = halve(level, options.threads);
    }

    if (auto moved = move_into_place(temporary, target); !moved) return moved;
    // Disarmed only after the move, so Cleanup still removes the temporary folder when
    // move_into_place fails.
    cleanup.is_armed = false;
    return Ok{};
}

}  // namespace morvenna::tiles
