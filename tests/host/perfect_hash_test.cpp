/*
 * Builds perfect hashes over generated tile paths and checks that perfect_hash_slot maps each key
 * to the slot the builder recorded, with no two keys sharing one.
 */
#include "host/perfect_hash.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace morvenna::host {
namespace {

// Row i/32 and column i%32, so i = 33 gives .../5/1/1.webp and every key differs from the others.
std::vector<std::string> tile_keys(std::size_t count) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; keys.size() < count; ++i) {
        keys.push_back("/maps/main/atlas/5/" + std::to_string(i / 32) + "/" + std::to_string(i % 32) + ".webp");
    }
    return keys;
}

TEST(PerfectHash, PlacesEveryKeyInItsOwnSlot) {
    for (const std::size_t count : {1U, 2U, 5U, 6U, 97U, 4175U}) {
        const auto owned = tile_keys(count);
        const std::vector<std::string_view> keys(owned.begin(), owned.end());
        auto hash = build_perfect_hash(keys);
        ASSERT_TRUE(hash) << count;
        // One displacement per five keys, rounded up: 6 keys need 2 and 4175 need 835.
        EXPECT_EQ(hash->displacements.size(), (count + 4) / 5);
        std::set<std::size_t> slots;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::size_t slot = perfect_hash_slot(keys[i], hash->seed, hash->displacements, count);
            EXPECT_EQ(slot, hash->slot_of_key[i]);
            slots.insert(slot);
        }
        EXPECT_EQ(slots.size(), count) << "two keys share a slot";
        // With count distinct slots all below count, the slots are exactly 0 to count-1.
        EXPECT_LT(*slots.rbegin(), count);
    }
}

TEST(PerfectHash, AnEmptyTableNeedsNoDisplacements) {
    auto hash = build_perfect_hash({});
    ASSERT_TRUE(hash);
    EXPECT_TRUE(hash->displacements.empty());
}

}  // namespace
}  // namespace morvenna::host
