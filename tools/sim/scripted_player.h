// A player's hand on the controls, from its own seed: it runs in a direction
// for a while, stands now and then, and presses the weapon or a skill button
// at a point of the map. Each poll is a real input record, as a client sends.
// The same seed gives the same inputs, tick for tick.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/lockstep/runner/input_provider.h"
#include "sim/core/frame/globals/input.h"

namespace Lockstep {

class ScriptedPlayer : public InputProvider {
public:
    explicit ScriptedPlayer(uint32_t seed) : rng_(seed) {}

    // The next tick's input; a press lasts one tick and is not repeatable,
    // so that a filled-in input never fires twice.
    Input Next();
    PolledInput PollInput(int player) override;

    static std::vector<uint8_t> Encode(const Input& input);

    int presses = 0;  // button presses so far

private:
    int32_t Draw(int32_t low, int32_t high);  // inclusive

    std::mt19937 rng_;
    int16_t angle_ = 0;
    int32_t moveLeft_ = 0;
    int32_t pressIn_ = 0;
};

}  // namespace Lockstep
