// Re-simulation checks for any match: the frame is ticked on, and at every
// tick a copy from a few ticks back is ticked again over the same inputs and
// must reach the same checksum; now and then the match goes on from its own
// serialised snapshot. A difference is named by tick, record and byte.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sim/core/frame/frame.h"

namespace Lockstep {

struct SyncTestSettings {
    int32_t ticks = 600;
    int32_t rollbackTicks = 4;   // how far back each re-simulation starts
    int32_t snapshotEvery = 97;  // ticks between going on from a snapshot; 0 never
};

struct SyncFailure {
    int32_t tick = 0;
    std::string what;  // the check that failed and the first differing record
};

struct SyncTestResult {
    int32_t ticks = 0;
    int32_t resimulated = 0;
    int32_t snapshots = 0;
    uint64_t checksum = 0;
    std::optional<SyncFailure> failure;
};

// The first record (globals, or an entity pool slot) whose bytes differ, with
// the byte offset inside it; empty when both frames hold the same records.
std::string FirstDifference(const Frame& a, const Frame& b);

// `make` gives a new frame of the match at tick 0; `inputs(tick)` the input
// of a tick (the same every time it is asked); `stop(frame)` ends the run
// early, at game over for instance; `last(frame)`, when given, sees the frame
// the run ended on, so a caller can report the match's result.
SyncTestResult RunSyncTest(const std::function<std::unique_ptr<Frame>()>& make,
                           const std::function<TickInput(int32_t)>& inputs,
                           const std::function<bool(const Frame&)>& stop, const SyncTestSettings& settings,
                           const std::function<void(const Frame&)>& last = {});

}  // namespace Lockstep
