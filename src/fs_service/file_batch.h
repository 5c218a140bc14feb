#pragma once

// The answer of `read_files`: several files read in one request. Each path
// gets one entry, in the order sent:
//   1 byte   kind: 0 the file's bytes, 1 an error text, 2 a file to read on
//            its own (too large for a shared answer; the text says why)
//   4 bytes  length of what follows, little-endian
//   n bytes  the file's bytes, or the UTF-8 text
// Nothing comes before the first entry or after the last.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace morvenna::fs_service {

// At most this many paths in one request; a longer list is refused whole.
inline constexpr std::size_t MAX_BATCH_PATHS = 256;
// A larger file is answered "read it alone" instead of its bytes.
inline constexpr std::uint64_t MAX_BATCH_FILE_BYTES = 4ULL * 1024 * 1024;
// Once the answer holds this many file bytes, the files after are answered
// "read it alone": one answer never grows past it by more than one file.
inline constexpr std::uint64_t MAX_BATCH_BYTES = 32ULL * 1024 * 1024;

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

}  // namespace morvenna::fs_service
