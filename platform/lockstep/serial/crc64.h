// CRC-64 with the Jones polynomial (reflected, initial value 0, no final xor):
// the checksum of frames, snapshots and replays. Crc64("123456789") is
// 0xE9C6D914C4B8D9CA. Crc64 can be continued: pass the previous result as seed.
#pragma once

#include <cstdint>
#include <span>

namespace Lockstep {

uint64_t Crc64(std::span<const uint8_t> bytes, uint64_t seed = 0);

}  // namespace Lockstep
