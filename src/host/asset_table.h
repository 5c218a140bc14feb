#pragma once

// The page's files compiled into the program. The asset-table builder
// (config/asset_builder.cpp) compresses every file of the page's build output
// with Brotli into one blob that is linked in as read-only data, and writes a
// small index of the entries; embedded_asset_table() returns the descriptor
// (spans into that data). Nothing is copied or decoded ahead of time.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "host/perfect_hash.h"

namespace morvenna::host {

enum class HashKind : std::uint8_t { Script, Style };

// "'sha256-<base64>'" of one served file, for the policy of an HTML page.
struct HashSource {
    HashKind kind;
    std::string_view text;
};

struct AssetEntry {
    std::string_view key;        // "/index.html", "/assets/index-abc.js", ...
    std::uint64_t offset;        // of the Brotli stream in the blob
    std::uint64_t stored_size;   // length of the Brotli stream
    std::uint64_t decoded_size;  // length of the file
};

struct PageHashes {
    std::string_view key;
    std::span<const HashSource> sources;
};

struct AssetTable {
    std::span<const AssetEntry> files;  // in slot order of the perfect hash
    std::uint64_t hash_seed = 0;
    std::span<const Displacement> displacements;
    const std::uint8_t* blob = nullptr;
    std::span<const HashSource> script_hashes;  // sorted by text
    std::span<const PageHashes> page_hashes;    // sorted by key
};

// The table linked into the program (defined by the generated index).
AssetTable embedded_asset_table();

// The entry with exactly this key, or null: one hash, one key comparison.
const AssetEntry* find_asset(const AssetTable& table, std::string_view key);

// The decoded bytes of `key`; none when the key is missing or its stream does
// not decode.
std::optional<std::vector<std::uint8_t>> lookup_asset(const AssetTable& table, std::string_view key);

// The hash sources an HTML page's policy receives: script_hashes followed by
// the page's own list.
std::vector<HashSource> hash_sources_for(const AssetTable& table, std::string_view key);

}  // namespace morvenna::host
