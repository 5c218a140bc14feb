/*
 * Looks up and decodes the files compiled into the program. find_asset sends a key through the
 * perfect hash to its one candidate slot and confirms the key there. lookup_asset builds on it to
 * Brotli-decode that entry's stream out of the shared read-only blob into a fresh buffer.
 * hash_sources_for gathers the policy hashes of an HTML page. All three only read the AssetTable
 * they are given and keep no state of their own.
 */
#include "host/asset_table.h"

#include <algorithm>
#include <memory>

#include <brotli/decode.h>

namespace morvenna::host {

const AssetEntry* find_asset(const AssetTable& table, std::string_view key) {
    // An empty table has no slot to land in, so it is answered before any hashing.
    if (table.files.empty() || table.displacements.empty()) return nullptr;
    const std::size_t slot = perfect_hash_slot(key, table.hash_seed, table.displacements, table.files.size());
    const AssetEntry& entry = table.files[slot];
    // The hash sends any key to some slot, stored or not, so this full comparison is what turns an
    // unknown path such as "/missing.js" into null.
    return entry.key == key ? &entry : nullptr;
}

std::optional<std::vector<std::uint8_t>> lookup_asset(const AssetTable& table, std::string_view key) {
    const AssetEntry* entry = find_asset(table, key);
    if (!entry || !table.blob) return std::nullopt;

    std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> decoder(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), BrotliDecoderDestroyInstance);
    if (!decoder) return std::nullopt;

    // First capacity: the stored length, grown as needed.
    std::vector<std::uint8_t> out(std::max<std::uint64_t>(entry->stored_size, 64));
    const std::uint8_t* next_in = table.blob + entry->offset;
    std::size_t available_in = entry->stored_size;
    std::size_t produced = 0;
    // The decoder keeps its own state between calls, so each pass resumes where the last one
    // stopped, with next_out rebuilt from produced after a resize has moved the buffer.
    for (;;) {
        std::uint8_t* next_out = out.data() + produced;
        std::size_t available_out = out.size() - produced;
        const auto state =
            BrotliDecoderDecompressStream(decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
        // Counted against out.data() before any resize, so the count stays right when the buffer
        // moves.
        produced = static_cast<std::size_t>(next_out - out.data());
        if (state == BROTLI_DECODER_RESULT_SUCCESS) {
            if (available_in != 0) return std::nullopt;  // trailing bytes after the stream
            out.resize(produced);
            return out;
        }
        if (state == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
            // Doubling: a 1000-byte stream of a 5000-byte file grows the buffer 1000, 2000, 4000,
            // 8000, and it is cut back to 5000 on success.
            out.resize(out.size() * 2);
            continue;
        }
        return std::nullopt;  // error, or the stream ends early
    }
}

std::vector<HashSource> hash_sources_for(const AssetTable& table, std::string_view key) {
    std::vector<HashSource> sources(table.script_hashes.begin(), table.script_hashes.end());
    // The binary search needs page_hashes sorted by key; lower_bound gives only the first key not
    // below, so equality is checked before the page's list is appended.
    auto it = std::lower_bound(table.page_hashes.begin(), table.page_hashes.end(), key,
                               [](const PageHashes& page, std::string_view wanted) { return page.key < wanted; });
    if (it != table.page_hashes.end() && it->key == key) sources.insert(sources.end(), it->sources.begin(), it->sources.end());
    return sources;
}

}  // namespace morvenna::host
