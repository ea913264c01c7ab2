#include "client/match/controls/local_input_self_play.h"

#include <cmath>

#include "client/match/controls/my_player_control.h"
#include "client/match/controls/upgrade_manager.h"
#include "client/match/flow/new_game_controller.h"
#include "platform/lockstep/serial/bit_stream.h"
#include "sim/core/frame/globals/button_code.h"

namespace Game {
namespace {

constexpr int16_t kAtRest = -10;
constexpr double kDegreesPerRadian = 57.29578;

Lockstep::PolledInput Packed(const Lockstep::Input& input, Lockstep::InputFlags flags) {
    Lockstep::BitStream out;
    Lockstep::Input::Write(out, input);
    return {out.TakeBytes(), flags};
}

}  // namespace

double LocalInputSelfPlay::RoundHalfEven(double value) {
    double whole = 0;
    const double fraction = std::modf(value, &whole);
    if (fraction == 0.5) return std::fmod(whole, 2.0) == 0 ? whole : whole + 1;
    if (fraction == -0.5) return std::fmod(whole, 2.0) == 0 ? whole : whole - 1;
    return value >= 0 ? std::floor(value + 0.5) : std::ceil(value - 0.5);
}

int16_t LocalInputSelfPlay::EncodeAngle(glm::vec2 direction) {
    if (direction.x == 0.0f && direction.y == 0.0f) return kAtRest;
    double degrees = std::atan2(static_cast<double>(direction.y), static_cast<double>(direction.x)) * kDegreesPerRadian;
    if (degrees < 0) degrees += 360.0;
    return static_cast<int16_t>(RoundHalfEven(degrees + 1.0));
}

Lockstep::PolledInput LocalInputSelfPlay::PollInput(int player) {
    input = {};
    if (!isEnable) {
        // Before play (the intro) and after the end, presses go nowhere, and none waits for the first tick.
        if (panel_) panel_->DropPresses();
        return Packed(input, Lockstep::InputFlags::PlayerNotPresent);
    }
    PlayerEntity* hero = controller_.GetPlayerById(static_cast<uint8_t>((player + 1) & 0xFF));
    if (!hero) return Packed(input, Lockstep::InputFlags::PlayerNotPresent);
    if (!hero->IsMainPlayer) return Packed(input, Lockstep::InputFlags::Repeatable);

    // The hero view slides the stick along a wall it points into. Pushed into a corner, the slide leaves
    // nothing, and the stick's own way goes instead: the simulation holds the hero at the walls all the same,
    // and a player at the stick is never taken for one who has walked away.
    DirectMove = hero->DirectMove();
    if (DirectMove == glm::vec2(0.0f)) DirectMove = {hero->directMove.x, hero->directMove.z};
    input.angleToMove = EncodeAngle(DirectMove);

    if (panel_) ReadButtons(*panel_);
    if (onSent) onSent(input);
    return Packed(input, Lockstep::InputFlags::Repeatable);
}

void LocalInputSelfPlay::ReadButtons(MyPlayerControl& panel) {
    using Lockstep::ButtonCode;
    if (const LockstepInputData fire = panel.GetInputFire(); fire.buttonType != Lockstep::CodeByte(ButtonCode::None)) {
        input.buttonType = fire.buttonType;
        input.positionFire = fire.positionFire;
    } else if (const StatUpgradeType upgrade = panel.GetInputUpgrade(); upgrade != StatUpgradeType::None) {
        input.buttonType = Lockstep::CodeByte(Lockstep::UpgradeButtonCode(static_cast<int32_t>(upgrade)));
    } else if (panel.IsCancel()) {
        input.buttonType = Lockstep::CodeByte(ButtonCode::CancelSkills);
    } else if (const uint8_t id = panel.GetInputCommunication(); id != 0) {
        input.buttonType = Lockstep::CodeByte(ButtonCode::Communication);
        input.positionFire = Lockstep::FP::FromInt(id);
    }
}

}  // namespace Game
