/*
 * Checks that half, via Result, yields the halved value for an even number and the make_error
 * message for an odd one.
 */
#include "common/result.h"

#include <gtest/gtest.h>

namespace morvenna {
namespace {

Result<int> half(int value) {
    if (value % 2 != 0) return make_error("nieparzysta");
    return value / 2;
}

TEST(Result, CarriesValueOrError) {
    auto ok = half(4);
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok, 2);
    auto bad = half(3);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().message, "nieparzysta");
}

}  // namespace
}  // namespace morvenna
