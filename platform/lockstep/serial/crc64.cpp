#include "platform/lockstep/serial/crc64.h"

#include <array>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#include <asm/hwcap.h>
#include <sys/auxv.h>
#endif

namespace Lockstep {
namespace {

constexpr uint64_t kReflectedJonesPolynomial = 0x95AC9329AC4BC9B5ull;

// Eight tables, for eight bytes a step: table k is the CRC of a byte followed
// by k zero bytes, so a whole word's bytes are looked up side by side.
using Tables = std::array<std::array<uint64_t, 256>, 8>;

constexpr Tables MakeTables() {
    Tables t{};
    for (uint64_t i = 0; i < 256; ++i) {
        uint64_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? (c >> 1) ^ kReflectedJonesPolynomial : c >> 1;
        t[0][i] = c;
    }
    for (size_t k = 1; k < 8; ++k) {
        for (size_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    }
    return t;
}

constexpr Tables kTables = MakeTables();

// Little-endian on every host; compilers make one load of it.
[[gnu::always_inline]] inline uint64_t LoadLe64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

[[gnu::always_inline]] inline uint64_t StepWord(uint64_t crc, uint64_t word) {
    crc ^= word;
    return kTables[7][crc & 0xFF] ^ kTables[6][(crc >> 8) & 0xFF] ^ kTables[5][(crc >> 16) & 0xFF] ^
           kTables[4][(crc >> 24) & 0xFF] ^ kTables[3][(crc >> 32) & 0xFF] ^ kTables[2][(crc >> 40) & 0xFF] ^
           kTables[1][(crc >> 48) & 0xFF] ^ kTables[0][crc >> 56];
}

[[gnu::always_inline]] inline uint64_t Step(uint64_t crc, const uint8_t* p) { return StepWord(crc, LoadLe64(p)); }

// Long inputs go four lanes at once, a block at a time: each lane's steps wait only on their own, so the
// processor overlaps them. The CRC is linear with no initial or final xor, so the register after a lane is
// the register before it carried over the lane's length of zero bytes, xor the lane's own CRC from zero;
// the carrying is a fixed linear map, applied a byte of the register at a time from tables.
constexpr size_t kLane = 1024;
constexpr size_t kBlock = 4 * kLane;

struct CarryTables {
    std::array<std::array<uint64_t, 256>, 8> t{};

    CarryTables() {
        // Column j of the map: register bit j carried over a lane of zero bytes.
        std::array<uint64_t, 64> column{};
        for (int j = 0; j < 64; ++j) {
            uint64_t crc = uint64_t{1} << j;
            for (size_t n = 0; n < kLane; ++n) crc = kTables[0][crc & 0xFF] ^ (crc >> 8);
            column[static_cast<size_t>(j)] = crc;
        }
        for (size_t k = 0; k < 8; ++k) {
            for (size_t b = 0; b < 256; ++b) {
                uint64_t v = 0;
                for (size_t bit = 0; bit < 8; ++bit)
                    if ((b >> bit) & 1) v ^= column[8 * k + bit];
                t[k][b] = v;
            }
        }
    }

    uint64_t Carry(uint64_t crc) const {
        return t[0][crc & 0xFF] ^ t[1][(crc >> 8) & 0xFF] ^ t[2][(crc >> 16) & 0xFF] ^ t[3][(crc >> 24) & 0xFF] ^
               t[4][(crc >> 32) & 0xFF] ^ t[5][(crc >> 40) & 0xFF] ^ t[6][(crc >> 48) & 0xFF] ^ t[7][crc >> 56];
    }
};

const CarryTables& Carrying() {
    static const CarryTables tables;
    return tables;
}

// Folding by carry-less multiplication, where the processor has it. Sixteen-byte accumulators run side by side
// over the input; each step carries an accumulator over the bits to its next block, a multiplication by a
// power of x mod P, and adds that block in. A 16-byte value A = (L, H), L its first eight bytes, stands for
// L x^64 + H, so carrying it d bits is L (x^(d+64) mod P) + H (x^d mod P): two products of 64-bit halves that
// fit in 128 bits. In the reflected form a product comes out one bit short, so the constants are taken one
// bit less. At the end every accumulator is carried onto the last, and the 16 bytes left stand in for all
// the input folded: they go through the word steps with the rest. The value is the CRC's own, bit for bit,
// whichever way it was reached.

// x^n mod P in the reflected form (bit 0 holds x^63): x^0, then n steps of multiplying by x.
constexpr uint64_t XPowerModP(uint64_t n) {
    uint64_t c = uint64_t{1} << 63;
    for (uint64_t i = 0; i < n; ++i) c = (c & 1) ? (c >> 1) ^ kReflectedJonesPolynomial : c >> 1;
    return c;
}

// The constants that carry a 16-byte value `bits` bits on: for its first half, then its second.
struct FoldPair {
    uint64_t first, second;
};
constexpr FoldPair CarryBy(uint64_t bits) { return {XPowerModP(bits + 63), XPowerModP(bits - 1)}; }

// At most sixteen accumulators; entry d - 1 carries one over d blocks of 16 bytes.
constexpr size_t kMostLanes = 16;
constexpr std::array<FoldPair, kMostLanes - 1> MakeJoinPairs() {
    std::array<FoldPair, kMostLanes - 1> pairs{};
    for (size_t d = 1; d < kMostLanes; ++d) pairs[d - 1] = CarryBy(128 * d);
    return pairs;
}
constexpr std::array<FoldPair, kMostLanes - 1> kJoinPairs = MakeJoinPairs();

// Below this the set-up and the joining cost more than they save.
constexpr size_t kFoldFrom = 512;

// The accumulators as their bytes, in input order, joined and stepped into a register.
struct Lanes {
    std::array<uint64_t, 2 * kMostLanes> halves;
    size_t count;
};

#if defined(__x86_64__)

[[gnu::target("pclmul,sse2"), gnu::always_inline]] inline __m128i Carry(__m128i a, __m128i k) {
    return _mm_xor_si128(_mm_clmulepi64_si128(a, k, 0x00), _mm_clmulepi64_si128(a, k, 0x11));
}

[[gnu::target("pclmul,sse2"), gnu::always_inline]] inline __m128i PairOf(FoldPair k) {
    return _mm_set_epi64x(static_cast<long long>(k.second), static_cast<long long>(k.first));
}

[[gnu::target("pclmul,sse2")]] uint64_t Join(const Lanes& lanes) {
    const auto lane = [&](size_t i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(&lanes.halves[2 * i])); };
    __m128i joined = lane(lanes.count - 1);
    for (size_t i = 0; i + 1 < lanes.count; ++i)
        joined = _mm_xor_si128(joined, Carry(lane(i), PairOf(kJoinPairs[lanes.count - 2 - i])));
    const auto first = static_cast<uint64_t>(_mm_cvtsi128_si64(joined));
    const auto second = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(joined, joined)));
    return StepWord(StepWord(0, first), second);
}

// Eight accumulators of 16 bytes, 128 bytes a step.
[[gnu::target("pclmul,sse2")]] uint64_t FoldNarrow(const uint8_t*& p, size_t& n, uint64_t seed) {
    constexpr size_t kWays = 8, kStride = 16 * kWays;
    const auto load = [](const uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    const __m128i stride = PairOf(CarryBy(8 * kStride));
    __m128i acc[kWays];
    for (size_t i = 0; i < kWays; ++i) acc[i] = load(p + 16 * i);
    // A register that starts at `seed` is one at zero over input whose first word is xored with it.
    acc[0] = _mm_xor_si128(acc[0], _mm_cvtsi64_si128(static_cast<long long>(seed)));
    for (p += kStride, n -= kStride; n >= kStride; n -= kStride, p += kStride)
        for (size_t i = 0; i < kWays; ++i) acc[i] = _mm_xor_si128(Carry(acc[i], stride), load(p + 16 * i));
    Lanes lanes{{}, kWays};
    for (size_t i = 0; i < kWays; ++i) _mm_storeu_si128(reinterpret_cast<__m128i*>(&lanes.halves[2 * i]), acc[i]);
    return Join(lanes);
}

[[gnu::target("avx512f,vpclmulqdq"), gnu::always_inline]] inline __m512i CarryWide(__m512i a, __m512i k) {
    return _mm512_xor_si512(_mm512_clmulepi64_epi128(a, k, 0x00), _mm512_clmulepi64_epi128(a, k, 0x11));
}

// Four accumulators of 64 bytes (sixteen lanes), 256 bytes a step.
[[gnu::target("avx512f,vpclmulqdq")]] uint64_t FoldWide(const uint8_t*& p, size_t& n, uint64_t seed) {
    constexpr size_t kWays = 4, kStride = 64 * kWays;
    const FoldPair k = CarryBy(8 * kStride);
    const __m512i stride = _mm512_set4_epi64(static_cast<long long>(k.second), static_cast<long long>(k.first),
                                             static_cast<long long>(k.second), static_cast<long long>(k.first));
    __m512i acc[kWays];
    for (size_t i = 0; i < kWays; ++i) acc[i] = _mm512_loadu_si512(p + 64 * i);
    acc[0] = _mm512_xor_si512(acc[0], _mm512_set_epi64(0, 0, 0, 0, 0, 0, 0, static_cast<long long>(seed)));
    for (p += kStride, n -= kStride; n >= kStride; n -= kStride, p += kStride)
        for (size_t i = 0; i < kWays; ++i)
            acc[i] = _mm512_xor_si512(CarryWide(acc[i], stride), _mm512_loadu_si512(p + 64 * i));
    Lanes lanes{{}, 4 * kWays};
    for (size_t i = 0; i < kWays; ++i) _mm512_storeu_si512(&lanes.halves[8 * i], acc[i]);
    return Join(lanes);
}

enum class Folding { None, Narrow, Wide };

Folding FoldingHere() {
    static const Folding folding = [] {
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("vpclmulqdq")) return Folding::Wide;
        if (__builtin_cpu_supports("pclmul")) return Folding::Narrow;
        return Folding::None;
    }();
    return folding;
}

uint64_t Fold(const uint8_t*& p, size_t& n, uint64_t seed) {
    switch (FoldingHere()) {
        case Folding::Wide:
            return FoldWide(p, n, seed);
        case Folding::Narrow:
            return FoldNarrow(p, n, seed);
        case Folding::None:
            break;
    }
    return seed;
}

#elif defined(__aarch64__)

[[gnu::target("+crypto"), gnu::always_inline]] inline uint8x16_t Carry(uint8x16_t a, FoldPair k) {
    const uint64x2_t a64 = vreinterpretq_u64_u8(a);
    const poly128_t lo = vmull_p64(static_cast<poly64_t>(vgetq_lane_u64(a64, 0)), static_cast<poly64_t>(k.first));
    const poly128_t hi = vmull_p64(static_cast<poly64_t>(vgetq_lane_u64(a64, 1)), static_cast<poly64_t>(k.second));
    return veorq_u8(vreinterpretq_u8_p128(lo), vreinterpretq_u8_p128(hi));
}

// Eight accumulators of 16 bytes, 128 bytes a step.
[[gnu::target("+crypto")]] uint64_t FoldNarrow(const uint8_t*& p, size_t& n, uint64_t seed) {
    constexpr size_t kWays = 8, kStride = 16 * kWays;
    const FoldPair stride = CarryBy(8 * kStride);
    uint8x16_t acc[kWays];
    for (size_t i = 0; i < kWays; ++i) acc[i] = vld1q_u8(p + 16 * i);
    // A register that starts at `seed` is one at zero over input whose first word is xored with it.
    acc[0] = veorq_u8(acc[0], vreinterpretq_u8_u64(vcombine_u64(vcreate_u64(seed), vcreate_u64(0))));
    for (p += kStride, n -= kStride; n >= kStride; n -= kStride, p += kStride)
        for (size_t i = 0; i < kWays; ++i) acc[i] = veorq_u8(Carry(acc[i], stride), vld1q_u8(p + 16 * i));
    uint8x16_t joined = acc[kWays - 1];
    for (size_t i = 0; i + 1 < kWays; ++i) joined = veorq_u8(joined, Carry(acc[i], kJoinPairs[kWays - 2 - i]));
    const uint64x2_t halves = vreinterpretq_u64_u8(joined);
    return StepWord(StepWord(0, vgetq_lane_u64(halves, 0)), vgetq_lane_u64(halves, 1));
}

bool HasPmull() {
    static const bool has = (getauxval(AT_HWCAP) & HWCAP_PMULL) != 0;
    return has;
}

uint64_t Fold(const uint8_t*& p, size_t& n, uint64_t seed) { return HasPmull() ? FoldNarrow(p, n, seed) : seed; }

#else

uint64_t Fold(const uint8_t*&, size_t&, uint64_t seed) { return seed; }

#endif

}  // namespace

uint64_t Crc64(std::span<const uint8_t> bytes, uint64_t seed) {
    uint64_t crc = seed;
    const uint8_t* p = bytes.data();
    size_t n = bytes.size();
    if (n >= kFoldFrom) crc = Fold(p, n, crc);
    if (n >= kBlock) {
        const CarryTables& carry = Carrying();
        for (; n >= kBlock; n -= kBlock, p += kBlock) {
            uint64_t a = crc, b = 0, c = 0, d = 0;
            for (size_t i = 0; i < kLane; i += 8) {
                a = Step(a, p + i);
                b = Step(b, p + kLane + i);
                c = Step(c, p + 2 * kLane + i);
                d = Step(d, p + 3 * kLane + i);
            }
            crc = carry.Carry(carry.Carry(carry.Carry(a) ^ b) ^ c) ^ d;
        }
    }
    for (; n >= 8; n -= 8, p += 8) crc = Step(crc, p);
    for (; n > 0; --n, ++p) crc = kTables[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return crc;
}

}  // namespace Lockstep
