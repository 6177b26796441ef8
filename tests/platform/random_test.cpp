#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/random.h"

namespace krv::platform {
namespace {

TEST(RandomTest, SameSeedSameSequenceAndRanges) {
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        double x = a.Rnd();
        EXPECT_EQ(x, b.Rnd());
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
        int n = a.RandomInt(6);
        b.RandomInt(6);
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 6);
    }
}

TEST(RandomTest, ScriptedDrawsComeFirst) {
    Random r(1);
    r.Script({0.5, 0.99});
    EXPECT_EQ(r.Rnd(), 0.5);
    EXPECT_EQ(r.RandomInt(10), 10);
    EXPECT_EQ(r.ScriptLeft(), 0u);
}

TEST(RandomTest, SeedFromEnvironmentOverridesClock) {
    setenv("KRV_SEED", "1234", 1);
    EXPECT_EQ(Random::StartSeed(99), 1234u);
    setenv("KRV_SEED", "abc", 1);
    EXPECT_EQ(Random::StartSeed(99), 99u);
    unsetenv("KRV_SEED");
    EXPECT_EQ(Random::StartSeed(77), 77u);
}

} // namespace
} // namespace krv::platform
