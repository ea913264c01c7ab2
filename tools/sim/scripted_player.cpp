/*
 * Turns a seeded generator into one input a tick. Two countdowns, one for the run and one for the
 * next press, decide when numbers are drawn, so the order of the draws is part of the result: an
 * added or moved draw changes the later inputs of a seed. PollInput goes through Next, so each
 * poll spends a tick.
 */
#include "tools/sim/scripted_player.h"

#include <iterator>

#include "platform/lockstep/serial/bit_stream.h"
#include "sim/core/systems/fire_point.h"

namespace Lockstep {
namespace {

// Points are drawn inside this half size around the map's centre.
constexpr int32_t kAimHalfSize = 14;
// Weapon, then the two skill buttons; the weapon is pressed most.
constexpr ButtonCode kButtons[] = {ButtonCode::Fire, ButtonCode::Fire, ButtonCode::Fire, ButtonCode::Skill0,
                                   ButtonCode::Skill1};

}  // namespace

int32_t ScriptedPlayer::Draw(int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(rng_);
}

Input ScriptedPlayer::Next() {
    // The countdown starts at 0, so the first call draws. A draw of 20 holds the direction for 20
    // ticks, this one included.
    if (--moveLeft_ <= 0) {
        // One run in five is standing still.
        angle_ = Draw(0, 4) == 0 ? int16_t{0} : static_cast<int16_t>(Draw(1, 360));
        moveLeft_ = Draw(20, 90);
    }
    Input input{};
    input.angleToMove = angle_;
    input.positionFire = FP::FromInt(-1);
    if (--pressIn_ <= 0) {
        pressIn_ = Draw(15, 60);
        input.buttonType = CodeByte(kButtons[Draw(0, static_cast<int32_t>(std::size(kButtons)) - 1)]);
        // Tenths of a unit: 37 becomes 3.7.
        const int32_t x = Draw(-kAimHalfSize * 10, kAimHalfSize * 10);
        const int32_t y = Draw(-kAimHalfSize * 10, kAimHalfSize * 10);
        input.positionFire =
            FirePoint::Encode(FPVector2{FP::FromInt(x) / FP::FromInt(10), FP::FromInt(y) / FP::FromInt(10)});
        ++presses;
    }
    return input;
}

PolledInput ScriptedPlayer::PollInput(int) {
    const Input input = Next();
    return {Encode(input), input.Button() == ButtonCode::None ? InputFlags::Repeatable : InputFlags::None};
}

std::vector<uint8_t> ScriptedPlayer::Encode(const Input& input) {
    BitStream out;
    Input::Write(out, input);
    return out.TakeBytes();
}

}  // namespace Lockstep
