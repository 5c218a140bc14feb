#pragma once

// An asset table built in memory from plain files, for serving tests.

#include <map>
#include <string>
#include <vector>

#include "host/asset_table.h"

namespace morvenna::host::testing {

class TestTable {
public:
    // `files` maps keys to contents; `script_hashes` are hash-source texts.
    explicit TestTable(const std::map<std::string, std::string>& files,
                       const std::vector<std::string>& script_hashes = {});
    TestTable(const TestTable&) = delete;
    TestTable& operator=(const TestTable&) = delete;

    [[nodiscard]] AssetTable table() const;
    // Replaces a stored stream by bytes that are not Brotli.
    void corrupt(const std::string& key);

private:
    std::vector<std::string> m_keys;
    std::vector<std::uint8_t> m_blob;
    std::vector<AssetEntry> m_entries;
    PerfectHash m_hash;
    std::vector<std::string> m_hash_texts;
    std::vector<HashSource> m_hashes;
};

}  // namespace morvenna::host::testing
