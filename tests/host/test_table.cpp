#include "test_table.h"

#include <brotli/encode.h>

#include <stdexcept>

namespace morvenna::host::testing {

TestTable::TestTable(const std::map<std::string, std::string>& files, const std::vector<std::string>& script_hashes)
    : m_hash_texts(script_hashes) {
    m_keys.reserve(files.size());
    for (const auto& [key, content] : files) {
        std::size_t size = BrotliEncoderMaxCompressedSize(content.size()) + 16;
        std::vector<std::uint8_t> stored(size);
        if (!BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, content.size(),
                                   reinterpret_cast<const std::uint8_t*>(content.data()), &size, stored.data())) {
            throw std::runtime_error("compression failed");
        }
        m_keys.push_back(key);
        m_entries.push_back(AssetEntry{{}, m_blob.size(), size, content.size()});
        m_blob.insert(m_blob.end(), stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(size));
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) m_entries[i].key = m_keys[i];  // std::map: sorted
    for (const auto& text : m_hash_texts) m_hashes.push_back(HashSource{HashKind::Script, text});
}

AssetTable TestTable::table() const {
    AssetTable table;
    table.files = m_entries;
    table.blob = m_blob.data();
    table.script_hashes = m_hashes;
    return table;
}

void TestTable::corrupt(const std::string& key) {
    for (const auto& entry : m_entries) {
        if (entry.key == key) {
            for (std::uint64_t i = 0; i < entry.stored_size; ++i) m_blob[entry.offset + i] = 0xFF;
        }
    }
}

}  // namespace morvenna::host::testing
