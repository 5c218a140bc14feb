#include "fs_service/file_batch.h"

namespace morvenna::fs_service {

void BatchAnswer::add(BatchEntryKind kind, const std::uint8_t* data, std::size_t size) {
    m_out.push_back(static_cast<std::uint8_t>(kind));
    const auto length = static_cast<std::uint32_t>(size);
    for (int shift = 0; shift < 32; shift += 8) m_out.push_back(static_cast<std::uint8_t>(length >> shift));
    m_out.insert(m_out.end(), data, data + size);
}

void BatchAnswer::add_bytes(const std::vector<std::uint8_t>& bytes) {
    add(BatchEntryKind::Bytes, bytes.data(), bytes.size());
    m_file_bytes += bytes.size();
}

void BatchAnswer::add_error(const std::string& text) {
    add(BatchEntryKind::Error, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void BatchAnswer::add_read_alone(const std::string& text) {
    add(BatchEntryKind::ReadAlone, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace morvenna::fs_service
