/*
 * Packs a frame and its tick into one checksummed byte string and takes it apart again.
 * EncodeSnapshot writes a fixed header, the frame as a length-prefixed block, and a CRC over both.
 * DecodeSnapshot checks size, magic, version, length and CRC before it fills in the result,
 * throwing SnapshotError at the first mismatch. AppendBlock and SplitBlocks are a matching pair,
 * and all numbers go through PutLe and GetLe, so the bytes don't depend on the machine's byte
 * order.
 */
#include "platform/lockstep/runner/snapshot.h"

#include <string>

#include "platform/lockstep/serial/crc64.h"

namespace Lockstep {
namespace {

constexpr uint32_t kMagic = 0x50414E53;  // "SNAP" read little endian
constexpr uint16_t kVersion = 1;
// Magic at 0, version at 4, tick at 6, player count at 10, and at 14 the length that AppendBlock
// writes; the frame therefore starts at 18.
constexpr size_t kHeaderBytes = 4 + 2 + 4 + 4 + 4;
constexpr size_t kTrailerBytes = 8;

void PutLe(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint64_t GetLe(std::span<const uint8_t> bytes, size_t at, int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) value |= uint64_t{bytes[at + static_cast<size_t>(i)]} << (8 * i);
    return value;
}

}  // namespace

std::vector<uint8_t> EncodeSnapshot(const Snapshot& snapshot) {
    std::vector<uint8_t> out;
    out.reserve(kHeaderBytes + snapshot.FrameBytes.size() + kTrailerBytes);
    PutLe(out, kMagic, 4);
    PutLe(out, kVersion, 2);
    PutLe(out, static_cast<uint32_t>(snapshot.Tick), 4);
    PutLe(out, static_cast<uint32_t>(snapshot.PlayerCount), 4);
    AppendBlock(out, snapshot.FrameBytes);
    // The CRC is computed before PutLe grows the buffer, so it covers everything but itself.
    PutLe(out, Crc64(out), 8);
    return out;
}

Snapshot DecodeSnapshot(std::span<const uint8_t> bytes) {
    if (bytes.size() < kHeaderBytes + kTrailerBytes) {
        throw SnapshotError("snapshot: " + std::to_string(bytes.size()) + " bytes is too short");
    }
    if (GetLe(bytes, 0, 4) != kMagic) throw SnapshotError("snapshot: not a snapshot");
    const auto version = GetLe(bytes, 4, 2);
    if (version != kVersion) throw SnapshotError("snapshot: unknown version " + std::to_string(version));
    const uint64_t length = GetLe(bytes, 14, 4);
    // Must match exactly: a 100-byte frame needs 18 + 100 + 8 = 126 bytes. The sum is 64-bit, so a
    // huge length can't wrap round and pass.
    if (kHeaderBytes + length + kTrailerBytes != bytes.size()) {
        throw SnapshotError("snapshot: frame of " + std::to_string(length) + " bytes does not match the " +
                            std::to_string(bytes.size()) + " bytes received");
    }
    const size_t body = bytes.size() - kTrailerBytes;
    if (Crc64(bytes.first(body)) != GetLe(bytes, body, 8)) throw SnapshotError("snapshot: checksum mismatch");
    Snapshot s;
    s.Tick = static_cast<int32_t>(static_cast<uint32_t>(GetLe(bytes, 6, 4)));
    s.PlayerCount = static_cast<int32_t>(static_cast<uint32_t>(GetLe(bytes, 10, 4)));
    // EncodeSnapshot writes these values unchecked, so a matching CRC says nothing about their
    // range.
    if (s.PlayerCount <= 0) throw SnapshotError("snapshot: player count " + std::to_string(s.PlayerCount));
    if (s.Tick < 0) throw SnapshotError("snapshot: negative tick " + std::to_string(s.Tick));
    const auto frame = bytes.subspan(kHeaderBytes, static_cast<size_t>(length));
    s.FrameBytes.assign(frame.begin(), frame.end());
    return s;
}

void AppendBlock(std::vector<uint8_t>& out, std::span<const uint8_t> block) {
    if (block.size() > UINT32_MAX) throw SnapshotError("block: too long");
    PutLe(out, block.size(), 4);
    out.insert(out.end(), block.begin(), block.end());
}

std::vector<std::span<const uint8_t>> SplitBlocks(std::span<const uint8_t> bytes, size_t count) {
    std::vector<std::span<const uint8_t>> blocks;
    size_t at = 0;
    for (size_t i = 0; i < count; ++i) {
        // The checks keep at no greater than bytes.size(), so this subtraction can't wrap.
        if (bytes.size() - at < 4) {
            throw SnapshotError("blocks: block " + std::to_string(i + 1) + " of " + std::to_string(count) +
                                " is missing its length");
        }
        const uint64_t length = GetLe(bytes, at, 4);
        at += 4;
        if (length > bytes.size() - at) {
            throw SnapshotError("blocks: block " + std::to_string(i + 1) + " claims " + std::to_string(length) +
                                " bytes, " + std::to_string(bytes.size() - at) + " are left");
        }
        // A view, not a copy: the caller's bytes must outlive the returned blocks.
        blocks.push_back(bytes.subspan(at, static_cast<size_t>(length)));
        at += static_cast<size_t>(length);
    }
    if (at != bytes.size()) {
        throw SnapshotError("blocks: " + std::to_string(bytes.size() - at) + " bytes after the last block");
    }
    return blocks;
}

}  // namespace Lockstep
