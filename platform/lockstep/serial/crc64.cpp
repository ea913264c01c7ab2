#include "platform/lockstep/serial/crc64.h"

#include <array>

namespace Lockstep {
namespace {

constexpr uint64_t kReflectedJonesPolynomial = 0x95AC9329AC4BC9B5ull;

constexpr std::array<uint64_t, 256> MakeTable() {
    std::array<uint64_t, 256> table{};
    for (uint64_t i = 0; i < 256; ++i) {
        uint64_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? (c >> 1) ^ kReflectedJonesPolynomial : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint64_t, 256> kTable = MakeTable();

}  // namespace

uint64_t Crc64(std::span<const uint8_t> bytes, uint64_t seed) {
    uint64_t crc = seed;
    for (uint8_t b : bytes) crc = kTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc;
}

}  // namespace Lockstep
