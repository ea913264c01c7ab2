// A player who presses anything, at random: every tick's move, aim and button
// are drawn from its own seed. It runs and stops, fires at points or holds a
// charge and lets it go (or cancels it), casts either skill or the fury, cancels
// a skill in use, spends upgrade points and now and then sends a quick chat,
// aiming anywhere on the map and a little past its edge. Nothing it draws
// depends on the match, so the same seed gives the same inputs tick for tick
// however often a tick is played again.
#pragma once

#include <cstdint>

#include "platform/lockstep/math/rng_session.h"
#include "sim/core/frame/globals/input.h"

namespace Lockstep {

class RandomHand {
public:
    // Aim points fall within the half sizes (in map units) around the centre,
    // plus a margin past the edge.
    RandomHand(uint32_t seed, int32_t halfWidth, int32_t halfHeight);

    Input Next();

    int32_t presses = 0;  // button presses so far

private:
    FP DrawAim();
    FPVector2 DrawPoint();

    RNGSession rng_;
    int32_t halfWidth_;
    int32_t halfHeight_;
    int16_t angle_ = 0;
    int32_t moveLeft_ = 0;
    int32_t chargeLeft_ = 0;  // ticks until a held charge is let go; 0 when none is held
};

}  // namespace Lockstep
