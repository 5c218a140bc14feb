/*
 * Builds and queries a hash-and-displace perfect hash. build_perfect_hash tries seeds 1 to 64. For
 * each seed, try_seed hashes every key, groups the keys into buckets by g, and then searches
 * displacement pairs bucket by bucket, largest bucket first. perfect_hash_slot repeats the same
 * hash_key and place steps, so the builder and the lookup must agree on them exactly.
 */
#include "host/perfect_hash.h"

#include <algorithm>
#include <numeric>

namespace morvenna::host {
namespace {

// Xor-shifts and multiplies spread every input bit over the whole word, so neighbouring seeds give
// unrelated start values.
std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

struct Hashes {
    std::uint32_t g;
    std::uint32_t f1;
    std::uint32_t f2;
};

// The seed is folded into the start value before the key bytes are hashed. One mixed value then
// splits into g (its high half) and f1 (its low half), and f2 comes from a second mix.
Hashes hash_key(std::string_view key, std::uint64_t seed) {
    std::uint64_t h = 0xcbf29ce484222325ULL ^ mix(seed);
    for (const char c : key) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 0x100000001b3ULL;
    }
    const std::uint64_t a = mix(h);
    const std::uint64_t b = mix(a ^ 0x9e3779b97f4a7c15ULL);
    return {static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b)};
}

std::size_t place(const Hashes& hashes, Displacement d, std::size_t count) {
    // Summed in 64 bits, so f1 * d1 does not wrap at 32 bits. count must not be zero.
    const std::uint64_t value = std::uint64_t{d.d2} + std::uint64_t{hashes.f1} * d.d1 + hashes.f2;
    return static_cast<std::size_t>(value % count);
}

std::optional<PerfectHash> try_seed(std::span<const std::string_view> keys, std::uint64_t seed) {
    const std::size_t count = keys.size();
    // Ceiling division: 12 keys give (12 + 4) / 5 = 3 buckets.
    const std::size_t bucket_count = (count + KEYS_PER_DISPLACEMENT - 1) / KEYS_PER_DISPLACEMENT;
    std::vector<Hashes> hashes(count);
    std::vector<std::vector<std::size_t>> buckets(bucket_count);
    for (std::size_t i = 0; i < count; ++i) {
        hashes[i] = hash_key(keys[i], seed);
        buckets[hashes[i].g % bucket_count].push_back(i);
    }
    std::vector<std::size_t> order(bucket_count);
    std::iota(order.begin(), order.end(), 0);
    // Big buckets go first, while most slots are still free. stable_sort keeps equal sizes in
    // index order, so one seed always yields the same table.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return buckets[a].size() > buckets[b].size(); });

    PerfectHash result;
    result.seed = seed;
    result.displacements.assign(bucket_count, Displacement{0, 0});
    result.slot_of_key.assign(count, 0);
    std::vector<bool> taken(count, false);
    std::vector<std::size_t> slots;
    for (const std::size_t bucket : order) {
        if (buckets[bucket].empty()) continue;
        bool placed = false;
        // At most count squared pairs are tried per bucket. A bucket that no pair fits fails the
        // whole seed.
        for (std::uint32_t d1 = 0; d1 < count && !placed; ++d1) {
            for (std::uint32_t d2 = 0; d2 < count && !placed; ++d2) {
                slots.clear();
                bool fits = true;
                for (const std::size_t key : buckets[bucket]) {
                    const std::size_t slot = place(hashes[key], Displacement{d1, d2}, count);
                    // A slot clashes if an earlier bucket took it, or if another key of this same
                    // bucket just chose it.
                    if (taken[slot] || std::find(slots.begin(), slots.end(), slot) != slots.end()) {
                        fits = false;
                        break;
                    }
                    slots.push_back(slot);
                }
                if (!fits) continue;
                for (std::size_t i = 0; i < slots.size(); ++i) {
                    taken[slots[i]] = true;
                    result.slot_of_key[buckets[bucket][i]] = slots[i];
                }
                result.displacements[bucket] = Displacement{d1, d2};
                placed = true;
            }
        }
        if (!placed) return std::nullopt;
    }
    return result;
}

}  // namespace

std::optional<PerfectHash> build_perfect_hash(std::span<const std::string_view> keys) {
    // No keys gives seed 0 and no displacements. A lookup needs at least one displacement and a
    // count above zero.
    if (keys.empty()) return PerfectHash{};
    for (std::uint64_t seed = 1; seed <= 64; ++seed) {
        if (auto found = try_seed(keys, seed)) return found;
    }
    return std::nullopt;
}

std::size_t perfect_hash_slot(std::string_view key, std::uint64_t seed, std::span<const Displacement> displacements,
                              std::size_t count) {
    const Hashes hashes = hash_key(key, seed);
    const Displacement d = displacements[hashes.g % displacements.size()];
    return place(hashes, d, count);
}

}  // namespace morvenna::host
