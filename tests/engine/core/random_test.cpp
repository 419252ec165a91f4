/*
 * Pins the exact output of the seeded generator, then checks the mappings built on it: int ranges,
 * float ranges and the 0..1 value. Most tests own a RandomSource, so their draws cannot disturb
 * one another; the static Random functions share one stream, which InitState rewinds. Every draw
 * moves the state on, so the order of calls is part of what the pinned tests expect.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

using engine::Random;
using engine::RandomSource;

TEST(Random, GeneratorMatchesReferenceSequence) {
    // The published xoshiro128** outputs for state {1,2,3,4}: if these move, every
    // recorded seed replays differently.
    RandomSource r;
    r.setState({{1, 2, 3, 4}});
    EXPECT_EQ(r.nextU32(), 11520u);
    EXPECT_EQ(r.nextU32(), 0u);
    EXPECT_EQ(r.nextU32(), 5927040u);
    EXPECT_EQ(r.nextU32(), 70819200u);
}

TEST(Random, SeedGivesPinnedSequence) {
    // Pinned for seed 42 and 7 so another compiler or library cannot drift silently.
    RandomSource r(42);
    EXPECT_EQ(r.nextU32(), 1776835114u);
    EXPECT_EQ(r.nextU32(), 4165204688u);
    RandomSource a(7);
    const int expected[] = {41, 36, 69, 83, 48, 24};
    for (int e : expected) EXPECT_EQ(a.Range(0, 100), e);
    // A fresh source with the same seed starts from the same first draw as a. The two mappings
    // agree on it: -0.1613 lies about 0.419 of the way from -1 to 1, and 0.419 of 100 truncates to
    // 41.
    RandomSource b(7);
    EXPECT_FLOAT_EQ(b.Range(-1.0f, 1.0f), -0.161298871f);
}

TEST(Random, SameSeedSameDrawsDifferentSeedDiffers) {
    RandomSource a(123), b(123), c(124);
    int differ = 0;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        differ += x != c.Range(0, 1000);
    }
    // Two unrelated draws out of 1000 values still match about once in 1000, so a few equal pairs
    // are tolerated.
    EXPECT_GT(differ, 90);
}

TEST(Random, SharedSourceReseeds) {
    Random::InitState(99);
    const float first = Random::value();
    const int second = Random::Range(0, 10);
    Random::InitState(99);
    EXPECT_EQ(Random::value(), first);
    EXPECT_EQ(Random::Range(0, 10), second);
}

TEST(Random, IntRangeExcludesMaxAndCoversAll) {
    struct Case { int min, max; };
    const Case cases[] = {{0, 4}, {-3, 2}, {5, 6}, {-10, -7}};
    RandomSource r(1);
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // A set size equal to the width proves that no value is skipped: {-3, 2} must yield the
        // five values -3 to 1.
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
    }
}

TEST(Random, IntRangeDegenerateAndExtremes) {
    RandomSource r(5);
    EXPECT_EQ(r.Range(3, 3), 3);
    EXPECT_EQ(r.Range(0, 1), 0);
    for (int i = 0; i < 1000; ++i) {
        const int rev = r.Range(5, 2);  // reversed: (2, 5]
        EXPECT_GT(rev, 2);
        EXPECT_LE(rev, 5);
        // The width here is 2^32 - 1, which does not fit in an int, so the range has to be
        // computed in a wider or unsigned type.
        const int wide = r.Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

TEST(Random, IntRangeIsUnbiased) {
    // A modulo mapping of 32 bits onto 3 buckets would show no bias this small,
    // so use a width where modulo bias is large: 3 * 2^30.
    RandomSource r(77);
    const int width = 3 << 29;  // 1.6e9: modulo would favour the low third ~2:1
    int low = 0;
    const int n = 30000;
    for (int i = 0; i < n; ++i) low += r.Range(0, width) < width / 3;
    // The standard error of this share is about 0.0027 for 30000 draws, so 0.02 leaves ample room
    // for chance.
    EXPECT_NEAR(static_cast<double>(low) / n, 1.0 / 3.0, 0.02);
}

TEST(Random, FloatRangeIsInclusiveAndOrdered) {
    RandomSource r(3);
    for (int i = 0; i < 5000; ++i) {
        const float v = r.Range(-2.5f, 4.0f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 4.0f);
        const float u = r.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        const float rev = r.Range(1.0f, -1.0f);
        ASSERT_GE(rev, -1.0f);
        ASSERT_LE(rev, 1.0f);
    }
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}
