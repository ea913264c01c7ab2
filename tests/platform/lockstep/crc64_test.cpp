#include "platform/lockstep/serial/crc64.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace Lockstep {
namespace {

std::span<const uint8_t> AsBytes(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// The value one byte a step, from `crc`: what every faster way must give.
uint64_t Bytewise(std::span<const uint8_t> bytes, uint64_t crc = 0) {
    constexpr uint64_t kPoly = 0x95AC9329AC4BC9B5ull;
    for (uint8_t b : bytes) {
        crc ^= b;
        for (int i = 0; i < 8; ++i) crc = (crc & 1) ? (crc >> 1) ^ kPoly : crc >> 1;
    }
    return crc;
}

// `n` bytes of a xorshift sequence from `x`.
std::vector<uint8_t> Noise(size_t n, uint64_t x) {
    std::vector<uint8_t> data(n);
    for (auto& b : data) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        b = static_cast<uint8_t>(x);
    }
    return data;
}

TEST(Crc64, MatchesTheJonesCheckValueAndContinues) {
    EXPECT_EQ(Crc64(AsBytes("123456789")), 0xE9C6D914C4B8D9CAull);
    EXPECT_EQ(Crc64(AsBytes("6789"), Crc64(AsBytes("12345"))), Crc64(AsBytes("123456789")));
    EXPECT_EQ(Crc64({}), 0u);
}

// Whole words are folded eight bytes a step; every length and every split
// point gives what one byte a step gives.
TEST(Crc64, WordStepsAgreeWithByteStepsAtEveryLengthAndSplit) {
    std::vector<uint8_t> data(70);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 37 + 11);
    for (size_t n = 0; n <= data.size(); ++n) {
        const std::span<const uint8_t> whole(data.data(), n);
        ASSERT_EQ(Crc64(whole), Bytewise(whole)) << n << " bytes";
        for (size_t cut = 0; cut <= n; cut += 3) {
            EXPECT_EQ(Crc64(whole.subspan(cut), Crc64(whole.first(cut))), Crc64(whole)) << n << " split at " << cut;
        }
    }
}

// Long inputs run in lanes whose registers are joined at the end of each block; across block edges, with a
// seed and with tails of every length the value is still the one of one byte a step.
TEST(Crc64, LanesOfLongInputsAgreeWithOneByteAStep) {
    const std::vector<uint8_t> data = Noise(3 * 4096 + 77, 0x9E3779B97F4A7C15ull);
    for (size_t n : {4095u, 4096u, 4097u, 4103u, 8192u, 9000u, 3u * 4096u + 77u}) {
        const std::span<const uint8_t> whole(data.data(), n);
        for (uint64_t seed : {uint64_t{0}, uint64_t{0xFFFFFFFFFFFFFFFF}, uint64_t{0x1234567890ABCDEF}})
            ASSERT_EQ(Crc64(whole, seed), Bytewise(whole, seed)) << n << " bytes, seed " << seed;
        EXPECT_EQ(Crc64(whole.subspan(1000), Crc64(whole.first(1000))), Crc64(whole)) << n;
    }
}

// Where the processor multiplies without carries, inputs from a few hundred bytes on are folded sixteen bytes
// at a time in several accumulators, joined at the end; at every length about the fold's start and its steps,
// from starts at every alignment and with a seed, the value is still the one of one byte a step.
TEST(Crc64, FoldedInputsOfEveryLengthAndAlignmentAgreeWithOneByteAStep) {
    const std::vector<uint8_t> data = Noise(2000, 0x2545F4914F6CDD1Dull);
    for (size_t start : {0u, 1u, 7u, 13u}) {
        for (size_t n = 400; n + start <= data.size(); ++n) {
            const std::span<const uint8_t> bytes(data.data() + start, n);
            ASSERT_EQ(Crc64(bytes, 0x0123456789ABCDEFull), Bytewise(bytes, 0x0123456789ABCDEFull))
                << n << " bytes from " << start;
        }
    }
    const std::vector<uint8_t> zeros(1500, 0);
    EXPECT_EQ(Crc64(zeros), 0u) << "no initial value, no final xor";
    EXPECT_EQ(Crc64(zeros, 1), Bytewise(zeros, 1));
}

}  // namespace
}  // namespace Lockstep
