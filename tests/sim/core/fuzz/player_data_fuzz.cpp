// Participant data as a peer sends it into a running match: any bytes,
// flagged as data or as a command, decoded on their own and then ticked
// through the match, which may believe only what the configuration allows.
#include <cstddef>
#include <cstdint>

#include "tests/sim/core/fuzz/fuzz_match.h"

using namespace Lockstep;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FuzzMatch m(400, InGameMode::DUAL_SURVIVAL);
    std::span<const uint8_t> bytes(data, size);
    if (bytes.empty()) return 0;
    const uint8_t head = bytes[0];
    bytes = bytes.subspan(1);
    try {
        RuntimePlayer decoded = RuntimePlayer::FromByteArray(bytes);
        // What was accepted must write out and read back as the same record.
        const std::vector<uint8_t> again = decoded.ToByteArray();
        if (RuntimePlayer::FromByteArray(again).ToByteArray() != again) __builtin_trap();
    } catch (const StreamError&) {
    } catch (const ConfigError&) {
    }
    const int player = head % m.players;
    TickInput input = m.Idle();
    PlayerInput& slot = input.Players[static_cast<size_t>(player)];
    slot.Data.assign(bytes.begin(), bytes.end());
    if (head & 0x80) slot.Flags = slot.Flags | InputFlags::Command;
    if (head & 0x40) slot.Flags = slot.Flags | InputFlags::PlayerNotPresent;
    m.Tick(input);
    m.Tick();
    // A player holds one hero, whatever data was believed.
    int owned[RuntimePlayer::kMaxParticipants] = {};
    for (auto h = m.frame->GetAllHeroes(false); h.Next();) {
        const int32_t index = h.Current->Fields.index;
        if (index >= 0 && index < RuntimePlayer::kMaxParticipants && !h.Current->Fields.IsBot && ++owned[index] > 1)
            __builtin_trap();
    }
    return 0;
}
