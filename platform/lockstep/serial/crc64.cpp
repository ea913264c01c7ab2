#include "platform/lockstep/serial/crc64.h"

#include <array>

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

[[gnu::always_inline]] inline uint64_t Step(uint64_t crc, const uint8_t* p) {
    crc ^= LoadLe64(p);
    return kTables[7][crc & 0xFF] ^ kTables[6][(crc >> 8) & 0xFF] ^ kTables[5][(crc >> 16) & 0xFF] ^
           kTables[4][(crc >> 24) & 0xFF] ^ kTables[3][(crc >> 32) & 0xFF] ^ kTables[2][(crc >> 40) & 0xFF] ^
           kTables[1][(crc >> 48) & 0xFF] ^ kTables[0][crc >> 56];
}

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

}  // namespace

uint64_t Crc64(std::span<const uint8_t> bytes, uint64_t seed) {
    uint64_t crc = seed;
    const uint8_t* p = bytes.data();
    size_t n = bytes.size();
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
