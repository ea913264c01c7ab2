// A running match for the fuzzers: the real rules over the small roster of the
// headless match's tests on a real map, two real players (their data arrives
// in the first tick) and bots in the other places, ticked far enough that
// heroes, brains, items and the playing state exist. Fuzzers feed it hostile
// bytes and tick it; the only outcome that counts is a crash, a sanitizer
// report or a broken rule the fuzzer checks itself.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "sim/core/frame/frame.h"
#include "tests/tools/sim/small_roster.h"
#include "tools/sim/sim_match.h"

namespace Lockstep::fuzz {

// The match logs without bound under hostile input; nobody reads it.
struct DiscardLog final : SimLog {
    void Error(std::string_view) override {}
    void Info(std::string_view) override {}
};

inline SimOptions FuzzOptions(InGameMode mode) { return test::SmallRosterMatch(mode, 5, 2); }

struct FuzzMatch {
    DiscardLog log;
    HeadlessMatch match;
    std::unique_ptr<Frame> frame = match.NewFrame();
    const int players = match.PlayerCount();
    int32_t tick = 0;

    explicit FuzzMatch(int warmUpTicks = 0, InGameMode mode = InGameMode::TEAM_COLLECT_STAR)
        : match(FuzzOptions(mode), log) {
        for (int i = 0; i < warmUpTicks; ++i) Tick();
    }
    // A tick without input; the first one carries the players' data with
    // the actor ids the server appends.
    TickInput Idle() const {
        TickInput input;
        input.Players.resize(static_cast<size_t>(players));
        if (tick == 0) {
            for (int p = 0; p < players; ++p) {
                std::vector<uint8_t>& data = input.Players[static_cast<size_t>(p)].Data;
                data = match.PlayerData(p);
                for (int shift = 0; shift < 32; shift += 8) data.push_back(static_cast<uint8_t>((p + 1) >> shift));
            }
        }
        return input;
    }
    void Tick() { Tick(Idle()); }
    void Tick(TickInput input) {
        input.Tick = ++tick;
        frame->Reset();
        frame->Simulate(input, true);
    }
};

}  // namespace Lockstep::fuzz
