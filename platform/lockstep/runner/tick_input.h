// What every player did in one tick, as the runner hands it to a frame and as
// the transport carries it: the encoded input record, the input flags, and at
// most one block of participant data or one command. A confirmed tick holds one
// entry per player slot; peers simulate a tick only from its confirmed form.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/lockstep/serial/bit_stream.h"

namespace Lockstep {

enum class InputFlags : uint8_t {
    None = 0,
    Repeatable = 1,        // the input may be repeated when the next one is late
    PlayerNotPresent = 2,  // nobody drives this slot now
    ReplacedByServer = 4,  // the player's own input came too late; the relay filled it in
    Command = 8,           // Data holds a command, not participant data
};

constexpr InputFlags operator|(InputFlags a, InputFlags b) {
    return static_cast<InputFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr InputFlags operator&(InputFlags a, InputFlags b) {
    return static_cast<InputFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr InputFlags operator~(InputFlags a) { return static_cast<InputFlags>(~static_cast<uint8_t>(a)); }
constexpr bool HasFlag(InputFlags set, InputFlags flag) { return (set & flag) != InputFlags::None; }

struct PlayerInput {
    static constexpr uint32_t kMaxRecordBytes = 256;
    static constexpr uint32_t kMaxDataBytes = 1u << 16;
    // The relay appends the sender's actor id to participant data (little-endian),
    // so a player's own data leaves room for it.
    static constexpr uint32_t kActorIdBytes = 4;

    std::vector<uint8_t> Record;  // the game's encoded input record; empty means "no input"
    InputFlags Flags = InputFlags::None;
    std::vector<uint8_t> Data;  // participant data, or a command when Flags has Command; empty for none

    bool IsCommand() const { return HasFlag(Flags, InputFlags::Command); }
    friend bool operator==(const PlayerInput&, const PlayerInput&) = default;

    void Serialize(BitStream& s) {
        s.SerializeBytes(Record, kMaxRecordBytes);
        s.Serialize(Flags);
        s.SerializeBytes(Data, kMaxDataBytes);
    }
};

struct TickInput {
    static constexpr uint32_t kMaxPlayers = 64;

    int32_t Tick = 0;
    std::vector<PlayerInput> Players;  // one per player slot

    friend bool operator==(const TickInput&, const TickInput&) = default;

    // Throws StreamError on a truncated record or an implausible player count.
    void Serialize(BitStream& s) {
        s.Serialize(Tick);
        auto count = static_cast<uint32_t>(Players.size());
        s.Serialize(count);
        if (s.Reading()) {
            if (count > kMaxPlayers) throw StreamError("tick input: too many players");
            Players.assign(count, PlayerInput{});
        }
        for (auto& p : Players) p.Serialize(s);
    }
};

}  // namespace Lockstep
