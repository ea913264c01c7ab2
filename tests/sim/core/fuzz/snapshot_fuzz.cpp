// Snapshots from a peer: a real snapshot of a duo survival match in play, damaged by the
// fuzzer's edits (byte overwrites, then a cut), read into a frame of the same
// match. A refused snapshot must leave the frame as it was; an accepted one
// must survive a few ticks of the match.
#include <cstddef>
#include <cstdint>

#include "tests/sim/core/fuzz/fuzz_match.h"

using namespace Lockstep;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FuzzMatch source(900, InGameMode::DUAL_SURVIVAL);
    static const std::vector<uint8_t> snapshot = source.frame->Serialize();
    static fuzz::FuzzMatch m(0, InGameMode::DUAL_SURVIVAL);

    // Each edit is four bytes: a 24-bit offset (the snapshot of a whole match is
    // larger than 64 KiB) and a value; a leftover byte cuts the snapshot.
    std::vector<uint8_t> bytes = snapshot;
    size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        const size_t at = (static_cast<size_t>(data[i]) | static_cast<size_t>(data[i + 1]) << 8 |
                           static_cast<size_t>(data[i + 2]) << 16) %
                          bytes.size();
        bytes[at] = data[i + 3];
    }
    if (i < size) bytes.resize(bytes.size() * data[i] / 256);

    m.frame->CopyFrom(*source.frame);
    const uint64_t before = m.frame->CalculateRawChecksum();
    try {
        m.frame->Deserialize(bytes);
    } catch (const SnapshotError&) {
        if (m.frame->CalculateRawChecksum() != before) __builtin_trap();
        return 0;
    }
    m.tick = source.tick;
    for (int t = 0; t < 4; ++t) m.Tick();
    return 0;
}
