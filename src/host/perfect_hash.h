#pragma once

// The asset table's lookup structure: a perfect hash of the hash-and-
// displace kind, built once by the asset-table builder. Every key hashes to
// (g, f1, f2); g picks one of the displacement pairs (one pair per five
// keys), and the pair (d1, d2) places the key at slot
// (d2 + f1 * d1 + f2) mod n, a slot no other key of the table takes. A
// lookup hashes once, reads one pair and compares one key: constant time, no
// allocation.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace morvenna::host {

struct Displacement {
    std::uint32_t d1;
    std::uint32_t d2;
};

struct PerfectHash {
    std::uint64_t seed = 0;
    std::vector<Displacement> displacements;
    std::vector<std::size_t> slot_of_key;  // for each input key, its slot
};

inline constexpr std::size_t KEYS_PER_DISPLACEMENT = 5;

// Finds a seed and displacements for distinct keys; none if it gives up.
std::optional<PerfectHash> build_perfect_hash(std::span<const std::string_view> keys);

// The slot of `key` in a table of `count` entries (count > 0).
std::size_t perfect_hash_slot(std::string_view key, std::uint64_t seed, std::span<const Displacement> displacements,
                              std::size_t count);

}  // namespace morvenna::host
