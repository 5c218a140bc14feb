#pragma once

#include "tiles/image.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <png.h>
#include <unistd.h>
#include <webp/decode.h>

namespace morvenna::tiles::test {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::random_device device;
        m_path = fs::temp_directory_path() /
                 ("morvenna-tiles-" + std::to_string(getpid()) + "-" + std::to_string(device()));
        fs::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// A tile's file in a style's pyramid.
inline fs::path tile_path(const fs::path& style, int z, int x, int y) {
    return style / std::to_string(z) / std::to_string(x) / (std::to_string(y) + ".webp");
}

inline std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline bool write_png(const fs::path& path, const Image& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    const bool ok = png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), static_cast<png_int_32>(image.stride()), nullptr) != 0;
    png_image_free(&png);
    return ok;
}

// A picture with a smooth gradient and a few blocks, so scaling and
// compression have something to work on.
inline Image sample_picture(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.pixel(x, y);
            p[0] = static_cast<uint8_t>(x * 255 / std::max(1, width - 1));
            p[1] = static_cast<uint8_t>(y * 255 / std::max(1, height - 1));
            p[2] = static_cast<uint8_t>(((x / 16 + y / 16) % 2) * 200);
        }
    }
    return image;
}

// Decodes a WebP file; an empty picture when it does not decode.
inline Image decode_webp(const std::string& bytes) {
    int width = 0;
    int height = 0;
    uint8_t* rgb = WebPDecodeRGB(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &width, &height);
    if (rgb == nullptr) return {};
    Image image(width, height);
    std::copy(rgb, rgb + image.rgb.size(), image.rgb.begin());
    WebPFree(rgb);
    return image;
}

// A WebP in the simple lossy format: RIFF, WEBP, and "VP8 " as the first chunk.
inline bool is_simple_lossy_webp(const std::string& bytes) {
    return bytes.size() > 20 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WEBP") == 0 &&
           bytes.compare(12, 4, "VP8 ") == 0;
}

// The column (or row) in [from, to) of `image` that stands out most from the
// ones 4 pixels to either side, summed along [along_from, along_to) over the
// colour `channels`.
inline int strongest_line(const Image& image, int from, int to, bool is_column, int along_from, int along_to,
                          std::initializer_list<int> channels) {
    const int dx = is_column ? 4 : 0;
    const int dy = is_column ? 0 : 4;
    int best = from;
    double best_score = -1;
    for (int i = from; i < to; ++i) {
        double score = 0;
        for (int k = along_from; k < along_to; ++k) {
            const int x = is_column ? i : k;
            const int y = is_column ? k : i;
            for (int c : channels) {
                score += std::abs(image.pixel(x, y)[c] - (image.pixel(x - dx, y - dy)[c] + image.pixel(x + dx, y + dy)[c]) / 2.0);
            }
        }
        if (score > best_score) {
            best_score = score;
            best = i;
        }
    }
    return best;
}

inline double mean_abs_difference(const Image& a, const Image& b) {
    double sum = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
    return sum / static_cast<double>(a.rgb.size());
}

struct CommandResult {
    int exit_code;
    std::string out;
    std::string err;
};

// Runs the tile tool with arguments (each single-quoted for the shell).
inline CommandResult run_tool(const std::vector<std::string>& args, const fs::path& scratch) {
    std::string command = "'" + std::string(TILE_TOOL) + "'";
    for (const auto& arg : args) command += " '" + arg + "'";
    const fs::path out = scratch / "stdout.txt";
    const fs::path err = scratch / "stderr.txt";
    command += " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_bytes(out), read_bytes(err)};
}

inline int count_files(const fs::path& folder) {
    int count = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file()) ++count;
    }
    return count;
}

}  // namespace morvenna::tiles::test
