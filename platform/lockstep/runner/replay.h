// A recorded match: everything needed to simulate it again on any device (the
// runtime configuration, the player count, where it started and every
// confirmed tick input) plus the verified checksums seen while it was played,
// so that a replay can tell when it no longer reproduces the match.
//
// The JSON form is sealed with a CRC-64 over its content; a truncated or
// damaged file is refused with a ReplayError naming the fault.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/lockstep/runner/tick_input.h"

namespace Lockstep {

class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Replay {
    int32_t PlayerCount = 1;
    int32_t TickRate = 60;
    std::vector<uint8_t> RuntimeConfig;
    int32_t InitialTick = 0;
    std::vector<uint8_t> InitialFrame;  // the frame's own bytes when the match started from a snapshot
    std::vector<TickInput> Inputs;      // ticks InitialTick + 1, InitialTick + 2, ... without gaps
    std::vector<std::pair<int32_t, uint64_t>> Checksums;  // verified checksums, ascending ticks

    int32_t LastTick() const { return InitialTick + static_cast<int32_t>(Inputs.size()); }

    // Throws ReplayError when the inputs skip a tick or hold the wrong number of players.
    void Validate() const;

    friend bool operator==(const Replay&, const Replay&) = default;
};

std::string ReplayToJson(const Replay& replay);
Replay ReplayFromJson(std::string_view json);

}  // namespace Lockstep
