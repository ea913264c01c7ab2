// The relay of one running match. The server owns the tick clock: when a
// tick's time has come its inputs are fixed, whoever was late. A late or
// missing input is filled in (the last one repeated when it was marked
// repeatable) and an absent player's slot is flagged, so one bad link never
// stalls the others. Each actor drives only its own slot. All fixed ticks are
// kept, so a player who rejoins is served from tick 0 or from its snapshot.
#pragma once

#include <cstdint>
#include <deque>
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
    int32_t InputDelayTicks = 4;  // how long after its time a tick is fixed
    // A link gets a packet once this many new ticks are fixed, or as long
    // since its last when the clock stands (the match's end), but catch-up and
    // refills go at once (0: at every call). It holds the newest fixed ticks,
    // so each tick travels in three packets. Every packet a link is sent is a
    // datagram the relay's core pays the kernel for, and the client answers each
    // with its acknowledgement: several ticks a packet keep both counts down,
    // while a tick's inputs are fixed as late as ever.
    int32_t SendEveryTicks = 4;
    int32_t RedundantTicks = 12;     // newest fixed ticks repeated in every packet
    int32_t MaxTicksPerPacket = 60;  // a catch-up packet of a lagging client
    int64_t ResendIntervalMs = 100;  // how often a gap behind the redundant window is refilled
    // A refill goes on over this many packets in a row (one a relay tick), so a
    // client far behind (a rejoin from tick 0) gains much more than one packet
    // of ticks per round trip.
    int32_t CatchUpPackets = 4;
    // An acknowledgement this far behind the fixed ticks is refilled even
    // without a reported gap (everything sent since was lost): a second's worth.
    int32_t StaleAckTicks = 60;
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
    // The players' checksums of recent ticks: tick -> (checksum, the first actor that sent it).
    const std::map<int32_t, std::pair<uint64_t, int32_t>>& Checksums() const { return checksums_; }
    const std::string& Room() const { return room_; }
    const std::vector<int32_t>& SlotActors() const { return slotActors_; }

private:
    struct Link {
        int32_t Ack = 0;
        int32_t Held = 0;        // the newest tick the client has; a gap lies between Ack and it
        int32_t NewestSent = 0;  // ticks past it have never been sent to this link
        bool AwaitingAck = false;
        int64_t LastResendMs = 0;
        int64_t LastSentMs = INT64_MIN / 2;
        int32_t SentAtFixed = INT32_MIN / 2;  // the newest fixed tick when its last packet went
        int32_t RefillNext = 0;               // the first tick of the refill's next packet
        int32_t RefillLeft = 0;               // packets of the refill still to send
    };
    // Inputs of a tick not fixed yet, and which slots have theirs.
    struct Pending {
        std::vector<Lockstep::PlayerInput> Inputs;
        uint64_t Arrived = 0;
    };
    void FixTick(const std::function<bool(int32_t)>& present);
    // The encoded ticks from..to, made once a tick for every link that gets them.
    const Realtime::Bytes& EncodedTicks(int32_t from, int32_t to);

    std::string room_;
    int32_t playerCount_;
    Realtime::Bytes config_;
    std::vector<int32_t> slotActors_;
    int64_t startMs_;
    RelaySettings settings_;
    std::vector<Lockstep::TickInput> fixed_;
    std::deque<Pending> pending_;                 // pending_[i] holds tick FixedTick() + 1 + i
    std::vector<Lockstep::PlayerInput> decoded_;  // every input packet is decoded here
    struct Encoded {
        int32_t From = 0, To = -1, Fixed = -1;
        Realtime::Bytes Bytes;
    };
    std::vector<Encoded> encoded_;  // this tick's packets, by range
    std::vector<Lockstep::PlayerInput> last_;
    std::map<int32_t, Link> links_;
    std::map<int32_t, std::pair<uint64_t, int32_t>> checksums_;  // tick -> (checksum, first actor)
    int desyncs_ = 0, compared_ = 0, replaced_ = 0;
};

}  // namespace Server
