/*
 * Serves one request on the local-file scheme: it decodes the URI to a path, refuses ".."
 * segments, and resolves the path with links followed. It then checks that path against the
 * granted scope, opens it non-blocking and serves only regular files. The first bytes go to the
 * sniffer for the MIME type. Bodies are described as streamed pieces that hold the shared
 * descriptor, and read_streamed later turns them into one in-memory body. Every response,
 * including refusals, carries the page origin in access-control-allow-origin.
 */
#include "local_files/serve_local_file.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cctype>
#include <memory>
#include <optional>

#include "channel/url_text.h"
#include "common/file_descriptor.h"
#include "common/system_error_text.h"
#include "fs_service/real_path.h"
#include "local_files/byte_ranges.h"

namespace morvenna::local_files {

namespace fs = std::filesystem;
using host::SchemeRequest;
using host::SchemeResponse;

namespace {

// Reads exactly `length` bytes at `offset`, or fails with errno's text.
std::optional<std::string> read_at(int fd, std::uint64_t offset, std::uint64_t length, std::vector<std::uint8_t>& out) {
    // The bytes are appended after whatever `out` already holds, so callers can build one buffer
    // from several reads; on failure the buffer keeps its grown size with unread bytes zeroed.
    const std::size_t base = out.size();
    out.resize(base + length);
    std::uint64_t done = 0;
    while (done < length) {
        // pread keeps the descriptor's own offset untouched, so the same descriptor can be read by
        // several slices in any order.
        const ssize_t n = ::pread(fd, out.data() + base + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return system_error_text(errno);
        }
        // A zero return means end of file before `length` bytes, as when the file shrank after
        // fstat; without this check the loop would never end.
        if (n == 0) return std::string("plik skrócił się podczas odczytu");
        done += static_cast<std::uint64_t>(n);
    }
    return std::nullopt;
}

bool has_dot_dot_segment(std::string_view path) {
    std::size_t start = 0;
    // The `<=` lets a trailing empty segment be visited, and every segment between slashes is
    // compared whole: "/a/../b" has the segment ".." and is refused, while "/a/..b" and "/a/b.."
    // are not.
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const auto segment = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment == "..") return true;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return false;
}

void append(std::vector<std::uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// The range end is inclusive, so {0, 99} of a 1000-byte file gives "bytes 0-99/1000".
std::string content_range(const ByteRange& range, std::uint64_t length) {
    return "bytes " + std::to_string(range.start) + "-" + std::to_string(range.end) + "/" + std::to_string(length);
}

SchemeResponse bare(const LocalFileContext& context, int status) {
    SchemeResponse response;
    response.status = status;
    response.headers.emplace_back("access-control-allow-origin", context.page_origin);
    return response;
}

void diagnose(const std::string& path, const char* reason) {
    std::fprintf(stderr, "asset: %s: %s\n", path.c_str(), reason);
}

SchemeResponse failed(const LocalFileContext& context, const std::string& error) {
    SchemeResponse response = bare(context, 500);
    response.headers.emplace_back("content-type", "text/plain");
    append(response.body, error);
    return response;
}

}  // namespace

std::string LocalFileContext::random_boundary() {
    unsigned char bytes[30];
    // A boundary from a failed generator could be guessed, so the request fails with an exception
    // instead.
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for a boundary");
    std::string boundary;
    char digits[3];
    for (unsigned char b : bytes) {
        // "%x" writes one or two digits, so digits[3] fits "ff" and its terminator; the boundary
        // is 30 to 60 characters long.
        std::snprintf(digits, sizeof digits, "%x", b);
        boundary += digits;
    }
    return boundary;
}

std::string local_file_path(std::string_view uri) { return channel::decoded_path(uri); }

SchemeResponse serve_local_file(const LocalFileContext& context, const SchemeRequest& request) {
    const std::string path = local_file_path(request.uri);

    if (has_dot_dot_segment(path)) {
        diagnose(path, "path with a \"..\" segment refused");
        return bare(context, 403);
    }
    // Judged on the real path with links followed, so a link inside a
    // granted folder cannot reach outside it; the checked path is the one
    // opened. A NUL byte (from "%00") is refused rather than cut.
    auto real = fs_service::resolve_real_path(path);
    if (!real || context.scope == nullptr || !context.scope->is_allowed(*real)) {
        diagnose(path, "outside the granted folders");
        return bare(context, 403);
    }

    // Non-blocking so that a named pipe cannot hold the worker; only regular
    // files are served.
    auto file = std::make_shared<FileDescriptor>(fs_service::open_real_path(*real, O_RDONLY | O_NONBLOCK | O_NOCTTY));
    if (!file->is_open()) {
        // errno is saved before diagnose runs, because fprintf may change it.
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            diagnose(path, "no such file");
            return bare(context, 404);
        }
        if (error == EACCES || error == EPERM || error == ELOOP) {
            diagnose(path, "the system refused to open it");
            return bare(context, 403);
        }
        return failed(context, system_error_text(error));
    }
    struct stat info {};
    if (::fstat(file->get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        diagnose(path, "not a regular file");
        return bare(context, 403);
    }
    // The size is taken once from fstat, and every Content-Length and range plan below uses this
    // value.
    const auto length = static_cast<std::uint64_t>(info.st_size);

    std::vector<std::uint8_t> leading;
    // A file shorter than SNIFF_BYTES is read whole here; a 5000-byte file gives leading_length
    // 5000.
    const std::uint64_t leading_length = std::min<std::uint64_t>(length, SNIFF_BYTES);
    if (auto error = read_at(file->get(), 0, leading_length, leading)) return failed(context, *error);
    const std::string mime = context.sniff ? context.sniff(leading, path) : "application/octet-stream";

    SchemeResponse response = bare(context, 200);
    response.headers.emplace_back("content-type", mime);
    const auto slice = [&](const ByteRange& range) {
        // ByteRange ends are inclusive, so a range {100, 199} becomes a slice of 100 bytes
        // starting at offset 100.
        return host::BodyPiece{{}, host::FileSlice{file, range.start, range.end - range.start + 1}};
    };

    const std::string* range_header = find_header(request.headers, "range");
    // A range header with bytes outside visible ASCII is ignored, and the whole file is served
    // with status 200.
    if (range_header != nullptr && is_visible_ascii(*range_header)) {
        response.headers.emplace_back("accept-ranges", "bytes");
        response.headers.emplace_back("access-control-expose-headers", "content-range");
        auto ranges = plan_ranges(*range_header, length);
        if (!ranges) {
            response.status = 416;
            response.headers.emplace_back("content-range", "bytes */" + std::to_string(length));
            return response;
        }
        response.status = 206;
        if (ranges->size() == 1) {
            const ByteRange& range = ranges->front();
            response.streamed.push_back(slice(range));
            response.headers.emplace_back("content-range", content_range(range, length));
            response.headers.emplace_back("content-length", std::to_string(range.end - range.start + 1));
            return response;
        }
        // Each part's head is held in memory, its bytes are read as they go out.
        const std::string boundary = context.make_boundary();
        for (auto& [name, value] : response.headers)
            if (name == "content-type") value = "multipart/byteranges; boundary=" + boundary;
        for (const ByteRange& range : *ranges) {
            host::BodyPiece head;
            append(head.bytes, "\r\n--" + boundary + "\r\n");
            append(head.bytes, "content-type: " + mime + "\r\n");
            append(head.bytes, "content-range: " + content_range(range, length) + "\r\n\r\n");
            response.streamed.push_back(std::move(head));
            response.streamed.push_back(slice(range));
        }
        host::BodyPiece closing;
        append(closing.bytes, "\r\n--" + boundary + "--\r\n");
        response.streamed.push_back(std::move(closing));
        // The length is summed from all the pieces, heads and slices alike, so it matches the
        // bytes sent.
        response.headers.emplace_back("content-length", std::to_string(response.streamed_size()));
        return response;
    }

    response.headers.emplace_back("content-length", std::to_string(length));
    if (request.method == "HEAD") return response;
    // For an empty file both lengths are 0, so it takes this branch and never builds a range {0,
    // length - 1} that would wrap around.
    if (leading_length == length) {
        // The bytes read for the type are the whole file.
        response.body = std::move(leading);
    } else {
        response.streamed.push_back(slice(ByteRange{0, length - 1}));
    }
    return response;
}

std::optional<std::string> read_streamed(host::SchemeResponse& response) {
    // With no pieces the response is left as it is, so it is harmless to call this on any answer.
    if (response.streamed.empty()) return std::nullopt;
    std::vector<std::uint8_t> body;
    body.reserve(static_cast<std::size_t>(response.streamed_size()));
    for (const host::BodyPiece& piece : response.streamed) {
        if (!piece.slice) {
            body.insert(body.end(), piece.bytes.begin(), piece.bytes.end());
        } else if (auto error = read_at(piece.slice->file->get(), piece.slice->offset, piece.slice->length, body)) {
            // The collected bytes live in a local vector, so on a failed read the response keeps
            // its pieces and its old body.
            return error;
        }
    }
    // The pieces are cleared only after every read has succeeded, so body and pieces are never
    // both half-filled.
    response.streamed.clear();
    response.body = std::move(body);
    return std::nullopt;
}

}  // namespace morvenna::local_files
