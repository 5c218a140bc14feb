#include "tiles/image_reader.h"

#include "tiles/io_error.h"

#include <common/file_descriptor.h>
#include <common/system_error_text.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>
#include <webp/decode.h>

namespace morvenna::tiles {

namespace {

constexpr const char* DAMAGED = ": plik jest uszkodzony lub niepełny";

// A damaged file, with a Polish note of what was wrong.
Error damaged(const std::filesystem::path& path, const std::string& note) {
    return make_error("Nie udało się odczytać obrazu " + quoted(path) + DAMAGED + " (" + note + ").", note);
}

// A damaged file as a decoder library found it. The library words its
// findings in English: they stay in the error's detail, out of the message.
Error damaged_by_library(const std::filesystem::path& path, const std::string& library_text) {
    return make_error("Nie udało się odczytać obrazu " + quoted(path) + DAMAGED + ".", library_text);
}

Status check_size(const std::filesystem::path& path, long long width, long long height) {
    if (width <= 0 || height <= 0) return damaged(path, "zerowy rozmiar");
    if (width > MAX_SOURCE_SIDE || height > MAX_SOURCE_SIDE) {
        return make_error("Obraz " + quoted(path) + " jest za duży (" + std::to_string(width) + " × " + std::to_string(height) +
                          " px); najdłuższy obsługiwany bok to " + std::to_string(MAX_SOURCE_SIDE) + " px.");
    }
    return Ok{};
}

bool starts_with(const std::vector<uint8_t>& bytes, std::initializer_list<uint8_t> prefix, size_t at = 0) {
    if (bytes.size() < at + prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

Result<Image> read_png(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) {
        const std::string detail = png.message;
        png_image_free(&png);
        return damaged_by_library(path, detail);
    }
    if (auto size = check_size(path, png.width, png.height); !size) {
        png_image_free(&png);
        return size.error();
    }
    png.format = PNG_FORMAT_RGB;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    png_color white{255, 255, 255};
    if (png_image_finish_read(&png, &white, image.rgb.data(), static_cast<png_int_32>(image.stride()), nullptr) == 0) {
        const std::string detail = png.message;
        png_image_free(&png);
        return damaged_by_library(path, detail);
    }
    png_image_free(&png);
    return image;
}

struct JpegErrors {
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
    bool is_truncated = false;
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void jpeg_fail(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);  // NOLINT: libjpeg's own extension idiom
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);  // NOLINT: the only way out of a libjpeg error
}

void jpeg_note(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);  // NOLINT
    // libjpeg pads a file that ends early with grey and only warns; a
    // picture with a grey band is not what the user meant to tile.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) {
        errors->is_truncated = true;
        (*info->err->format_message)(info, errors->message);
    }
}

// Adobe's programs, and most others after them, store CMYK in a JPEG
// inverted (255 is no ink) and mark such a file with their APP14 segment.
enum class CmykStorage { Plain, Inverted };

// The naive conversion browsers make of a CMYK picture without a colour
// profile: each of red, green and blue is the paper left by its ink times the
// paper left by black.
void cmyk_to_rgb(const uint8_t* cmyk, uint8_t* rgb, int width, CmykStorage storage) {
    const auto paper = [storage](uint8_t stored) { return storage == CmykStorage::Inverted ? stored : 255 - stored; };
    for (int x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        const int paper_black = paper(cmyk[3]);
        for (int c = 0; c < 3; ++c) rgb[c] = static_cast<uint8_t>((paper(cmyk[c]) * paper_black + 127) / 255);
    }
}

// Kept free of objects with destructors between setjmp and the library calls,
// so the long jump out of an error skips nothing.
Result<Image> read_jpeg(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    jpeg_decompress_struct info{};
    JpegErrors errors;
    Image image;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jpeg_fail;
    errors.base.emit_message = jpeg_note;
    if (setjmp(errors.jump) != 0) {  // NOLINT
        jpeg_destroy_decompress(&info);
        return damaged_by_library(path, errors.message);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // libjpeg turns YCCK into CMYK but neither into RGB: those are read as
    // CMYK and converted here.
    const bool is_cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    const CmykStorage storage = info.saw_Adobe_marker != 0 ? CmykStorage::Inverted : CmykStorage::Plain;
    info.out_color_space = is_cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    if (auto size = check_size(path, info.output_width, info.output_height); !size) {
        jpeg_destroy_decompress(&info);
        return size.error();
    }
    image = Image(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    // A CMYK row lives in libjpeg's own pool, freed with the decompressor on
    // every way out.
    JSAMPARRAY cmyk_row =
        is_cmyk ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width * 4U, 1) : nullptr;
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW row = is_cmyk ? cmyk_row[0] : image.pixel(0, y);
        if (jpeg_read_scanlines(&info, &row, 1) == 1 && is_cmyk) cmyk_to_rgb(row, image.pixel(0, y), image.width, storage);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (errors.is_truncated) return damaged_by_library(path, errors.message);
    return image;
}

Result<Image> read_webp(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    int width = 0;
    int height = 0;
    if (WebPGetInfo(bytes.data(), bytes.size(), &width, &height) == 0) return damaged(path, "nagłówek WebP");
    if (auto size = check_size(path, width, height); !size) return size.error();
    // Decoded straight into our buffer, with transparency dropped onto white.
    WebPDecoderConfig config;
    WebPInitDecoderConfig(&config);
    config.output.colorspace = MODE_RGBA;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4U);
    config.output.u.RGBA.rgba = rgba.data();
    config.output.u.RGBA.stride = width * 4;
    config.output.u.RGBA.size = rgba.size();
    config.output.is_external_memory = 1;
    const VP8StatusCode status = WebPDecode(bytes.data(), bytes.size(), &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) return damaged(path, "dekoder WebP: " + std::to_string(static_cast<int>(status)));
    Image image(width, height);
    for (size_t i = 0, n = static_cast<size_t>(width) * static_cast<size_t>(height); i < n; ++i) {
        const int alpha = rgba[4 * i + 3];
        for (size_t c = 0; c < 3; ++c) {
            image.rgb[3 * i + c] = static_cast<uint8_t>((rgba[4 * i + c] * alpha + 255 * (255 - alpha) + 127) / 255);
        }
    }
    return image;
}

// The whole file, read with the system's calls so that a failure has its
// errno.
Result<std::vector<uint8_t>> read_file(const std::filesystem::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.is_open()) {
        if (errno == ENOENT) return make_error("Nie ma pliku " + quoted(path) + ".");
        return make_error("Nie można otworzyć pliku " + quoted(path) + ": " + system_error_text(errno) + ".");
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        return make_error("Nie można odczytać pliku " + quoted(path) + ": " + system_error_text(errno) + ".");
    }
    if (S_ISDIR(info.st_mode)) return make_error(quoted(path) + " jest folderem, a nie plikiem obrazu.");
    std::vector<uint8_t> bytes;
    if (S_ISREG(info.st_mode)) bytes.reserve(static_cast<size_t>(info.st_size));
    uint8_t chunk[1 << 16];
    for (;;) {
        const ssize_t count = ::read(file.get(), chunk, sizeof chunk);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            return make_error("Nie można odczytać pliku " + quoted(path) + ": " + system_error_text(errno) + ".");
        }
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
    return bytes;
}

}  // namespace

Result<Image> read_image(const std::filesystem::path& path) {
    auto read = read_file(path);
    if (!read) return read.error();
    const std::vector<uint8_t>& bytes = *read;

    if (starts_with(bytes, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return read_png(path, bytes);
    if (starts_with(bytes, {0xFF, 0xD8, 0xFF})) return read_jpeg(path, bytes);
    if (starts_with(bytes, {'R', 'I', 'F', 'F'}) && starts_with(bytes, {'W', 'E', 'B', 'P'}, 8)) return read_webp(path, bytes);
    return make_error("Plik " + quoted(path) + " nie jest obrazem PNG, JPEG ani WebP.");
}

}  // namespace morvenna::tiles
