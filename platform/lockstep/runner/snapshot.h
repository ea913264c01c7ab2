// A frame as it travels to a player who joins a running match: the tick it
// was taken at and the frame's own bytes, sealed with a CRC-64 so that a
// truncated or damaged snapshot is refused rather than simulated from.
//
// Also the length-prefixed blocks that a frame's own serialisation is made of
// (a 32-bit little-endian length, then the bytes), checked on the way back.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace Lockstep {

class SnapshotError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Snapshot {
    int32_t Tick = 0;
    int32_t PlayerCount = 0;
    std::vector<uint8_t> FrameBytes;
};

std::vector<uint8_t> EncodeSnapshot(const Snapshot& snapshot);
// Throws SnapshotError naming what is wrong: too short, not a snapshot,
// unknown version, a length past the end, trailing bytes, checksum mismatch.
Snapshot DecodeSnapshot(std::span<const uint8_t> bytes);

// Appends one block: its length as 32-bit little endian, then the bytes.
void AppendBlock(std::vector<uint8_t>& out, std::span<const uint8_t> block);
// Splits exactly `count` blocks that fill `bytes`; throws SnapshotError on a
// length past the end or bytes left over.
std::vector<std::span<const uint8_t>> SplitBlocks(std::span<const uint8_t> bytes, size_t count);

}  // namespace Lockstep
