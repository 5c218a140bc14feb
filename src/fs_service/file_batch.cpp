/*
 * Writes the length-prefixed entries of a read_files answer and splits a write_files body into its
 * files. BatchAnswer appends to one growing buffer that take() hands over; parse_write_batch
 * returns views into the body it was given.
 */
#include "fs_service/file_batch.h"

#include "fs_service/messages.h"

namespace morvenna::fs_service {

void BatchAnswer::add(BatchEntryKind kind, const std::uint8_t* data, std::size_t size) {
    m_out.push_back(static_cast<std::uint8_t>(kind));
    const auto length = static_cast<std::uint32_t>(size);
    // Little-endian, low byte first. Example: a size of 300 (0x12C) is written as 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) m_out.push_back(static_cast<std::uint8_t>(length >> shift));
    m_out.insert(m_out.end(), data, data + size);
}

void BatchAnswer::add_bytes(const std::vector<std::uint8_t>& bytes) {
    add(BatchEntryKind::Bytes, bytes.data(), bytes.size());
    // Only file bytes count towards file_bytes; error and read-alone texts do not. read_files
    // compares this count with MAX_BATCH_BYTES.
    m_file_bytes += bytes.size();
}

void BatchAnswer::add_error(const std::string& text) {
    add(BatchEntryKind::Error, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void BatchAnswer::add_read_alone(const std::string& text) {
    add(BatchEntryKind::ReadAlone, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

namespace {

// Reads the little-endian length at `at`, moving past it; false when the body
// ends first.
bool take_length(std::span<const std::uint8_t> body, std::size_t& at, std::uint32_t& length) {
    // `at` never passes body.size(), because every advance is checked first, so this subtraction
    // cannot wrap.
    if (body.size() - at < 4) return false;
    length = 0;
    for (int i = 0; i < 4; ++i) length |= static_cast<std::uint32_t>(body[at + i]) << (8 * i);
    at += 4;
    return true;
}

}  // namespace

Result<std::vector<BatchFile>> parse_write_batch(std::span<const std::uint8_t> body, const std::string& command) {
    std::vector<BatchFile> files;
    std::uint64_t total = 0;
    std::size_t at = 0;
    while (at < body.size()) {
        // Checked before the next entry is parsed: an entry after the 256th refuses the whole
        // body. An empty body gives an empty list.
        if (files.size() == MAX_BATCH_PATHS) return make_error(messages::too_many_writes(MAX_BATCH_PATHS));
        std::uint32_t path_length = 0;
        if (!take_length(body, at, path_length) || body.size() - at < path_length)
            return make_error(messages::bad_write_batch(command));
        std::string path(reinterpret_cast<const char*>(body.data() + at), path_length);
        at += path_length;
        std::uint32_t size = 0;
        if (!take_length(body, at, size) || body.size() - at < size) return make_error(messages::bad_write_batch(command));
        // Each size is at most 32 bits and there are at most 256 of them, so the 64-bit total
        // cannot wrap; the body is refused as soon as the total passes the cap.
        total += size;
        if (total > MAX_WRITE_BATCH_BYTES) return make_error(messages::too_much_to_write(MAX_WRITE_BATCH_BYTES));
        // The bytes stay a view into body, so the caller's buffer must outlive the returned list.
        files.push_back({std::move(path), body.subspan(at, size)});
        at += size;
    }
    return files;
}

}  // namespace morvenna::fs_service
