// The runner's view of the network in a multiplayer match. The runner sends
// each polled local input once (the transport may hold it until the update's
// flush); the transport brings back confirmed ticks, each with every player's
// input as the server fixed it (late or missing inputs filled in, participant
// data and commands riding along). Confirmed ticks may arrive in any order and
// more than once; the runner sorts them out.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/lockstep/runner/tick_input.h"

namespace Lockstep {

class Transport {
public:
    virtual ~Transport() = default;

    // The local player's input for a tick, sent once when the runner polls it.
    virtual void SendInput(int32_t tick, int player, const PlayerInput& input) = 0;
    // Appends every confirmed tick that has arrived since the last call.
    virtual void ReceiveConfirmed(std::vector<TickInput>& out) = 0;
    // The end of an update's sending: what it gave may go out together. Called once an update, after the polls.
    virtual void Flush() {}
    // The checksum of a verified frame, for peers or the server to compare.
    virtual void SendChecksum(int32_t /*tick*/, uint64_t /*checksum*/) {}
    // Whether the link compares the checksum of this verified tick; a checksum
    // costs a frame's serialisation, so the runner makes only those asked for.
    virtual bool WantsChecksum(int32_t /*tick*/) const { return true; }
    // The round trip to whoever fixes the ticks, in milliseconds, with room for
    // its jitter; 0 when unknown. The runner polls its input that far ahead and
    // widens its prediction window to match.
    virtual double RoundTripMs() const { return 0; }
};

}  // namespace Lockstep
