// Random: the engine's generator and its mappings, which must draw the same numbers on every
// platform and standard library.
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>

using engine::Random;

namespace {

// Marsaglia's 32-bit xorshift with the shifts 13, 17, 5, whose paper gives 723471715 as the first
// output from 2463534242; the default seed stands in for 0.
TEST(Random, DrawsThePublishedXorshiftSequence) {
    Random r(2463534242u);
    EXPECT_EQ(r.Next(), 723471715u);
    Random zero(0), byDefault;
    const std::uint32_t first = byDefault.Next();
    EXPECT_EQ(zero.Next(), first);
    byDefault.Seed(Random::kDefaultSeed);
    EXPECT_EQ(byDefault.Next(), first) << "Seed restarts the sequence";
}

// Value and Range(-1, 1) keep to their half-open ranges, reach close to both ends, and take the top 24
// bits of a draw exactly.
TEST(Random, FloatsStayInTheirRangeAndSpanIt) {
    Random r(7);
    float lowest = 1, highest = -1;
    for (int i = 0; i < 100000; ++i) {
        const float v = r.Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LT(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, -0.999f);
    EXPECT_GT(highest, 0.999f);

    Random a(99), b(99);
    for (int i = 0; i < 1000; ++i) {
        const std::uint32_t raw = a.Next();
        EXPECT_EQ(b.Value(), float(raw >> 8) / 16777216.0f);
    }
}

struct BetweenCase {
    int lo, hi;
};

// Between gives every value of its range and nothing outside, for ranges below zero, of one value,
// and as wide as int itself.
TEST(Random, BetweenCoversItsWholeRangeAndNothingElse) {
    for (const BetweenCase c : {BetweenCase{1, 99}, BetweenCase{-3, 3}, BetweenCase{5, 5}, BetweenCase{0, 1}}) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        Random r(12345);
        std::map<int, int> seen;
        for (int i = 0; i < 20000; ++i) ++seen[r.Between(c.lo, c.hi)];
        EXPECT_EQ(seen.begin()->first, c.lo);
        EXPECT_EQ(seen.rbegin()->first, c.hi);
        EXPECT_EQ(int(seen.size()), c.hi - c.lo + 1);
    }
    Random r(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 100; ++i) {
        const int v = r.Between(INT_MIN, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

// A span of 3 · 2^30 does not divide 2^32: taking a draw modulo the span would give its lowest third
// half of the time. Each third comes up a third of the time.
TEST(Random, BetweenFavoursNoPartOfAnUnevenSpan) {
    Random r(2024);
    const int lo = INT_MIN, hi = (1 << 30) - 1;  // -2^31 .. 2^30 - 1: 3 · 2^30 values
    const int lowThird = -(1 << 30);             // below it: the first 2^30 of them
    int low = 0;
    constexpr int kDraws = 30000;
    for (int i = 0; i < kDraws; ++i) {
        const int v = r.Between(lo, hi);
        ASSERT_LE(v, hi);
        low += v < lowThird;
    }
    EXPECT_NEAR(double(low) / kDraws, 1.0 / 3.0, 0.02);
}

}  // namespace
