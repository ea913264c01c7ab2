// The relay of one running match. The server owns the tick clock: when a
// tick's time has come its inputs are fixed, whoever was late. A late or
// missing input is filled in (the last one repeated when it was marked
// repeatable) and an absent player's slot is flagged, so one bad link never
// stalls the others. Each actor drives only its own slot. All fixed ticks are
// kept, so a player who rejoins is served from tick 0 or from its snapshot.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/lockstep/runner/tick_input.h"
#include "platform/realtime/messages.h"

namespace Server {

struct RelaySettings {
    int32_t TickRate = 60;
    int32_t InputDelayTicks = 4;     // how long after its time a tick is fixed
    int32_t RedundantTicks = 4;      // newest fixed ticks repeated in every packet
    int32_t MaxTicksPerPacket = 60;  // a catch-up packet of a lagging client
    int64_t ResendIntervalMs = 100;  // how often a gap behind the redundant window is refilled
    // A refill goes on over this many packets in a row (one a relay tick), so a
    // client far behind (a rejoin from tick 0) gains much more than one packet
    // of ticks per round trip.
    int32_t CatchUpPackets = 4;
    int32_t MaxInputsAhead = 600;  // inputs further ahead of the clock are refused
};

class MatchRelay {
public:
    MatchRelay(std::string room, int32_t playerCount, Realtime::Bytes runtimeConfig, std::vector<int32_t> slotActors,
               int64_t startMs, RelaySettings settings = {});

    // The slot an actor drives, or -1.
    int32_t SlotOf(int32_t actor) const;
    Realtime::Msg::MatchStarted StartedFor(int32_t actor, int64_t nowMs) const;

    // Inputs are taken only for the sender's own slot; malformed ones are dropped.
    void OnInputs(int32_t actor, const Realtime::Msg::MatchInputs& m);
    void OnChecksum(int32_t actor, const Realtime::Msg::MatchChecksum& m);
    // A rejoining actor starts over from what its first input packet acknowledges.
    void Rejoined(int32_t actor);

    // Fixes every tick whose time has come; `present` tells who drives a slot now.
    void Advance(int64_t nowMs, const std::function<bool(int32_t actor)>& present);
    std::optional<Realtime::Msg::ConfirmedTicks> PacketFor(int32_t actor, int64_t nowMs);

    int32_t FixedTick() const { return static_cast<int32_t>(fixed_.size()); }
    int32_t ClockTick(int64_t nowMs) const;
    const std::vector<Lockstep::TickInput>& Fixed() const { return fixed_; }
    int Desyncs() const { return desyncs_; }
    int ChecksumsCompared() const { return compared_; }
    int InputsReplaced() const { return replaced_; }
    const std::string& Room() const { return room_; }
    const std::vector<int32_t>& SlotActors() const { return slotActors_; }

private:
    struct Link {
        int32_t Ack = 0;
        bool AwaitingAck = false;
        int64_t LastResendMs = 0;
        int32_t RefillNext = 0;  // the first tick of the refill's next packet
        int32_t RefillLeft = 0;  // packets of the refill still to send
    };
    void FixTick(const std::function<bool(int32_t)>& present);

    std::string room_;
    int32_t playerCount_;
    Realtime::Bytes config_;
    std::vector<int32_t> slotActors_;
    int64_t startMs_;
    RelaySettings settings_;
    std::vector<Lockstep::TickInput> fixed_;
    std::map<int32_t, std::map<int32_t, Lockstep::PlayerInput>> received_;  // tick -> slot -> input
    std::vector<Lockstep::PlayerInput> last_;
    std::map<int32_t, Link> links_;
    std::map<int32_t, std::pair<uint64_t, int32_t>> checksums_;  // tick -> (checksum, first actor)
    int desyncs_ = 0, compared_ = 0, replaced_ = 0;
};

}  // namespace Server
