#pragma once

// Several files in one request.
//
// The answer of `read_files`: each path gets one entry, in the order sent:
//   1 byte   kind: 0 the file's bytes, 1 an error text, 2 a file to read on
//            its own (too large for a shared answer; the text says why)
//   4 bytes  length of what follows, little-endian
//   n bytes  the file's bytes, or the UTF-8 text
// Nothing comes before the first entry or after the last.
//
// The body of `write_files`: each file one entry, in the order it is written:
//   4 bytes  length of the path, little-endian
//   n bytes  the path, UTF-8, absolute
//   4 bytes  length of the file's bytes, little-endian
//   n bytes  the file's bytes

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/result.h"

namespace morvenna::fs_service {

// At most this many paths in one request; a longer list is refused whole.
inline constexpr std::size_t MAX_BATCH_PATHS = 256;
// A larger file is answered "read it alone" instead of its bytes.
inline constexpr std::uint64_t MAX_BATCH_FILE_BYTES = 4ULL * 1024 * 1024;
// Once the answer holds this many file bytes, the files after are answered
// "read it alone": one answer never grows past it by more than one file.
inline constexpr std::uint64_t MAX_BATCH_BYTES = 32ULL * 1024 * 1024;

// At most this many file bytes in one write_files body; a larger one is
// refused whole.
inline constexpr std::uint64_t MAX_WRITE_BATCH_BYTES = 32ULL * 1024 * 1024;

enum class BatchEntryKind : std::uint8_t { Bytes = 0, Error = 1, ReadAlone = 2 };

class BatchAnswer {
public:
    void add_bytes(const std::vector<std::uint8_t>& bytes);
    void add_error(const std::string& text);
    void add_read_alone(const std::string& text);

    [[nodiscard]] std::uint64_t file_bytes() const { return m_file_bytes; }
    [[nodiscard]] std::vector<std::uint8_t> take() { return std::move(m_out); }

private:
    void add(BatchEntryKind kind, const std::uint8_t* data, std::size_t size);

    std::vector<std::uint8_t> m_out;
    std::uint64_t m_file_bytes = 0;
};

// One file of a write_files body: its path as sent and its bytes, a view
// into the body.
struct BatchFile {
    std::string path;
    std::span<const std::uint8_t> bytes;
};

// The files of a write_files body. A body cut short or running on past its
// last entry, more than MAX_BATCH_PATHS files or more than
// MAX_WRITE_BATCH_BYTES bytes of files is refused whole, with the text the
// page shows (`command` as the page named it).
[[nodiscard]] Result<std::vector<BatchFile>> parse_write_batch(std::span<const std::uint8_t> body,
                                                               const std::string& command);

}  // namespace morvenna::fs_service
