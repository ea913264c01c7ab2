// A small running match for the fuzzers: the match systems over the systems
// tests' fixture (two players, two bots, a mode whose timer steps the state
// on), ticked far enough that heroes, brains and the playing state exist.
// Fuzzers feed it hostile bytes and tick it; the only outcome that counts is
// a crash or a sanitizer report.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "tests/sim/core/systems/match_fixture.h"

namespace Lockstep::fuzz {

struct FuzzMatch {
    test::MatchFixture fx{InGameMode::TEAM_COLLECT_STAR, 2, 2};
    std::unique_ptr<MatchSystems> match = fx.Match();
    std::unique_ptr<Frame> frame = match->CreateFrame(fx.context);
    int32_t tick = 0;

    explicit FuzzMatch(int warmUpTicks = 0) {
        for (int i = 0; i < warmUpTicks; ++i) Tick();
    }
    void Tick() { Tick(test::TickBuilder(tick + 1, fx.context.PlayerCount).tick); }
    void Tick(TickInput input) {
        input.Tick = ++tick;
        frame->Reset();
        frame->Simulate(input, true);
    }
    // The match's log fills without bound under hostile input; keep it small.
    void ForgetLog() {
        fx.log.errors.clear();
        fx.log.infos.clear();
        fx.calls.log.clear();
    }
};

}  // namespace Lockstep::fuzz
