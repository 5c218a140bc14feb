#pragma once

#include "tiles/image.h"

#include <array>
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

#include <jpeglib.h>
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

// How a test JPEG stores its colours. Adobe's APP14 segment marks CMYK
// stored inverted (255 is no ink), as Adobe's programs and ImageMagick write
// it; YCCK is that CMYK transformed the way YCbCr is from RGB.
enum class JpegColours { Rgb, Grey, Cmyk, AdobeCmyk, AdobeYcck };

// The inks of a colour in the naive separation: black takes what the three
// share, each colour ink the rest.
inline std::array<uint8_t, 4> cmyk_inks(const uint8_t* rgb) {
    const int black = 255 - std::max({rgb[0], rgb[1], rgb[2]});
    std::array<uint8_t, 4> inks{0, 0, 0, static_cast<uint8_t>(black)};
    if (black == 255) return inks;
    for (size_t c = 0; c < 3; ++c) inks[c] = static_cast<uint8_t>(((255 - rgb[c] - black) * 255 + (255 - black) / 2) / (255 - black));
    return inks;
}

// Writes `image` as a JPEG of quality 95 in `colours`; Grey writes the red
// channel.
inline bool write_jpeg(const fs::path& path, const Image& image, JpegColours colours = JpegColours::Rgb) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool is_cmyk = colours == JpegColours::Cmyk || colours == JpegColours::AdobeCmyk || colours == JpegColours::AdobeYcck;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = colours == JpegColours::Grey ? 1 : is_cmyk ? 4 : 3;
    info.in_color_space = colours == JpegColours::Grey ? JCS_GRAYSCALE : is_cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    if (colours == JpegColours::AdobeYcck) jpeg_set_colorspace(&info, JCS_YCCK);
    // libjpeg marks every CMYK file as Adobe's unless told not to.
    if (colours == JpegColours::Cmyk) info.write_Adobe_marker = FALSE;
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(image.width) * 4U);
    while (info.next_scanline < info.image_height) {
        const uint8_t* pixel = image.pixel(0, static_cast<int>(info.next_scanline));
        for (size_t x = 0; x < static_cast<size_t>(image.width); ++x, pixel += 3) {
            if (colours == JpegColours::Grey) {
                row[x] = pixel[0];
            } else if (!is_cmyk) {
                std::copy_n(pixel, 3, &row[3 * x]);
            } else {
                const auto inks = cmyk_inks(pixel);
                for (size_t c = 0; c < 4; ++c) {
                    row[4 * x + c] = colours == JpegColours::Cmyk ? inks[c] : static_cast<uint8_t>(255 - inks[c]);
                }
            }
        }
        JSAMPROW data = row.data();
        jpeg_write_scanlines(&info, &data, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

// 4 x 4 blocks of flat colour, each `block` pixels square: white, black,
// greys, the primaries of light and of ink, and some mixed shades.
inline constexpr std::array<Rgb, 16> BLOCK_COLOURS{{
    {255, 255, 255}, {0, 0, 0},       {128, 128, 128}, {60, 60, 60},
    {255, 0, 0},     {0, 255, 0},     {0, 0, 255},     {0, 255, 255},
    {255, 0, 255},   {255, 255, 0},   {200, 120, 40},  {40, 90, 160},
    {250, 200, 210}, {20, 60, 30},    {90, 30, 110},   {230, 230, 120},
}};

inline Image colour_blocks(int block) {
    Image image(4 * block, 4 * block);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgb colour = BLOCK_COLOURS[static_cast<size_t>(y / block * 4 + x / block)];
            uint8_t* p = image.pixel(x, y);
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
        }
    }
    return image;
}

// The largest difference, over the blocks of a picture laid out like
// colour_blocks(block), between the mean of a block's middle half in `image`
// and the block's colour in `source`.
inline int worst_block_difference(const Image& image, const Image& source, int block) {
    const int scale = image.width / source.width;
    int worst = 0;
    for (int i = 0; i < 16; ++i) {
        const int left = i % 4 * block;
        const int top = i / 4 * block;
        const int side = block * scale;
        for (int c = 0; c < 3; ++c) {
            long sum = 0;
            for (int y = top * scale + side / 4; y < top * scale + side * 3 / 4; ++y) {
                for (int x = left * scale + side / 4; x < left * scale + side * 3 / 4; ++x) sum += image.pixel(x, y)[c];
            }
            const long mean = sum / (static_cast<long>(side / 2) * (side / 2));
            worst = std::max(worst, static_cast<int>(std::labs(mean - source.pixel(left, top)[c])));
        }
    }
    return worst;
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

// Runs the tile tool with arguments (each single-quoted for the shell) and
// the `environment` assignments ("NAME=value") added to the test's own.
inline CommandResult run_tool(const std::vector<std::string>& args, const fs::path& scratch,
                              const std::vector<std::string>& environment = {}) {
    std::string command = "env";
    for (const auto& assignment : environment) command += " '" + assignment + "'";
    command += " '" + std::string(TILE_TOOL) + "'";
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
