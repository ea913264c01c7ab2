/*
 * Checks that the lockstep random generator repeats exactly for a given seed, keeps its draws
 * inside the half-open range asked for, and carries its position through a bit stream. All seeds
 * are fixed, so the statistical checks also give the same result on each run. Where no draw is
 * needed, the state has to stay put, since peers remain in step only while they consume the same
 * number of draws.
 */
#include "platform/lockstep/math/rng_session.h"

#include "platform/lockstep/serial/bit_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>

namespace Lockstep {
namespace {

TEST(RNGSession, SequenceIsPinnedForEveryPlatform) {
    // Reference values from an independent implementation of the same
    // generator; a change here desynchronises every recorded match.
    RNGSession rng(12345);
    for (uint32_t expected : {3287621256u, 1810776044u, 1775418540u, 3073250894u})
        EXPECT_EQ(rng.NextUInt32(), expected);
    EXPECT_EQ(rng.State, 1202437527u);
    EXPECT_EQ(RNGSession(0).State, 1192405134u);
}

TEST(RNGSession, NearbySeedsAndSeedZeroGiveUnrelatedSequences) {
    std::set<uint32_t> firsts;
    for (uint32_t seed = 0; seed < 1000; ++seed) firsts.insert(RNGSession(seed).NextUInt32());
    EXPECT_EQ(firsts.size(), 1000u);
    // Seed 0 is the case where a generator that took its seed unmixed could stick at zero, so it
    // has to produce a long run without repeats.
    RNGSession zero(0);
    std::set<uint32_t> run;
    for (int i = 0; i < 1000; ++i) run.insert(zero.NextUInt32());
    EXPECT_EQ(run.size(), 1000u);
}

TEST(RNGSession, IntegerDrawsExcludeTheUpperBoundAndReachEveryValue) {
    RNGSession rng(7);
    std::array<int, 10> counts{};
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        const int32_t v = rng.Next(-3, 7);
        // Asserted, not just expected: v + 3 maps -3 to counter 0 and 6 to counter 9, so a draw
        // outside the range must end the test before it writes past the array.
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 7);
        ++counts[static_cast<size_t>(v + 3)];
    }
    // Each value near a tenth of the draws (a 6-sigma band for this size).
    for (int c : counts) EXPECT_NEAR(c, kDraws / 10.0, 600);
}

TEST(RNGSession, BoundsInEitherOrderAndEqualBoundsWithoutADraw) {
    RNGSession rng(99);
    const uint32_t before = rng.State;
    EXPECT_EQ(rng.Next(5, 5), 5);
    EXPECT_EQ(rng.Next(FP::_1, FP::_1), FP::_1);
    EXPECT_EQ(rng.State, before);

    std::set<int32_t> seen;
    // Swapped bounds still include the smaller and exclude the larger.
    for (int i = 0; i < 200; ++i) seen.insert(rng.Next(5, 2));
    EXPECT_EQ(seen, (std::set<int32_t>{2, 3, 4}));
    EXPECT_NE(rng.State, before);
}

TEST(RNGSession, ExtremeRangesStayInside) {
    RNGSession rng(3);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width is 4294967295, more than a signed 32-bit subtraction can hold.
        const int32_t v = rng.Next(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
        const FP f = rng.Next(FP::MinValue, FP::MaxValue);
        EXPECT_LT(f, FP::MaxValue);
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RNGSession, FixedPointDrawsCoverTheHalfOpenRange) {
    RNGSession rng(2024);
    const FP lo = FP::_0_10, hi = FP::_0_33;
    // Each starts at the opposite bound, so the first draw replaces both.
    FP least = hi, most = lo;
    int64_t sum = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const FP v = rng.Next(lo, hi);
        ASSERT_GE(v, lo);
        ASSERT_LT(v, hi);
        least = std::min(least, v);
        most = std::max(most, v);
        sum += v.RawValue;
    }
    EXPECT_LT(least.RawValue - lo.RawValue, 20);
    EXPECT_LT(hi.RawValue - most.RawValue, 20);
    EXPECT_NEAR(static_cast<double>(sum) / kDraws, (lo.RawValue + hi.RawValue) / 2.0, 60);
    // A single raw unit of room always gives the lower bound.
    EXPECT_EQ(rng.Next(FP::FromRaw(41), FP::FromRaw(42)), FP::FromRaw(41));
}

TEST(RNGSession, TravelsWithTheFrameThroughTheBitStream) {
    RNGSession original(555);
    // One draw first, so that the stream has to carry the current position and not just the seed.
    original.Next(0, 100);
    BitStream out;
    out.Serialize(original);
    BitStream in(out.Bytes());
    RNGSession restored;
    in.Serialize(restored);
    EXPECT_EQ(restored, original);
    EXPECT_EQ(restored.GetHashCode(), original.GetHashCode());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(restored.Next(0, 1000), original.Next(0, 1000));

    const int32_t hash = original.GetHashCode();
    original.NextUInt32();
    EXPECT_NE(original.GetHashCode(), hash);

    // Three bytes are too few for the state, and reading has to throw instead of returning a
    // partly filled session.
    BitStream truncated(std::span<const uint8_t>(out.Bytes().data(), 3));
    EXPECT_THROW(truncated.Serialize(restored), StreamError);
}

}  // namespace
}  // namespace Lockstep
