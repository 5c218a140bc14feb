/*
 * Builds an in-memory asset table for tests. Each file's content is Brotli-compressed into one
 * shared blob, a perfect hash is built over the keys, and the entries are reordered so each sits
 * at its key's hash slot. table() hands out a view whose blob is a raw pointer into m_blob, so
 * that view is only usable while this TestTable lives. corrupt() overwrites one entry's stored
 * bytes in place and never resizes the blob.
 */
#include "test_table.h"

#include <brotli/encode.h>

#include <stdexcept>

namespace morvenna::host::testing {

TestTable::TestTable(const std::map<std::string, std::string>& files, const std::vector<std::string>& script_hashes)
    : m_hash_texts(script_hashes) {
    m_keys.reserve(files.size());
    for (const auto& [key, content] : files) {
        // On input, size is the capacity of the output buffer; BrotliEncoderCompress leaves the
        // compressed length in it, and only that many bytes are appended to the blob below.
        std::size_t size = BrotliEncoderMaxCompressedSize(content.size()) + 16;
        std::vector<std::uint8_t> stored(size);
        if (!BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, content.size(),
                                   reinterpret_cast<const std::uint8_t*>(content.data()), &size, stored.data())) {
            throw std::runtime_error("compression failed");
        }
        m_keys.push_back(key);
        // The offset is taken before the insert, so it is where this entry's stored bytes start.
        // The key stays empty until the reorder fills it in.
        m_entries.push_back(AssetEntry{{}, m_blob.size(), size, content.size()});
        m_blob.insert(m_blob.end(), stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(size));
    }
    std::vector<std::string_view> keys(m_keys.begin(), m_keys.end());
    auto hash = build_perfect_hash(keys);
    if (!hash) throw std::runtime_error("no perfect hash");
    m_hash = std::move(*hash);
    std::vector<AssetEntry> by_slot(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // slot_of_key is indexed by the key's position in the list given to build_perfect_hash.
        // That position matches m_entries because both were pushed in the same loop. Keys are
        // copied in here because the entries were stored without them.
        by_slot[m_hash.slot_of_key[i]] = m_entries[i];
        by_slot[m_hash.slot_of_key[i]].key = m_keys[i];
    }
    m_entries = std::move(by_slot);
    for (const auto& text : m_hash_texts) m_hashes.push_back(HashSource{HashKind::Script, text});
}

AssetTable TestTable::table() const {
    AssetTable table;
    table.files = m_entries;
    table.hash_seed = m_hash.seed;
    table.displacements = m_hash.displacements;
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
