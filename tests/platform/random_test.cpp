/*
 * Checks that a seed fixes the whole sequence, that scripted values are served before generated
 * ones, and that KRV_SEED decides the starting seed when it holds a number.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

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
        // b must draw here too, or the two sequences would be out of step at the next comparison.
        b.RandomInt(6);
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 6);
    }
}

// Neighbouring seeds give unrelated sequences, not one sequence shifted by a
// draw (replays seeded 1, 2, 3 ... must be different replays).
TEST(RandomTest, NeighbouringSeedsAreNotShiftedCopies) {
    for (std::uint64_t seed : {1ull, 2ull, 41ull, 2041ull}) {
        Random a(seed), b(seed + 1);
        std::vector<double> da, db;
        for (int i = 0; i < 64; ++i) da.push_back(a.Rnd()), db.push_back(b.Rnd());
        for (int shift = 0; shift < 8; ++shift) {
            int same = 0;
            // Compares in both directions, since either sequence could be the one running ahead.
            // At shift 7 there are still 57 pairs.
            for (int i = 0; i + shift < 64; ++i) same += da[i + shift] == db[i] || db[i + shift] == da[i];
            EXPECT_EQ(same, 0) << seed << " shift " << shift;
        }
    }
}

TEST(RandomTest, ScriptedDrawsComeFirst) {
    Random r(1);
    r.Script({0.5, 0.99});
    EXPECT_EQ(r.Rnd(), 0.5);
    // A scripted value also feeds RandomInt: 0.99 of 10 gives the top number, 10.
    EXPECT_EQ(r.RandomInt(10), 10);
    EXPECT_EQ(r.ScriptLeft(), 0u);
}

TEST(RandomTest, SeedFromEnvironmentOverridesClock) {
    setenv("KRV_SEED", "1234", 1);
    EXPECT_EQ(Random::StartSeed(99), 1234u);
    // Text that is not a number is ignored, and the seed passed in is used.
    setenv("KRV_SEED", "abc", 1);
    EXPECT_EQ(Random::StartSeed(99), 99u);
    unsetenv("KRV_SEED");
    EXPECT_EQ(Random::StartSeed(77), 77u);
}

} // namespace
} // namespace krv::platform
